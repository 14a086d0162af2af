/*
 * Checks the short texts built from an outreach book: topic pills, the topic box, the "why" line
 * and the offers to count a seen contact as a try. One shared book supplies an open tried topic,
 * an open untried one, a done one and a membership whose topic doesn't exist. Clock and zone are
 * fixed, so the day names in the texts don't depend on the machine.
 */
#include <gtest/gtest.h>

#include "signals/reconnect/mac_reconnect_lines.h"

namespace plimsy {
namespace reconnect_lines_test {

const Calendar kLinesZone = Calendar::inZone("America/New_York", "en_US");
const Date kLinesNow = dateFromWallClock(CivilDateTime{{2026, 3, 10}, 12, 0, 0}, "America/New_York");

// Members are stored under "subject|topic key". Alpha is on but done, and "gone" has a membership
// without an entry in topics, so texts about it have only the key to show.
OutreachBook linesBook() {
    OutreachBook book;
    Date added = kLinesNow.adding(-86400 * 20);
    // The mixed case is needed for the sort check: by bytes "Beta" would come before "apple".
    for (const char* name : {"Beta", "Alpha", "apple"}) {
        std::string key = *OutreachBook::key(name);
        book.topics[key] = OutreachTopic{key, name, 7, added, added};
    }
    book.members["p:1|beta"] = OutreachMember{"p:1", "beta", added, true, false, added};
    book.members["p:1|alpha"] = OutreachMember{"p:1", "alpha", added, true, true, added};
    book.members["p:1|apple"] = OutreachMember{"p:1", "apple", added, true, false, added};
    book.members["p:1|gone"] = OutreachMember{"p:1", "gone", added, true, false, added};
    book.tries["t1"] = {"t1", "p:1", "beta", "2026-03-08", OutreachTry::Source::mark, added, false};
    return book;
}

TEST(MacReconnectLinesTest, PillsAndBox) {
    const OutreachBook book = linesBook();
    ReconnectRow row;
    row.subject = ReconnectSubject::person("1");
    for (const char* topic : {"beta", "alpha", "gone"})
        row.topics.push_back(*book.status("p:1", topic, "2026-03-10", kLinesZone));
    auto pills = MacReconnect::pills(row, book, kLinesZone);
    // Three topics go in but two pills come out, because the done one, alpha, gets none.
    ASSERT_EQ(pills.size(), 2u);
    EXPECT_EQ(pills[0], (MacReconnect::Pill{"beta", "\u2197 Beta \u00b7 tried 1\u00d7 \u00b7 Mar 8", true}));
    EXPECT_EQ(pills[1].text, "\u2197 gone \u00b7 not yet");
    EXPECT_FALSE(pills[1].tried);

    std::vector<std::string> names;
    for (const auto& line : MacReconnect::box(row.subject, book, kLinesNow, kLinesZone))
        names.push_back(line.name);
    // Open topics come first, sorted without regard to case, and the done one goes last: apple,
    // Beta, gone, then Alpha, although Alpha would sort first by name.
    EXPECT_EQ(names, (std::vector<std::string>{"apple", "Beta", "gone", "Alpha"}));
    EXPECT_EQ(MacReconnect::box(row.subject, book, kLinesNow, kLinesZone)[1].tries.size(), 1u);
    EXPECT_TRUE(MacReconnect::box(ReconnectSubject::person("2"), book, kLinesNow, kLinesZone).empty());
}

TEST(MacReconnectLinesTest, WhyLines) {
    MacReconnectPage page;
    auto rowOf = [](const char* id) {
        ReconnectRow row;
        row.subject = ReconnectSubject::person(id);
        row.prompt = ReconnectPrompt::reason("moved");
        row.prompts = {ReconnectRowPrompt{ReconnectPrompt::reason("moved"), kLinesNow, false}};
        return row;
    };
    ReconnectEverywhereList list;
    // Person 2 is listed twice. The line reports the first place found, 2, out of all three rows
    // in the section.
    list.sections = {{ReconnectRowGroup::nextSevenDays, {rowOf("1"), rowOf("2"), rowOf("2")}}};
    EXPECT_EQ(MacReconnect::why(rowOf("2"), list, page), "Next 7 days \u00b7 2 of 3 \u00b7 why: moved");
    // A row that isn't in the list has no section or place to report, so only the reason remains.
    EXPECT_EQ(MacReconnect::why(rowOf("9"), list, page), "why: moved");
}

TEST(MacReconnectLinesTest, SawOffersAndLine) {
    const OutreachBook book = linesBook();
    MacReconnectDirectory directory;
    MacReconnectPerson person;
    person.subject = ReconnectSubject::person("1");
    person.lastSeen = MacSawEvent{"p:1", MacSawKind::call, kLinesNow.adding(-3600)};
    directory.people[person.subject] = person;
    // The LinkedIn subject has no directory entry and so no last contact; it must add no offers.
    std::vector<ReconnectSubject> subjects{person.subject, ReconnectSubject::linkedIn("u")};
    // With the flag off, the same subjects and last contact give no offers.
    EXPECT_TRUE(MacReconnect::sawOffers(book, directory, subjects, false, kLinesNow, kLinesZone).empty());
    auto offers = MacReconnect::sawOffers(book, directory, subjects, true, kLinesNow, kLinesZone);
    ASSERT_EQ(offers.size(), 3u);  // beta, apple and the unknown topic; not the done one
    // The topic without an entry is named by its key. The invisible marks around both names
    // isolate their text direction, so a right-to-left name can't reorder the rest of the
    // sentence.
    EXPECT_EQ(MacReconnect::sawLine(offers[2], "Ann", book, kLinesZone),
              "Mac saw: called \u2068Ann\u2069 Mar 10 \u00b7 count as a \u2068gone\u2069 try?");
}

}  // namespace reconnect_lines_test
}  // namespace plimsy
