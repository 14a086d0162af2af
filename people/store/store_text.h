// Small text rules the store's operations share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy::store_text {

// Leading and trailing spaces (any Unicode space separator) and tabs removed; line breaks stay.
std::string trimSpacesAndTabs(std::string_view text);

// An address as the store remembers it: the e-mail form when the text holds "@", else the
// phone form; nothing when the normaliser refuses it.
std::optional<std::string> normalizedAddress(std::string_view text);

// A quick test that can only rule a search out, never in: it answers false when the query and
// every text are plain ASCII and some letter-digit piece of the query occurs in none of the
// texts (case aside). A word-start match under case and diacritic folding needs every such
// piece inside some text, and for ASCII that folding is lower-casing; anything else passes.
class QuickFilter {
public:
    explicit QuickFilter(std::string_view query);
    bool mayMatch(const std::vector<std::string_view>& texts) const;

private:
    bool active_ = false;
    std::vector<std::string> pieces_;  // lower-cased
};

}  // namespace plimsy::store_text
