// The matcher's ranks, namesakes, nicknames, exclusions and automatic confirmation.
#include "signals/linkedin/linkedin_matcher.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_matcher_test {

// Each person answers to two keys, "<id>-key" first and the bare id second. Message and call
// counts and the last contact are left at their defaults, so ranks in these tests rest on name,
// company, e-mail and area code.
LinkedInPhonePerson phonePerson(std::string id, std::string name, std::string company = {},
                                std::set<std::string> emails = {}, std::set<std::string> areaCodes = {}) {
    LinkedInPhonePerson p;
    p.keys = {id + "-key", id};
    p.id = id;
    p.name = std::move(name);
    p.company = std::move(company);
    p.emails = std::move(emails);
    p.areaCodes = std::move(areaCodes);
    return p;
}

using Ranks = std::vector<std::pair<std::string, std::int64_t>>;

// The order of the candidates is kept, so comparing the result checks the sorting as well as the
// ranks.
Ranks ranksOf(const std::vector<LinkedInMatchCandidate>& candidates) {
    Ranks out;
    for (const auto& c : candidates) out.emplace_back(c.person.id, c.rank);
    return out;
}

TEST(LinkedInMatcher, RanksByRule) {
    // The second argument says how many connections of the archive carry a name, keyed by the full
    // name in lower case. Bea Stone and Ed Ross are each held twice in the phone, and Robert and
    // Bob Smith are namesakes through the nickname, which the cases below rely on.
    const LinkedInMatcher matcher(
        {
            phonePerson("a-mail", "Ann Lee", "", {"ann@example.com"}),
            phonePerson("b-acme", "Bea Stone", "Acme Labs"),
            phonePerson("b-none", "Bea Stone"),
            phonePerson("c-415", "Cy Vale", "", {}, {"415"}),
            phonePerson("d-solo", "Di Marsh"),
            phonePerson("e-one", "Ed Ross"),
            phonePerson("e-two", "Ed Ross"),
            phonePerson("r-bob", "Robert Smith", "", {}, {"510"}),
            phonePerson("r-bob2", "Bob Smith"),
        },
        {{"di marsh", 1}, {"fay wu", 2}});
    // A lower rank is a stronger match: 1 for a shared e-mail, 2 for an alike company, 3 for an
    // area code, 4 for the name alone or a namesake of a better match, 5 for a nickname backed by
    // an area code. Empty ranks mean that nobody may be suggested, as with the two Ed Ross entries
    // that nothing tells apart.
    struct Case {
        const char* what;
        std::string first, last;
        std::optional<std::string> email;
        std::string company;
        std::set<std::string> codes;
        std::set<std::string> excluding;
        Ranks ranks;
    } cases[] = {
        {"e-mail in another case and with spaces, listed once",
         "Ann",
         "Lee",
         "  ANN@example.com\t",
         "",
         {},
         {},
         {{"a-mail", 1}}},
        {"alike company, and its namesake widened to rank 4",
         "Bea",
         "Stone",
         std::nullopt,
         "ACME",
         {},
         {},
         {{"b-acme", 2}, {"b-none", 4}}},
        {"area code", "Cy", "Vale", std::nullopt, "", {"415"}, {}, {{"c-415", 3}}},
        {"a unique name alone", "Di", "Marsh", std::nullopt, "", {}, {}, {{"d-solo", 4}}},
        {"two namesakes with nothing in common", "Ed", "Ross", std::nullopt, "", {}, {}, {}},
        {"a nickname and an area code; the same-name person by the name rules alone",
         "Bob",
         "Smith",
         std::nullopt,
         "",
         {"510"},
         {},
         {{"r-bob2", 4}, {"r-bob", 5}}},
        {"no name key: e-mail only", "Ann", "", "ann@example.com", "", {}, {}, {{"a-mail", 1}}},
        {"an excluded person still widens its namesake",
         "Bea",
         "Stone",
         std::nullopt,
         "Acme",
         {},
         {"b-acme"},
         {{"b-none", 4}}},
    };
    // The exclusion set takes people out of the result but not out of the reasoning. With b-acme
    // excluded, its company match still lets b-none in at rank 4; filtering people out before
    // ranking would lose that candidate, since two people named Bea Stone do not make a unique
    // name.
    for (const Case& c : cases)
        EXPECT_EQ(ranksOf(matcher.candidates(c.first, c.last, c.email, c.company, c.codes, c.excluding)),
                  c.ranks)
            << c.what;

    // A name two connections of the archive share is not unique: a name alone then gives nothing.
    const LinkedInMatcher shared({phonePerson("f", "Fay Wu")}, {{"fay wu", 2}});
    EXPECT_TRUE(shared.candidates("Fay", "Wu", std::nullopt, "", {}, {}).empty());
    // The same person and name without an archive count: a name missing from the map does not
    // block the match, so the name alone gives rank 4.
    const LinkedInMatcher unique({phonePerson("f", "Fay Wu")}, {});
    EXPECT_EQ(ranksOf(unique.candidates("Fay", "Wu", std::nullopt, "", {}, {})), (Ranks{{"f", 4}}));
}

TEST(LinkedInMatcher, EqualRanksComeByIdAndKeysFindTheLastHolder) {
    // Both people reach rank 1 through the same e-mail and go in as z, then m. They come out as m,
    // then z, so ties do not depend on the order of the phone's people.
    const LinkedInMatcher matcher({phonePerson("z", "Gus Hale", "", {"g@example.com"}),
                                   phonePerson("m", "Gus Hale", "", {"g@example.com"})},
                                  {});
    EXPECT_EQ(ranksOf(matcher.candidates("Gus", "Hale", "g@example.com", "", {}, {})),
              (Ranks{{"m", 1}, {"z", 1}}));

    LinkedInPhonePerson first = phonePerson("p1", "A B");
    LinkedInPhonePerson second = phonePerson("p2", "C D");
    first.keys = {"shared", "p1"};
    second.keys = {"shared"};
    const LinkedInMatcher keyed({first, second}, {});
    // Both people hold "shared", and the one added later wins it. An unknown key such as "nobody"
    // is passed over and the next key tried, and p1 can still be found by the key that it alone
    // holds.
    EXPECT_EQ(keyed.person({"nobody", "shared"})->id, "p2");
    EXPECT_EQ(keyed.person({"p1"})->id, "p1");
    EXPECT_EQ(keyed.person({}), std::nullopt);
}

TEST(LinkedInMatcher, AutomaticConfirmation) {
    const LinkedInPhonePerson ann = phonePerson("ann", "Ann Lee", "Acme", {"ann@example.com"});
    // Confirming without asking needs more than being a candidate. An e-mail or an alike company
    // must back the name, and "Acme Corp" is alike enough to "Acme". Three things stop it even
    // then: the e-mail belongs to another person, the full name differs ("Ann B. Lee" against "Ann
    // Lee"), or a nickname namesake exists. An e-mail without a last name is not enough either,
    // although candidates() would list that person at rank 1.
    struct Case {
        const char* what;
        std::vector<LinkedInPhonePerson> people;
        std::string first, last;
        std::optional<std::string> email;
        std::string company;
        std::optional<std::string> confirmed;
    } cases[] = {
        {"e-mail in common", {ann}, "Ann", "Lee", "ann@example.com", "", "ann"},
        {"alike company", {ann}, "Ann", "Lee", std::nullopt, "Acme Corp", "ann"},
        {"a unique name and nothing more", {ann}, "Ann", "Lee", std::nullopt, "", std::nullopt},
        {"the e-mail is someone else's",
         {ann, phonePerson("zed", "Zed Moss", "", {"x@example.com"})},
         "Ann",
         "Lee",
         "x@example.com",
         "Acme",
         std::nullopt},
        {"a full name that differs", {ann}, "Ann", "B. Lee", "ann@example.com", "", std::nullopt},
        {"a nickname namesake beside the match",
         {phonePerson("r", "Robert Smith", "Acme"), phonePerson("b", "Bob Smith")},
         "Robert",
         "Smith",
         std::nullopt,
         "Acme",
         std::nullopt},
        {"no name key", {ann}, "Ann", "", "ann@example.com", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const LinkedInMatcher matcher(c.people, {});
        const auto person = matcher.autoConfirms(c.first, c.last, c.email, c.company, {});
        // Comparing optional ids lets one check cover both a wrong person and a missing one,
        // without reading through an empty result.
        EXPECT_EQ(person ? std::optional<std::string>(person->id) : std::nullopt, c.confirmed) << c.what;
    }
    const LinkedInMatcher matcher({ann}, {});
    // The first case of the table again, now with ann in the exclusion set: a person who is
    // excluded is not confirmed, however strong the evidence.
    EXPECT_EQ(matcher.autoConfirms("Ann", "Lee", "ann@example.com", "", {"ann"}), std::nullopt);
}

TEST(LinkedInMatcher, PhonePersonFromAPersonRow) {
    struct Details {
        std::vector<std::string> phones{"+1 (415) 555-0100", "555-0101"};
        std::vector<std::string> emails{" Ann@Example.com "};
    };
    // fromRow() takes this type local to the test, so it is a template that relies on member names
    // alone. Renaming a member it reads breaks the build here as well as for other row types.
    struct Row {
        std::string id = "k1";
        std::vector<std::string> keys{"k1", "k2"};
        std::string name = "Ann Lee";
        std::string company = "Acme";
        std::optional<Date> lastAt = Date::since1970(5);
        std::int64_t msgsTotal = 3;
        std::int64_t callsTotal = 2;
        Details details;
    };
    const LinkedInPhonePerson person = LinkedInPhonePerson::fromRow(Row{});
    // The e-mail is trimmed and put in lower case on the way in. Of the two phone numbers, "+1
    // (415) 555-0100" gives 415, while the seven digits of "555-0101" carry no area code and add
    // nothing.
    EXPECT_EQ(person.emails, (std::set<std::string>{"ann@example.com"}));
    EXPECT_EQ(person.areaCodes, (std::set<std::string>{"415"}));
    EXPECT_EQ(person.messages, 3);
    EXPECT_EQ(person.calls, 2);
    EXPECT_EQ(person.lastContact, Date::since1970(5));
}

}  // namespace linkedin_matcher_test
}  // namespace plimsy
