/*
 * Turns the records of a contacts source into cards. readLive checks the access state first, then
 * fetches identifiers, records, places and thumbnails in that order and hands each record to card,
 * which has no state outside its arguments. Every phone number and email address has to pass the
 * caller's normaliser through handleKey before it reaches a card, so a card's handles, phones and
 * emails hold nothing the normaliser refused.
 */
#include "signals/cards/mac_contacts_cards.h"

#include <algorithm>
#include <set>

#include "people/base/unicode.h"
#include "people/handles/dial_string.h"
#include "people/handles/handle_normalizer.h"
#include "signals/cards/city_fold.h"

namespace plimsy::MacContactsCards {

namespace {

// The normaliser's answer when it is a non-empty key.
std::optional<std::string> keyOf(const Normalizer& normalize, const std::string& text) {
    auto key = normalize(text);
    if (key && key->empty()) return std::nullopt;
    return key;
}

// Tries the HandleNormalizer form first. If that step or the caller's normaliser gives nothing, a
// phone falls back to its dialable part and any other kind to the text as it was written.
std::optional<std::string> handleKey(const Normalizer& normalize, const std::string& raw, HandleKind kind) {
    if (auto normalized = HandleNormalizer::normalize(raw, kind)) {
        if (auto key = keyOf(normalize, normalized->value)) return key;
    }
    if (kind == HandleKind::phone) {
        const std::string dialable = DialString::dialablePart(raw);
        if (dialable.empty()) return std::nullopt;
        return keyOf(normalize, dialable);
    }
    return keyOf(normalize, raw);
}

}  // namespace

MacContactsAccess access(ContactsAccess access) {
    switch (access) {
        case ContactsAccess::notDetermined:
            return MacContactsAccess::notAsked;
        case ContactsAccess::denied:
            return MacContactsAccess::denied;
        case ContactsAccess::full:
        case ContactsAccess::limited:
            return MacContactsAccess::allowed;
    }
    // A value that none of the cases names counts as allowed, so readLive goes on to read the
    // source.
    return MacContactsAccess::allowed;
}

MacContactsAccess requestAccess(ContactsSource& source) {
    return access(source.requestAccess());
}

std::vector<MacCard> readLive(ContactsSource& source, const Normalizer& normalize) {
    if (access(source.access()) != MacContactsAccess::allowed) return {};
    std::vector<MacCard> cards;
    // The access check stays outside the try. Inside it, any std::exception, also one thrown by
    // the normaliser, becomes a MacContactsReadError, and the cards built so far are lost with the
    // local vector.
    try {
        const auto ids = source.identifiers();
        const auto records = source.records(ids);
        // Places are asked for the records that came back, not for the identifiers first listed.
        std::vector<std::string> found;
        for (const auto& record : records) found.push_back(record.identifier);
        const auto places = source.postalPlaces(found);
        for (const auto& record : records) {
            std::optional<Bytes> thumbnail;
            if (record.hasImage) thumbnail = source.thumbnail(record.identifier);
            auto place = places.find(record.identifier);
            // The size before the push is the new card's index, so the third record becomes
            // "0:cn2".
            cards.push_back(card(record, place == places.end() ? std::vector<PostalPlace>{} : place->second,
                                 thumbnail, cards.size(), normalize));
        }
    } catch (const std::exception& error) {
        throw MacContactsReadError(error.what());
    }
    return cards;
}

MacCard card(const ContactRecord& record, const std::vector<PostalPlace>& places,
             const std::optional<Bytes>& thumbnail, std::size_t index, const Normalizer& normalize) {
    MacCard card;
    card.id = "0:cn" + std::to_string(index);
    card.firstName = unicode::trimWhitespace(record.givenName);
    card.lastName = unicode::trimWhitespace(record.familyName);
    card.company = unicode::trimWhitespace(record.organization);
    auto addHandle = [&](const std::string& key) {
        if (std::find(card.handles.begin(), card.handles.end(), key) == card.handles.end())
            card.handles.push_back(key);
    };
    // Handles are unique by key but phones by trimmed text: two spellings with one key give one
    // handle and two phones. The label is looked up with the record's own index i, because skipped
    // numbers would shift any index into the card. Phones and phoneLabels are pushed together and
    // stay parallel.
    for (std::size_t i = 0; i < record.phones.size(); ++i) {
        const std::string raw = unicode::trimWhitespace(record.phones[i]);
        auto key = handleKey(normalize, raw, HandleKind::phone);
        if (!key) continue;
        addHandle(*key);
        if (std::find(card.phones.begin(), card.phones.end(), raw) != card.phones.end()) continue;
        card.phones.push_back(raw);
        std::optional<std::string> label;
        if (record.phoneLabels && i < record.phoneLabels->size() && !(*record.phoneLabels)[i].empty())
            label = (*record.phoneLabels)[i];
        card.phoneLabels.push_back(MacPhoneLabel::word(label));
    }
    std::set<std::string> seenEmails;
    for (const auto& email : record.emails) {
        const std::string raw = unicode::trimWhitespace(email);
        auto key = handleKey(normalize, raw, HandleKind::email);
        if (!key) continue;
        addHandle(*key);
        // The first spelling of an address is the one kept.
        if (seenEmails.insert(unicode::lowercased(raw)).second) card.emails.push_back(raw);
    }
    for (const auto& place : places) {
        const std::string city = unicode::trimWhitespace(place.city);
        if (city.empty()) continue;
        const std::string state = unicode::trimWhitespace(place.state);
        card.city = MacCityFold::withState(city, state.empty() ? std::nullopt : std::optional(state));
        break;
    }
    // A thumbnail of 400,000 bytes is kept; one of 400,001 is dropped whole and the card goes
    // without.
    if (thumbnail && thumbnail->size() <= maxThumbnailBytes) card.thumbnail = thumbnail;
    return card;
}

}  // namespace plimsy::MacContactsCards
