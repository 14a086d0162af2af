/*
 * Checks crew suggestions from the identity of one person to the final list offered to the user.
 * People become identity strings, which joined together form the key of a suggestion; dismissals
 * are stored as such keys and compared as sets of people. A cluster of chats is turned into a
 * suggestion with members, ticks, totals and a name, then sorted and held back if a dismissal or
 * an existing crew already covers it. The last test runs the whole path through suggest().
 */
#include "people/crews/crew_suggestions.h"

#include <gtest/gtest.h>

#include "people/crews/crew_clusters.h"

namespace plimsy {
namespace crew_suggestions_test {

// The id also serves as both names, so a failed check shows plainly who is meant.
CrewMember member(const std::string& id, std::optional<std::string> contact = std::nullopt) {
    CrewMember m;
    m.personID = id;
    m.contactIdentifier = std::move(contact);
    m.displayName = id;
    m.givenName = id;
    return m;
}

GroupThread thread(const std::string& id, std::vector<std::string> people,
                   std::optional<std::string> name = {}, std::int64_t msgs = 0,
                   std::optional<double> lastAt = {}) {
    GroupThread t;
    t.id = id;
    t.name = std::move(name);
    for (const auto& p : people) t.members.push_back(member(p));
    t.msgs90d = msgs;
    if (lastAt) t.lastAt = Date::since1970(*lastAt);
    return t;
}

TEST(CrewSuggestionsTest, IdentitiesAndKeys) {
    EXPECT_EQ(CrewSuggestions::identity(member("p1", "")), "p:p1");
    EXPECT_EQ(CrewSuggestions::identity(member("p1", "C9")), "c:C9");
    // A contact identifier wins over the person id, so "x" becomes "c:a". The identities are
    // sorted before joining, which makes the key independent of the order of members.
    EXPECT_EQ(CrewSuggestions::key({member("b"), member("x", "a")}), "c:a|p:b");
    EXPECT_EQ(CrewSuggestions::people("c:a||p:b"), (std::set<std::string>{"c:a", "p:b"}));
    EXPECT_EQ(CrewSuggestions::people(""), std::set<std::string>{});
}

TEST(CrewSuggestionsTest, Names) {
    // A clean name keeps words of letters and digits and raises the first letter of each, leaving
    // the others alone, hence "IPhone". Signs such as "&" or "²" are dropped, and a name with
    // nothing left gives no value. Fifty letters are cut to forty.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases{
        {std::nullopt, std::nullopt},   {"   ", std::nullopt},
        {"🎉🎉", std::nullopt},           {"book club!!", "Book Club"},
        {"rock-n-roll", "Rock N Roll"}, {"mom & dad", "Mom Dad"},
        {"iPhone crew", "IPhone Crew"}, {"x² 2024", "X 2024"},
        {"élan  vital", "Élan Vital"},  {std::string(50, 'a'), std::string(1, 'A') + std::string(39, 'a')},
    };
    for (const auto& [name, clean] : cases)
        EXPECT_EQ(CrewSuggestions::cleanName(name), clean) << name.value_or("none");

    EXPECT_EQ(CrewSuggestions::suggestedName({thread("a", {"1", "2", "3", "4"}, "  "), thread("b", {"1"})}),
              (std::pair<std::string, std::optional<std::string>>{"", std::nullopt}));
    // The chats "a" and "b" tie with two people each, and "b" has the later message. The third
    // chat is the newest but has one person, so size is weighed before time. The result pairs the
    // cleaned name with the name as it was written.
    EXPECT_EQ(CrewSuggestions::suggestedName({thread("a", {"1", "2"}, "old", 0, 1),
                                              thread("b", {"1", "3"}, "new!", 0, 2),
                                              thread("c", {"1"}, "small", 0, 9)}),
              (std::pair<std::string, std::optional<std::string>>{"New", "new!"}));
    EXPECT_EQ((CrewSuggestion::Thread{"t", "  Family \n", 3}.shownName()), "Family");
    EXPECT_EQ((CrewSuggestion::Thread{"t", "   ", 3}.shownName()), std::nullopt);
}

TEST(CrewSuggestionsTest, MakeTicksTheCoreAndThoseInHalfTheChats) {
    // Three chats; "d" is in two of them but not the core, "e" in one.
    const std::vector<GroupThread> threads{thread("A", {"a", "b", "c", "me"}, "Hikers", 5, 10),
                                           thread("B", {"a", "b", "c", "d"}, std::nullopt, 7, 30),
                                           thread("C", {"a", "b", "d", "e"}, "hiking crew", 1, 20)};
    // These lists leave out "me", who is still a member of chat A; they decide who is in the
    // suggestion.
    const std::vector<std::vector<std::string>> ids{
        {"a", "b", "c"}, {"a", "b", "c", "d"}, {"a", "b", "d", "e"}};
    std::vector<CrewSuggestions::ClusterChat> chats;
    // The entries point into threads and ids, so both vectors must outlive chats and must not grow
    // once the addresses are taken.
    for (std::size_t i = 0; i < threads.size(); ++i) chats.push_back({&threads[i], &ids[i]});
    auto made = CrewSuggestions::make(chats);
    EXPECT_EQ(made.memberIDs(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // With three chats, "d" in two of them is over half and gets a tick; "e" in one does not.
    EXPECT_EQ(made.checkedAtStart, (std::set<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(made.inChats.at("d"), 2);
    EXPECT_FALSE(made.inChats.count("me"));
    // The messages of the three chats are added, 5 + 7 + 1, while the time below is the latest of
    // 10, 30 and 20.
    EXPECT_EQ(made.messages, 13);
    EXPECT_EQ(made.lastAt, Date::since1970(30));
    EXPECT_EQ(made.name, "Hiking Crew") << "the named chat with the most people";
    EXPECT_EQ(made.nameSource, "hiking crew");
    EXPECT_EQ(made.threads.at(1).count, 4);
    EXPECT_EQ(made.key, "p:a|p:b|p:c|p:d|p:e");
}

TEST(CrewSuggestionsTest, OrderAndHoldBack) {
    // The threads are blank because only their number matters to the order.
    auto suggestion = [](std::vector<std::string> people, std::size_t threads, std::int64_t messages = 0) {
        std::vector<CrewMember> members;
        for (const auto& p : people) members.push_back(member(p));
        return CrewSuggestion(members, std::vector<CrewSuggestion::Thread>(threads), {}, {}, "", std::nullopt,
                              messages, std::nullopt);
    };
    auto big = suggestion({"a", "b", "c", "d"}, 2), small = suggestion({"a", "b", "c"}, 2);
    // More chats win over more members. The next check has equal chats, and a single message then
    // outweighs the larger crew.
    EXPECT_TRUE(CrewSuggestions::before(suggestion({"z", "y", "x"}, 3), big));
    EXPECT_TRUE(CrewSuggestions::before(suggestion({"z", "y", "x"}, 2, 1), big));
    EXPECT_TRUE(CrewSuggestions::before(big, small)) << "more members";
    // Chats, messages and size are equal here, so "p:a|p:b|p:c" goes before "p:a|p:b|p:d".
    EXPECT_TRUE(CrewSuggestions::before(small, suggestion({"a", "b", "d"}, 2))) << "then the key";

    auto crewOf = [](CrewKind kind, std::vector<std::string> people) {
        Crew crew;
        crew.kind = kind;
        for (const auto& p : people) crew.members.push_back(member(p));
        return crew;
    };
    struct Case {
        const char* label;
        std::vector<Crew> crews;
        std::set<std::string> dismissed;
        bool held;
    };
    // A dismissal still holds when everyone in it is present and at most one person has joined.
    // Swapping "d" for "z" breaks the first condition, and two newcomers break the second. A
    // handpicked crew holds the suggestion back with 3 of its 4 people, even though "q" is extra,
    // but not with 2 of 4. Smart and automatic crews do not hold it back even with all four.
    for (const auto& c : std::vector<Case>{
             {"nothing", {}, {}, false},
             {"dismissed as it is", {}, {"p:a|p:b|p:c|p:d"}, true},
             {"one person joined since", {}, {"p:a|p:b|p:c"}, true},
             {"two people more", {}, {"p:a|p:b"}, false},
             {"one swapped for another", {}, {"p:a|p:b|p:c|p:z"}, false},
             {"a crew holding 3 of 4", {crewOf(CrewKind::handPicked, {"a", "b", "c", "q"})}, {}, true},
             {"a crew holding 2 of 4", {crewOf(CrewKind::handPicked, {"a", "b"})}, {}, false},
             {"a smart crew", {crewOf(CrewKind::smart, {"a", "b", "c", "d"})}, {}, false},
             {"an automatic crew", {crewOf(CrewKind::automatic, {"a", "b", "c", "d"})}, {}, false},
         }) {
        EXPECT_EQ(CrewSuggestions::offered({big}, c.crews, c.dismissed).empty(), c.held) << c.label;
    }
    // The order of arguments matters: the first set has to lie within the second.
    EXPECT_TRUE(CrewSuggestions::sameSuperset({"a", "b"}, {"a", "b", "c"}));
    EXPECT_FALSE(CrewSuggestions::sameSuperset({"a", "b"}, {"a", "c"}));

    // The suggestion itself is left out of its own result, as is one without people. Having 2 of 4
    // people inside is not enough, while all three of the small one are.
    auto inside = CrewSuggestions::mostlyInside(
        big, {big, small, suggestion({"a", "b", "y", "z"}, 2), suggestion({}, 2)});
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].key, small.key);
}

TEST(CrewSuggestionsTest, SuggestLeavesOutTheUserAndDismissed) {
    // The two chats list the same people in a different order, which must not keep them from
    // joining.
    const std::vector<GroupThread> threads{thread("A", {"me", "a", "b", "c"}),
                                           thread("B", {"a", "b", "c", "me"})};
    auto offered = CrewSuggestions::suggest(threads, {}, {}, {"me"});
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].memberIDs(), (std::vector<std::string>{"a", "b", "c"}));
    // Dismissing the key that was just offered must silence the same suggestion on the next run.
    EXPECT_TRUE(CrewSuggestions::suggest(threads, {}, {offered[0].key}, {"me"}).empty());
}

}  // namespace crew_suggestions_test
}  // namespace plimsy
