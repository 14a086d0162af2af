// The initials shown on a map dot.
#include <cctype>

#include "people/base/unicode.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

namespace plimsy {

namespace {

bool asciiLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
char asciiUpper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Names of plain ASCII, the common case, without ICU.
std::string asciiInitials(std::string_view name) {
    std::vector<std::string_view> kept;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size() && kept.size() < 2; ++i) {
        const bool split =
            i == name.size() || name[i] == '-' || std::isspace(static_cast<unsigned char>(name[i]));
        if (!split) continue;
        if (i > start && asciiLetter(name[start])) kept.push_back(name.substr(start, i - start));
        start = i + 1;
    }
    if (kept.empty()) return "?";
    std::string result;
    if (kept.size() == 1) {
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
