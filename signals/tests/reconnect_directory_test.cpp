/*
 * Checks how Mac rows, LinkedIn connections and the phone's snapshot of ids and keys are joined
 * into one directory of people. Most cases build a directory from small literal rows, then look
 * people up by subject and compare name, first name, subtitle and stored key. Key strings do the
 * joining: a phone id finds its row, and a confirmed connection finds its phone id, through a
 * shared key. The last two cases need no directory: one derives the last contact from a row, the
 * other picks the page's source from the live flag and the phone state.
 */
#include <gtest/gtest.h>

#include "signals/cards/mac_person_row.h"
#include "signals/reconnect/mac_reconnect_directory.h"

namespace plimsy {
namespace reconnect_directory_test {

const Date kDirNow = Date::since1970(1'772'000'000);  // 2026-02-25 UTC

// Only name and keys are required. An empty first name matters, since the directory then shows the
// whole row name as the first name.
MacPersonRow directoryRow(const std::string& name, std::vector<std::string> keys,
                          const std::string& first = {}, std::vector<std::string> phones = {}) {
    MacPersonRow row;
    row.name = name;
    row.firstName = first;
    row.keys = std::move(keys);
    row.company = name + " Co";
    row.details.phones = std::move(phones);
    // Histories run parallel to phones by index, so the list is sized here with empty entries.
    // LastSeenKindFromTheMessageDay assigns to entries 0 and 1 and relies on that size.
    row.details.phoneHistory.resize(row.details.phones.size());
    row.lines = {MacLine(Layer::friend_)};
    return row;
}

// The nullopt is the connection's reason, which plays no part in the directory cases.
MacReconnectLinkedIn connection(const std::string& url, const std::string& name, const std::string& company,
                                std::vector<std::string> matchKeys = {}, bool confirmed = false) {
    return {url, name, company, std::move(matchKeys), confirmed, std::nullopt};
}

TEST(MacReconnectDirectoryTest, PhoneKeyOrderPicksTheRowAndPlaceholdersTakeLinkedInNames) {
    // Row order is deliberate. A lists k1 before k2, so it must get Row Three at index 3, although
    // Row Zero holds k2 and comes first. C's key "s" is on two rows, and the later one, with a
    // phone number, must win.
    std::vector<MacPersonRow> rows{directoryRow("Row Zero", {"k2"}), directoryRow("Row One", {"k9"}),
                                   directoryRow("Shared Early", {"s"}),
                                   directoryRow("Row Three", {"k1"}, "Trey"),
                                   directoryRow("Shared Late", {"s"}, "", {"+1 555"})};
    // A, C and E reach a row through a key. B and D have keys that no row holds, so they start as
    // placeholders; only B shares a key with a confirmed connection.
    std::map<std::string, std::vector<std::string>> phoneKeys{
        {"A", {"k1", "k2"}}, {"B", {"x"}}, {"C", {"s"}}, {"D", {"y"}}, {"E", {"k9"}}};
    std::vector<MacReconnectLinkedIn> linkedIn{
        connection("u/b", "  Bea   Bright", "Acme", {"zz", "x"}, true),  // fills the placeholder
        connection("u/a", "Ann Other", "Acme", {"k1"}, true),            // row keeps its name
        connection("u/lost", "Lost Match", "Lost Co", {"nowhere"}, true),
        connection("u/plain", "Pat", "", {}, false),
        connection("u/co", "Cy", "Initech", {}, false),
        connection("u/nokeys", "Nia", "Hooli", {}, true),
    };
    MacReconnectDirectory directory(rows, linkedIn, phoneKeys);

    auto a = directory.person(ReconnectSubject::person("A"));
    EXPECT_EQ(a.name, "Row Three");
    EXPECT_EQ(a.first, "Trey");
    EXPECT_EQ(a.profileURL, "u/a");
    EXPECT_EQ(a.layers, (std::vector<Layer>{Layer::friend_}));
    EXPECT_EQ(directory.person(ReconnectSubject::person("C")).name, "Shared Late");  // later row wins
    // Shared Late has an empty first name, so the full row name takes its place.
    EXPECT_EQ(directory.person(ReconnectSubject::person("C")).first, "Shared Late");
    EXPECT_TRUE(directory.person(ReconnectSubject::person("C")).canMessage());

    auto b = directory.person(ReconnectSubject::person("B"));
    EXPECT_EQ(b.name, "  Bea   Bright");
    // The name keeps its inner spaces, while the first name is the first word after skipping the
    // leading ones: "  Bea   Bright" gives "Bea".
    EXPECT_EQ(b.first, "Bea");
    EXPECT_EQ(b.sub, "");
    EXPECT_FALSE(b.canMessage());
    auto d = directory.person(ReconnectSubject::person("D"));
    EXPECT_EQ(d.name, "Someone on your iPhone");
    EXPECT_EQ(d.keys, (std::vector<std::string>{"y"}));

    // Only confirmed connections whose key belongs to a phone id are rekeyed. For u/b the key zz
    // matches nothing, and the second key, x, leads to B. u/lost and u/nokeys are confirmed too,
    // but find no id and stay under their own keys.
    EXPECT_EQ(directory.rekey, (std::map<std::string, std::string>{{"li:u/a", "p:A"}, {"li:u/b", "p:B"}}));
    EXPECT_FALSE(directory.people.contains(ReconnectSubject::linkedIn("u/a")));
    // A confirmed connection without a phone id shows its company alone. An unconfirmed one says
    // "LinkedIn only", with the company added when there is one.
    EXPECT_EQ(directory.person(ReconnectSubject::linkedIn("u/lost")).sub, "Lost Co");
    EXPECT_EQ(directory.person(ReconnectSubject::linkedIn("u/nokeys")).sub, "Hooli");
    EXPECT_EQ(directory.person(ReconnectSubject::linkedIn("u/plain")).sub, "LinkedIn only");
    EXPECT_EQ(directory.person(ReconnectSubject::linkedIn("u/co")).sub, "LinkedIn only \u00b7 Initech");

    // Unknown keys are skipped, not treated as a failure: "nope" has no id, so k2 decides and
    // gives A.
    EXPECT_EQ(directory.subject(std::vector<std::string>{"nope", "k2"}), ReconnectSubject::person("A"));
    EXPECT_EQ(directory.subject(std::vector<std::string>{"nope"}), std::nullopt);
    EXPECT_EQ(directory.subject(linkedIn[1]), ReconnectSubject::person("A"));
    EXPECT_EQ(directory.subject(linkedIn[3]), ReconnectSubject::linkedIn("u/plain"));
    // A rekey value that doesn't parse as a subject key must fall back to the connection's own
    // subject.
    directory.rekey["li:u/plain"] = "not a key";
    EXPECT_EQ(directory.subject(linkedIn[3]), ReconnectSubject::linkedIn("u/plain"));
}

TEST(MacReconnectDirectoryTest, NoSnapshotMakesEveryConnectionLinkedInOnly) {
    // The row and the connection share k1, yet without a snapshot there is no phone id to join
    // them on. The row alone makes no person, so people holds just the connection.
    MacReconnectDirectory directory({directoryRow("Row", {"k1"})},
                                    {connection("u/a", "   ", "Acme", {"k1"}, true)}, std::nullopt);
    EXPECT_TRUE(directory.phoneIDByKey.empty() && directory.rekey.empty());
    ASSERT_EQ(directory.people.size(), 1u);
    auto a = directory.person(ReconnectSubject::linkedIn("u/a"));
    EXPECT_EQ(a.sub, "Acme");
    // A name of spaces has no first word, so the whole name is returned instead.
    EXPECT_EQ(a.first, "   ");

    // Looking up a subject that isn't in the directory still returns a usable person: the URL is
    // the name for LinkedIn, a fixed phrase for a phone id.
    auto unknown = directory.person(ReconnectSubject::linkedIn("u/z"));
    EXPECT_EQ(unknown.name, "u/z");
    EXPECT_EQ(unknown.sub, "LinkedIn only");
    // Even with a number set, a LinkedIn subject can't be messaged.
    unknown.phone = "+1";
    EXPECT_FALSE(unknown.canMessage());
    EXPECT_EQ(directory.person(ReconnectSubject::person("9")).name, "Someone on your iPhone");
}

// Names from the address book and from LinkedIn reach every Reconnect row, card and toast on one
// line and without control characters: a vCard's line breaks would stack a row's name over
// several lines, and BEL or ESC draw as boxes.
TEST(MacReconnectDirectoryTest, NamesComeOnOneLineWithoutControlCharacters) {
    struct Case {
        std::string name, first, shown, shownFirst;
    };
    // CR and LF together become one space, while BEL, ESC and the two direction marks vanish
    // without leaving one. Only the control character goes, so the "[31m" after ESC stays as plain
    // text. A trailing line break in a first name leaves no space behind.
    const Case cases[] = {
        {"Eve\r\nTEL:+15550100", "", "Eve TEL:+15550100", "Eve TEL:+15550100"},
        {"Bel\a\x1B[31mla Ray", "Bel\ala\n", "Bel[31mla Ray", "Bella"},
        {"\u2069\u202Eevil Ann", "", "evil Ann", "evil Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The same raw name enters by three routes: a row for A, an unconfirmed connection, and a
        // confirmed one that fills B's placeholder through k2.
        MacReconnectDirectory directory(
            {directoryRow(c.name, {"k1"}, c.first)},
            {connection("u/li", c.name, "Acme"), connection("u/fills", c.name, "Acme", {"k2"}, true)},
            std::map<std::string, std::vector<std::string>>{{"A", {"k1"}}, {"B", {"k2"}}});
        const MacReconnectPerson row = directory.person(ReconnectSubject::person("A"));
        EXPECT_EQ(row.name, c.shown);
        EXPECT_EQ(row.first, c.shownFirst);
        // Rows without a first name use the full name, but names from LinkedIn are cut at the
        // first space, so the expected value is worked out separately: "evil Ann" gives "evil".
        const std::string firstWord = c.shown.substr(0, c.shown.find(' '));
        for (const MacReconnectPerson& linked : {directory.person(ReconnectSubject::linkedIn("u/li")),
                                                 directory.person(ReconnectSubject::person("B"))}) {
            EXPECT_EQ(linked.name, c.shown);
            EXPECT_EQ(linked.first, firstWord);
        }
    }
}

TEST(MacReconnectDirectoryTest, LastSeenKindFromTheMessageDay) {
    MacPersonRow row = directoryRow("Row", {"k"}, "", {"+1", "+2"});
    auto subject = ReconnectSubject::person("A");
    EXPECT_EQ(MacReconnect::lastSeen(row, subject), std::nullopt);
    // A last contact with no message history to explain it counts as a call.
    row.lastAt = kDirNow;
    EXPECT_EQ(MacReconnect::lastSeen(row, subject)->kind, MacSawKind::call);
    // One number whose last message falls on the day of lastAt is enough to make it a text, even
    // though the other number's last message is five days older.
    row.details.phoneHistory[0] = MacNumberHistory{1, 0, "2026-02-25", "2026-02-25"};
    row.details.phoneHistory[1] = MacNumberHistory{1, 0, "2026-02-20", "2026-02-20"};
    auto seen = MacReconnect::lastSeen(row, subject);
    EXPECT_EQ(seen, (MacSawEvent{"p:A", MacSawKind::text, kDirNow}));
    // Now both numbers' last messages fall before the day of lastAt, so a message can't account
    // for it and the kind returns to call.
    row.details.phoneHistory[0]->lastMsgAt = "2026-02-24";
    EXPECT_EQ(MacReconnect::lastSeen(row, subject)->kind, MacSawKind::call);
}

TEST(MacReconnectDirectoryTest, SourceFromLiveAndSnapshot) {
    MacReconnectInputs inputs;
    EXPECT_EQ(inputs.source(), MacReconnectSource::topicsOnly);
    inputs.live = true;
    EXPECT_EQ(inputs.source(), MacReconnectSource::waitingForIPhone);
    // A default phone state isn't running, so its arrival ends the waiting but gives topicsOnly.
    // Live needs both the live flag and a running phone.
    inputs.phone = SyncReconnectFromPhone{};
    EXPECT_EQ(inputs.source(), MacReconnectSource::topicsOnly);
    inputs.phone->running = true;
    EXPECT_EQ(inputs.source(), MacReconnectSource::live);
}

}  // namespace reconnect_directory_test
}  // namespace plimsy
