/*
 * Turns a contacts snapshot into a JSON token and back, in the shape
 * {"v":2,"books":{book:{contact:mark}}} with the ids and marks in Base64. Reading is all or
 * nothing: one bad key or mark rejects the whole token, because a partial snapshot would make the
 * lost cards look new.
 */
#include "people/evolution/contacts_history_token.h"

#include <nlohmann/json.hpp>

namespace plimsy::evolution_detail {

namespace {

// Version 2 writes every id and mark as Base64; version 1 wrote them as text, which fails for
// bytes that are not UTF-8.
constexpr int tokenVersion = 2;

std::string encoded(const std::string& text) {
    return base64Encode(viewOf(text));
}

std::optional<std::string> decoded(const std::string& text) {
    Bytes bytes;
    if (!base64Decode(text, bytes)) return std::nullopt;
    return textOf(bytes);
}

}  // namespace

Bytes historyToken(const ContactsSnapshot& snapshot) {
    nlohmann::json books = nlohmann::json::object();
    for (const auto& [book, state] : snapshot) {
        nlohmann::json contacts = nlohmann::json::object();
        for (const auto& [contact, mark] : state.contacts) contacts[encoded(contact)] = encoded(mark);
        // A book without contacts is still written, as an empty object.
        books[encoded(book)] = std::move(contacts);
    }
    return bytesOf(nlohmann::json{{"v", tokenVersion}, {"books", std::move(books)}}.dump());
}

std::optional<ContactsSnapshot> snapshotOfToken(const Bytes& token) {
    // The false turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    const auto json = nlohmann::json::parse(textOf(token), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto version = json.find("v");
    const auto books = json.find("books");
    // A well-formed version 1 token is refused here, as its plain text ids must not go through the
    // Base64 decoder.
    if (version == json.end() || *version != tokenVersion || books == json.end() || !books->is_object())
        return std::nullopt;
    ContactsSnapshot snapshot;
    for (const auto& [bookKey, contacts] : books->items()) {
        const auto book = decoded(bookKey);
        if (!book || !contacts.is_object()) return std::nullopt;
        // Indexing creates the entry even when the book has no contacts, so an empty book survives
        // the round trip.
        BookState& state = snapshot[*book];
        for (const auto& [contactKey, markValue] : contacts.items()) {
            const auto contact = decoded(contactKey);
            const auto mark = markValue.is_string() ? decoded(markValue.get<std::string>()) : std::nullopt;
            if (!contact || !mark) return std::nullopt;
            state.contacts[*contact] = *mark;
        }
    }
    return snapshot;
}

}  // namespace plimsy::evolution_detail
