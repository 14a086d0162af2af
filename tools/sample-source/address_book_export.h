// The sample world's address book as the people store's sample address book: one card per
// saved person, business and the user's own card, with the names, companies, numbers as the
// cards write them and e-mail addresses of the sample's address-book databases.
#pragma once

#include "people/samples/synthetic_address_book.h"
#include "tools/sample-source/sample_world.h"

namespace plimsy::sample_source {

// Cards in the order of the world's people, then its businesses, the user's card first; no
// calendar events. `today` is the sample's instant.
SyntheticAddressBook addressBookExport(const World& world);

}  // namespace plimsy::sample_source
