/*
 * Carries the Mac's placing and label edits into the host's mirror and answers the questions the
 * window asks about them. Placing edits pass through placingEdit, where the host reports whether
 * the mirror changed and the status callback follows that answer. Label edits pass through
 * labelEdit, which checks availability again under the lock, throws when editing is off and turns
 * the mirror's own errors into the sink's. Questions work on one published mirror, so what they
 * return may be older than an edit still under way.
 */
#include "signals/placing/mac_mirror_sink.h"
#include "people/base/number_format.h"

namespace plimsy {

MacMirrorSink::MacMirrorSink(std::shared_ptr<MacSyncHost> host) : host_(std::move(host)) {}

bool MacMirrorSink::canPlace() {
    return availability() == MacPlacingAvailability::live;
}

MacPlacingAvailability MacMirrorSink::availability() {
    // Absent secrets have two meanings: no pairing at all, or a pairing the keyring has not
    // released. The second must be answered before availabilityOf, which is told only that paired
    // is false and cannot tell them apart.
    const bool paired = host_->knownSecrets().has_value();
    if (!paired && host_->unreadPairing()) return MacPlacingAvailability::keyringLocked;
    // The temporary that publishedMirror returns lives until the end of this expression, so the
    // raw pointer stays valid throughout the call.
    return MacSyncHost::availabilityOf(paired, host_->publishedMirror().get(),
                                       MacSyncHost::placingPhoneVersion);
}

bool MacMirrorSink::waitsForKeyring() {
    return availability() == MacPlacingAvailability::keyringLocked;
}

MacKeyringSaid MacMirrorSink::keyringSaid() {
    return MacKeyringSaid{host_->keyringAnswer(), host_->keyringRefusal()};
}

// Leaves out the keyring check that editing() makes, because each answer other than live ends in
// false here anyway.
bool MacMirrorSink::liveFlag(std::optional<bool> SyncMirror::*flag) {
    const bool paired = host_->knownSecrets().has_value();
    // Fetched once and held, so the availability check and the flag come from the same mirror even
    // when the host publishes another in between. The dereference below counts on live being
    // answered only when there is a mirror.
    const auto mirror = host_->publishedMirror();
    if (MacSyncHost::availabilityOf(paired, mirror.get(), MacSyncHost::editingPhoneVersion) !=
        MacPlacingAvailability::live)
        return false;
    // A flag the phone has not set counts as no.
    return ((*mirror).*flag).value_or(false);
}

// The local pointer keeps the mirror for the length of the read. The callback must copy out what
// it wants to keep, and without a mirror the caller's result stays at its starting value.
void MacMirrorSink::readMirror(const std::function<void(const SyncMirror&)>& read) {
    if (const auto mirror = host_->publishedMirror()) read(*mirror);
}

void MacMirrorSink::placingEdit(const std::function<bool(SyncMirror&)>& edit) {
    auto secrets = host_->knownSecrets();  // kept in memory: the GUI thread never waits on the secret service
    // Declared outside the locked block so that the answer outlives the guard and the callback can
    // run unlocked. When the host answers false, no callback is fired.
    bool changed = false;
    {
        IoMutexLock guard(host_->lock());
        changed = host_->macPlacingEdit(secrets, edit);
    }
    if (changed && host_->onStatusChanged) host_->onStatusChanged();
}

void MacMirrorSink::place(const MacPlacementSink::Keys& keys, Layer layer, Ring ring,
                          std::optional<Pull> pull, Date at) {
    placingEdit([&](SyncMirror& mirror) { return mirror.macPlace(keys, layer, ring, pull, at); });
}

void MacMirrorSink::setPull(const MacPlacementSink::Keys& keys, Layer layer, std::optional<Pull> pull,
                            Date at) {
    placingEdit([&](SyncMirror& mirror) { return mirror.macSetPull(keys, layer, pull, at); });
}

void MacMirrorSink::remove(const MacPlacementSink::Keys& keys, Layer layer, Date at) {
    placingEdit([&](SyncMirror& mirror) { return mirror.macRemove(keys, layer, at); });
}

void MacMirrorSink::setKind(const MacPlacementSink::Keys& keys, std::optional<BusinessKind> kind, Date at) {
    placingEdit([&](SyncMirror& mirror) { return mirror.macSetBusinessKind(keys, kind, at); });
}

std::vector<SyncPlacement> MacMirrorSink::placements() {
    std::vector<SyncPlacement> result;
    readMirror([&](const SyncMirror& mirror) {
        for (auto& [id, placement] : mirror.macView()) result.push_back(placement);  // a map: by id
    });
    return result;
}

std::int64_t MacMirrorSink::waiting() {
    const auto mirror = host_->publishedMirror();
    // Without a mirror the count is 0, the same answer as for a mirror with no waiting edits.
    return mirror ? mirror->macWaiting() : 0;
}

// Follows the same order as availability() but measures the phone against the version that labels
// need. With a phone at version 3, placing can be live while this is not, since labels start at
// version 4.
MacPlacingAvailability MacMirrorSink::editing() {
    const bool paired = host_->knownSecrets().has_value();
    // A pairing the keyring keeps is no reason to pair.
    if (!paired && host_->unreadPairing()) return MacPlacingAvailability::keyringLocked;
    return MacSyncHost::availabilityOf(paired, host_->publishedMirror().get(),
                                       MacSyncHost::editingPhoneVersion);
}

namespace {

// Pairs the mirror's error kinds with the sink's by name. There is no default case, so a compiler
// that warns about unhandled enumerators can point out a new kind; the return after the switch
// covers a value outside the listed ones.
MacEditError::Kind macEditKindOf(SyncMacEditError::Kind kind) {
    switch (kind) {
        case SyncMacEditError::Kind::noKeys:
            return MacEditError::Kind::noKeys;
        case SyncMacEditError::Kind::notPlaced:
            return MacEditError::Kind::notPlaced;
        case SyncMacEditError::Kind::notOnPhone:
            return MacEditError::Kind::notOnPhone;
        case SyncMacEditError::Kind::phoneNeedsUpdate:
            return MacEditError::Kind::phoneNeedsUpdate;
        case SyncMacEditError::Kind::unknownCrew:
            return MacEditError::Kind::unknownCrew;
        case SyncMacEditError::Kind::smartCrew:
            return MacEditError::Kind::smartCrew;
        case SyncMacEditError::Kind::lastInCrew:
            return MacEditError::Kind::lastInCrew;
        case SyncMacEditError::Kind::blank:
            return MacEditError::Kind::blank;
    }
    return MacEditError::Kind::blank;
}

}  // namespace

void MacMirrorSink::labelEdit(const std::function<void(SyncMirror&)>& edit) {
    auto secrets = host_->knownSecrets();
    {
        IoMutexLock guard(host_->lock());
        // Asked again under the lock, because the pairing or the phone may have changed since the
        // window last asked. The dereference of secrets below counts on this check having turned
        // away a Mac without them.
        auto availability = host_->macEditingAvailabilityUnlocked(secrets);
        if (availability != MacPlacingAvailability::live) throw MacEditError::unavailable(availability);
        if (!host_->mirrorUnlocked(secrets)) throw MacEditError::unavailable(MacPlacingAvailability::live);
        // Saved after every successful edit, also one that changed nothing (the mirror's label
        // edits refuse before they change anything).
        host_->editMirrorSoon(
            *secrets,
            [&](SyncMirror& mirror) {
                // Callers of the label sink catch MacEditError, so the mirror's error is
                // translated here, inside the edit. Other exceptions pass through as they are.
                try {
                    edit(mirror);
                } catch (const SyncMacEditError& error) {
                    throw MacEditError(macEditKindOf(error.kind()));
                }
                return true;
            },
            true);
    }
    // Reached only when nothing was thrown, so a refused edit fires no callback.
    if (host_->onStatusChanged) host_->onStatusChanged();
}

void MacMirrorSink::setTags(const MacLabelSink::Keys& keys, const std::vector<std::string>& tags, Date at) {
    labelEdit([&](SyncMirror& mirror) { mirror.macSetTags(keys, tags, at); });
}

void MacMirrorSink::setCity(const MacLabelSink::Keys& keys, const std::optional<std::string>& city, Date at) {
    labelEdit([&](SyncMirror& mirror) { mirror.macSetCity(keys, city, at); });
}

void MacMirrorSink::setCrews(const MacLabelSink::Keys& keys, const std::vector<std::string>& crewIDs,
                             Date at) {
    labelEdit([&](SyncMirror& mirror) { mirror.macSetCrews(keys, crewIDs, at); });
}

std::string MacMirrorSink::newCrew(const MacLabelSink::Keys& keys, const std::string& name, Date at) {
    std::string id;
    // The lambda fills id while labelEdit runs: the edit is applied to the host's mirror at once
    // and only the file is written later. A refused edit throws, so no empty id is returned for
    // it.
    labelEdit([&](SyncMirror& mirror) { id = mirror.macNewCrew(keys, name, at); });
    return id;
}

void MacMirrorSink::setReason(const MacLabelSink::Keys& keys, const std::optional<std::string>& reason,
                              Date at) {
    labelEdit([&](SyncMirror& mirror) { mirror.macSetReason(keys, reason, at); });
}

void MacMirrorSink::setContext(const MacLabelSink::Keys& keys, const std::optional<std::string>& context,
                               Date at) {
    labelEdit([&](SyncMirror& mirror) { mirror.macSetContext(keys, context, at); });
}

bool MacMirrorSink::editsUnplaced() {
    return liveFlag(&SyncMirror::phoneTakesUnplaced);
}

bool MacMirrorSink::takesReasons() {
    return liveFlag(&SyncMirror::phoneTakesReasons);
}

bool MacMirrorSink::takesContext() {
    return liveFlag(&SyncMirror::phoneTakesContext);
}

std::optional<std::string> MacMirrorSink::reason(const MacLabelSink::Keys& keys) {
    std::optional<std::string> reason;
    readMirror([&](const SyncMirror& mirror) { reason = mirror.macReason(keys); });
    return reason;
}

std::vector<MacCrewChoice> MacMirrorSink::crewChoices() {
    std::vector<MacCrewChoice> choices;
    // The list is built inside the read, while the mirror is sure to be held.
    readMirror([&](const SyncMirror& mirror) { choices = MacCrewChoice::list(mirror.macCrewsView()); });
    return choices;
}

std::string MacPlacingSyncCopy::phoneWon(std::int64_t count) {
    // Zero and negative counts give an empty text, 1 has its own singular sentence, and from 2 up
    // the number is formatted into the plural one.
    if (count < 1) return {};
    if (count == 1) return "1 change from this Mac wasn't used: that person was changed on your iPhone too.";
    return formatWholeNumber(count) +
           " changes from this Mac weren't used: those people were changed on your iPhone too.";
}

}  // namespace plimsy
