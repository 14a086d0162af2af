// Small text rules the store's operations share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimsy::store_text {

// Leading and trailing spaces (any Unicode space separator) and tabs removed; line breaks stay.
std::string trimSpacesAndTabs(std::string_view text);

// An address as the store remembers it: the e-mail form when the text holds "@", else the
// phone form; nothing when the normaliser refuses it.
std::optional<std::string> normalizedAddress(std::string_view text);

}  // namespace plimsy::store_text
