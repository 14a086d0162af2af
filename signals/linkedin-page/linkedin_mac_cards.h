// The phone's cards as the LinkedIn page finds them: an index by handle key (which card a
// record's match keys lead to, which keys several cards share), the places of matched people
// read from their cards, where an "add a Type" request goes, and who a tag from the selection
// bar reaches. Pure functions of their arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "people/linkedin/linkedin_places.h"
#include "signals/cards/mac_line.h"
#include "signals/linkedin-page/linkedin_list.h"
#include "signals/linkedin-page/linkedin_row_actions.h"
#include "signals/linkedin-page/linkedin_tag_targets.h"
#include "signals/placing/mac_placing.h"

namespace plimsy {

struct MacPersonRow;

class LinkedInMacCards {
public:
    LinkedInMacCards() = default;
    // Positions index `cards`; the first card holding a key owns it.
    explicit LinkedInMacCards(const std::vector<std::vector<std::string>>& cards);

    // A key of one card only decides before a shared key; nothing for no keys or no owner.
    std::optional<std::size_t> card(const std::vector<std::string>& keys) const;
    bool isShared(const std::string& key) const { return shared_.count(key) > 0; }
    // The cards of the key lists, in order, without `besides`, the lists leading nowhere and repeats.
    std::vector<std::size_t> others(const std::vector<std::vector<std::string>>& keys,
                                    std::optional<std::size_t> besides) const;

private:
    std::map<std::string, std::size_t> owner_;
    std::set<std::string> shared_;
};

namespace LinkedInPhonePlaces {
// One place per line with a ring, in line order.
std::vector<LinkedInPlace> of(const std::vector<MacLine>& lines);
// Profile address -> places of the phone card a confirmed row's match keys lead to; rows
// without such a card, or whose card is placed nowhere, get no entry.
std::map<std::string, std::vector<LinkedInPlace>> map(
    const std::vector<LinkedInListRow>& rows,
    const std::function<std::optional<std::vector<MacLine>>(const std::vector<std::string>&)>& card);
// How many rows the calling thread has passed through map.
std::uint64_t rowsMappedHere();
}  // namespace LinkedInPhonePlaces

// Where a row's "add a Type" goes: the picker for a phone person, the phone, or nowhere here.
struct LinkedInAddTypeRoute {
    enum class Kind { pickType, placeOnPhone, notFoundHere };
    Kind kind = Kind::notFoundHere;
    std::string person;  // for pickType

    static LinkedInAddTypeRoute decide(const LinkedInListRow& row, const std::vector<MacPersonRow>& people);
    bool operator==(const LinkedInAddTypeRoute&) const = default;
};

namespace LinkedInPlaceAction {
// The place action leading a row's actions: adding a Type to the phone person for a likely
// match, or for a confirmed one whose person is placed; placing the LinkedIn-only person otherwise.
LinkedInActionItem first(const LinkedInListRow& row, bool phonePlaced);
}  // namespace LinkedInPlaceAction

namespace LinkedInPlaceEdit {
// The Types no place of the list uses, in Type order.
std::vector<Layer> missing(const std::vector<LinkedInPlace>& places);
// The Type at `ring` (its pull and kind kept; a new one holds, no pull for providers), cleaned.
std::vector<LinkedInPlace> setting(Layer layer, Ring ring, const std::vector<LinkedInPlace>& places);
// Every business place with the kind (none clears it); the list otherwise as it was.
std::vector<LinkedInPlace> settingKind(std::optional<BusinessKind> kind,
                                       const std::vector<LinkedInPlace>& places);
// Without the Type, cleaned.
std::vector<LinkedInPlace> removing(Layer layer, const std::vector<LinkedInPlace>& places);
}  // namespace LinkedInPlaceEdit

namespace LinkedInTagSplit {
struct Card {
    std::string id;
    std::vector<std::string> keys;
    MacTagReach reach = MacTagReach::takes;
};
// Rejected, unmatched and phone-less rows go to the LinkedIn side when it takes tags, likely
// matches are skipped, confirmed ones reach their card's person as the card's reach allows.
LinkedInTagTargets split(const std::vector<LinkedInListRow>& rows, const std::vector<Card>& cards,
                         bool linkedInTakes);
}  // namespace LinkedInTagSplit

}  // namespace plimsy
