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

std::string of(std::string_view name) {
    std::u32string kept;
    bool spaceDue = false;
    for (char32_t c : unicode::toScalars(name)) {
        if (breaksTheLine(c)) {
            spaceDue = !kept.empty();
            continue;
        }
        if (isControl(c)) continue;
        if (spaceDue && c != U' ' && kept.back() != U' ') kept.push_back(U' ');
        spaceDue = false;
        kept.push_back(c);
    }
    if (kept.empty()) return {};
    return "\u2068" + unicode::fromScalars(kept) + "\u2069";
}

}  // namespace plimsy::DrawnName
