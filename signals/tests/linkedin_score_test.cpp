// The era index and the reach-back-out score.
#include <gtest/gtest.h>

#include "signals/linkedin/linkedin_era_index.h"
#include "signals/linkedin/linkedin_reach_back_out.h"

namespace plimsy {
namespace linkedin_score_test {

// The first moment of a civil day, counted as the export dates are, without a time zone.
Date day(std::int64_t y, int m, int d) {
    return Date::since1970(static_cast<double>(daysFromCivil({y, m, d})) * 86400.0);
}

// Passes years and times separately because a position can have one without the other: Dune below
// has a start time and no years, Elm Co a start year and no times.
LinkedInPosition position(std::string company, std::optional<int> startYear, std::optional<int> endYear,
                          std::optional<Date> started, std::optional<Date> finished) {
    return {std::move(company), startYear, endYear, started, finished};
}

TEST(LinkedInEraIndex, Eras) {
    const LinkedInEraIndex index({
        position("Acme", 2015, 2019, day(2015, 1, 1), day(2020, 1, 1)),
        position("Bolt", 2015, std::nullopt, day(2015, 1, 1), std::nullopt),
        position("Cove", 2018, 2018, day(2018, 3, 1), day(2018, 7, 1)),
        position("Dune", std::nullopt, std::nullopt, day(2021, 1, 1), std::nullopt),
        position("Elm Co", 2010, std::nullopt, std::nullopt, std::nullopt),
    });
    // A position holds a moment from its start up to, but not including, its finish. Of several
    // that hold it, the latest start wins. The label is made from the years, so Dune gives an
    // employer with no label, and a missing moment gives no era.
    struct Case {
        std::optional<Date> at;
        std::optional<LinkedInSharedEra> era;
    } cases[] = {
        {day(2015, 1, 1),
         LinkedInSharedEra{"Acme", "2015\u20132019"}},  // the start is inside; the first listed wins a tie
        {day(2018, 4, 1), LinkedInSharedEra{"Cove", "2018"}},           // the later start wins
        {day(2020, 1, 1), LinkedInSharedEra{"Bolt", "2015\u2013now"}},  // the finish is outside
        {day(2022, 1, 1), LinkedInSharedEra{"Dune", std::nullopt}},
        {day(2014, 1, 1), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(index.era(c.at), c.era);

    // The answer is the position's own spelling, not the one asked with. A name that leaves no
    // company tokens finds nobody.
    EXPECT_EQ(index.sharedEmployer("The ACME Company"), "Acme");
    EXPECT_EQ(index.sharedEmployer("Inc."), std::nullopt);
    EXPECT_EQ(index.sharedEmployer(""), std::nullopt);
    // Overlap here depends on the employer's position still being open: Acme has an end year, Bolt
    // has none.
    EXPECT_FALSE(index.sharedEmployerOverlaps("Acme"));
    EXPECT_TRUE(index.sharedEmployerOverlaps("Bolt"));
    EXPECT_TRUE(index.sharedEmployerOverlaps("Elm"));     // years without a start time still overlap
    EXPECT_EQ(index.era(day(2012, 1, 1)), std::nullopt);  // but never give an era
}

// The expected scores fit a weight times whole months of silence, a month being 2630016 seconds.
// An endorsement weighs 1.5: without dates 18 months are assumed, giving 27, and 20 days count as
// one month, giving 1.5. With messages the weight is 4.5, and 24.5 months count as 24, giving 108.
// Ten years stop at 60 months, so weight 2 gives 120.
TEST(LinkedInReachBackOut, Scores) {
    using LinkedInReachBackOut::Input;
    // A fixed present keeps the month counts the same on every run. The limit lies at six whole
    // months: 183 days are just over it and score 1.5 * 6 = 9, while 182 days are just under and
    // give no score. No score differs from 0.0, which means no weight.
    const Date now = day(2025, 6, 1);
    const auto ago = [&now](double days) { return now.adding(-days * 86400.0); };
    struct Case {
        const char* what;
        Input input;
        std::optional<double> score;
    } cases[] = {
        {"only endorsed, no dates", {.endorsedYou = true}, 27.0},
        {"two-way, 3 messages, endorsed, 24 months",
         {.twoWay = true,
          .messageCount = 3,
          .lastLinkedInMessage = now.adding(-24.5 * 2630016.0),
          .endorsedYou = true},
         108.0},
        {"connected 20 days ago, endorsed", {.endorsedYou = true, .connectedOn = ago(20)}, 1.5},
        {"ten years silent, weight 2", {.sharedEmployer = true, .connectedOn = ago(3650)}, 120.0},
        {"no history, no recent contact", {.connectedOn = ago(1000)}, 0.0},
        {"last contact exactly 183 days ago", {.endorsedYou = true, .phoneLastContact = ago(183)}, 9.0},
        {"182 days: quiet", {.endorsedYou = true, .phoneLastContact = ago(182)}, std::nullopt},
        {"recent contact without weight: still quiet", {.lastLinkedInMessage = ago(3)}, std::nullopt},
        {"a contact in the future", {.endorsedYou = true, .phoneLastContact = now.adding(60)}, std::nullopt},
        {"phone talk weighs log2(n+1)", {.phoneMessages = 2, .phoneCalls = 1, .connectedOn = ago(400)}, 26.0},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkedInReachBackOut::score(c.input, now), c.score) << c.what;
    EXPECT_EQ(LinkedInReachBackOut::history({.messageCount = 9}), 0.0);  // one-way counts nothing
}

}  // namespace linkedin_score_test
}  // namespace plimsy
