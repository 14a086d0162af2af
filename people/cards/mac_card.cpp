/*
 * Joins a card's name parts for display and folds free-text phone labels to a small set of words.
 * word() strips white space and the marker, lets MessageAddress::labelRank() settle the clear
 * cases and isLandline() the rest, so labels are read here by the same rules as when an address is
 * chosen.
 */
#include "people/cards/mac_card.h"

#include "people/base/unicode.h"
#include "people/cards/message_address.h"

namespace plimsy {

std::string MacCard::shownName() const {
    if (firstName.empty()) return lastName;
    if (lastName.empty()) return firstName;
    return firstName + " " + lastName;
}

std::optional<std::string> MacCard::phoneLabel(std::size_t index) const {
    return index < phoneLabels.size() ? phoneLabels[index] : std::nullopt;
}

namespace MacPhoneLabel {

std::optional<std::string> word(const std::optional<std::string>& label) {
    if (!label) return std::nullopt;
    std::string text = unicode::trimWhitespace(*label);
    if (text.empty()) return std::nullopt;
    constexpr std::string_view open = "_$!<";
    constexpr std::string_view close = ">!$_";
    if (text.size() >= open.size() + close.size() && text.starts_with(open) && text.ends_with(close)) {
        // The marked form of "Mobile" has 14 bytes, and 14 - 4 - 4 leaves the 6 of the inner text.
        text = text.substr(open.size(), text.size() - open.size() - close.size());
    }
    switch (MessageAddress::labelRank(text)) {
        case 0:
            return "iPhone";
        case 1:
            return "mobile";
        case 2:
            return "main";
        case 4:
            return "fax";
        default:
            break;
    }
    // Rank 3 is what is left here, so "landline" without "work" gives "home", while "work fax" has
    // already become "fax".
    if (!MessageAddress::isLandline(text)) return std::nullopt;
    return unicode::lowercased(text).find("work") != std::string::npos ? "work" : "home";
}

}  // namespace MacPhoneLabel

}  // namespace plimsy
