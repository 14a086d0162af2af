/*
 * Trims text, normalises addresses and rules out hopeless searches before a costlier match is
 * tried. Trimming works on Unicode scalars, while the search test works on bytes and gives up on
 * non-ASCII input by answering that a match is possible. A QuickFilter cuts its query into
 * lower-cased pieces once, when built, and mayMatch then reuses them for each set of texts.
 */
#include "people/store/store_text.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/handles/handle_normalizer.h"

namespace plimsy::store_text {

namespace {
bool isSpaceOrTab(char32_t c) {
    // The tab is let in by name because the lower bound of 0x20 shuts out the control characters,
    // and 0x85 is a line break.
    return c == U'\t' || (c >= 0x20 && c != 0x85 && unicode::isWhiteSpace(c) && !unicode::isNewline(c));
}
}  // namespace

std::string trimSpacesAndTabs(std::string_view text) {
    const auto scalars = unicode::toScalars(text);
    std::size_t start = 0;
    // For text made up of nothing but spaces, start climbs to end and the result is empty.
    std::size_t end = scalars.size();
    while (start < end && isSpaceOrTab(scalars[start])) ++start;
    while (end > start && isSpaceOrTab(scalars[end - 1])) --end;
    // Untouched text is returned byte for byte, without a round trip through scalars.
    if (start == 0 && end == scalars.size()) return std::string(text);
    return unicode::fromScalars(std::u32string_view(scalars).substr(start, end - start));
}

std::optional<std::string> normalizedAddress(std::string_view text) {
    if (text.find('@') != std::string_view::npos) return HandleNormalizer::email(text);
    return HandleNormalizer::phone(text);
}

namespace {
bool isAsciiText(std::string_view text) {
    for (const unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}
bool isAsciiWordChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

// "Jo-Ann 2" becomes the pieces "jo", "ann" and "2". A query with a non-ASCII byte stays inactive
// and rules nothing out.
QuickFilter::QuickFilter(std::string_view query) : active_(isAsciiText(query)) {
    if (!active_) return;
    std::size_t position = 0;
    while (position < query.size()) {
        while (position < query.size() && !isAsciiWordChar(query[position])) ++position;
        std::size_t end = position;
        while (end < query.size() && isAsciiWordChar(query[end])) ++end;
        if (end > position) {
            std::string piece;
            for (std::size_t i = position; i < end; ++i) piece.push_back(unicode::asciiLowercased(query[i]));
            pieces_.push_back(std::move(piece));
        }
        position = end;
    }
}

// With the query "Ann 5" and the texts "Joanne" and "Oslo", "ann" is found inside "Joanne" but "5"
// is in neither, so the answer is false. A query without letters or digits has no pieces and
// passes.
bool QuickFilter::mayMatch(const std::vector<std::string_view>& texts) const {
    if (!active_ || pieces_.empty()) return true;
    for (const auto text : texts) {
        if (!isAsciiText(text)) return true;
    }
    // Lowers the text's side alone, since the pieces were lowered when the filter was built.
    const auto sameLetter = [](char a, char b) { return unicode::asciiLowercased(a) == b; };
    for (const auto& piece : pieces_) {
        const bool found = std::any_of(texts.begin(), texts.end(), [&](std::string_view text) {
            return std::search(text.begin(), text.end(), piece.begin(), piece.end(), sameLetter) !=
                   text.end();
        });
        if (!found) return false;
    }
    return true;
}

}  // namespace plimsy::store_text
