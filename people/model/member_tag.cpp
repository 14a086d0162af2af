/*
 * Orders tags for display and turns label text into its stored form and its comparison key. Both
 * forms rest on one word-joining pass, which drops outer white space and shrinks inner runs to a
 * single space. The stored form is then cut by graphemes, while the key is folded and never cut,
 * so two long labels can share a stored form and still differ in key. The JSON functions are
 * driven by a table of fields.
 */
#include "people/model/member_tag.h"

#include <algorithm>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include "people/base/unicode.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

// A UTF-8 scalar takes at most four bytes, so the first four are enough to decode it. The cut may
// fall inside a later scalar, which does no harm because only the front one is used.
char32_t firstScalar(std::string_view character) {
    std::u32string scalars = unicode::toScalars(character.substr(0, 4));
    return scalars.empty() ? U'\0' : scalars.front();
}

const recordform::Form<MemberTag> memberTagForm{
    {"id", &MemberTag::id, recordform::text},
    {"name", &MemberTag::name, recordform::text},
    {"createdAt", &MemberTag::createdAt, recordform::wireDate},
    {"people", &MemberTag::people, recordform::integer},
};

}  // namespace

PLIMSY_RECORD_JSON(MemberTag, memberTagForm)

std::vector<MemberTag> MemberTag::ordered(std::vector<MemberTag> tags) {
    // A process in the C locale gets ICU's POSIX default, whose order is byte order with case
    // as a primary difference; the root order stands in for it.
    icu::Locale where = icu::Locale::getDefault();
    if (std::string_view(where.getName()) == "en_US_POSIX") where = icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(where, status));
    // Secondary strength ignores case but still tells accents apart. If creation failed, the
    // pointer stays null and the names are compared by their lower-cased text instead.
    if (U_SUCCESS(status) && collator) collator->setStrength(icu::Collator::SECONDARY);
    auto nameBefore = [&collator](const std::string& a, const std::string& b) {
        if (collator) {
            UErrorCode compareStatus = U_ZERO_ERROR;
            UCollationResult result = collator->compareUTF8(
                icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), compareStatus);
            if (U_SUCCESS(compareStatus)) return result == UCOL_LESS;
        }
        return unicode::compareNfc(unicode::lowercased(a), unicode::lowercased(b)) < 0;
    };
    std::stable_sort(tags.begin(), tags.end(), [&nameBefore](const MemberTag& a, const MemberTag& b) {
        if (a.people != b.people) return a.people > b.people;
        return nameBefore(a.name, b.name);
    });
    return tags;
}

std::string MemberTag::joinedWords(std::string_view text) {
    std::string out;
    bool pendingSpace = false;
    std::vector<std::size_t> bounds = unicode::graphemeBoundaries(text);
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        std::string_view character = text.substr(bounds[i], bounds[i + 1] - bounds[i]);
        if (unicode::isWhiteSpace(firstScalar(character))) {
            // Leading white space leaves this false, and trailing white space leaves a space
            // pending that is never written, so "  a   b " gives "a b".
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
    // With a limit of 40, a text of 41 characters has 42 bounds, and bounds[40] is the byte offset
    // where the 41st character starts, so the cut never splits a grapheme.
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
            out.push_back(unicode::asciiLowercased(c));
        }
        return out;
    }
    // Folding comes before splitting, so the words are found in the folded text.
    return joinedWords(unicode::foldAll(text));
}

}  // namespace plimsy
