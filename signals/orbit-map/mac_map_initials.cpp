// The initials shown on a map dot.
#include <array>

#include "people/base/unicode.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

namespace plimsy {

namespace {

bool asciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// The ASCII characters with the White_Space property.
bool asciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Names of plain ASCII, the common case, without ICU.
std::string asciiInitials(std::string_view name) {
    std::array<std::string_view, 2> kept;
    std::size_t parts = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size() && parts < 2; ++i) {
        const bool split = i == name.size() || name[i] == '-' || asciiSpace(name[i]);
        if (!split) continue;
        if (i > start && asciiLetter(name[start])) kept[parts++] = name.substr(start, i - start);
        start = i + 1;
    }
    if (parts == 0) return "?";
    std::string result;
    if (parts == 1) {
        for (char c : kept[0]) {
            if (!asciiLetter(c)) continue;
            result.push_back(asciiUpper(c));
            if (result.size() == 2) break;
        }
        return result;
    }
    result.push_back(asciiUpper(kept[0][0]));
    result.push_back(asciiUpper(kept[1][0]));
    return result;
}

bool startsWithLetter(std::string_view character) {
    std::u32string scalars = unicode::toScalars(character);
    return !scalars.empty() && unicode::isLetter(scalars.front());
}

}  // namespace

std::string MacOrbitMapLayout::initials(std::string_view name) {
    if (unicode::isAscii(name)) return asciiInitials(name);

    // Parts split at white space and hyphens; only those starting with a letter count.
    std::vector<std::string> kept;
    std::u32string part;
    auto finish = [&] {
        if (!part.empty() && unicode::isLetter(part.front())) kept.push_back(unicode::fromScalars(part));
        part.clear();
    };
    for (char32_t c : unicode::toScalars(name)) {
        if (c == U'-' || unicode::isWhiteSpace(c)) {
            finish();
            if (kept.size() == 2) break;
        } else {
            part.push_back(c);
        }
    }
    if (kept.size() < 2) finish();
    if (kept.empty()) return "?";

    // Characters are grapheme clusters, a letter with its marks staying whole.
    std::string picked;
    if (kept.size() == 1) {
        int letters = 0;
        for (const std::string& character : unicode::graphemes(kept[0])) {
            if (!startsWithLetter(character)) continue;
            picked += character;
            if (++letters == 2) break;
        }
    } else {
        picked = unicode::graphemes(kept[0]).front() + unicode::graphemes(kept[1]).front();
    }
    return unicode::uppercased(picked);
}

}  // namespace plimsy
