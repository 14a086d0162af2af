/*
 * Follows group chats until they become tag ideas. tagName() decides whether a chat's name can
 * serve as a tag, isRecent() drops chats that have gone quiet, and activityBefore() decides which
 * chat comes first. fromThreads() joins chats whose names share a key and leaves out people who
 * already have that tag; withMemberWords() then applies the member's own names, which can join
 * ideas once more. ideaCounts() and emptyReason() explain an empty result. Ages are measured from
 * the fixed time kIdeasNow, so the limits can be tested to the second.
 */
#include "people/labels/tag_suggestions.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace labels_tag_suggestions_test {

using Ids = std::vector<std::string>;

const Date kIdeasNow = Date::since1970(1750000000);

// lastAt is counted back from kIdeasNow. By default a chat is one day old and has no messages,
// which is recent enough for the idea tests.
GroupThread groupChatThread(const std::string& id, std::optional<std::string> name, Ids members,
                            std::int64_t msgs90d = 0, double daysAgo = 1) {
    GroupThread thread;
    thread.id = id;
    thread.name = std::move(name);
    for (const std::string& member : members)
        thread.members.push_back({member, std::nullopt, member, member, false});
    thread.msgs90d = msgs90d;
    thread.lastAt = kIdeasNow.adding(-daysAgo * 86400);
    return thread;
}

// A chat name becomes a tag name by dropping filler such as "the" or "group chat" and signs such
// as emoji, then raising the first letter. The other letters keep their case: "mY crew" loses
// "crew" and becomes "MY".
TEST(TagSuggestionsTest, TagNamesFromChatNames) {
    // The rows sit on both sides of the limits: four words pass and five do not, 30 characters
    // pass and 31 do not. A comma, or "&" or "+" between spaces, marks a list of people and gives
    // nothing, while "Ann&Bob" only loses its sign. A tab is removed, not turned into a space. A
    // name without letters, such as "2024", gives nothing.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases{
        {"the book club", "Book club"},
        {"family group chat", "Family"},
        {"soccer moms \U0001F3C6\u26BD", "Soccer moms"},
        {"Ann, Bob", std::nullopt},
        {"Ann & Bob", std::nullopt},
        {"Ann + Bob", std::nullopt},
        {"Ann&Bob", "AnnBob"},
        {"our gang", std::nullopt},
        {"2024", std::nullopt},
        {"one two three four five", std::nullopt},
        {"one two three four", "One two three four"},
        {std::string(31, 'a'), std::nullopt},
        {std::string(30, 'a'), "A" + std::string(29, 'a')},
        {"rock'n-roll night", "Rock'n-roll night"},
        {"mY crew", "MY"},
        {"tab\there", "Tabhere"},
        {"\u00e9cole", "\u00c9cole"},
        {std::nullopt, std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(TagSuggestions::tagName(name), expected) << name.value_or("(none)");
}

TEST(TagSuggestionsTest, RecencyAndActivityOrder) {
    // Exactly 183 days is still recent, and one second more is not. A chat without a last message
    // time is never recent.
    GroupThread edge = groupChatThread("e", "Edge", {}, 0, 183);
    EXPECT_TRUE(TagSuggestions::isRecent(edge, kIdeasNow));
    edge.lastAt = edge.lastAt->adding(-1);
    EXPECT_FALSE(TagSuggestions::isRecent(edge, kIdeasNow));
    edge.lastAt.reset();
    EXPECT_FALSE(TagSuggestions::isRecent(edge, kIdeasNow));

    // Both chats have 10 messages, so the later one wins although the other has more members.
    GroupThread later = groupChatThread("a", "Later", {"x"}, 10, 1);
    GroupThread earlier = groupChatThread("b", "Earlier", {"x", "y"}, 10, 2);
    EXPECT_TRUE(TagSuggestions::activityBefore(later, earlier));
    // With messages and time equal, the larger number of members decides.
    GroupThread more = groupChatThread("c", "More", {"x", "y", "z"}, 10, 1);
    EXPECT_TRUE(TagSuggestions::activityBefore(more, later));
    // Names compare numbers by value, so 2 comes before 10; comparing character by character would
    // put "Run 10" first.
    GroupThread two = groupChatThread("d", "Run 2", {"x"}, 10, 1);
    GroupThread ten = groupChatThread("e", "Run 10", {"x"}, 10, 1);
    EXPECT_TRUE(TagSuggestions::activityBefore(two, ten));
    EXPECT_FALSE(TagSuggestions::activityBefore(ten, two));
    // When all else is equal the ID decides, which keeps the order fixed for chats with the same
    // name.
    GroupThread twin = groupChatThread("0", "Run 2", {"x"}, 10, 1);
    EXPECT_TRUE(TagSuggestions::activityBefore(twin, two));
    // The message count comes before everything else: 11 beats 10 even though that chat has been
    // quiet for 100 days.
    EXPECT_TRUE(TagSuggestions::activityBefore(groupChatThread("z", "Busy", {}, 11, 100), later));
}

TEST(TagSuggestionsTest, IdeasMergeByKeyAndLeaveOutTheTagged) {
    // Chats 1 and 2 share the key "book club" once case and punctuation are gone. Chat 3 has the
    // most messages, but at 400 days it is too old to count.
    std::vector<GroupThread> threads{
        groupChatThread("2", "book club!", {"B", "C"}, 3), groupChatThread("1", "Book Club", {"A", "B"}, 9),
        groupChatThread("3", "Old", {"A", "B"}, 50, 400), groupChatThread("4", "Hikers", {"A"}, 1)};
    auto ideas = TagSuggestions::fromThreads(threads, {}, kIdeasNow);
    ASSERT_EQ(ideas.size(), 2u);
    // The busier chat, 9 messages against 3, gives the name and comes first in the people; C is
    // added from the other, and B is listed once.
    EXPECT_EQ(ideas[0], (TagSuggestion{"Book Club", "Book Club", {"A", "B", "C"}}));
    EXPECT_EQ(ideas[0].id(), "book club");
    EXPECT_EQ(ideas[1].name, "Hikers");

    // A already has the first tag and is taken out of that idea. The only member of Hikers is
    // tagged, so that idea disappears.
    ideas = TagSuggestions::fromThreads(threads, {{"book club", {"A"}}, {"hikers", {"A"}}}, kIdeasNow);
    ASSERT_EQ(ideas.size(), 1u);
    EXPECT_EQ(ideas[0].people, (Ids{"B", "C"}));

    auto setup = TagSuggestions::setupNames(threads, {{"t", "Hikers", kIdeasNow, 1}}, kIdeasNow);
    ASSERT_EQ(setup.size(), 1u);
    // setupNames() takes its people from the busiest chat alone, so C is missing here, and a name
    // that is already a tag is left out.
    EXPECT_EQ(setup[0], (TagSuggestion{"Book Club", "Book Club", {"A", "B"}}));
}

TEST(TagSuggestionsTest, MemberWordsRenameAndMerge) {
    // Words are trimmed and their inner spaces reduced to one, and a later word for the same key
    // replaces an earlier one, so "runs" ends as Readers. A blank word is ignored, and so is one
    // equal to its own key: "hikers" keeps "Book Club".
    auto words = TagSuggestions::memberWords({{"book club", "  Readers "},
                                              {"hikers", "Book  Club"},
                                              {"hikers", "hikers"},
                                              {"x", " "},
                                              {"runs", "Walks"},
                                              {"runs", "Readers"}});
    EXPECT_EQ(words, (std::map<std::string, std::string>{
                         {"book club", "Readers"}, {"hikers", "Book Club"}, {"runs", "Readers"}}));

    std::vector<TagSuggestion> ideas{
        {"Book club", "c1", {"A", "B"}}, {"Runs", "c2", {"B", "C", "D"}}, {"Empty", "c3", {}}};
    // Without words or tagged people the list comes back as it is, even with the idea that has no
    // people.
    EXPECT_EQ(TagSuggestions::withMemberWords(ideas, {}, {}), ideas);
    // Both ideas become Readers and merge, with "c1" kept from the first. Their people are A, B, C
    // and D; D already has the tag and goes. The idea without people is dropped.
    auto renamed = TagSuggestions::withMemberWords(ideas, words, {{"readers", {"D"}}});
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0], (TagSuggestion{"Readers", "c1", {"A", "B", "C"}}));
}

TEST(TagSuggestionsTest, CountsAndEmptyReasons) {
    std::vector<GroupThread> threads{
        groupChatThread("1", std::nullopt, {"A"}), groupChatThread("2", "Ann, Bob", {"A"}),
        groupChatThread("3", "Hikers", {"A"}), groupChatThread("4", "Old", {"A"}, 0, 300),
        groupChatThread("5", "Older", {"A"}, 0, 900)};
    TagIdeaCounts counts = TagSuggestions::ideaCounts(threads, {"hikers"}, kIdeasNow);
    // Of 5 chats, 3 are recent, 2 of those have a name, 1 name can be a tag, and that one is
    // tagged already.
    EXPECT_EQ(counts, (TagIdeaCounts{5, 3, 2, 1, 1, 0}));
    EXPECT_EQ(TagSuggestions::emptyReason(counts), TagIdeaEmptyReason::allTagged(1));

    using Kind = TagIdeaEmptyReason::Kind;
    // The first count to reach zero names the reason, so the order of the checks matters: no
    // chats, none recent, no names, then none short enough.
    EXPECT_EQ(TagSuggestions::emptyReason({}), TagIdeaEmptyReason::of(Kind::noChats));
    EXPECT_EQ(TagSuggestions::emptyReason({4, 0, 0, 0, 0, 0}), TagIdeaEmptyReason::of(Kind::noneRecent));
    EXPECT_EQ(TagSuggestions::emptyReason({4, 2, 0, 0, 0, 0}), TagIdeaEmptyReason::of(Kind::noNames));
    EXPECT_EQ(TagSuggestions::emptyReason({4, 2, 2, 0, 0, 0}), TagIdeaEmptyReason::of(Kind::noneShort));
    EXPECT_EQ(TagSuggestions::emptyReason({4, 2, 2, 1, 0, 1}), TagIdeaEmptyReason::of(Kind::noChats));
}

}  // namespace labels_tag_suggestions_test
}  // namespace plimsy
