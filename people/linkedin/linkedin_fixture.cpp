/*
 * Generates rows whose fields are computed from the row index alone, apart from the dates, which
 * count back from the given time, and the score, which also uses the row count. Different
 * remainders of the index switch on email, messages, endorsements, match states and reasons, so
 * the states overlap in a fixed pattern. Row 0 passes each zero-remainder test and so is the
 * fullest row, though it has no candidates.
 */
#include "people/linkedin/linkedin_fixture.h"

#include <array>
#include <string>
#include <string_view>

namespace plimsy::LinkedInFixture {

namespace {

constexpr std::array<std::string_view, 10> firstNames{"Avery",  "Blake",  "Casey",  "Devon", "Emery",
                                                      "Finley", "Harper", "Indigo", "Jules", "Kendall"};
constexpr std::array<std::string_view, 10> lastNames{"Ashdown",   "Brightwater", "Cobblestone", "Dunmore",
                                                     "Elderwood", "Fenwick",     "Greyhill",    "Hollowell",
                                                     "Ironside",  "Juniperfield"};
constexpr std::array<std::string_view, 5> companies{"Example Widgets", "Sample Systems", "Placeholder Labs",
                                                    "Fictional Freight", "Madeup Media"};
constexpr std::array<std::string_view, 5> titles{"Product Manager", "Software Engineer", "Designer",
                                                 "Account Director", "Data Analyst"};
constexpr std::array<std::string_view, 3> reasons{"Catch up", "Ask for advice", "Say congratulations"};

constexpr std::string_view addressPrefix = "https://linkedin.example/in/fixture-";
constexpr std::string_view keyPrefix = "fixture-person-";
constexpr double day = 86'400;

}  // namespace

std::vector<LinkedInRow> rows(std::int64_t count, Date now) {
    std::vector<LinkedInRow> out;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string key = std::string(keyPrefix) + std::to_string(i);
        LinkedInRow row;
        row.profileURL = std::string(addressPrefix) + std::to_string(i);
        // The last name advances once per ten rows: row 23 takes firstNames[3] and lastNames[2].
        // Full names repeat after 100 rows, while the profile URL stays unique.
        row.name = std::string(firstNames[i % 10]) + " " + std::string(lastNames[(i / 10) % 10]);
        row.company = std::string(companies[i % 5]);
        row.title = std::string(titles[i % 5]);
        // Row 0 connected at now and each later row a day earlier, starting over at row 3000.
        row.connectedOn = now.adding(-static_cast<double>(i % 3000) * day);
        if (i % 20 == 0) row.email = "fixture" + std::to_string(i) + "@mail.example";
        if (i % 4 == 0) {
            // Counts run from 2 to 38, so a row with history never shows zero messages. Row 44
            // gives 44 % 40 + 2 = 6.
            row.messageCount = (i % 40) + 2;
            row.lastMessageAt = now.adding(-static_cast<double>(200 + i % 2000) * day);
            row.hasHistory = true;
            // Falls as the index grows and stays at least 1, because i is below count.
            row.reachBackOutScore = static_cast<double>(count - i);
        }
        row.endorsedYou = i % 12 == 0;
        row.youEndorsed = i % 16 == 0;
        if (i % 8 == 0) row.sharedEra = LinkedInSharedEra{row.company, "2016\u20132019"};
        // In each ten rows one is confirmed and two are likely; the other seven keep the default
        // match.
        if (i % 10 == 0) {
            row.match = LinkedInMatch::confirmed(key);
        } else if (i % 10 == 1 || i % 10 == 2) {
            row.match = LinkedInMatch::likely(key);
        }
        // Multiples of 30 are also multiples of 10, so only confirmed rows are marked automatic,
        // one in three of them.
        row.matchAuto = i % 30 == 0;
        // Rows 12, 42, 72 and so on end in 2, so candidates appear only on likely rows, with the
        // matched key first.
        if (i % 30 == 12) row.candidates = {key, key + "-b"};
        // Dividing by 9 steps through the reasons in turn: row 9 gets reasons[1], row 27 is back
        // at reasons[0].
        if (i % 9 == 0) row.reconnectReason = std::string(reasons[(i / 9) % 3]);
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace plimsy::LinkedInFixture
