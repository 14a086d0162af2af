/*
 * Derives the user's own cards from the excluded entries and orders them for sharing. list()
 * filters the entries, settles one effective default and then builds the cards; shareable() takes
 * such a list and depends on its isDefault and isAvailable flags. Neither changes the stored
 * choices.
 */
#include "people/cards/my_cards.h"

namespace plimsy {

std::vector<MyCard> MyCard::list(const std::vector<ExcludedEntry>& excluded, const MyCardsMeta& meta) {
    std::vector<const ExcludedEntry*> own;
    for (const auto& entry : excluded) {
        if (entry.reason == ExclusionReason::selfHandle) own.push_back(&entry);
    }
    std::optional<std::string> effectiveDefault;
    if (meta.defaultID) {
        for (const auto* entry : own) {
            if (entry->personID == *meta.defaultID && meta.isAvailable(entry->personID)) {
                effectiveDefault = entry->personID;
                break;
            }
        }
    }
    // Stays empty when no own card is available, and then no card is marked as default.
    if (!effectiveDefault) {
        for (const auto* entry : own) {
            if (meta.isAvailable(entry->personID)) {
                effectiveDefault = entry->personID;
                break;
            }
        }
    }
    std::vector<MyCard> cards;
    cards.reserve(own.size());
    for (std::size_t position = 0; position < own.size(); ++position) {
        const auto& entry = *own[position];
        const auto stored = meta.labels.find(entry.personID);
        MyCard card;
        card.id = entry.personID;
        card.displayName = entry.displayName;
        // The position counts unavailable cards too, so without stored labels an unavailable first
        // card takes personal and the next one business.
        card.label = stored != meta.labels.end() ? stored->second
                     : position == 0             ? MyCardLabel::personal
                                                 : MyCardLabel::business;
        card.isDefault = effectiveDefault && entry.personID == *effectiveDefault;
        card.isAvailable = meta.isAvailable(entry.personID);
        cards.push_back(std::move(card));
    }
    return cards;
}

std::vector<MyCard> MyCard::shareable(const std::vector<MyCard>& cards) {
    std::vector<MyCard> offered;
    // Two passes keep the given order: A, B (default) and C, with C unavailable, give B, A.
    for (const auto& card : cards) {
        if (card.isAvailable && card.isDefault) offered.push_back(card);
    }
    for (const auto& card : cards) {
        if (card.isAvailable && !card.isDefault) offered.push_back(card);
    }
    return offered;
}

}  // namespace plimsy
