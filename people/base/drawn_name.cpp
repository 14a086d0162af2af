/*
 * Filters a name scalar by scalar in one pass, then isolates what is left. A line break is held as
 * a debt, spaceDue, and paid only when a later character is kept, so a name ending in breaks gains
 * no trailing space.
 */
#include "people/base/drawn_name.h"

#include "people/base/unicode.h"

namespace plimsy::DrawnName {

namespace {

bool breaksTheLine(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\t' || c == U'\v' || c == U'\f' || c == U'\u0085' ||
           c == U'\u2028' || c == U'\u2029';
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

std::string oneLine(std::string_view name) {
    std::u32string kept;
    bool spaceDue = false;
    // A break and the spaces around it become one space.
    for (char32_t c : unicode::toScalars(name)) {
        if (breaksTheLine(c)) {
            while (!kept.empty() && kept.back() == U' ') kept.pop_back();
            spaceDue = !kept.empty();
            continue;
        }
        // Breaks must be tested before this, because isControl covers them too and would join the
        // words on either side.
        if (isControl(c) || unicode::isExplicitDirectionControl(c)) continue;
        if (spaceDue && c == U' ') continue;
        if (spaceDue) kept.push_back(U' ');
        spaceDue = false;
        kept.push_back(c);
    }
    return unicode::fromScalars(kept);
}

std::string of(std::string_view name) {
    std::string line = oneLine(name);
    if (line.empty()) return line;
    return unicode::isolated(line);
}

}  // namespace plimsy::DrawnName
