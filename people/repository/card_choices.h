// The user's choices about cards that the people store keeps: which fields a person's card
// carries, which lines of a shared card are hidden or shared, and the labels and choices of the
// user's own cards. Only the fields the store's interface passes through; the card features
// give them their rules.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace plimsy {

// A set of card fields, held as its raw integer.
struct CardFields {
    std::int64_t rawValue = 0;

    bool operator==(const CardFields&) const = default;
};

// Which lines of one person's shared card are hidden or shared. Line ids are such as "company"
// and "email:" followed by an address.
struct CardLinePrefs {
    std::set<std::string> hidden;
    std::map<std::string, bool> share;
    std::optional<bool> shareRest;

    bool operator==(const CardLinePrefs&) const = default;
};

// The label the user gave one of their own cards.
struct MyCardLabel {
    std::string text;

    bool operator==(const MyCardLabel&) const = default;
};

// Labels and choices for the user's own cards; an empty value means nothing chosen yet.
struct MyCardsMeta {
    std::map<std::string, MyCardLabel> labels;
    std::optional<std::string> defaultID;
    std::optional<std::vector<std::string>> unavailable;
    std::optional<bool> shareChosen;

    bool operator==(const MyCardsMeta&) const = default;
};

}  // namespace plimsy
