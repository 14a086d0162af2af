#include "people/store/store_text.h"

#include "people/base/unicode.h"
#include "people/handles/handle_normalizer.h"

namespace plimsy::store_text {

namespace {
bool isSpaceOrTab(char32_t c) {
    return c == U'\t' || (c >= 0x20 && c != 0x85 && unicode::isWhiteSpace(c) && !unicode::isNewline(c));
}
}  // namespace

std::string trimSpacesAndTabs(std::string_view text) {
    const auto scalars = unicode::toScalars(text);
    std::size_t start = 0;
    std::size_t end = scalars.size();
    while (start < end && isSpaceOrTab(scalars[start])) ++start;
    while (end > start && isSpaceOrTab(scalars[end - 1])) --end;
    if (start == 0 && end == scalars.size()) return std::string(text);
    return unicode::fromScalars(std::u32string_view(scalars).substr(start, end - start));
}

std::optional<std::string> normalizedAddress(std::string_view text) {
    if (text.find('@') != std::string_view::npos) return HandleNormalizer::email(text);
    return HandleNormalizer::phone(text);
}

}  // namespace plimsy::store_text
