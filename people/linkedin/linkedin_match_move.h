// Moving a confirmed LinkedIn row's tags and reconnect reason onto the matched person's card,
// and, for an automatic match, the receipt that lets the move be settled or put back later.
// Both operations only describe what to do; the caller applies the result to its stores.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/linkedin/linkedin_person_reason.h"

namespace plimsy {

struct LinkedInRow;

// {"p", "rt", "ct"} always; "rr", "ra", "pr" only when present.
struct LinkedInMatchMoveReceipt {
    std::string person;                         // the person the move went to
    std::vector<std::string> rowTags;           // the row's tags the move took over
    std::vector<std::string> cardTags;          // the tags the move added to the card
    std::optional<std::string> rowReason;       // the row's reason before the move
    std::optional<std::string> rowReasonAfter;  // the row's reason the move left
    std::optional<std::string> personReason;    // the person's own reason before the move

    bool operator==(const LinkedInMatchMoveReceipt&) const = default;
};

struct LinkedInMatchMovePlan {
    std::string person;
    std::vector<std::string> addToCard;    // tags to add to the card, in order
    std::optional<std::string> rowReason;  // the row's reason after the move
    bool clearPersonReason = false;
    std::optional<std::string> reasonKeptAsTag;       // the reason that lost the merge
    std::optional<LinkedInMatchMoveReceipt> receipt;  // only for an automatic match

    bool operator==(const LinkedInMatchMovePlan&) const = default;
};

struct LinkedInMatchPutBack {
    std::string person;
    std::vector<std::string> untagCard;       // tags to remove from the card
    std::vector<std::string> rowTags;         // the tags the row carries again
    std::optional<std::string> rowReason;     // the reason to give the row back
    bool setsRowReason = false;               // false: leave the row's reason as it is
    std::optional<std::string> personReason;  // absent: leave the person's reason alone

    bool operator==(const LinkedInMatchPutBack&) const = default;
};

// What to do with a held receipt: keep it (the automatic match stands), drop it (the match
// stands but is no longer automatic), or put the move back.
struct LinkedInMatchSettle {
    enum class Kind { putBack, keep, settle };

    Kind kind = Kind::keep;
    std::optional<LinkedInMatchPutBack> putBack;  // for putBack only

    bool operator==(const LinkedInMatchSettle&) const = default;
};

namespace LinkedInMatchMove {

std::optional<LinkedInMatchMovePlan> plan(const LinkedInRow& row, const std::vector<std::string>& cardTags,
                                          const std::optional<PersonReconnectReason>& personReason);
std::optional<LinkedInMatchSettle> settle(const LinkedInRow& row, const std::vector<std::string>& cardTags,
                                          const std::optional<std::string>& personReason);

}  // namespace LinkedInMatchMove

void to_json(nlohmann::json& json, const LinkedInMatchMoveReceipt& receipt);
void from_json(const nlohmann::json& json, LinkedInMatchMoveReceipt& receipt);

}  // namespace plimsy
