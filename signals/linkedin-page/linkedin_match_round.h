// The logic of the "Match & update" round: the update lines of one connection with their
// default choices and the ask built from the ticked ones; the round's cards and queue, its
// narrowing and where it opens; which rows a reason applies to; the text of one update line.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/date.h"
#include "people/linkedin/linkedin_update_ask.h"
#include "signals/linkedin-page/linkedin_list.h"
#include "signals/linkedin-page/linkedin_selection.h"

namespace plimsy {

struct LinkedInMacUpdateField {
    enum class Field { company, title, profile };

    Field field = Field::company;
    std::optional<std::string> old;  // the card's company (possibly empty); absent for title and profile
    std::string newValue;            // what LinkedIn has
    std::string choice;              // a LinkedInUpdateRuleChoice raw value

    std::string id() const;

    bool operator==(const LinkedInMacUpdateField&) const = default;
};

std::string_view rawValue(LinkedInMacUpdateField::Field field);

namespace LinkedInMacUpdate {
// Company (when it differs from the card's, folded), title and profile lines, in that order.
std::vector<LinkedInMacUpdateField> fields(const LinkedInRow& row, std::string_view cardCompany);
// The ticked fields' choices, asked at `at`.
LinkedInUpdateAsk ask(const std::vector<LinkedInMacUpdateField>& fields, const std::set<std::string>& ticked,
                      Date at);
}  // namespace LinkedInMacUpdate

struct LinkedInMatchUpdateCard {
    enum class Kind { match, updateOnly };

    LinkedInListRow row;
    Kind kind = Kind::match;
    std::vector<LinkedInMacUpdateField> fields;

    const std::string& id() const { return row.id(); }
    bool operator==(const LinkedInMatchUpdateCard&) const = default;
};

namespace LinkedInMatchUpdateQueue {
// A match card per row to confirm, then an update-only card per confirmed row in the phone,
// not archived, not asked yet, whose company line is new. `cardCompany`: handle key to the
// company on the phone card holding it.
std::vector<LinkedInMatchUpdateCard> build(const std::vector<LinkedInListRow>& toConfirm,
                                           const std::vector<LinkedInListRow>& rows,
                                           const std::map<std::string, std::string>& cardCompany,
                                           const std::set<std::string>& asked);
}  // namespace LinkedInMatchUpdateQueue

namespace LinkedInRoundScope {
// All cards without `only`; else those whose id it holds, in order.
std::vector<LinkedInMatchUpdateCard> queue(const std::vector<LinkedInMatchUpdateCard>& cards,
                                           const std::optional<std::set<std::string>>& only);
}  // namespace LinkedInRoundScope

struct LinkedInRoundOpening {
    std::optional<std::string> first;
    bool linking = false;

    void open(std::string row, bool linking);
    void openFromTop();
    void answered();
    void ended();
    bool opensAtSearch(const std::optional<std::string>& card) const;

    bool operator==(const LinkedInRoundOpening&) const = default;
};

// The rows a reason set from the reason sheet applies to: one row, or the ticked ones.
struct LinkedInReasonTarget {
    std::optional<std::string> one;  // absent: the ticked rows

    std::vector<std::string> urls(const LinkedInSelection& selection,
                                  const std::vector<std::string>& order) const;

    bool operator==(const LinkedInReasonTarget&) const = default;
};

struct LinkedInFieldLineText {
    std::string name;
    std::optional<std::string> old;
    std::string newValue;
    std::optional<std::string> kept;

    static LinkedInFieldLineText of(const LinkedInMacUpdateField& field);
    // A profile link's path without trailing slashes; a text that is no link, trimmed.
    static std::string profilePath(std::string_view text);
    // "old → new", or "+ new" without an old value.
    std::string change() const;

    bool operator==(const LinkedInFieldLineText&) const = default;
};

}  // namespace plimsy
