/*
 * Turns chat members, sync states and dates into the short texts the window shows. The chat titles
 * all come down to one choice between a chat's name, its members' names and its head count, and
 * names() fills gaps in the handle lookup that the thread titles use. The sync lines take their
 * relative times from ago(), while the group-chat line shares only its day buckets. The current
 * time and the zone come from the caller, so the same arguments give the same text.
 */
#include "signals/shell/mac_shell_copy.h"

#include <cmath>

#include "people/base/number_format.h"
#include "people/base/unicode.h"
#include "people/handles/handle_key.h"
#include "people/navigation/nav_vocabulary.h"
#include "signals/cards/mac_person_card.h"
#include "signals/shell/mac_copy.h"
#include "signals/shell/recent_day.h"
#include "signals/synchost/mac_sync_copy.h"

namespace plimsy {
namespace {

// Passed to formatDate so that weekdays, months and AM/PM stay English whatever locale the counts
// use.
const char* posix = "en_US_POSIX";

}  // namespace

namespace MacGroupChatNaming {

// Only a space ends the word: "Ana Maria" gives "Ana", while a tab inside the name stays part of
// it. Text that trims to nothing comes back empty, which names() relies on to skip a row.
std::string first(const std::string& text) {
    std::string trimmed = unicode::trimWhitespace(text);
    std::size_t start = trimmed.find_first_not_of(' ');
    if (start == std::string::npos) return trimmed;
    std::size_t end = trimmed.find(' ', start);
    return trimmed.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string title(const std::optional<std::string>& name, const std::vector<std::string>& memberNames,
                  std::int64_t count, const std::string& locale) {
    if (name && !name->empty()) return *name;
    if (!memberNames.empty()) {
        std::string joined;
        for (const auto& member : memberNames) joined += (joined.empty() ? "" : ", ") + member;
        // The size is cast so the subtraction stays signed: more names than `count` gives a
        // negative rest and adds nothing, where unsigned arithmetic would wrap to a huge number.
        // With 2 names and a count of 5, the rest is 3 and is added after the names.
        const auto rest = count - static_cast<std::int64_t>(memberNames.size());
        if (rest >= 1) joined += " " + MacCopy::notInYourContacts(rest, locale);
        return joined;
    }
    return MacCopy::unnamedThread(count);
}

std::string title(const MacGroupThread& thread, const MacLocalNames& names, const std::string& locale) {
    if (thread.name) return *thread.name;
    auto members = names.members(thread);
    // The count is the thread's full membership, not the number of names found, so members without
    // a name end up in the rest. The missing name is passed as nullopt to reach the member names.
    return title(std::nullopt, members.names, static_cast<std::int64_t>(thread.members.size()), locale);
}

MacLocalNames names(const MacLocalNames& names, const std::vector<MacPersonRow>& filling) {
    // Works on a copy, so the caller's lookup is left as it was. The order of `filling` matters,
    // since the first row to claim a handle keeps it.
    MacLocalNames filled = names;
    for (const auto& row : filling) {
        const std::string shortName = row.firstName.empty() ? first(row.name) : row.firstName;
        // Without this skip, an empty name would claim the handle and block a later row that has a
        // real one.
        if (shortName.empty()) continue;
        auto claim = [&](const std::string& written) {
            // try_emplace keeps a name already there.
            if (auto handle = HandleKey::contactNormalize(written))
                filled.byHandle.try_emplace(*handle, shortName);
        };
        for (const auto& phone : row.details.phones) claim(phone);
        for (const auto& email : row.details.emails) claim(email);
    }
    return filled;
}

std::string cardTitle(const MacPersonGroup& group, const MacGroupThread* thread, const MacLocalNames& names,
                      const std::vector<std::string>& memberNames, const std::string& locale) {
    // The thread is preferred when there is one; `memberNames` and the group's own title matter
    // only without it.
    if (thread) return title(*thread, names, locale);
    // The reader titles a nameless chat by its head count; that is no name to show.
    std::optional<std::string> name;
    // Nameless chats are recognised by comparing texts, so this holds only while the group's title
    // and unnamedThread() use the same wording for the same count. On a match the name stays unset
    // and the member names get their turn.
    if (group.title != MacCopy::unnamedThread(group.members)) name = group.title;
    return title(name, memberNames, group.members, locale);
}

}  // namespace MacGroupChatNaming

namespace MacShellCopy {

const std::string& crewsTitle() {
    static const std::string text = title(NavTab::crews);
    return text;
}

const std::vector<std::string>& crewsExplainer() {
    static const std::vector<std::string> lines = {
        "A crew is a team you keep: the whole team, or just the offense or the defense.",
        "A group chat is who's on the field right now: the people you need to reach for this play."};
    return lines;
}

std::string ago(Date date, Date now, const std::string& timeZone) {
    const double seconds = now.secondsSince1970 - date.secondsSince1970;
    // A date ahead of `now` gives negative seconds and also reads "just now". Minutes are cut, not
    // rounded: 150 seconds gives "2 min ago".
    if (seconds < 60) return "just now";
    if (seconds < 3600) return std::to_string(static_cast<std::int64_t>(seconds / 60)) + " min ago";
    // From one hour on, calendar days decide, not elapsed hours: 11 PM seen at 1 AM is no longer
    // today, so it gets its weekday before the time.
    const RecentDay day = recentDay(date, now, timeZone);
    const char* pattern = day == RecentDay::today           ? "h:mm a"
                          : day == RecentDay::withinSixDays ? "EEE h:mm a"
                                                            : "MMM d";
    return formatDate(date, pattern, posix, timeZone);
}

std::string synced(Date date, Date now, const std::string& timeZone) {
    return "Synced \u00b7 " + ago(date, now, timeZone);
}

std::optional<std::string> changesWaiting(std::int64_t count, const std::string& locale) {
    // Nothing, rather than a text with zero, tells the caller there is no line to show.
    if (count < 1) return std::nullopt;
    if (count == 1) return "1 change waiting";
    return formatWholeNumber(count, locale) + " changes waiting";
}

std::string changesNotSaved(const std::string& folder) {
    return "Not saved: can't write to " + folder;
}

std::string whatChangedLine(std::optional<std::int64_t> count, const std::string& locale) {
    return MacSyncCopy::countText(count, locale);
}

std::string cardsOnlyOnThisIPhone(std::int64_t count, const std::string& locale) {
    return "Cards only on this iPhone: " + formatWholeNumber(count, locale);
}

std::string yourIPhoneLine(const MacSyncStatus& sync, Date now, const std::string& timeZone) {
    // The order of the tests is the rule: pairing first, then the keyring, then the last sync. The
    // date is dereferenced only after the test that it exists.
    if (!sync.paired) return "Not paired on this Wi-Fi.";
    // The phone is turned away until the keyring gives the keys: the last sync is no comfort.
    if (sync.keyringLocked) return "Paired \u00b7 waiting for the keyring \u00b7 your own Wi-Fi.";
    if (!sync.lastSyncAt) return "Paired \u00b7 not synced yet \u00b7 your own Wi-Fi.";
    return "Paired \u00b7 synced " + ago(*sync.lastSyncAt, now, timeZone) + " \u00b7 your own Wi-Fi.";
}

std::string meSyncLine(const std::optional<MacSyncStatus>& sync, std::optional<Date> sentAt, bool pairingHeld,
                       Date now, const std::string& timeZone) {
    // The last sync is no comfort while the keyring keeps the pairing's keys or holds them damaged.
    if (sync) {
        // An empty text means no trouble. This comes before the pairing test, so a keyring problem
        // is told even when the status says unpaired.
        if (std::string trouble = MacSyncCopy::keyringTrouble(*sync); !trouble.empty()) return trouble;
    }
    if (!sync || !sync->paired) {
        // Without a Wi-Fi pairing the last send is the best news, and it outranks `pairingHeld`:
        // sent 5 minutes ago gives "Your iPhone · sent 5 min ago" either way.
        if (!sentAt) return pairingHeld ? MacCopy::pairedTitle : "Not paired with an iPhone";
        return "Your iPhone \u00b7 sent " + ago(*sentAt, now, timeZone);
    }
    if (!sync->lastSyncAt) return "Your iPhone \u00b7 not synced yet";
    return "Your iPhone \u00b7 synced " + ago(*sync->lastSyncAt, now, timeZone);
}

std::string groupChatLine(std::int64_t members, std::optional<Date> lastAt, Date now,
                          const std::string& timeZone, const std::string& locale) {
    // Only exactly 1 takes the singular; 0 reads "0 people".
    std::string line = members == 1 ? "1 person" : formatWholeNumber(members, locale) + " people";
    if (!lastAt) return line;
    const RecentDay day = recentDay(*lastAt, now, timeZone);
    // Coarser than ago(): no time of day is given, so a message from a minute ago on the same day
    // reads "last message today".
    std::string when = day == RecentDay::today           ? "today"
                       : day == RecentDay::withinSixDays ? formatDate(*lastAt, "EEE", posix, timeZone)
                                                         : formatDate(*lastAt, "MMM d", posix, timeZone);
    return line + " \u00b7 last message " + when;
}

}  // namespace MacShellCopy

}  // namespace plimsy
