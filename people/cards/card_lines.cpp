/*
 * Derives identifiers for phone and e-mail lines, and uses the identifiers to drop hidden lines
 * from search input.
 */
#include "people/cards/card_lines.h"

#include "people/base/unicode.h"
#include "people/cards/card_text.h"

namespace plimsy {

namespace CardLineID {

std::string phone(std::string_view number) {
    std::u32string kept;
    for (const char32_t c : unicode::toScalars(number)) {
        // Punctuation and spacing fall away, so "+1 (20) 34" and "12034" both give "phone:12034".
        if (unicode::hasNumericType(c)) kept.push_back(c);
    }
    // Without this, all numbers lacking numeric characters would share the bare identifier
    // "phone:".
    if (kept.empty()) return "phone:" + unicode::lowercased(number);
    return "phone:" + unicode::fromScalars(kept);
}

std::string email(std::string_view address) { return "email:" + unicode::lowercased(CardText::trimSpaces(address)); }

}  // namespace CardLineID

namespace CardLineSearch {

std::vector<std::string> emails(const std::vector<std::string>& addresses, const std::set<std::string>& hidden) {
    if (hidden.empty()) return addresses;
    std::vector<std::string> kept;
    for (const auto& address : addresses) {
        if (!hidden.contains(CardLineID::email(address))) kept.push_back(address);
    }
    return kept;
}

std::string company(const std::string& company, const std::set<std::string>& hidden) {
    return hidden.contains(std::string(CardLineID::company)) ? std::string() : company;
}

}  // namespace CardLineSearch

}  // namespace plimsy
