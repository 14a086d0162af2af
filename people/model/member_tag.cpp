#include "people/model/member_tag.h"

#include "people/base/unicode.h"

namespace plimsy {

namespace {

char32_t firstScalar(std::string_view character) {
    std::u32string scalars = unicode::toScalars(character.substr(0, 4));
    return scalars.empty() ? U'\0' : scalars.front();
}

}  // namespace

std::string MemberTag::joinedWords(std::string_view text) {
    std::string out;
    bool pendingSpace = false;
    std::vector<std::size_t> bounds = unicode::graphemeBoundaries(text);
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        std::string_view character = text.substr(bounds[i], bounds[i + 1] - bounds[i]);
        if (unicode::isWhiteSpace(firstScalar(character))) {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out.push_back(' ');
        pendingSpace = false;
        out.append(character);
    }
    return out;
}

std::optional<std::string> MemberTag::clean(std::string_view text) {
    std::string joined = joinedWords(text);
    if (joined.empty()) return std::nullopt;
    std::vector<std::size_t> bounds = unicode::graphemeBoundaries(joined);
    // bounds holds one more entry than there are characters.
    if (bounds.size() > maxLength + 1) joined.resize(bounds[maxLength]);
    return joined;
}

std::string MemberTag::key(std::string_view text) {
    if (unicode::isAscii(text)) {
        // ASCII folds to its lower case, and its white space is space, tab and \n \v \f \r.
        std::string out;
        out.reserve(text.size());
        bool pendingSpace = false;
        for (char c : text) {
            if (c == ' ' || (c >= '\t' && c <= '\r')) {
                pendingSpace = !out.empty();
                continue;
            }
            if (pendingSpace) out.push_back(' ');
            pendingSpace = false;
            out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
        return out;
    }
    return joinedWords(unicode::foldAll(text));
}

}  // namespace plimsy
