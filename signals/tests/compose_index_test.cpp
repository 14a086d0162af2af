/*
 * Checks how contact rows, crews, tags and chats become the targets offered for a message, and how
 * an index answers the same questions. The sources tests pass the inputs to static functions and
 * compare the ids, titles, lines and people that come back. The index tests build an index from
 * the same inputs and expect equal targets, then check its build counters, its member lists and
 * whether it still matches the inputs. Most of them start from one shared sample whose odd values,
 * such as a doubled crew, a blank tag and an unknown crew id, each stand for an edge case.
 */
#include "signals/compose/compose_index.h"

#include <gtest/gtest.h>

#include "signals/compose/compose_sources.h"

namespace plimsy {
namespace compose_index_test {

// The rows below are written with designated initializers, which must follow the order of these
// fields. A field left out stays empty or 0.
struct RowFacts {
    std::string id, name;
    std::vector<std::string> phones{}, emails{};
    std::vector<std::string> crewIDs{}, tags{};
    std::int64_t msgs90d = 0;
    std::string company{};
    std::vector<MacLine> lines{};
    std::vector<MacPersonGroup> groups{};
};

MacPersonRow composeRow(const RowFacts& facts) {
    MacPersonRow::Made made;
    made.id = facts.id;
    made.name = facts.name;
    // Without a space find() returns npos, and substr() then takes the whole name as the first
    // name.
    made.firstName = facts.name.substr(0, facts.name.find(' '));
    made.company = facts.company;
    made.tags = facts.tags;
    made.crewIDs = facts.crewIDs;
    made.crews = facts.crewIDs;
    made.msgs90d = facts.msgs90d;
    made.lines = facts.lines;
    MacPersonRow row(std::move(made));
    row.details.phones = facts.phones;
    row.details.emails = facts.emails;
    row.details.groups = facts.groups;
    return row;
}

std::vector<std::string> idsOf(const std::vector<MacComposeTarget>& targets) {
    std::vector<std::string> ids;
    for (const auto& target : targets) ids.push_back(target.id());
    return ids;
}

// The pointer leads into the given vector, so it holds only while that vector lives and is not
// changed. An unknown id gives nullptr.
const MacComposeTarget* byID(const std::vector<MacComposeTarget>& targets, const std::string& id) {
    for (const auto& target : targets)
        if (target.id() == id) return &target;
    return nullptr;
}

MacComposeInputs sampleInputs() {
    MacComposeInputs inputs;
    // p1 has a phone number with an extension and lists c1 twice, p2 has only an email and writes
    // the tag with spaces and an umlaut, and p3 has no address, a blank tag and a crew that is not
    // among the crews below. p1 and p3 tie at 7 messages, behind p2 with 9.
    inputs.rows = {
        composeRow({.id = "p1",
                    .name = "Ann Lee",
                    .phones = {"(406) 555-0101 ext. 9"},
                    .crewIDs = {"c1", "c1"},
                    .tags = {"Golf"},
                    .msgs90d = 7,
                    .lines = {MacLine{Layer::friend_, Ring::second}}}),
        composeRow({.id = "p2",
                    .name = "Bo Ray",
                    .emails = {"Bo@X.example"},
                    .crewIDs = {"c1"},
                    .tags = {" gölf "},
                    .msgs90d = 9,
                    .company = "Acme"}),
        composeRow(
            {.id = "p3", .name = "Cy Dee", .crewIDs = {"c1", "c-orphan"}, .tags = {"  "}, .msgs90d = 7}),
    };
    inputs.crews = {{"c1", "Hikers", 5, false}, {"c2", "Empty crew", 4, false}};
    inputs.localNames.byHandle = {{"4065550199", "Dee"}};
    return inputs;
}

TEST(ComposeSourcesTest, TargetsInSectionOrder) {
    const auto inputs = sampleInputs();
    auto targets = MacComposeSources::targets(inputs.rows, inputs.crews, {}, inputs.localNames);
    // Crews come first, then tags, then people. People with more messages lead, so p2 with 9 is
    // ahead of p1 and p3 with 7. The blank tag and the unknown crew of p3 give no target.
    EXPECT_EQ(idsOf(targets), (std::vector<std::string>{"crew:c2", "crew:c1", "tag:Golf", "person:p2",
                                                        "person:p1", "person:p3"}));
    const auto* hikers = byID(targets, "crew:c1");
    EXPECT_EQ(hikers->total, 5);
    // The crew has 5 members, and only p1 and p2 have an address: 5 - 2 = 3. p3 is among the
    // people but still counts as not on this Mac.
    EXPECT_EQ(hikers->line, "5 people · 3 not on this Mac");
    EXPECT_EQ(hikers->people.size(), 3u) << "a row listing the crew twice counts once";
    EXPECT_EQ(hikers->people[0].address, "(406) 555-0101") << "the number before its extension";
    const auto* empty = byID(targets, "crew:c2");
    EXPECT_TRUE(empty->people.empty());
    EXPECT_EQ(empty->total, 4);
    EXPECT_FALSE(empty->canAdd());
    const auto* golf = byID(targets, "tag:Golf");
    EXPECT_EQ(golf->title, "Everyone in Golf");
    EXPECT_EQ(golf->line, "Tag · 2 people") << "both forms of the tag";
    EXPECT_EQ(byID(targets, "person:p1")->line, "Friend · 2nd");
    EXPECT_EQ(byID(targets, "person:p2")->line, "Acme");
    EXPECT_EQ(byID(targets, "person:p3")->line, "No number or email on this Mac");
    EXPECT_EQ(byID(targets, "person:p2")->people[0].address, "Bo@X.example");

    // A blank query keeps the whole list. Otherwise the words may come in another order and case
    // than in the target, and the line is searched too: "2nd" stands only in the line of p1.
    EXPECT_EQ(idsOf(MacComposeSources::filter(targets, "  ")), idsOf(targets));
    EXPECT_EQ(idsOf(MacComposeSources::filter(targets, "GOLF tag")), std::vector<std::string>{"tag:Golf"});
    EXPECT_EQ(idsOf(MacComposeSources::filter(targets, "2ND friend")), std::vector<std::string>{"person:p1"});
    EXPECT_EQ(MacComposeSources::target(MacComposeSource::tag("Golf"), inputs.rows, inputs.crews, {},
                                        inputs.localNames),
              *golf);
    EXPECT_EQ(MacComposeSources::target(MacComposeSource::crew("c-orphan"), inputs.rows, inputs.crews, {},
                                        inputs.localNames),
              std::nullopt);
}

TEST(ComposeSourcesTest, ATagKeyTrimsEveryWhiteSpaceButLineEnds) {
    // Each tag beside "Book": whether it is the same target.
    const std::vector<std::pair<std::string, bool>> cases{
        {"Book\u00a0", true},                           // no-break space
        {"\u3000Book\u2009", true},                     // ideographic and thin spaces
        {"\tBook ", true},          {"Book\n", false},  // a line end stays part of the tag
        {"\u2028Book", false},
    };
    // p1 always has the plain tag and p2 the varied one. If both give the same key, the target
    // holds two people; otherwise p1 is alone in it.
    for (const auto& [tag, same] : cases) {
        MacComposeInputs inputs;
        inputs.rows = {composeRow({.id = "p1", .name = "Ann Lee", .tags = {"Book"}}),
                       composeRow({.id = "p2", .name = "Bo Ray", .tags = {tag}})};
        const auto targets = MacComposeSources::targets(inputs.rows, inputs.crews, {}, inputs.localNames);
        const auto* book = byID(targets, "tag:Book");
        ASSERT_TRUE(book) << tag;
        EXPECT_EQ(book->people.size(), same ? 2u : 1u) << tag;
    }
}

TEST(ComposeSourcesTest, ChatsFromThreadsOrFromCards) {
    auto inputs = sampleInputs();
    inputs.rows[0].details.groups = {{42, "2 people", 2, std::nullopt}};
    inputs.rows[1].details.groups = {{42, "2 people", 2, std::nullopt}, {7, "Book club", 6, std::nullopt}};
    auto fromCards = MacComposeSources::targets(inputs.rows, inputs.crews, {}, inputs.localNames);
    const auto* plain = byID(fromCards, "chat:42");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->title, "Ann, Bo") << "a title that is only the head count is no name";
    const auto* club = byID(fromCards, "chat:7");
    EXPECT_EQ(club->title, "Book club");
    // Of 6 people only p2 is known here with an address, so 6 - 1 = 5 are missing.
    EXPECT_EQ(club->line, "6 people · 5 not on this Mac");

    MacGroupThread thread;
    thread.chatRowID = 42;
    // The first handle matches the phone of p1 although that is written with punctuation and an
    // extension. The second is in no row but has a local name, so it becomes a person with a
    // "handle:" id. The third has neither and keeps the handle as its name, which the title counts
    // as +1.
    thread.members = {"4065550101", "4065550199", "+33 1 23"};
    inputs.threads = {thread};
    auto fromThreads =
        MacComposeSources::targets(inputs.rows, inputs.crews, inputs.threads, inputs.localNames);
    const auto* chat = byID(fromThreads, "chat:42");
    ASSERT_TRUE(chat);
    EXPECT_EQ(byID(fromThreads, "chat:7"), nullptr) << "with threads, the cards' chats are not listed";
    ASSERT_EQ(chat->people.size(), 3u);
    EXPECT_EQ(chat->people[0].id, "p1");
    EXPECT_EQ(chat->people[1], (MacComposePerson{"handle:4065550199", "Dee", "4065550199"}));
    EXPECT_EQ(chat->people[2].name, "+33 1 23");
    EXPECT_EQ(chat->title, "Ann, Dee +1 not in your contacts");
    EXPECT_EQ(chat->line, "3 people") << "a thread's line never counts who is not on this Mac";
    EXPECT_EQ(MacComposeSources::target(MacComposeSource::chat(7), inputs.rows, inputs.crews, inputs.threads,
                                        inputs.localNames),
              std::nullopt);
}

TEST(ComposeIndexTest, EmptyAndNamesOnly) {
    const auto empty = MacComposeIndex::empty();
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_TRUE(empty->targets().empty());
    EXPECT_FALSE(empty->knows(MacComposeSource::crew("c1")));
    EXPECT_FALSE(empty->canReach(MacComposeSource::chat(1)));
    EXPECT_EQ(empty->members(MacComposeSource::chat(1)), std::nullopt);
    // Compared with a reading taken just before, so earlier lookups on this index do not matter. A
    // lookup that finds nothing still counts as a build.
    const auto before = empty->targetBuilds();
    EXPECT_EQ(empty->target(MacComposeSource::tag("x")), std::nullopt);
    EXPECT_EQ(empty->targetBuilds(), before + 1);
    MacComposeInputs namesOnly;
    namesOnly.localNames.byHandle = {{"a", "A"}};
    EXPECT_TRUE(MacComposeIndex(namesOnly, 1).isEmpty());
}

TEST(ComposeIndexTest, AnswersAsTheSourcesDoAndKeepsMemberLists) {
    auto inputs = sampleInputs();
    MacGroupThread thread;
    thread.chatRowID = 42;
    thread.members = {"4065550101", "4065550199", "5550000"};
    // Chat 9 has a single empty handle, so it gives nobody to reach. The third thread repeats id
    // 42 with one member; finding three people below shows that it did not replace the first.
    MacGroupThread blank;
    blank.chatRowID = 9;
    blank.members = {""};
    MacGroupThread duplicate = thread;
    duplicate.members = {"5551111"};
    inputs.threads = {thread, blank, duplicate};
    const MacComposeIndex index(inputs, 3);
    EXPECT_EQ(index.revision(), 3);
    EXPECT_EQ(index.targets(),
              MacComposeSources::targets(inputs.rows, inputs.crews, inputs.threads, inputs.localNames));
    EXPECT_EQ(index.target(MacComposeSource::crew("c1")), *byID(index.targets(), "crew:c1"));
    EXPECT_EQ(index.target(MacComposeSource::chat(42))->people.size(), 3u) << "the first thread of an id";
    EXPECT_FALSE(index.knows(MacComposeSource::crew("c-orphan")));
    EXPECT_EQ(index.target(MacComposeSource::crew("c-orphan")), std::nullopt);
    EXPECT_TRUE(index.knows(MacComposeSource::crew("c2")));
    EXPECT_FALSE(index.canReach(MacComposeSource::crew("c2")));
    EXPECT_TRUE(index.canReach(MacComposeSource::chat(42)));
    EXPECT_FALSE(index.canReach(MacComposeSource::chat(9))) << "only empty handles";
    EXPECT_TRUE(index.canReach(MacComposeSource::tag("Golf")));

    auto chatMembers = index.members(MacComposeSource::chat(42));
    ASSERT_TRUE(chatMembers);
    EXPECT_EQ(chatMembers->people.size(), 2u) << "Ann and Dee; the bare number is not named";
    EXPECT_EQ(chatMembers->people[0].name, "Ann Lee");
    EXPECT_EQ(chatMembers->unnamedLine("en_US"), "+1 not in your contacts");
    index.members(MacComposeSource::chat(42));
    // Two calls for chat 42 have been made by now and no other list was asked for, so this check
    // has to stay ahead of the crew lookup.
    EXPECT_EQ(index.memberBuilds(), 1) << "built once";
    auto crewMembers = index.members(MacComposeSource::crew("c2"));
    EXPECT_TRUE(crewMembers->people.empty());
    // None of the crew's 4 members is listed, so all 4 are unnamed. Crews and chats word this line
    // differently.
    EXPECT_EQ(crewMembers->unnamedLine("en_US"), "+4 not named on this Mac");
    EXPECT_EQ(index.members(MacComposeSource::tag("Golf")), std::nullopt);
    EXPECT_EQ(index.members(MacComposeSource::crew("c-orphan")), std::nullopt);

    // A card title that is only a head count is replaced by the names from the thread with that
    // id. Chat 77 has no thread and keeps the count, and a real title such as "Poker" stays.
    EXPECT_EQ(index.cardTitle({42, "3 people", 3, std::nullopt}), "Ann, Dee +1 not in your contacts");
    EXPECT_EQ(index.cardTitle({77, "2 people", 2, std::nullopt}), "2 people");
    EXPECT_EQ(index.cardTitle({77, "Poker", 2, std::nullopt}), "Poker");

    EXPECT_TRUE(index.isCurrent(inputs));
    // The index keeps comparing with the inputs it was built from, so even a changed context on
    // one row makes it out of date.
    inputs.rows[2].setContext("met at the lake");
    EXPECT_FALSE(index.isCurrent(inputs));
}

TEST(ComposeIndexTest, MemberListsSortAndDropRepeats) {
    // The second "b" is a repeat, and "handle:9" has no name beyond its handle, so b, a and c are
    // kept. The given total of 4 is below the five people, so the count starts from 5: 5 - 3 = 2,
    // where 4 would have left 1.
    MacGroupMembers members(MacComposeSource::crew("c"),
                            {{"b", "ann", "1"},
                             {"a", "Ann", "2"},
                             {"b", "Zed", "3"},
                             {"handle:9", "9", "9"},
                             {"c", "Al", std::nullopt}},
                            4);
    ASSERT_EQ(members.people.size(), 3u);
    EXPECT_EQ(members.people[0].id, "c");
    EXPECT_EQ(members.unnamed, 2) << "five given, three kept";
}

}  // namespace compose_index_test
}  // namespace plimsy
