#include "signals/cards/city_fold.h"

#include <algorithm>
#include <array>

#include "people/base/unicode.h"
#include "people/sync/records/sync_phone_records.h"
#include "signals/cards/us_states.h"

namespace plimsy::MacCityFold {

namespace city_fold_detail {

constexpr std::array<std::string_view, 8> countryWords{
    "usa", "u.s.a.", "u.s.a", "u.s.", "u.s", "us", "united states", "united states of america"};

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isZip(std::string_view text) {
    auto digits = [](std::string_view part) { return std::ranges::all_of(part, isAsciiDigit); };
    if (text.size() == 5) return digits(text);
    return text.size() == 10 && text[5] == '-' && digits(text.substr(0, 5)) && digits(text.substr(6));
}

bool isStateCode(std::string_view code) {
    return std::ranges::any_of(UsStates::byName, [&](const auto& entry) { return entry.second == code; });
}

// Trims white space, line breaks, "." and ";" at both ends.
std::string trimPiece(std::string_view text) {
    std::u32string scalars = unicode::toScalars(text);
    auto strip = [](char32_t c) { return unicode::isWhiteSpace(c) || c == U'.' || c == U';'; };
    std::size_t start = 0;
    std::size_t end = scalars.size();
    while (start < end && strip(scalars[start])) ++start;
    while (end > start && strip(scalars[end - 1])) --end;
    return unicode::fromScalars(std::u32string_view(scalars).substr(start, end - start));
}

std::string trimSpacesAndTabs(std::string_view text) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(start, end - start + 1));
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

std::string upper(std::string_view code) {
    std::string text(code);
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text;
}

}  // namespace city_fold_detail

using namespace city_fold_detail;

std::optional<std::string> readState(std::string_view piece) {
    std::string text = trimSpacesAndTabs(SyncPersonLabels::foldKey(piece));
    if (isZip(text)) return std::nullopt;
    std::vector<std::string> words = unicode::splitOnWhitespace(text);
    if (words.size() >= 2 && isZip(words.back())) {
        words.pop_back();
        text = joined(words, " ");
    }
    if (text.empty() || std::ranges::find(countryWords, text) != countryWords.end()) return std::nullopt;
    if (text.size() == 2 && isAsciiLetter(text[0]) && isAsciiLetter(text[1])) return text;
    for (const auto& [name, code] : UsStates::byName) {
        if (name == text) return std::string(code);
    }
    return std::nullopt;
}

CityParts parse(std::string_view city) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= city.size()) {
        std::size_t comma = city.find(',', start);
        std::string_view raw =
            city.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (std::string piece = trimPiece(raw); !piece.empty()) pieces.push_back(std::move(piece));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    std::optional<std::string> state;
    while (pieces.size() >= 2) {
        auto found = readState(pieces.back());
        if (!found) break;
        pieces.pop_back();
        if (!state) state = std::move(found);
    }
    std::vector<std::string> words = unicode::splitOnWhitespace(joined(pieces, ", "));
    if (!state && words.size() >= 2) {
        const std::string& last = words.back();
        if (last.size() == 2 && isAsciiLetter(last[0]) && isAsciiLetter(last[1]) && upper(last) == last) {
            std::string code = unicode::lowercased(last);
            if (isStateCode(code)) {
                state = code;
                words.pop_back();
            }
        }
    }
    return {joined(words, " "), std::move(state)};
}

std::string key(std::string_view city) {
    CityParts parts = parse(city);
    std::u32string folded = unicode::toScalars(SyncPersonLabels::foldKey(parts.town));
    std::erase_if(folded, [](char32_t c) { return unicode::isWhiteSpace(c) || unicode::isNewline(c); });
    return unicode::fromScalars(folded) + "|" + parts.state.value_or("");
}

std::string town(std::string_view key) {
    return std::string(key.substr(0, key.find('|')));
}

bool isStateless(std::string_view key) {
    return key.ends_with('|');
}

std::string label(std::string_view city) {
    CityParts parts = parse(city);
    return parts.state ? parts.town + ", " + upper(*parts.state) : parts.town;
}

std::string withState(std::string_view city, const std::optional<std::string>& state) {
    std::string trimmed = unicode::trimWhitespace(city);
    if (trimmed.empty()) return trimmed;
    CityParts own = parse(trimmed);
    if (own.state) return own.town + ", " + upper(*own.state);
    if (state) {
        std::string given = unicode::trimWhitespace(*state);
        if (!given.empty()) {
            if (auto code = readState(given)) return trimmed + ", " + upper(*code);
        }
    }
    return trimmed;
}

bool same(std::string_view a, std::string_view b) {
    std::string keyA = key(a);
    std::string keyB = key(b);
    if (keyA == keyB) return true;
    std::string townA = town(keyA);
    if (townA != town(keyB) || townA.empty()) return false;
    return isStateless(keyA) || isStateless(keyB);
}

bool matches(std::string_view rowKey, std::string_view tickedKey) {
    if (rowKey == tickedKey) return true;
    std::string rowTown = town(rowKey);
    return isStateless(rowKey) && !rowTown.empty() && rowTown == town(tickedKey);
}

}  // namespace plimsy::MacCityFold
