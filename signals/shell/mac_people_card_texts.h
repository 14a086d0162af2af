// Two transforms the people-row builder applies to the address-book cards it reads before
// joining them with the phone's mirror and the signals: first names fit for matching, and the
// leading part of chosen cards' identifiers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/errors.h"
#include "people/cards/mac_card.h"

namespace plimsy::MacPeople {

// One text per card, in the cards' order: the first name trimmed of white space and line
// breaks, folded so that case and diacritics do not matter (no locale).
std::vector<std::string> foldedCardNames(const std::vector<MacCard>& cards);

// One text per position, in the positions' order: the identifier of the card at that position
// cut at every ":" with empty pieces dropped, the first piece kept; empty when there is none.
// The texts are views into the cards' identifiers, so `cards` must outlive them. Every position
// is checked before any is used: one outside the list throws `Error` and gives nothing.
std::vector<std::string_view> handleParts(const std::vector<std::size_t>& positions,
                                          const std::vector<MacCard>& cards);

}  // namespace plimsy::MacPeople
