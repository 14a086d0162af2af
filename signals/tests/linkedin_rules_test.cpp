// Name keys, company tokens, area codes, export dates and canonical profile links.
#include <gtest/gtest.h>

#include "signals/linkedin/linkedin_dates.h"
#include "signals/linkedin/linkedin_names.h"
#include "signals/linkedin/linkedin_url.h"

namespace plimsy {
namespace linkedin_rules_test {

// Spells an absent key, code or link with its type in the tables below.
std::optional<std::string> none() {
    return std::nullopt;
}

// Counts seconds since 1970 with no time zone shift: whole days times 86400, then the time of day.
// For 14:03:27 the part added to the day is 50400 + 180 + 27 = 50607.
double civilSeconds(std::int64_t y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    return static_cast<double>(daysFromCivil({y, m, d})) * 86400.0 + hh * 3600 + mm * 60 + ss;
}

// A key is one word of the first name and one of the last, without case or accents. "José María"
// gives jose, and "Núñez-García, PhD" gives garcia, the word after the hyphen. Apostrophes join
// rather than split, so O’Brien is obrien. A side left with no word, such as a last name of only
// "PhD", gives no key.
TEST(LinkedInNames, Keys) {
    struct Case {
        std::string first, last;
        std::optional<std::string> key;
    } cases[] = {
        {"José María", "Núñez-García, PhD", "jose garcia"},
        {"", "Lee", none()},
        {"Ann", "PhD", none()},
        {"Ann", "O\u2019Brien Jr.", "ann obrien"},
        {"ÉLODIE", "d'Arcy", "elodie darcy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkedInNames::key(c.first, c.last), c.key) << c.first << " " << c.last;

    // The same key from a name in one piece: the middle initial and the suffix go, and a single
    // word is not enough. "Lee, Ann" is not turned round into ann lee, while a comma at the very
    // start does no harm.
    struct Whole {
        std::string name;
        std::optional<std::string> key;
    } wholes[] = {{"Ann B. Lee", "ann lee"},
                  {"Lee, Ann", none()},
                  {"Ann Lee Jr.", "ann lee"},
                  {"Cher", none()},
                  {",Ann Lee", "ann lee"}};
    for (const Whole& w : wholes) EXPECT_EQ(LinkedInNames::keyOfWhole(w.name), w.key) << w.name;
    // The full form keeps the middle initial that keyOfWhole leaves out, and runs of spaces count
    // as one.
    EXPECT_EQ(LinkedInNames::full("Ann  B. O'Neil, MBA"), "ann b oneil");
}

TEST(LinkedInNames, Companies) {
    // Words such as "The" and "Co." say nothing about which company is meant, so they leave no
    // token.
    EXPECT_EQ(LinkedInNames::companyTokens("The Acme Co."), (std::vector<std::string>{"acme"}));
    EXPECT_TRUE(LinkedInNames::sameEmployer("Acme Corp", "The ACME Company"));
    // "Inc." leaves no tokens at all. Two such names must not count as one employer, even when
    // their text is equal.
    EXPECT_FALSE(LinkedInNames::sameEmployer("Inc.", "Inc."));
    // Alike is looser than the same employer: acme begins acme labs, so these two match. Acme Labs
    // and Acme Health part at their second word, and in Labs Acme the shared word does not come
    // first.
    EXPECT_TRUE(LinkedInNames::alikeCompany("Acme", "ACME Labs"));
    EXPECT_FALSE(LinkedInNames::alikeCompany("Acme Labs", "Acme Health"));
    EXPECT_FALSE(LinkedInNames::alikeCompany("Labs Acme", "Acme"));
}

TEST(LinkedInNames, AreaCodes) {
    // A code needs one ten-digit number, with or without +1 before it. Seven digits, a British
    // number and a cell with two numbers give none. Digits of another script are counted as
    // digits, and the code comes back in that same script.
    struct Case {
        std::string number;
        std::optional<std::string> code;
    } cases[] = {{"+1 (415) 555-0100", "415"},
                 {"415.555.0100", "415"},
                 {"555-0100", none()},
                 {"415 555 0100; 510 555 0101", none()},
                 {"+44 20 7946 0958", none()},
                 {"\u0664\u0661\u0665\u0665\u0665\u0665\u0660\u0661\u0660\u0660", "\u0664\u0661\u0665"}};
    for (const Case& c : cases) EXPECT_EQ(LinkedInNames::areaCode(c.number), c.code) << c.number;
}

TEST(LinkedInDates, DaysMomentsAndYears) {
    // The whole text must be a date: spaces at the ends are dropped, but trailing words refuse it.
    // With slashes the month comes first, so 03/02/2020 is 2 March. A day the month does not have
    // is refused, which is why 29 February reads in 2020 and not in 2021.
    struct Day {
        std::string text;
        std::optional<double> seconds;
    } days[] = {{"  3 Feb 2020 ", civilSeconds(2020, 2, 3)}, {"03/02/2020", civilSeconds(2020, 3, 2)},
                {"2020-02-03", civilSeconds(2020, 2, 3)},    {"February 3, 2020", civilSeconds(2020, 2, 3)},
                {"3 Feb 2020 and more", std::nullopt},       {"31 Feb 2020", std::nullopt},
                {"29 Feb 2020", civilSeconds(2020, 2, 29)},  {"29 Feb 2021", std::nullopt},
                {"09 Dec 1999", civilSeconds(1999, 12, 9)},  {"", std::nullopt}};
    for (const Day& d : days) {
        // Reduces the result to its seconds, so a parsed day and an absent one are compared in the
        // same way.
        const auto parsed = LinkedInDates::day(d.text);
        EXPECT_EQ(parsed ? std::optional<double>(parsed->secondsSince1970) : std::nullopt, d.seconds)
            << d.text;
    }
    EXPECT_EQ(LinkedInDates::moment("2021-06-09 14:03:27 UTC")->secondsSince1970,
              civilSeconds(2021, 6, 9, 14, 3, 27));
    EXPECT_EQ(LinkedInDates::moment("2021-06-09")->secondsSince1970, civilSeconds(2021, 6, 9));
    // Unlike day, moment carries an impossible day over: February 2020 has 29 days, so the 30th
    // becomes 1 March.
    EXPECT_EQ(LinkedInDates::moment("2020-02-30")->secondsSince1970, civilSeconds(2020, 3, 1));
    EXPECT_EQ(LinkedInDates::moment("2020/13/01"), std::nullopt);

    // Of two years the later one in the text is taken. Eight digits in a row still give their
    // leading 2019, while 12345 gives nothing and the search goes on to 2020.
    EXPECT_EQ(LinkedInDates::year("1949 1951"), 1951);
    EXPECT_EQ(LinkedInDates::year("Mar 2019"), 2019);
    EXPECT_EQ(LinkedInDates::year("20191231"), 2019);
    EXPECT_EQ(LinkedInDates::year("12345 2020"), 2020);
    EXPECT_EQ(LinkedInDates::year("Present"), std::nullopt);

    // A start is the first moment of its month or year, a finish the first moment after it. "Dec
    // 2019" and "2019" therefore both finish on 1 January 2020, which lets the last day count as
    // inside the period.
    EXPECT_EQ(LinkedInDates::startedOn("Jan 2018")->secondsSince1970, civilSeconds(2018, 1, 1));
    EXPECT_EQ(LinkedInDates::finishedOn("Dec 2019")->secondsSince1970, civilSeconds(2020, 1, 1));
    EXPECT_EQ(LinkedInDates::startedOn("2018")->secondsSince1970, civilSeconds(2018, 1, 1));
    EXPECT_EQ(LinkedInDates::finishedOn("2019")->secondsSince1970, civilSeconds(2020, 1, 1));
    EXPECT_EQ(LinkedInDates::finishedOn("Mar 2019")->secondsSince1970, civilSeconds(2019, 4, 1));
}

// Different spellings of one profile must come out as the same text, since the link serves as the
// person's key in the store. Case, country host, login, port, query, fragment and end slashes all
// go, and a missing scheme is filled in. The host must be linkedin.com or lie under it:
// notlinkedin.com merely ends in the same letters. Another scheme, a space inside or a link
// without a profile gives none.
TEST(LinkedInURL, Canonical) {
    const std::string ann = "https://www.linkedin.com/in/ann-lee";
    struct Case {
        std::string text;
        std::optional<std::string> url;
    } cases[] = {
        {"www.linkedin.com/in/Ann-Lee/", ann},
        {"  HTTP://UK.LINKEDIN.COM/in/ann-lee?trk=x#top ", ann},
        {"https://user:pw@linkedin.com:443/in/ann-lee//", ann},
        {"https://www.linkedin.com/", none()},
        {"https://notlinkedin.com/in/ann-lee", none()},
        {"ftp://www.linkedin.com/in/ann-lee", none()},
        {"https://www.linkedin.com/in/ann lee", none()},
        {"", none()},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkedInURL::canonical(c.text), c.url) << c.text;
}

}  // namespace linkedin_rules_test
}  // namespace plimsy
