// Shell words with counts in two locales and times in a pinned zone, whatever the machine's.
#include <gtest/gtest.h>

#include "signals/cards/mac_person_card.h"
#include "signals/shell/first_open.h"
#include "signals/shell/mac_copy.h"
#include "signals/shell/mac_nav_words.h"
#include "signals/shell/mac_shell_copy.h"
#include "signals/synchost/mac_sync_status.h"

using namespace plimsy;

namespace shell_words_test {

const std::string zone = "America/New_York";

// Tuesday 10 March 2026, 15:05 in New York.
Date at(int day, int hour, int minute, int second = 0) {
    return dateFromCivil({{2026, 3, day}, hour, minute, second}, zone);
}
const Date now = at(10, 15, 5);

TEST(MacCopyWords, ResultAndStatusLines) {
    EXPECT_EQ(MacCopy::resultLine(1204, 9, 3, "en_US"),
              "1,204 contacts with evidence \u00b7 3 group threads");
    EXPECT_EQ(MacCopy::resultLine(1204, 9, 3, "de_DE"),
              "1.204 contacts with evidence \u00b7 3 group threads");
    EXPECT_EQ(MacCopy::resultLine(0, 1, 1, "en_US"), "1 people's numbers and emails \u00b7 1 group thread");
    EXPECT_EQ(MacCopy::resultLine(1, 40, 0, "en_US"), "1 contact with evidence \u00b7 0 group threads");

    EXPECT_EQ(MacCopy::statusDetail(std::nullopt, 5, zone, "en_US"), "Not sent yet");
    EXPECT_EQ(MacCopy::statusDetail(now, std::nullopt, zone, "de_DE"), "Sent Tue 3:05 PM");
    EXPECT_EQ(MacCopy::statusDetail(now, 1, zone, "de_DE"), "Sent Tue 3:05 PM \u00b7 1 contact");
    // New York is on summer time already, Berlin not yet: five hours apart that week.
    EXPECT_EQ(MacCopy::statusDetail(now, 2500, "Europe/Berlin", "de_DE"),
              "Sent Tue 8:05 PM \u00b7 2.500 contacts");

    EXPECT_EQ(MacCopy::changesSuffix(RefreshChanges{}, "en_US"), "");
    EXPECT_EQ(MacCopy::changesSuffix(std::nullopt, "en_US"), "");
    EXPECT_EQ(MacCopy::changesSuffix(RefreshChanges{3, 0}, "en_US"), " \u00b7 3 group threads changed");
    EXPECT_EQ(MacCopy::airDropHint(MacSendState::failed), std::nullopt);
    EXPECT_EQ(MacCopy::airDropHint(std::nullopt), std::nullopt);
    EXPECT_TRUE(MacCopy::airDropHint(MacSendState::sent));
    EXPECT_EQ(MacCopy::unnamedThread(1234), "1234 people");
    EXPECT_EQ(MacCopy::notInYourContacts(3, "en_US"), "+3 not in your contacts");
}

TEST(MacNavWordsText, HomeHeaderAndCounts) {
    // 02:00 UTC on Wednesday is still Tuesday in New York.
    Date lateTuesday = at(10, 22, 0);
    for (auto people : {std::optional<int>(), std::optional<int>(0), std::optional<int>(-4)})
        EXPECT_EQ(MacNavWords::homeHeader(lateTuesday, people, zone, "de_DE"), "Tuesday");
    EXPECT_EQ(MacNavWords::homeHeader(lateTuesday, 1234, zone, "de_DE"),
              "Tuesday \u00b7 1.234 in your orbit");
    EXPECT_EQ(MacNavWords::homeHeader(lateTuesday, 12, "UTC", "en_US"), "Wednesday \u00b7 12 in your orbit");

    EXPECT_EQ(MacNavWords::matchUpdateLine(false, true, 4, "en_US"), "Open LinkedIn");
    EXPECT_EQ(MacNavWords::matchUpdateLine(true, false, 4, "en_US"), "Bring in your LinkedIn archive");
    EXPECT_EQ(MacNavWords::matchUpdateLine(true, true, 0, "en_US"), "All confirmed");
    EXPECT_EQ(MacNavWords::matchUpdateLine(true, true, 1, "en_US"), "1 to confirm");
    EXPECT_EQ(MacNavWords::matchUpdateLine(true, true, 1500, "de_DE"), "1.500 to confirm");
    EXPECT_EQ(MacNavWords::peopleCount(0, 0, "en_US"), "0 in your phone \u00b7 0 not placed");
    EXPECT_EQ(MacNavWords::peopleCount(2400, 12, "en_US"), "2,400 in your phone \u00b7 12 not placed");

    EXPECT_EQ(MacNavWords::onYourIPhone(doors::Tab{NavTab::home}), "This runs on your iPhone.");
    EXPECT_EQ(MacNavWords::onYourIPhone(doors::AddPerson{}), "+ Person is on your iPhone.");
    EXPECT_EQ(MacNavWords::onYourIPhone(doors::PlanATrip{}),
              "Plans are made on your iPhone (More \u203a Plans).");
    EXPECT_EQ(MacNavWords::cardsOnIPhone(),
              "Your cards and Share my card are on your iPhone: More \u203a Me.");
    EXPECT_EQ(MacNavWords::openSyncSetup(), "iPhone & sync \u203a");
}

TEST(MacShellCopyText, Ago) {
    const std::pair<Date, const char*> cases[] = {
        {now.adding(-59), "just now"},
        {now.adding(30), "just now"},  // a time ahead of now
        {now.adding(-60), "1 min ago"},
        {now.adding(-3599), "59 min ago"},
        {now.adding(-3600), "2:05 PM"},
        {at(9, 23, 30), "Mon 11:30 PM"},  // yesterday, though under a day ago
        {at(4, 9, 0), "Wed 9:00 AM"},     // six days
        {at(3, 16, 0), "Mar 3"},          // seven days
        {now.adding(-86400.0 * 40), "Jan 29"},
        {now.adding(86400.0 * 30), "just now"},  // any time ahead of now
    };
    for (auto [date, text] : cases) EXPECT_EQ(MacShellCopy::ago(date, now, zone), text) << text;
    EXPECT_EQ(MacShellCopy::synced(now.adding(-5), now, zone), "Synced \u00b7 just now");
}

// Each line that shows the pairing says what the keyring answered while it keeps the pairing's
// keys or holds a damaged item, in the keyring's own words; a keyring that answered leaves them
// as they were.
TEST(MacShellCopyText, EveryLineOfThePairingSaysWhatTheKeyringAnswered) {
    const Date now = at(5, 12, 0);
    const std::string zone = "UTC";
    const std::string refusal = "No such interface";
    struct Case {
        const char* name;
        MacKeyringAnswer answer;
        bool paired;
        std::string words;  // empty: the lines of a keyring that answered
    };
    const Case cases[] = {
        {"locked", MacKeyringAnswer::locked, true, MacSyncCopy::keyringLocked},
        {"not answering", MacKeyringAnswer::notAnswering, true, MacSyncCopy::keyringNotAnswering},
        {"refusing", MacKeyringAnswer::refused, true,
         std::string(MacSyncCopy::keyringRefused) + ": " + refusal},
        {"damaged", MacKeyringAnswer::damaged, false, MacSyncCopy::keyringDamaged},
        {"answered", MacKeyringAnswer::answered, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacSyncStatus sync;
        sync.paired = c.paired;
        sync.keyring = c.answer;
        sync.keyringLocked = c.answer != MacKeyringAnswer::answered && c.answer != MacKeyringAnswer::damaged;
        if (c.answer == MacKeyringAnswer::refused) sync.keyringRefusal = refusal;
        sync.lastSyncAt = now.adding(-10);
        // The AirDrop pairing stays with the damaged Wi-Fi one: its line gives way to the damage.
        const MacSyncFoot foot = MacSyncFoot::make(sync, FullDiskAccess::State::granted, true,
                                                   now.adding(-60), 12, 0, now, zone, false);
        const std::string me = MacShellCopy::meSyncLine(sync, now.adding(-60), true, now, zone);
        if (c.words.empty()) {
            EXPECT_EQ(foot.title, "Synced \u00b7 just now");
            EXPECT_TRUE(foot.dotOn);
            EXPECT_EQ(me, "Your iPhone \u00b7 synced just now");
            continue;
        }
        EXPECT_EQ(foot.title, c.words);
        EXPECT_FALSE(foot.dotOn);
        EXPECT_EQ(foot.hint, std::nullopt);
        EXPECT_EQ(me, c.words);
        EXPECT_EQ(MacSyncMenuLines::first(sync, now, zone), c.words);
    }
}

TEST(MacShellCopyText, SyncAndGroupLines) {
    EXPECT_EQ(MacShellCopy::changesWaiting(0), std::nullopt);
    EXPECT_EQ(MacShellCopy::changesWaiting(1), "1 change waiting");
    EXPECT_EQ(MacShellCopy::changesWaiting(1200, "de_DE"), "1.200 changes waiting");
    EXPECT_EQ(MacShellCopy::whatChangedLine(std::nullopt), "Shows after the next sync.");
    EXPECT_EQ(MacShellCopy::whatChangedLine(0), "Nothing new from your iPhone.");
    EXPECT_EQ(MacShellCopy::whatChangedLine(1), "1 placement from your iPhone.");
    EXPECT_EQ(MacShellCopy::cardsOnlyOnThisIPhone(1234, "en_US"), "Cards only on this iPhone: 1,234");

    MacSyncStatus sync;
    EXPECT_EQ(MacShellCopy::yourIPhoneLine(sync, now, zone), "Not paired on this Wi-Fi.");
    EXPECT_EQ(MacShellCopy::meSyncLine(sync, std::nullopt, false, now, zone), "Not paired with an iPhone");
    EXPECT_EQ(MacShellCopy::meSyncLine(sync, std::nullopt, true, now, zone), "Paired with your iPhone");
    EXPECT_EQ(MacShellCopy::meSyncLine(std::nullopt, now.adding(-120), true, now, zone),
              "Your iPhone \u00b7 sent 2 min ago");
    sync.paired = true;
    EXPECT_EQ(MacShellCopy::yourIPhoneLine(sync, now, zone),
              "Paired \u00b7 not synced yet \u00b7 your own Wi-Fi.");
    EXPECT_EQ(MacShellCopy::meSyncLine(sync, now, true, now, zone), "Your iPhone \u00b7 not synced yet");
    sync.lastSyncAt = now.adding(-10);
    EXPECT_EQ(MacShellCopy::yourIPhoneLine(sync, now, zone),
              "Paired \u00b7 synced just now \u00b7 your own Wi-Fi.");
    EXPECT_EQ(MacShellCopy::meSyncLine(sync, std::nullopt, true, now, zone),
              "Your iPhone \u00b7 synced just now");

    EXPECT_EQ(MacShellCopy::groupChatLine(1, std::nullopt, now, zone), "1 person");
    EXPECT_EQ(MacShellCopy::groupChatLine(1500, at(10, 0, 5), now, zone, "de_DE"),
              "1.500 people \u00b7 last message today");
    EXPECT_EQ(MacShellCopy::groupChatLine(4, at(8, 12, 0), now, zone), "4 people \u00b7 last message Sun");
    EXPECT_EQ(MacShellCopy::groupChatLine(4, at(11, 12, 0), now, zone),
              "4 people \u00b7 last message Mar 11");
}

TEST(MacGroupChatNamingText, Titles) {
    EXPECT_EQ(MacGroupChatNaming::first("  Ana Maria \n"), "Ana");
    EXPECT_EQ(MacGroupChatNaming::first("   "), "");
    EXPECT_EQ(MacGroupChatNaming::title(std::string(), {}, 1), "1 person");
    EXPECT_EQ(MacGroupChatNaming::title(std::nullopt, {}, 1234), "1234 people");
    EXPECT_EQ(MacGroupChatNaming::title(std::nullopt, {"Ana", "Ben"}, 3, "en_US"),
              "Ana, Ben +1 not in your contacts");
    EXPECT_EQ(MacGroupChatNaming::title(std::nullopt, {"Ana", "Ben"}, 2), "Ana, Ben");
    EXPECT_EQ(MacGroupChatNaming::title(std::string("Ski trip"), {"Ana"}, 3), "Ski trip");

    MacLocalNames names;
    names.byHandle = {{"+15551230001", "Ana"}};
    MacGroupThread thread;
    thread.members = {"+15551230001", "+15551230002"};
    EXPECT_EQ(MacGroupChatNaming::title(thread, names, "en_US"), "Ana +1 not in your contacts");
    thread.name = "";
    EXPECT_EQ(MacGroupChatNaming::title(thread, names), "");
}

MacPersonRow personRow(std::string firstName, std::string name, std::vector<std::string> phones,
                       std::vector<std::string> emails) {
    MacPersonRow row;
    row.firstName = std::move(firstName);
    row.name = std::move(name);
    row.details.phones = std::move(phones);
    row.details.emails = std::move(emails);
    return row;
}

TEST(MacGroupChatNamingText, LocalNamesFromRows) {
    MacLocalNames book;
    book.byHandle = {{"ben@example.org", "Benjamin"}};
    const std::vector<MacPersonRow> rows = {
        personRow("Ana", "Ana Lima", {"+1 (555) 123-0001", "call me"}, {"ANA@Example.com"}),
        // No first name: the first word of the full name. Its number is Ana's, who came first.
        personRow("", "  Ben Okafor ", {"555-123-0001 ext. 9", "555 123 0002"}, {"ben@example.org"}),
        personRow("", "   ", {"555 999 0000"}, {}),  // no name to give
    };
    const auto filled = MacGroupChatNaming::names(book, rows);
    EXPECT_EQ(filled.byHandle, (decltype(filled.byHandle){{"5551230001", "Ana"},
                                                          {"ana@example.com", "Ana"},
                                                          {"5551230002", "Ben"},
                                                          {"ben@example.org", "Benjamin"}}));
    EXPECT_EQ(MacGroupChatNaming::names(book, {}), book);
}

TEST(MacGroupChatNamingText, CardTitles) {
    const MacLocalNames names;
    const struct {
        std::string groupTitle;
        std::int64_t members;
        std::vector<std::string> memberNames;
        std::string locale;
        std::string title;
    } cases[] = {
        {"Ski trip", 3, {"Ana"}, "en_US", "Ski trip"},
        {"3 people", 3, {"Ana", "Ben"}, "en_US", "Ana, Ben +1 not in your contacts"},
        {"3 people", 3, {}, "en_US", "3 people"},
        {"1 person", 1, {}, "en_US", "1 person"},
        {"", 2, {"Ana", "Ben"}, "en_US", "Ana, Ben"},
        // The head count is plain digits; the rest is counted in the user's format.
        {"1235 people", 1235, {"Ana"}, "de_DE", "Ana +1.234 not in your contacts"},
        {"1235 people", 1235, {"Ana"}, "en_US", "Ana +1,234 not in your contacts"},
        {"1,235 people", 1235, {"Ana"}, "en_US", "1,235 people"},  // not the head count's text: a name
    };
    for (const auto& c : cases) {
        MacPersonGroup group;
        group.title = c.groupTitle;
        group.members = c.members;
        EXPECT_EQ(MacGroupChatNaming::cardTitle(group, nullptr, names, c.memberNames, c.locale), c.title)
            << c.groupTitle << " / " << c.locale;
    }

    MacGroupThread thread;
    thread.members = {"+15551230001", "+15551230002"};
    MacLocalNames known;
    known.byHandle = {{"+15551230001", "Ana"}};
    MacPersonGroup group;
    group.title = "Old name";
    group.members = 2;
    EXPECT_EQ(MacGroupChatNaming::cardTitle(group, &thread, known, {}, "en_US"),
              "Ana +1 not in your contacts");
    thread.name = "Family";
    EXPECT_EQ(MacGroupChatNaming::cardTitle(group, &thread, known, {}), "Family");
}

}  // namespace shell_words_test
