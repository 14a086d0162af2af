// vCard 3.0 text of one of the user's own cards (or any person the store knows), to hand to
// someone else, and the name of the file that carries it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/bytes.h"
#include "people/contacts/reach_handle.h"

namespace plimsy {

class OrbitRepository;

namespace MyCardVCard {

// BEGIN, VERSION, N, FN, ORG (when not empty), one TEL per shared phone, one EMAIL per e-mail
// handle, PHOTO (base64 on one line, when not empty), END; every line ends with CR LF, none is
// folded. Values escape backslash, comma, semicolon and line feed.
std::string make(std::string_view given, std::string_view family, std::string_view displayName,
                 const std::optional<std::string>& organization, const std::vector<ReachHandle>& phones,
                 const std::vector<ReachHandle>& emails, const std::optional<Bytes>& photo);
// "CELL" for a phone without a label or with a mobile one, "WORK" for a work phone that is not
// a fax; nothing (not shared) otherwise.
std::optional<std::string> sharedPhone(const ReachHandle& handle);
// Asks the store for the person's card, then reach, then photo (only when the card has one),
// and gives the UTF-8 vCard. Nothing when the card lookup fails or finds none; a failed reach
// leaves out phones and e-mails, a failed photo the photo. Never throws.
std::optional<Bytes> data(const std::string& personID, OrbitRepository& repository);
// The name without / \ : ? % * | " < >, trimmed of spaces and tabs, "Card" when empty, ".vcf".
std::string fileName(std::string_view name);

}  // namespace MyCardVCard

}  // namespace plimsy
