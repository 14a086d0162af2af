// The tag-people round: one card per person with a row of tag tiles to tick. Placed people who
// carry no tag come first, then the people most recently in touch; answers are logged under
// TagRoundID::tagPeople and the people it parks in its bucket are asked again under
// TagRoundID::skippedTags. Pure functions over values.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "people/base/date.h"
#include "people/labels/person_city.h"
#include "people/labels/round_skip.h"
#include "people/model/contact_record.h"
#include "people/model/member_tag.h"

namespace plimsy {

struct TagPeoplePerson {
    std::string personID;
    std::string displayName;
    std::optional<std::string> number;  // in display form
    bool placed = false;
    bool tagged = false;
    std::optional<DayNumber> lastInTouch;
    std::set<std::string> addresses;  // address keys

    // From a city candidate: the number is its preferred number, else its first phone, in display
    // form.
    static TagPeoplePerson fromCandidate(const CityCandidate& candidate, bool tagged);

    const std::string& id() const { return personID; }
    RoundNews news() const { return RoundNews{lastInTouch, addresses}; }
    bool placedUntagged() const { return placed && !tagged; }
    bool operator==(const TagPeoplePerson&) const = default;
};

namespace TagPeopleRound {

inline constexpr std::array<int, 4> batchSizes{10, 25, 50, 100};
inline constexpr int defaultBatch = 25;
// Tag tiles shown before the row is expanded.
inline constexpr std::size_t tilesShown = 8;

// One round's history: person id to that person's entries, oldest first.
using History = std::unordered_map<std::string, std::vector<RoundEntry>>;

struct Deal {
    std::vector<TagPeoplePerson> cards;
    std::unordered_set<std::string> skippedOnce;  // the ids dealt as a second chance
};

struct Shown {
    std::vector<MemberTag> tiles;
    std::int64_t more = 0;  // tiles left out
    bool operator==(const Shown&) const = default;
};

struct TagChanges {
    std::vector<std::string> add;
    std::vector<std::string> remove;
    bool operator==(const TagChanges&) const = default;
};

// The candidates, in order, less those with a phone that normalises to one of the user's own
// numbers (all of them when no own number normalises).
std::vector<CityCandidate> notMe(const std::vector<CityCandidate>& candidates,
                                 const std::vector<LabeledPhone>& ownPhones);
// Placed untagged people first, then the latest in touch (no day last); ties keep their order.
std::vector<TagPeoplePerson> order(std::vector<TagPeoplePerson> people);
std::int64_t placedUntagged(const std::vector<TagPeoplePerson>& people);
// The history less the people whose last answer is a no given before the newest tag was made.
History refilled(const History& history, const std::vector<Date>& tagsMade);
// The people in round order dealt by the skip rule over the refilled history: fresh people, with
// the second chances closing the first batch.
Deal deal(const std::vector<TagPeoplePerson>& people, const History& history,
          const std::vector<Date>& tagsMade, std::optional<int> batch);
// The people in the round's bucket, in round order: those not skipped in `again` (the round in
// which they are asked again) first, then those skipped there too.
std::vector<TagPeoplePerson> skipped(const std::vector<TagPeoplePerson>& people, const History& history,
                                     const History& again);
// Each person's newest skip.
std::map<std::string, Date> skippedAt(const History& history);
// The tags in tag order, only those whose key is a focus key when there are any.
std::vector<MemberTag> tiles(const std::vector<MemberTag>& tags, const std::vector<std::string>& focus);
// The first tilesShown tiles and how many more, unless expanded.
Shown shown(const std::vector<MemberTag>& tiles, bool expanded);
// What to add and remove, each in plain text order.
TagChanges diff(const std::set<std::string>& had, const std::set<std::string>& picked);

}  // namespace TagPeopleRound

}  // namespace plimsy
