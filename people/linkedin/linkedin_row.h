// One LinkedIn connection as both devices hold it, with everything the member decided about
// it: the shared record of the LinkedIn model. Its JSON keys are the field names; optional
// fields are left out when absent, every other field is written and required.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/boxed_optional.h"
#include "people/base/date.h"
#include "people/linkedin/linkedin_match_move.h"
#include "people/linkedin/linkedin_places.h"
#include "people/linkedin/linkedin_update_ask.h"
#include "people/linkedin/linkedin_wire_edits.h"

namespace plimsy {

// How a connection stands against the phone's people; every case but `none` carries the
// person id (SyncPersonKey::id of the person's keys). JSON: {"none": {}}, {"likely": {"_0": id}}.
struct LinkedInMatch {
    enum class Kind { none, likely, confirmed, rejected };

    Kind kind = Kind::none;
    std::string personID;  // empty for none

    static LinkedInMatch none() { return {}; }
    static LinkedInMatch likely(std::string id) { return {Kind::likely, std::move(id)}; }
    static LinkedInMatch confirmed(std::string id) { return {Kind::confirmed, std::move(id)}; }
    static LinkedInMatch rejected(std::string id) { return {Kind::rejected, std::move(id)}; }

    bool isConfirmed() const { return kind == Kind::confirmed; }

    bool operator==(const LinkedInMatch&) const = default;
};

// The member's employer when the connection was made.
struct LinkedInSharedEra {
    std::string employer;
    std::optional<std::string> era;  // the position's span, for display

    bool operator==(const LinkedInSharedEra&) const = default;
};

struct LinkedInRow {
    std::string profileURL;  // the row's key
    std::string name;
    std::string company;
    std::string title;
    std::optional<Date> connectedOn;
    std::optional<std::string> email;
    std::int64_t messageCount = 0;
    std::optional<Date> lastMessageAt;
    bool endorsedYou = false;
    bool youEndorsed = false;
    std::optional<LinkedInSharedEra> sharedEra;
    std::optional<std::string> sharedEmployer;
    std::optional<Date> phoneLastAt;
    bool hasHistory = false;
    bool archived = false;
    LinkedInMatch match;
    std::optional<double> reachBackOutScore;
    std::optional<std::string> knownThrough;
    std::optional<std::int64_t> matchRank;  // smaller is stronger
    bool matchAuto = false;                 // a confirmed match made by the automatic rule
    std::vector<std::string> candidates;    // ids of other people who might be this connection
    std::optional<std::string> reconnectReason;
    BoxedOptional<LinkedInUpdateAsk> updateAsk;  // on the heap, as few rows hold one
    std::vector<LinkedInPlace> places;
    std::optional<LinkedInUpdateDone> updateDone;
    std::vector<std::string> tags;
    std::optional<Date> reasonAt;  // when the reconnect reason was last set or cleared
    // On the heap, as few rows hold one: inline, it would be a fifth of every row.
    BoxedOptional<LinkedInMatchMoveReceipt> matchMove;
    bool sharedEmployerOverlap = false;

    const std::string& id() const { return profileURL; }

    // The import's facts and proposed match; every member decision starts empty.
    static LinkedInRow imported(std::string profileURL, std::string name, std::string company,
                                std::string title, std::optional<Date> connectedOn,
                                std::optional<std::string> email, std::int64_t messageCount,
                                std::optional<Date> lastMessageAt, bool endorsedYou, bool youEndorsed,
                                std::optional<LinkedInSharedEra> sharedEra, bool hasHistory, bool archived,
                                LinkedInMatch match, std::optional<double> reachBackOutScore,
                                std::optional<std::string> knownThrough,
                                std::optional<std::int64_t> matchRank);

    bool operator==(const LinkedInRow&) const = default;
};

// The rows in text order of their profile addresses (stable: equal addresses keep their order).
std::vector<const LinkedInRow*> byProfileURL(const std::vector<LinkedInRow>& rows);

// The LinkedIn feature's early-access flag. Nothing reads or writes its key; it is always on.
namespace LinkedInBeta {
inline constexpr std::string_view defaultsKey = "PlimsyLinkedInBeta";
inline constexpr bool isOn = true;
}  // namespace LinkedInBeta

// The match decodes only with exactly one case key ("Invalid number of keys found, expected
// one."); a case with a person needs "_0" as text.
void to_json(nlohmann::json& json, const LinkedInMatch& match);
void from_json(const nlohmann::json& json, LinkedInMatch& match);
void to_json(nlohmann::json& json, const LinkedInSharedEra& era);
void from_json(const nlohmann::json& json, LinkedInSharedEra& era);
void to_json(nlohmann::json& json, const LinkedInRow& row);
void from_json(const nlohmann::json& json, LinkedInRow& row);

}  // namespace plimsy
