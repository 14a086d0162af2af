// The user's own contact cards: the people the store keeps out of placing because they are the
// user, with the labels, the default and the cards not offered for sharing that the user chose.
#pragma once

#include <string>
#include <vector>

#include "people/repository/card_choices.h"
#include "people/repository/orbit_entries.h"

namespace plimsy {

struct MyCard {
    std::string id;  // the person id
    std::string displayName;
    MyCardLabel label;
    bool isDefault = false;
    bool isAvailable = true;

    bool operator==(const MyCard&) const = default;

    // One card per kept-out entry of reason selfHandle, in the store's order, unavailable ones
    // included. Without a stored label the first card is personal, later ones business. The
    // default is the stored one when it names an available card, else the first available.
    static std::vector<MyCard> list(const std::vector<ExcludedEntry>& excluded, const MyCardsMeta& meta);
    // The available cards, the default first, otherwise in the given order.
    static std::vector<MyCard> shareable(const std::vector<MyCard>& cards);
};

}  // namespace plimsy
