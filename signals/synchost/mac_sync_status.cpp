/*
 * Derives counts, words and menu lines from a MacSyncStatus snapshot, and stores the record of the
 * last sync as JSON. fromIPhoneCount compares placements before and after a sync to find what the
 * phone changed; the record holding such a count is later read by MacSyncWhatChanged, which
 * macLine puts into words. The keyring functions all draw on one switch over the answer, so page
 * and menu say the same thing. Nothing here changes the status it is given.
 */
#include "signals/synchost/mac_sync_status.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "people/base/json_coding.h"
#include "people/base/number_format.h"
#include "signals/shell/recent_day.h"

namespace plimsy {

std::string rawValue(MacPlacingAvailability value) {
    switch (value) {
        case MacPlacingAvailability::live:
            return "live";
        case MacPlacingAvailability::notPaired:
            return "notPaired";
        case MacPlacingAvailability::waitingForPhone:
            return "waitingForPhone";
        case MacPlacingAvailability::phoneNeedsUpdate:
            return "phoneNeedsUpdate";
        case MacPlacingAvailability::keyringLocked:
            return "keyringLocked";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new case is left out.
    return "notPaired";
}

namespace {

// One common key is enough to match; an empty list matches nothing.
bool shareKey(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (const auto& key : a)
        if (std::find(b.begin(), b.end(), key) != b.end()) return true;
    return false;
}

}  // namespace

// Walks the union of ids from both maps, so additions and removals count as well as edits, each id
// once at most. If the Mac waits to move a person to another ring and the record arrives with that
// ring and pull, the change is the Mac's own and isn't counted; if the phone chose a different
// ring, it is.
std::int64_t MacSyncLastChanges::fromIPhoneCount(const std::map<std::string, SyncPlacement>& before,
                                                 const std::map<std::string, SyncPlacement>& after,
                                                 const std::vector<SyncMacChange>& macWaiting) {
    std::set<std::string> ids;
    for (const auto& [id, _] : before) ids.insert(id);
    for (const auto& [id, _] : after) ids.insert(id);
    std::int64_t count = 0;
    for (const auto& id : ids) {
        auto b = before.find(id);
        auto a = after.find(id);
        std::optional<std::string> beforeDigest, afterDigest;
        if (b != before.end()) beforeDigest = b->second.digest();
        if (a != after.end()) afterDigest = a->second.digest();
        // A missing record leaves its digest empty, which differs from any real digest, so an
        // added or removed id passes this check.
        if (beforeDigest == afterDigest) continue;
        // The id came from one of the maps, so when `after` lacks it `before` has it. A removed
        // placement is matched by its old layer and keys.
        const SyncPlacement& p = a != after.end() ? a->second : b->second;
        bool explained = false;
        for (const auto& w : macWaiting) {
            if (w.layer != p.layer || !shareKey(w.keys, p.keys)) continue;
            // A waiting change without a placement is a removal and explains the difference only
            // if the id is gone afterwards. One with a placement needs the record present with
            // equal ring and pull; other differing fields don't matter.
            if (!w.placement) {
                explained = a == after.end();
            } else {
                explained = a != after.end() && a->second.ring == w.placement->ring &&
                            a->second.pull == w.placement->pull;
            }
            // Stopping at the first match is needed: a later waiting change for the same keys
            // would overwrite `explained` with false.
            if (explained) break;
        }
        if (!explained) ++count;
    }
    return count;
}

std::string MacSyncLastChanges::encode() const {
    nlohmann::json json = nlohmann::json::object();
    json["at"] = iso8601(at);
    json["fromIPhone"] = fromIPhone;
    if (fromMac) json["fromMac"] = *fromMac;
    return json.dump();
}

// Text that doesn't parse, a missing key or a wrong type throws and ends as nothing, as does a
// date that can't be read. An absent or null "fromMac" is accepted and leaves the field empty.
std::optional<MacSyncLastChanges> MacSyncLastChanges::decode(const std::string& text) {
    try {
        nlohmann::json json = nlohmann::json::parse(text);
        MacSyncLastChanges value;
        auto at = parseIso8601(json.at("at").get<std::string>());
        if (!at) return std::nullopt;
        value.at = *at;
        value.fromIPhone = json.at("fromIPhone").get<std::int64_t>();
        if (auto it = json.find("fromMac"); it != json.end() && !it->is_null())
            value.fromMac = it->get<SyncMacChangesAck>();
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Without a last record `fromIPhone` stays empty, which is distinct from a sync that brought 0
// changes.
MacSyncWhatChanged::MacSyncWhatChanged(const MacSyncStatus& status) {
    if (status.lastChanges) {
        fromIPhone = status.lastChanges->fromIPhone;
        if (const auto& answer = status.lastChanges->fromMac) {
            used = answer->applied;
            phoneWon = answer->phoneWon;
            unmatched = answer->unmatched;
        }
    }
    // `sent` is the sum of the phone's three outcomes, not a stored number: 5 applied, 1 won by
    // the phone and 2 unmatched give 8. `waiting` comes from the current status and is not part of
    // it.
    sent = used + phoneWon + unmatched;
    waiting = status.macChangesWaiting;
}

// With 3 sent, 2 used, 1 won by the phone and 4 waiting: "From this Mac: 3 sent · 2 used · 1 where
// your iPhone's change won · 4 waiting." The used count appears whenever something was sent, even
// at 0; the later parts only above 0.
std::string MacSyncWhatChanged::macLine(const std::string& locale) const {
    if (sent < 1 && waiting < 1) return "Nothing new from this Mac.";
    auto n = [&](std::int64_t value) { return formatWholeNumber(value, locale); };
    std::vector<std::string> parts;
    if (sent >= 1) {
        parts.push_back(n(sent) + " sent");
        parts.push_back(n(used) + " used");
    }
    if (phoneWon > 0) parts.push_back(n(phoneWon) + " where your iPhone's change won");
    if (unmatched > 0) parts.push_back(n(unmatched) + " not on your iPhone");
    if (waiting > 0) parts.push_back(n(waiting) + " waiting");
    std::string line = "From this Mac: ";
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? " \u00B7 " : "") + parts[i];
    return line + ".";
}

namespace MacSyncCopy {

std::string notSavedYetDetail(const SaveFailure& failure) {
    return SaveFailureCopy::cantBeWritten(failure) +
           " The change is kept and saved as soon as it can be, but it is lost if Plimsy for Mac quits "
           "before then.";
}

std::string notSavedYetDetail(const std::string& folder) {
    return folder +
           " can't be written. The change is kept and saved as soon as it can be, but it is lost if "
           "Plimsy for Mac quits before then.";
}

std::string quitLosesChangeDetail(const std::string& folder) {
    return folder +
           " can't be written, so your last change is kept only while Plimsy for Mac runs. If you quit "
           "now, the change will be lost.";
}

// The zone is settled once and used for both the day comparison and the printed time, so "today"
// and the clock agree. The fixed en_US_POSIX locale keeps day and month names English, whatever
// the user's locale.
std::string lastSyncedLine(Date date, Date now, const std::string& timeZone) {
    std::string zone = timeZone.empty() ? currentTimeZoneId() : timeZone;
    const RecentDay day = recentDay(date, now, zone);
    const char* pattern = day == RecentDay::today           ? "h:mm a"
                          : day == RecentDay::withinSixDays ? "EEE h:mm a"
                                                            : "MMM d, h:mm a";
    return "Last synced " + formatDate(date, pattern, "en_US_POSIX", zone);
}

std::string lastSynced(Date date, Date now, const std::string& timeZone) {
    return lastSyncedLine(date, now, timeZone);
}

std::string syncLine(const MacSyncStatus& status, Date now, const std::string& timeZone) {
    if (!status.lastSyncAt) return notSyncedYet;
    return lastSyncedLine(*status.lastSyncAt, now, timeZone);
}

std::string keyringLine(const MacSyncStatus& status) {
    return keyringLine(MacKeyringSaid{status.keyring, status.keyringRefusal});
}

// The service's words are added only to a refusal, and only when there are some. An empty result
// means there is nothing to report, which keyringWaitLine relies on.
std::string keyringLine(const MacKeyringSaid& said) {
    switch (said.answer) {
        case MacKeyringAnswer::answered:
            return {};
        case MacKeyringAnswer::locked:
            return keyringLocked;
        case MacKeyringAnswer::notAnswering:
            return keyringNotAnswering;
        case MacKeyringAnswer::refused:
            return std::string(keyringRefused) + (said.refusal ? ": " + *said.refusal : "");
        case MacKeyringAnswer::damaged:
            return keyringDamaged;
    }
    return {};
}

// A damaged item is reported even when `paired` is false; the other answers need both a pairing
// and `keyringLocked`.
std::string keyringTrouble(const MacSyncStatus& status) {
    if ((status.paired && status.keyringLocked) || status.keyring == MacKeyringAnswer::damaged)
        return keyringLine(status);
    return {};
}

// If the keyring has answered since, keyringLine is empty, so the locked wording stands in and the
// waiting text is never blank.
std::string keyringWaitLine(const MacKeyringSaid& said) {
    std::string line = keyringLine(said);
    return line.empty() ? std::string(keyringLocked) : line;
}

// Declining hides the prompt only while access is reported missing. In other states a read that
// failed for lack of Full Disk Access still brings it up. An unpaired Mac never shows it.
bool showsAccessPrompt(const MacSyncStatus& status, FullDiskAccess::State access, bool declined) {
    if (access == FullDiskAccess::State::missing) return declined ? false : status.paired;
    return status.paired && status.cantRead == SyncReadProblem::fullDiskAccess;
}

}  // namespace MacSyncCopy

namespace MacSyncMenuLines {

// The order matters: damage is tested before `paired` so it isn't hidden behind "Not paired with
// an iPhone", and the last sync time appears only when no keyring trouble stands before it.
std::string first(const MacSyncStatus& status, Date now, const std::string& timeZone) {
    if (status.keyring == MacKeyringAnswer::damaged) return MacSyncCopy::keyringDamaged;
    if (!status.paired) return MacSyncCopy::notPaired;
    // The last sync is no comfort while the phone is turned away until the keyring answers.
    if (status.keyringLocked) return MacSyncCopy::keyringLine(status);
    return MacSyncCopy::syncLine(status, now, timeZone);
}

}  // namespace MacSyncMenuLines

}  // namespace plimsy
