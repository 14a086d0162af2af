/*
 * Checks the texts made from crew members and filters: short names in a list, names for three
 * kinds of crew, the summary line of a row, and whether a crew's name mentions a person. First
 * names are compared after trimming and without regard to case or accents. Members without a first
 * name are treated differently from place to place, which the cases below pin down.
 */
#include "people/crews/crew_naming.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace crew_naming_test {

CrewMember named(std::string given, std::string display, std::string id = "") {
    CrewMember member;
    // This has to come before display is moved from further down, or the id would be taken from an
    // emptied string.
    member.personID = id.empty() ? display : id;
    member.givenName = std::move(given);
    member.displayName = std::move(display);
    return member;
}

TEST(CrewNamingTest, ListNames) {
    struct Case {
        const char* label;
        std::vector<CrewMember> members;
        bool full;
        std::vector<std::string> names;
    };
    // An initial comes from the display name once the words of the given name are taken off. For
    // "Mary-Ann Roe" with the given name "mary ann", the hyphen parts two words, Roe is left and
    // the result is "mary ann R.". The given name keeps its own case but loses outer spaces, and
    // the initial is put in upper case.
    for (const auto& c : std::vector<Case>{
             {"initials for a shared first name",
              {named("Ann", "Ann Smith"), named("Ann", "Ann Jones"), named("Bob", "Bob Brown")},
              false,
              {"Ann S.", "Ann J.", "Bob"}},
             {"the same initial twice gives full names",
              {named("Ann", "Ann Smith"), named("Ann", "Ann Sanders")},
              false,
              {"Ann Smith", "Ann Sanders"}},
             {"case and accents make one first name",
              {named("José", "José Alvarez"), named(" jose\t", "jose bravo")},
              false,
              {"José A.", "jose B."}},
             {"no initial in a one-word name",
              {named("Kim", "Kim"), named("Kim", "Kim Lee")},
              false,
              {"Kim", "Kim L."}},
             {"the given name's words come off first",
              {named("Mary Ann", "Mary Ann Quist"), named("mary ann", "Mary-Ann Roe")},
              false,
              {"Mary Ann Q.", "mary ann R."}},
             {"no first name", {named("", "Only Display"), named("Bo", "Bo")}, false, {"", "Bo"}},
             {"no first name, full", {named("", "Only Display")}, true, {"Only Display"}},
         }) {
        EXPECT_EQ(CrewNaming::listNames(c.members, c.full), c.names) << c.label;
    }
}

TEST(CrewNamingTest, CrewNames) {
    EXPECT_EQ(CrewNaming::handPicked({}), "New crew");
    EXPECT_EQ(CrewNaming::handPicked({" ", "\t"}), "New crew");
    EXPECT_EQ(CrewNaming::handPicked({"Ann", "Bob", "Cat"}), "Ann, Bob, Cat");
    // Three names are shown and the other two become a number.
    EXPECT_EQ(CrewNaming::handPicked({"Ann", " Bob ", "Cat", "Dan", "Eve"}), "Ann, Bob, Cat +2");

    std::vector<CrewMember> members{named("Ann", "Ann", "a"), named("Bob", "Bob", "b"), named("", "X", "x"),
                                    named("Cat", "Cat", "c")};
    // Rank 1 goes first, so Cat precedes Ann. The member without a first name is neither shown nor
    // counted, or the text would end in "+1".
    EXPECT_EQ(CrewNaming::automatic(members, {{"c", 1}, {"a", 2}}), "Cat, Ann, Bob")
        << "unranked after, in order";

    PeopleFilter filter;
    EXPECT_EQ(CrewNaming::smart(filter), "Everyone");
    // The pulls are set in the opposite order to the text, which follows a fixed order of its own;
    // layers and rings below do the same.
    filter.pulls = {Pull::hold, Pull::leanIn};
    EXPECT_EQ(CrewNaming::smart(filter), "Lean Into + Hold");
    filter.layers = {Layer::friend_, Layer::family};
    filter.rings = {Ring::second, Ring::inner};
    EXPECT_EQ(CrewNaming::smart(filter), "Family + Friend · Inner + 2nd · Lean Into + Hold");
}

TEST(CrewNamingTest, RowLineAndWholeWords) {
    Crew crew;
    EXPECT_EQ(CrewNaming::rowLine(crew), "0 people");
    for (int i = 0; i < 16; ++i)
        crew.members.push_back(named("P" + std::to_string(i), "P" + std::to_string(i)));
    // Fifteen names fit on the line, P0 to P14, and the sixteenth person is left as a number.
    std::string expected = "16 people · P0";
    for (int i = 1; i < 15; ++i) expected += ", P" + std::to_string(i);
    EXPECT_EQ(CrewNaming::rowLine(crew), expected + " +1 more");
    crew.members = {named("", "A"), named("", "B"), named("", "C")};
    // With no first name to show, the line stops at the count and adds no "+3 more".
    EXPECT_EQ(CrewNaming::rowLine(crew), "3 people");
    crew.members = {named("Ann", "Ann"), named("", "B")};
    // Unlike in an automatic name, a person without a first name counts towards the rest here.
    EXPECT_EQ(CrewNaming::rowLine(crew), "2 people · Ann +1 more");

    EXPECT_TRUE(CrewNaming::names("Ann's Book Club", "ann"));
    // "an" is only the start of a word, while the apostrophe in "Ann's" ends one, so "ann"
    // matches.
    EXPECT_FALSE(CrewNaming::names("Ann's Book Club", "an"));
    EXPECT_TRUE(CrewNaming::names("Dinner with ÉMILE", "emile"));
    EXPECT_FALSE(CrewNaming::names("Anything", " "));
}

}  // namespace crew_naming_test
}  // namespace plimsy
