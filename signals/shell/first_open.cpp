#include "signals/shell/first_open.h"

#include "people/navigation/nav_words.h"
#include "signals/shell/mac_copy.h"
#include "signals/shell/mac_nav_words.h"
#include "signals/shell/mac_shell_copy.h"
#include "signals/synchost/mac_status_card.h"

namespace plimsy {

using Onboarding = MacSyncOnboarding::Case;
using FDA = FullDiskAccess::State;

bool MacShellGate::showsShell(const MacSyncOnboarding& onboarding, bool airDropSent) {
    return onboarding.kind == Onboarding::synced || airDropSent;
}

MacFirstOpenSteps::MacFirstOpenSteps(FDA fda, bool airDropPaired, bool syncBuilt,
                                     const MacSyncOnboarding& onboarding, MacSendState send, bool declined)
    : syncBuilt(syncBuilt) {
    const bool paired =
        airDropPaired || onboarding.kind == Onboarding::synced || onboarding.kind == Onboarding::syncing;
    const bool started = declined || fda != FDA::missing;
    const bool delivered = send == MacSendState::sent || onboarding.kind == Onboarding::synced;
    pair = paired ? MacStepState::done : MacStepState::current;
    headStart = started ? MacStepState::done : paired ? MacStepState::current : MacStepState::waiting;
    sync = delivered             ? MacStepState::done
           : (paired && started) ? MacStepState::current
                                 : MacStepState::waiting;
    showsAirDrop = airDropPaired && (!syncBuilt || onboarding.kind == Onboarding::notReached ||
                                     onboarding.kind == Onboarding::off);
    headStartSkipped = declined && fda == FDA::missing;
}

MacSyncFoot MacSyncFoot::make(const std::optional<MacSyncStatus>& sync, FDA access, bool airDropPaired,
                              std::optional<Date> sentAt, std::optional<std::int64_t> contacts,
                              std::int64_t changesWaiting, Date now, const std::string& timeZone,
                              bool declined, const std::string& locale) {
    // The status card holds the flags and the unpaired lines; the foot words a Wi-Fi pairing its
    // own way, with the time since the last sync and the changes waiting.
    const MacStatusCard card =
        MacStatusCard::make(airDropPaired, sync, access, sentAt, contacts, now, timeZone, declined, locale);
    MacSyncFoot foot;
    foot.title = card.title;
    if (!card.detail.empty()) foot.detail = card.detail;
    foot.dotOn = card.dotOn;
    foot.readButton = card.readButton;
    foot.accessPrompt = card.accessPrompt;
    foot.otherProblem = card.otherProblem;
    // A damaged item is said over whatever pairing is left: the phone must pair again to sync.
    if (sync && sync->keyring == MacKeyringAnswer::damaged) {
        foot.title = MacSyncCopy::keyringDamaged;
        foot.dotOn = false;
        return foot;
    }
    if (!sync || !sync->paired) return foot;
    // Never synced, the card's "Not synced yet" stands.
    if (sync->lastSyncAt) {
        foot.title = MacShellCopy::synced(*sync->lastSyncAt, now, timeZone);
        foot.detail = MacShellCopy::changesWaiting(changesWaiting, locale);
    }
    // The phone's pulls are refused while this Mac cannot be read: the last sync is no comfort.
    if (sync->cantRead) foot.title = MacShellCopy::notSyncingCantRead;
    // Nor while the keyring keeps the pairing's keys (locked, not answering, refusing): the phone
    // is turned away until then, and opening Plimsy on it does not help.
    if (sync->keyringLocked) {
        foot.title = MacSyncCopy::keyringTrouble(*sync);
        foot.dotOn = false;
    }
    // Said before anything else: "changes waiting" must not read as if they were kept.
    if (sync->mirrorNotSavedIn) foot.detail = MacShellCopy::changesNotSaved(*sync->mirrorNotSavedIn);
    if (!sync->keyringLocked) foot.hint = MacShellCopy::openPlimsyOnYourIPhone;
    if (foot.otherProblem) foot.otherProblemWords = sync->cantReadWords.value_or(MacSyncCopy::cantReadOther);
    return foot;
}

MacSourceLine MacSourceLine::from(const std::optional<HeadStartBundle::Sources>& lastRead,
                                  const MacSources& located, FDA fda) {
    const bool granted = fda == FDA::granted;
    if (lastRead) return {lastRead->messages, lastRead->calls, lastRead->contacts, granted, false};
    if (!granted) return {};
    return {located.messages.has_value(), located.calls.has_value(), !located.addressBooks.empty(), true,
            false};
}

std::string MacSourceLine::words() const {
    auto mark = [](const char* name, bool on) { return std::string(name) + (on ? " \u2713" : " \u2717"); };
    const std::string messagesMark =
        messagesUnreadable ? "Messages \u2717 couldn't be read" : mark("Messages", messages);
    return messagesMark + " \u00b7 " + mark("Calls", calls) + " \u00b7 " + mark("Contacts", contacts) +
           " \u00b7 " + mark("Full Disk Access", fullDiskAccess);
}

std::string rawValue(MacMeRow row) {
    switch (row) {
        case MacMeRow::cards:
            return "cards";
        case MacMeRow::sync:
            return "sync";
        case MacMeRow::requestBeta:
            return "requestBeta";
        case MacMeRow::about:
            return "about";
    }
    return {};
}

std::optional<MacMeRow> macMeRowFromRawValue(const std::string& raw) {
    for (auto row : allMacMeRows)
        if (rawValue(row) == raw) return row;
    return std::nullopt;
}

std::string title(MacMeRow row) {
    switch (row) {
        case MacMeRow::cards:
            return MacNavWords::yourCards;
        case MacMeRow::sync:
            return NavWords::syncRow(NavDevice::mac);
        case MacMeRow::requestBeta:
            return NavWords::requestIPhoneBeta;
        case MacMeRow::about:
            return MacNavWords::aboutPlimsy;
    }
    return {};
}

std::vector<MacMeRow> meRows(bool unpaired) {
    std::vector<MacMeRow> rows = {MacMeRow::cards, MacMeRow::sync};
    if (unpaired) rows.push_back(MacMeRow::requestBeta);
    rows.push_back(MacMeRow::about);
    return rows;
}

}  // namespace plimsy
