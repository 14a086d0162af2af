// One contact card as the desktop side holds it, read from the user's address books, and the
// six label words a phone's free-text label folds to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "people/base/bytes.h"
#include "people/base/date.h"

namespace plimsy {

struct MacCard {
    // The book's position in the read, ":", the record's Z_PK; unique within one read only.
    std::string id;
    std::string firstName;  // trimmed; may be empty
    std::string lastName;
    std::string company;
    std::string city;                  // with the state code when known; empty without an address city
    std::vector<std::string> handles;  // normalised, phones first, no repeats
    std::vector<std::string> phones;   // as shown, trimmed, no two equal
    std::vector<std::string> emails;   // as shown, trimmed, no two equal ignoring case
    std::vector<std::optional<std::string>> phoneLabels;  // parallel to phones: label words
    std::optional<Bytes> thumbnail;                       // at most 400,000 bytes, a known image signature
    std::optional<Date> createdAt;

    // First and last name, the empty ones left out, joined by a space. Never the company.
    std::string shownName() const;
    // The label word of the phone at `index`; nothing past the end.
    std::optional<std::string> phoneLabel(std::size_t index) const;

    bool operator==(const MacCard&) const = default;
};

namespace MacPhoneLabel {

// "iPhone", "mobile", "main", "fax", "work" or "home" for a raw label, the address book's
// marker form ("_$!<Mobile>!$_") read by its inner text; nothing for other labels.
std::optional<std::string> word(const std::optional<std::string>& label);

}  // namespace MacPhoneLabel

}  // namespace plimsy
