// The numbers and addresses of an AddressBook copy, as both the full and the cached reader take them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plimsy {

class ReadOnlyDatabase;

// One card's value as its book lists it: the owner's Z_PK and the raw number or address.
struct CardValue {
    std::int64_t owner = 0;
    std::optional<std::string> value;
};

struct CardValues {
    std::vector<CardValue> phones;     // dialable part of each number
    std::vector<CardValue> addresses;  // e-mail addresses as stored
    // False when either statement failed: the lists then miss some of the book's values.
    bool complete = true;
};

// Reads both lists; a list whose statement fails keeps the rows read before the failure and
// clears `complete`.
CardValues readCardValues(const ReadOnlyDatabase& db);

}  // namespace plimsy
