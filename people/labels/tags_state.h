// Everything the tags feature knows about the user's people, as the people store keeps it: the
// tags and who carries them, each person's city, known-through links, the log of round answers,
// the settings and the book at the end of the last placing session; and the ids of the rounds
// under which answers are logged. The store touches it only under its own lock.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/date.h"
#include "people/labels/person_city.h"
#include "people/labels/round_skip.h"
#include "people/labels/tags_settings.h"

namespace plimsy {

struct TagsState {
    struct TagRow {
        std::string name;  // a cleaned label
        Date createdAt;
    };

    // One logged round answer.
    struct LogRow {
        std::string round;  // a TagRoundID
        std::string person;
        RoundOutcome outcome = RoundOutcome::skip;
        Date at;
        bool bucket = false;                             // parks the person in the round's bucket at once
        std::optional<std::set<std::string>> addresses;  // the person's address keys, for a skip
        std::optional<Date> newsAfter;                   // set by seeded skips only
    };

    // Invariants the store's operations keep: every tag id in personTags has a row in tags; a
    // person is never both a key of links and in direct; links never map a person to themselves;
    // tag names never share a key; no empty entry is left in personTags.
    std::map<std::string, TagRow> tags;                                  // tag id to row
    std::map<std::string, std::map<std::string, TagSource>> personTags;  // person id to tag id to source
    std::map<std::string, PersonCity> cities;                            // person id to city
    std::map<std::string, std::string> links;  // person id to the person known through
    std::set<std::string> direct;              // people known directly
    std::vector<LogRow> log;                   // oldest first
    TagsSettings settings;
    std::optional<std::set<std::string>> knownAtLastSitting;  // the book when the last session ended
    std::optional<Date> lastSittingAt;
};

// The round ids that key the log.
namespace TagRoundID {

// People new since the last placing session.
inline constexpr std::string_view newSince = "new";
// People skipped in city rounds.
inline constexpr std::string_view skippedCities = "skipped:city";
// The tag-people round.
inline constexpr std::string_view tagPeople = "tags:people";
// People skipped in tag rounds.
inline constexpr std::string_view skippedTags = "skipped:tags";
// One tag's round: "tag:" and MemberTag::key of the name.
std::string tag(std::string_view name);

}  // namespace TagRoundID

}  // namespace plimsy
