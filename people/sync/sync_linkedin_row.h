// One LinkedIn connection as it travels from the Mac to the phone: a compact projection of the
// stored row with one- and two-letter keys, every empty field left out, and the matched phone
// person named by that person's keys so that each device can find it among its own people.
// Its equality is what the Mac's LinkedIn store compares to decide whether a rewritten row
// changed for the phone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/linkedin/linkedin_places.h"

namespace plimsy {

struct LinkedInRow;

// The most person ids a row rebuilt from the wire keeps as match candidates.
namespace LinkedInCandidates {
inline constexpr std::size_t most = 3;
}

struct SyncLinkedInRow {
    // {"l", "c", "r"}; any other letter fails to decode.
    enum class MatchKind { likely, confirmed, rejected };

    std::string profileURL;                                          // "u"
    std::string name;                                                // "n"
    std::optional<std::string> company;                              // "c"
    std::optional<std::string> title;                                // "t"
    std::optional<Date> connectedOn;                                 // "o"
    std::optional<std::string> email;                                // "e"
    std::optional<std::int64_t> messageCount;                        // "m"
    std::optional<Date> lastMessageAt;                               // "l"
    std::optional<bool> endorsedYou;                                 // "ey"
    std::optional<bool> youEndorsed;                                 // "ye"
    std::optional<std::string> eraEmployer;                          // "se"
    std::optional<std::string> era;                                  // "sa"
    std::optional<std::string> knownThrough;                         // "k"
    std::optional<std::string> sharedEmployer;                       // "sp"
    std::optional<bool> hasHistory;                                  // "h"
    std::optional<bool> archived;                                    // "a"
    std::optional<MatchKind> matchKind;                              // "mk"
    std::optional<std::vector<std::string>> matchKeys;               // "mq"
    std::optional<std::int64_t> matchRank;                           // "mr"
    std::optional<double> score;                                     // "s"
    std::optional<bool> matchAuto;                                   // "au"
    std::optional<std::vector<std::vector<std::string>>> otherKeys;  // "mc"
    std::optional<std::string> reason;                               // "rr"
    std::optional<std::vector<LinkedInPlace>> places;                // "pl"
    std::optional<std::vector<std::string>> tags;                    // "tg"
    std::optional<bool> sharedOverlap;                               // "so"

    SyncLinkedInRow() = default;
    // The wire form of a stored row: empty texts, a zero count and false flags left out; the
    // match keys only beside a match, the other keys only beside a likely match; reason,
    // places and tags cleaned. The person id inside the match does not travel.
    SyncLinkedInRow(const LinkedInRow& row, const std::vector<std::string>& matchKeys,
                    const std::vector<std::vector<std::string>>& otherKeys);

    // The row rebuilt on the receiving side: `resolveAll` turns a key list into this device's
    // person ids (possibly several, possibly none); it is called for the match keys and, for a
    // likely outcome, once per other key list in order. Never fails.
    LinkedInRow rowResolvingAll(
        const std::function<std::vector<std::string>(const std::vector<std::string>&)>& resolveAll) const;
    // The same with a resolver that finds at most one person.
    LinkedInRow rowResolvingOne(
        const std::function<std::optional<std::string>(const std::vector<std::string>&)>& resolve) const;

    // All 26 fields: texts compared canonically, absent equal only to absent, times by instant,
    // a not-a-number score never equal.
    bool operator==(const SyncLinkedInRow& other) const;
};

void to_json(nlohmann::json& json, const SyncLinkedInRow& row);
void from_json(const nlohmann::json& json, SyncLinkedInRow& row);

}  // namespace plimsy
