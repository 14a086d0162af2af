// The cards of the people load read live from the desktop's address books, in the same form
// the address-book files give: the access in the application's three states, the request for
// access, and every contact turned into a card. Nothing is kept between calls.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/bytes.h"
#include "people/cards/mac_card.h"
#include "people/contacts/contacts_source.h"
#include "people/contacts/mac_contacts_access.h"
#include "people/contacts/source_access.h"

namespace plimsy {

// A live read that failed part way: the load shows it as a problem rather than an empty book.
class MacContactsReadError : public std::runtime_error {
public:
    explicit MacContactsReadError(const std::string& cause)
        : std::runtime_error("contacts unreadable: " + cause) {}
};

namespace MacContactsCards {

// Turns a raw number or address into the handle key the Mac matches on; nothing for no handle.
using Normalizer = std::function<std::optional<std::string>(const std::string&)>;

// The contact fields a read uses, in order.
inline constexpr std::array<std::string_view, 7> keys{
    "givenName",      "familyName",      "organizationName",  "phoneNumbers",
    "emailAddresses", "postalAddresses", "thumbnailImageData"};
// The most thumbnail bytes a card keeps.
inline constexpr std::size_t maxThumbnailBytes = 400000;

// Not determined: not asked; denied: denied; full or limited: allowed.
MacContactsAccess access(ContactsAccess access);
// Asks the source, then answers its access after the request; never fails.
MacContactsAccess requestAccess(ContactsSource& source);

// Every contact as a card with the id "0:cn" and its position in the read, in the source's
// order; none without access. Throws MacContactsReadError when the source fails: no cards of
// a read that broke off are handed on.
std::vector<MacCard> readLive(ContactsSource& source, const Normalizer& normalize);

// One contact as a card: names trimmed; numbers whose handle the normaliser takes (in their
// normalised form, else their dialable part), each text once with its label word; addresses
// once ignoring case; the first postal address with a city gives the city and state; a
// thumbnail of at most maxThumbnailBytes; never a creation time.
MacCard card(const ContactRecord& record, const std::vector<PostalPlace>& places,
             const std::optional<Bytes>& thumbnail, std::size_t index, const Normalizer& normalize);

}  // namespace MacContactsCards

}  // namespace plimsy
