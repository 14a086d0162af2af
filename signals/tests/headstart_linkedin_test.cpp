// The LinkedIn figure of the book counts: which connections count as quiet for two years.
#include <gtest/gtest.h>

#include "signals/headstart/book_counts.h"

using namespace plimsy;

namespace headstart_linkedin_test {

constexpr double kDay = 86'400;
// A fixed present, so that the ages in the cases do not depend on the day the test runs.
const Date kNow = Date::since1970(1'800'000'000);

Date daysAgo(double days) {
    return kNow.adding(-days * kDay);
}

TEST(HeadStartLinkedInFigure, QuietConnections) {
    // The latest talk by person key: one well inside two years, one well outside. "k-none" is left
    // out on purpose, for the case of a match that has no talk at all.
    const std::map<std::string, Date> lastTalked = {{"k-week", daysAgo(7)}, {"k-old", daysAgo(1000)}};
    struct Case {
        const char* what;
        LinkedInRecord record;
        bool quiet;
    };
    // History is switched on for each row, because a row without it is not counted as quiet
    // whatever its dates say.
    auto row = [](std::optional<Date> lastMessage, std::optional<Date> connected, LinkedInMatch match) {
        LinkedInRow out;
        out.hasHistory = true;
        out.lastMessageAt = lastMessage;
        out.connectedOn = connected;
        out.match = std::move(match);
        return out;
    };
    auto record = [](LinkedInRow row, std::vector<std::string> keys) {
        return LinkedInRecord::make(std::move(row), std::move(keys), {}, false, 0, 0, std::nullopt);
    };
    // The mark lies 730 days back and is exclusive. The later of the message date and the talk of
    // an accepted match decides: a message 30 days old beats talk 1000 days old. The connection
    // date is used when neither exists, so talk 1000 days old makes a person quiet even though
    // they connected 100 days ago. With no date at all the person is not quiet.
    const std::vector<Case> cases = {
        {"rejected match: the phone's talk does not count",
         record(row(daysAgo(3 * 365), std::nullopt, LinkedInMatch::rejected("k-week")), {"k-week"}), true},
        {"confirmed match talked last week",
         record(row(daysAgo(3 * 365), std::nullopt, LinkedInMatch::confirmed("k-week")), {"k-week"}), false},
        {"likely match counts like confirmed",
         record(row(daysAgo(3 * 365), std::nullopt, LinkedInMatch::likely("k-week")), {"k-week"}), false},
        {"matched key never talked",
         record(row(daysAgo(3 * 365), std::nullopt, LinkedInMatch::confirmed("k-none")), {"k-none"}), true},
        {"older talk does not replace a newer message",
         record(row(daysAgo(30), std::nullopt, LinkedInMatch::confirmed("k-old")), {"k-old"}), false},
        {"talk time stands in for a missing message date",
         record(row(std::nullopt, daysAgo(100), LinkedInMatch::confirmed("k-old")), {"k-old"}), true},
        {"no dates, connected five years ago",
         record(row(std::nullopt, daysAgo(5 * 365), LinkedInMatch::none()), {}), true},
        {"no dates, connected last year", record(row(std::nullopt, daysAgo(365), LinkedInMatch::none()), {}),
         false},
        {"no dates at all", record(row(std::nullopt, std::nullopt, LinkedInMatch::none()), {}), false},
        {"a message date wins over an old connection",
         record(row(daysAgo(10), daysAgo(5 * 365), LinkedInMatch::none()), {}), false},
        {"exactly two years is not before the mark",
         record(row(daysAgo(730), std::nullopt, LinkedInMatch::none()), {}), false},
        {"a second past two years",
         record(row(daysAgo(730).adding(-1), std::nullopt, LinkedInMatch::none()), {}), true},
    };
    for (const auto& c : cases) {
        // One record at a time, so the figure can be 0 or 1 and a failure points to its case.
        auto figure = MacBookCounts::linkedIn({c.record}, LinkedInCounts{}, lastTalked, kNow);
        EXPECT_EQ(figure.quietTwoYears, c.quiet ? 1 : 0) << c.what;
        // Without history, or archived, never quiet.
        LinkedInRecord without = c.record;
        without.row.hasHistory = false;
        LinkedInRecord archived = c.record;
        archived.row.archived = true;
        EXPECT_EQ(MacBookCounts::linkedIn({without, archived}, {}, lastTalked, kNow).quietTwoYears, 0)
            << c.what;
    }

    std::vector<LinkedInRecord> all;
    for (const auto& c : cases) all.push_back(c.record);
    // The first three figures come through from the given counts, although twelve records are
    // passed. The last is counted from the records: the five cases marked quiet, namely the
    // rejected match, the key without talk, the talk standing in for a message, the connection of
    // five years ago and the second past two years.
    auto figure = MacBookCounts::linkedIn(all, LinkedInCounts{900, 300, 120, 0, 0, 0, 0}, lastTalked, kNow);
    EXPECT_EQ(figure, (BookLinkedInCounts{900, 300, 120, 5}));

    MacBookCountsCache cache;
    EXPECT_FALSE(cache.linkedInCounts());
    cache.setLinkedIn(figure);
    EXPECT_EQ(cache.linkedInCounts(), figure);
    // Forgetting the book facts must not lose this figure, which is set separately; setting
    // nullopt is what clears it.
    cache.forget();
    EXPECT_EQ(cache.linkedInCounts(), figure);
    cache.setLinkedIn(std::nullopt);
    EXPECT_FALSE(cache.linkedInCounts());
}

}  // namespace headstart_linkedin_test
