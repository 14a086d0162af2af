// What kind of account an address book lives in, from its storage type and its name.
#pragma once

#include <string_view>

#include "people/model/contact_record.h"

namespace plimsy {

// The storage behind an address book as the desktop reports it.
enum class ContainerType { local, exchange, cardDAV, unassigned };

// Local and Exchange by type; a CardDAV book by the words in its name ("icloud", then
// "gmail" or "google"; an empty name or exactly "card" counts as iCloud; else plain CardDAV);
// anything else unknown. Names compare lower-cased, as plain substrings.
SourceAccountType accountType(ContainerType type, std::string_view name);

}  // namespace plimsy
