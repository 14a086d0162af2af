// The change-history token of the desktop's contacts: for each enabled book, each card's id
// with a mark of its revision. Book and card ids are whatever bytes the service hands out (it
// does not promise UTF-8), so the token writes every id as Base64 inside its JSON.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "people/base/bytes.h"

namespace plimsy::evolution_detail {

// One book's place in the change history: each contact's revision mark.
struct BookState {
    std::map<std::string, std::string> contacts;
    bool operator==(const BookState&) const = default;
};
// Every enabled book by its id.
using ContactsSnapshot = std::map<std::string, BookState>;

// The token of a snapshot; never throws for any bytes in the ids or marks.
Bytes historyToken(const ContactsSnapshot& snapshot);
// The snapshot a token holds; nothing for a token this version did not write or that is damaged.
std::optional<ContactsSnapshot> snapshotOfToken(const Bytes& token);

}  // namespace plimsy::evolution_detail
