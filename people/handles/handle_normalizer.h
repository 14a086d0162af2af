// Brings raw phone numbers and e-mail addresses into the one form in which handles are compared.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "people/handles/normalized_handle.h"

namespace plimsy::HandleNormalizer {

// The international form of a phone number: trimmed, cut at its dialable end, digits of any
// script as ASCII digits. "+" and the digits when written with a leading "+" (after white
// space or "(" only) or with an "011" (10+ digits) or "00" (9+ digits) prefix, which is
// dropped; "+1" and ten digits for a North American number (ten digits starting 2-9, or
// eleven starting 1 give "+" and the eleven); the bare digits otherwise. Nothing under
// three digits.
std::optional<std::string> phone(std::string_view raw);

// A validated lower-case e-mail address. A "mailto:" link (any case) loses its prefix and
// query and has its percent escapes decoded (kept as written when they do not decode). Valid
// means exactly one "@", a non-empty local part, a domain with a "." that neither begins nor
// ends with one, and no white space anywhere. Nothing otherwise.
std::optional<std::string> email(std::string_view raw);

// phone() or email() as the kind says, never guessed from the text.
std::optional<NormalizedHandle> normalize(std::string_view raw, HandleKind kind);

}  // namespace plimsy::HandleNormalizer
