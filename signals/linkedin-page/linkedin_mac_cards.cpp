/*
 * Links LinkedIn rows to the phone's cards through handle keys and works out what follows: the
 * places to show, the route for adding a Type, the edited place list and who gets a tag.
 * LinkedInMacCards is built from the cards' key lists and then queried by position; split() builds
 * its own and uses the position to read the same cards. In map(), decide() and split() only a
 * confirmed match goes on to a card or person. The place edits return a new list and leave their
 * argument as it was.
 */
#include "signals/linkedin-page/linkedin_mac_cards.h"

#include <algorithm>
#include <unordered_set>

#include "signals/cards/mac_person_row.h"

namespace plimsy {

// Cards {a, b} and {b, c} give a to card 0, b to card 0 and marked shared, and c to card 1. A key
// repeated within one card is not shared, since its owner is that same card.
LinkedInMacCards::LinkedInMacCards(const std::vector<std::vector<std::string>>& cards) {
    for (std::size_t c = 0; c < cards.size(); ++c) {
        for (const std::string& key : cards[c]) {
            auto found = owner_.find(key);
            if (found == owner_.end())
                owner_.emplace(key, c);
            else if (found->second != c)
                shared_.insert(key);
        }
    }
}

// Two passes: the first skips shared keys, the second accepts them. With the cards {a, b} and {b,
// c}, the keys [b, c] lead to card 1 through c, while [b] alone falls through to its first owner,
// card 0.
std::optional<std::size_t> LinkedInMacCards::card(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        if (shared_.count(key)) continue;
        if (auto found = owner_.find(key); found != owner_.end()) return found->second;
    }
    for (const std::string& key : keys)
        if (auto found = owner_.find(key); found != owner_.end()) return found->second;
    return std::nullopt;
}

std::vector<std::size_t> LinkedInMacCards::others(const std::vector<std::vector<std::string>>& keys,
                                                  std::optional<std::size_t> besides) const {
    std::vector<std::size_t> result;
    for (const auto& list : keys) {
        auto position = card(list);
        // An empty `besides` never equals a found position, so then nothing is left out.
        if (!position || position == besides) continue;
        if (std::find(result.begin(), result.end(), *position) != result.end()) continue;
        result.push_back(*position);
    }
    return result;
}

namespace LinkedInPhonePlaces {

namespace {

// A running total for each thread. It grows by the full row count of a map() call, skipped rows
// included.
thread_local std::uint64_t rowsMapped = 0;

}  // namespace

std::uint64_t rowsMappedHere() {
    return rowsMapped;
}

std::vector<LinkedInPlace> of(const std::vector<MacLine>& lines) {
    std::vector<LinkedInPlace> places;
    for (const MacLine& line : lines)
        if (line.ring) places.emplace_back(line.layer, *line.ring, line.pull, line.kind);
    return places;
}

// The cheap tests on the row come before the card lookup, so `card` is called only for confirmed
// rows that have keys. If two rows share an address, the later one with places replaces the
// earlier entry.
std::map<std::string, std::vector<LinkedInPlace>> map(
    const std::vector<LinkedInListRow>& rows,
    const std::function<std::optional<std::vector<MacLine>>(const std::vector<std::string>&)>& card) {
    std::map<std::string, std::vector<LinkedInPlace>> result;
    rowsMapped += rows.size();
    for (const LinkedInListRow& row : rows) {
        if (row.record.row.match.kind != LinkedInMatch::Kind::confirmed || row.record.matchKeys.empty())
            continue;
        auto lines = card(row.record.matchKeys);
        if (!lines) continue;
        auto places = of(*lines);
        if (!places.empty()) result[row.id()] = std::move(places);
    }
    return result;
}

}  // namespace LinkedInPhonePlaces

// The order of `people` decides, not the order of the row's keys: the first person holding any of
// them is picked. A row whose person the phone no longer holds goes to the phone before its keys
// are looked at.
LinkedInAddTypeRoute LinkedInAddTypeRoute::decide(const LinkedInListRow& row,
                                                  const std::vector<MacPersonRow>& people) {
    if (row.record.row.match.kind != LinkedInMatch::Kind::confirmed || row.record.phoneHoldsNoOne)
        return {Kind::placeOnPhone, {}};
    const std::unordered_set<std::string> keys(row.record.matchKeys.begin(), row.record.matchKeys.end());
    if (keys.empty()) return {Kind::notFoundHere, {}};
    for (const MacPersonRow& person : people)
        for (const std::string& key : person.keys)
            if (keys.count(key)) return {Kind::pickType, person.id};
    return {Kind::notFoundHere, {}};
}

namespace LinkedInPlaceAction {

// phonePlaced matters only for a confirmed match. A row whose person the phone no longer holds
// gets `place` whatever its match.
LinkedInActionItem first(const LinkedInListRow& row, bool phonePlaced) {
    const auto kind = row.record.row.match.kind;
    const bool matched = kind == LinkedInMatch::Kind::likely || kind == LinkedInMatch::Kind::confirmed;
    if (matched && !row.record.phoneHoldsNoOne && (kind == LinkedInMatch::Kind::likely || phonePlaced))
        return LinkedInActionItem::addType;
    return LinkedInActionItem::place;
}

}  // namespace LinkedInPlaceAction

namespace LinkedInPlaceEdit {

std::vector<Layer> missing(const std::vector<LinkedInPlace>& places) {
    std::vector<Layer> layers;
    for (Layer layer : allLayers) {
        const bool used = std::any_of(places.begin(), places.end(),
                                      [&](const LinkedInPlace& p) { return p.layer == layer; });
        if (!used) layers.push_back(layer);
    }
    return layers;
}

// Folds repeats of the Type into the first one and moves it to the end before cleaning. Setting
// providers in [providers, business, providers] hands clean() the list [business, providers], with
// the pull and kind of the first providers place.
std::vector<LinkedInPlace> setting(Layer layer, Ring ring, const std::vector<LinkedInPlace>& places) {
    std::vector<LinkedInPlace> result;
    std::optional<LinkedInPlace> found;
    for (const LinkedInPlace& place : places) {
        if (place.layer != layer)
            result.push_back(place);
        else if (!found)
            found = place;
    }
    if (found) {
        found->ring = ring;
        result.push_back(*found);
    } else {
        result.emplace_back(layer, ring,
                            layer == Layer::providers ? std::nullopt : std::optional<Pull>(Pull::hold),
                            std::nullopt);
    }
    return LinkedInPlaces::clean(result);
}

// Adds no place and does not clean: a list without a business place comes back unchanged.
std::vector<LinkedInPlace> settingKind(std::optional<BusinessKind> kind,
                                       const std::vector<LinkedInPlace>& places) {
    std::vector<LinkedInPlace> result = places;
    for (LinkedInPlace& place : result)
        if (place.layer == Layer::business) place.setBusinessKind(kind);
    return result;
}

// A Type the list lacks removes nothing, but the list still goes through clean().
std::vector<LinkedInPlace> removing(Layer layer, const std::vector<LinkedInPlace>& places) {
    std::vector<LinkedInPlace> result;
    for (const LinkedInPlace& place : places)
        if (place.layer != layer) result.push_back(place);
    return LinkedInPlaces::clean(result);
}

}  // namespace LinkedInPlaceEdit

namespace LinkedInTagSplit {

LinkedInTagTargets split(const std::vector<LinkedInListRow>& rows, const std::vector<Card>& cards,
                         bool linkedInTakes) {
    std::vector<std::vector<std::string>> keyLists;
    keyLists.reserve(cards.size());
    // Kept in the order of `cards`, because the position found in the index is used below to read
    // `cards`.
    for (const Card& card : cards) keyLists.push_back(card.keys);
    const LinkedInMacCards index(keyLists);
    LinkedInTagTargets targets;
    // Keeps each target once, so two rows leading to one card tag that person once. The counters
    // have no such check: the same two rows add 2 to notPlaced when the card is not placed.
    auto addOnce = [](std::vector<std::string>& list, const std::string& value) {
        if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
    };
    for (const LinkedInListRow& row : rows) {
        const auto kind = row.record.row.match.kind;
        // Tested before the other kinds, so a likely or confirmed row whose person is gone from
        // the phone is handled as LinkedIn-only.
        if (kind == LinkedInMatch::Kind::rejected || kind == LinkedInMatch::Kind::none ||
            row.record.phoneHoldsNoOne) {
            if (linkedInTakes)
                addOnce(targets.linkedIn, row.id());
            else
                ++targets.linkedInOnly;
        } else if (kind == LinkedInMatch::Kind::likely) {
            ++targets.notConfirmed;
        } else {
            auto position = index.card(row.record.matchKeys);
            // A confirmed row whose keys lead to no card is only counted, whatever linkedInTakes
            // says.
            if (!position) {
                ++targets.linkedInOnly;
                continue;
            }
            const Card& card = cards[*position];
            switch (card.reach) {
                case MacTagReach::takes:
                    addOnce(targets.people, card.id);
                    break;
                case MacTagReach::notPlaced:
                    ++targets.notPlaced;
                    break;
                case MacTagReach::notOnIPhone:
                    ++targets.notOnIPhone;
                    break;
            }
        }
    }
    return targets;
}

}  // namespace LinkedInTagSplit

}  // namespace plimsy
