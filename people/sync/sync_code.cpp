/*
 * Draws pairing codes, shows them in two halves and reduces typed text to bare upper-case symbols.
 * Text is taken apart by grapheme, not by byte, so an accented letter counts as one symbol and is
 * refused. canonical drops the dash that display adds, so a shown code reads back as the code that
 * was generated.
 */
#include "people/sync/sync_code.h"

#include "people/base/unicode.h"
#include "people/headstart/pairing.h"
#include "people/sync/sync_pake.h"

namespace plimsy::SyncCode {

namespace {

bool isDropped(const std::string& grapheme) {
    if (grapheme == "-" || grapheme == "\u00B7") return true;
    std::u32string scalars = unicode::toScalars(grapheme);
    // Testing the first scalar also covers a carriage return with its line feed, which together
    // form one grapheme.
    return !scalars.empty() && unicode::isWhiteSpace(scalars.front());
}

}  // namespace

std::string generate() {
    Bytes bytes = SyncPAKE::randomBytes(length);
    std::string code;
    code.reserve(length);
    // 256 is a multiple of 32, so the low five bits are uniform over the alphabet.
    for (std::uint8_t byte : bytes) code.push_back(alphabet[byte & 0x1F]);
    return code;
}

std::optional<std::string> canonical(std::string_view text) {
    std::string kept;
    std::size_t count = 0;
    for (const std::string& grapheme : unicode::graphemes(unicode::uppercased(text))) {
        if (isDropped(grapheme)) continue;
        // Only kept symbols are counted, so "abcd-efgh" passes as "ABCDEFGH" although it has nine
        // characters.
        if (++count > length) return std::nullopt;
        if (grapheme.size() != 1 || alphabet.find(grapheme[0]) == std::string_view::npos) return std::nullopt;
        kept += grapheme;
    }
    if (count != length) return std::nullopt;
    return kept;
}

std::string display(std::string_view code) {
    if (unicode::graphemeCount(code) != length) return std::string(code);
    std::vector<std::string> symbols = unicode::graphemes(code);
    std::string out;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (i == length / 2) out += "-";
        out += symbols[i];
    }
    return out;
}

std::optional<std::string> pairable(std::string_view text) {
    if (auto code = canonical(text)) return code;
    // A text of six symbols fails canonical on its count and arrives here as it was typed,
    // separators included.
    return Pairing::canonicalCode(text);
}

}  // namespace plimsy::SyncCode
