/*
 * Turns city candidates into the cards of one tagging round and reads the round's log back. notMe
 * works on candidates, so it belongs before fromCandidate makes them into people; deal and skipped
 * then sort with order themselves and leave each person's standing to RoundSkipRule::state. tiles,
 * shown and diff serve the tag row of a card: choose and order the tags, cut the row, and turn the
 * ticks into changes. No function keeps state, so the caller holds the history and passes it in.
 */
#include "people/labels/tag_people_round.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/handles/handle_normalizer.h"
#include "people/places/city_pull.h"

namespace plimsy {

TagPeoplePerson TagPeoplePerson::fromCandidate(const CityCandidate& candidate, bool tagged) {
    std::optional<std::string> number;
    if (candidate.preferred) {
        number = CityPull::formatted(*candidate.preferred);
    } else if (!candidate.phones.empty()) {
        number = CityPull::formatted(candidate.phones.front().number);
    }
    // The values fill the struct by position, so this order must match the field order of
    // TagPeoplePerson. The number stays empty when there is neither a preferred number nor a
    // phone.
    return {candidate.personID,    candidate.displayName, std::move(number), candidate.placed, tagged,
            candidate.lastInTouch, candidate.addresses};
}

namespace TagPeopleRound {

std::vector<CityCandidate> notMe(const std::vector<CityCandidate>& candidates,
                                 const std::vector<LabeledPhone>& ownPhones) {
    std::set<std::string> own;
    for (const LabeledPhone& phone : ownPhones)
        if (std::optional<std::string> normalized = HandleNormalizer::phone(phone.number))
            own.insert(*normalized);
    if (own.empty()) return candidates;
    std::vector<CityCandidate> out;
    for (const CityCandidate& candidate : candidates) {
        bool mine =
            std::any_of(candidate.phones.begin(), candidate.phones.end(), [&own](const LabeledPhone& phone) {
                // A phone that does not normalise matches nothing, so it cannot remove a
                // candidate.
                std::optional<std::string> normalized = HandleNormalizer::phone(phone.number);
                return normalized && own.count(*normalized);
            });
        if (!mine) out.push_back(candidate);
    }
    return out;
}

std::vector<TagPeoplePerson> order(std::vector<TagPeoplePerson> people) {
    std::stable_sort(people.begin(), people.end(), [](const TagPeoplePerson& a, const TagPeoplePerson& b) {
        if (a.placedUntagged() != b.placedUntagged()) return a.placedUntagged();
        if (a.lastInTouch.has_value() != b.lastInTouch.has_value()) return a.lastInTouch.has_value();
        // Reached when both have a day or neither has. Without days this is false both ways, a tie
        // that the stable sort leaves in input order.
        return a.lastInTouch && *a.lastInTouch > *b.lastInTouch;
    });
    return people;
}

std::int64_t placedUntagged(const std::vector<TagPeoplePerson>& people) {
    return std::count_if(people.begin(), people.end(),
                         [](const TagPeoplePerson& p) { return p.placedUntagged(); });
}

History refilled(const History& history, const std::vector<Date>& tagsMade) {
    if (tagsMade.empty()) return history;
    Date newest = *std::max_element(tagsMade.begin(), tagsMade.end());
    History out;
    for (const auto& [person, entries] : history) {
        // Only the last entry counts, and a no at the very moment of the newest tag stays.
        // Dropping the person removes earlier skips too, so they are dealt as fresh: skip, no on
        // day 5, tag made on day 7 leaves no entries.
        bool staleNo =
            !entries.empty() && entries.back().outcome == RoundOutcome::no && entries.back().at < newest;
        if (!staleNo) out.emplace(person, entries);
    }
    return out;
}

Deal deal(const std::vector<TagPeoplePerson>& people, const History& history,
          const std::vector<Date>& tagsMade, std::optional<int> batch) {
    // With a batch of 25, 40 fresh people and 3 second chances, the cards are 22 fresh, the 3,
    // then the other 18.
    RoundSkipRule::Dealt<TagPeoplePerson> dealt = RoundSkipRule::deal<TagPeoplePerson>(
        order(people), [](const TagPeoplePerson& person) { return person.personID; },
        refilled(history, tagsMade), [](const TagPeoplePerson& person) { return person.news(); }, batch);
    return {std::move(dealt.cards), std::move(dealt.skippedOnce)};
}

std::vector<TagPeoplePerson> skipped(const std::vector<TagPeoplePerson>& people, const History& history,
                                     const History& again) {
    auto stateIn = [](const History& log, const TagPeoplePerson& person) {
        auto found = log.find(person.personID);
        return RoundSkipRule::state(found == log.end() ? nullptr : &found->second, person.news());
    };
    std::vector<TagPeoplePerson> first;
    std::vector<TagPeoplePerson> second;
    for (const TagPeoplePerson& person : order(people)) {
        // The raw history serves here, because refilled drops only people whose last entry is a
        // no, and those are never in the bucket.
        if (stateIn(history, person) != RoundSkip::bucket) continue;
        RoundSkip there = stateIn(again, person);
        (there == RoundSkip::fresh || there == RoundSkip::answered ? first : second).push_back(person);
    }
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::map<std::string, Date> skippedAt(const History& history) {
    std::map<std::string, Date> out;
    for (const auto& [person, entries] : history)
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            if (entry->outcome == RoundOutcome::skip) {
                // Walking back from the newest entry finds the last skip even when another answer
                // followed it. People who never skipped get no entry.
                out[person] = entry->at;
                break;
            }
    return out;
}

std::vector<MemberTag> tiles(const std::vector<MemberTag>& tags, const std::vector<std::string>& focus) {
    std::vector<MemberTag> ordered = MemberTag::ordered(tags);
    if (focus.empty()) return ordered;
    std::set<std::string> keys(focus.begin(), focus.end());
    // The focus strings are compared as they stand, so they must already be in MemberTag::key
    // form.
    std::erase_if(ordered, [&keys](const MemberTag& tag) { return !keys.count(MemberTag::key(tag.name)); });
    return ordered;
}

Shown shown(const std::vector<MemberTag>& tiles, bool expanded) {
    // The size test also keeps the subtraction below from wrapping. With 11 tiles, 8 are shown and
    // 3 counted; with exactly 8, none are left out.
    if (expanded || tiles.size() <= tilesShown) return {tiles, 0};
    return {std::vector<MemberTag>(tiles.begin(), tiles.begin() + tilesShown),
            static_cast<std::int64_t>(tiles.size() - tilesShown)};
}

TagChanges diff(const std::set<std::string>& had, const std::set<std::string>& picked) {
    TagChanges out;
    for (const std::string& tag : picked)
        if (!had.count(tag)) out.add.push_back(tag);
    for (const std::string& tag : had)
        if (!picked.count(tag)) out.remove.push_back(tag);
    auto plainOrder = [](const std::string& a, const std::string& b) {
        return unicode::compareNfc(a, b) < 0;
    };
    // The sets iterate in byte order, so both lists are sorted again by compareNfc.
    std::sort(out.add.begin(), out.add.end(), plainOrder);
    std::sort(out.remove.begin(), out.remove.end(), plainOrder);
    return out;
}

}  // namespace TagPeopleRound

}  // namespace plimsy
