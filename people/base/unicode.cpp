/*
 * Turns UTF-8 into ICU's UTF-16 strings or into UTF-32 scalars, works on that form and encodes the
 * result as UTF-8 again. Many operations first test for ASCII and then work on the bytes alone,
 * without ICU. The grapheme functions share one break iterator per thread: each hands it a text,
 * walks it and detaches it before that text goes away. The localized comparisons ask an ICU
 * collator first and fall back on the order of NFC code points when ICU reports a failure.
 */
#include "people/base/unicode.h"

#include <algorithm>

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace plimsy::unicode {

namespace {

// Copies the text into UTF-16, so the result does not depend on the view. ICU counts lengths in
// int32_t: the text must be shorter than 2^31 bytes.
icu::UnicodeString toIcu(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string fromIcu(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The instance belongs to ICU, which shares and keeps it: callers use the reference and never
// delete it.
const icu::Normalizer2& normalizer(const char* name, UNormalization2Mode mode) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getInstance(nullptr, name, mode, status);
    if (U_FAILURE(status) || n == nullptr) throw std::runtime_error("unicode: normalizer unavailable");
    return *n;
}

std::string normalize(std::string_view utf8, const char* name, UNormalization2Mode mode) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = normalizer(name, mode).normalize(toIcu(utf8), status);
    // A failed normalisation gives the input back unchanged, while a normalizer that cannot be had
    // throws from the call above.
    if (U_FAILURE(status)) return std::string(utf8);
    return fromIcu(result);
}

}  // namespace

bool isAscii(std::string_view text) {
    // Eight bytes at a time while they last: any byte with its top bit set is not ASCII.
    std::size_t i = 0;
    // An 11-byte text takes one round here and leaves its last 3 bytes to the loop below.
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // Copied, not read through a cast pointer, as a view may start at an address not aligned
        // for a 64-bit word. Byte order does not matter: the mask is the same for each byte.
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    }
    return true;
}

std::u32string toScalars(std::string_view utf8) {
    std::u32string out;
    // An upper bound: each scalar uses up at least one byte.
    out.reserve(utf8.size());
    int32_t i = 0;
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    auto length = static_cast<int32_t>(utf8.size());
    while (i < length) {
        UChar32 c;
        // Moves i past at least one byte even when the sequence is ill-formed, so the loop ends; c
        // is then negative.
        U8_NEXT(s, i, length, c);
        out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return out;
}

std::string fromScalars(std::u32string_view scalars) {
    std::string out;
    out.reserve(scalars.size());
    for (char32_t c : scalars) out += fromScalar(c);
    return out;
}

std::string fromScalar(char32_t scalar) {
    // Surrogates and values above U+10FFFF have no UTF-8 form. Replacing them first means the
    // append below cannot fail: 0xD800 comes out as EF BF BD, the three bytes of U+FFFD.
    if (scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) scalar = 0xFFFD;
    uint8_t buffer[4];
    int32_t length = 0;
    [[maybe_unused]] UBool error = false;
    U8_APPEND(buffer, length, 4, static_cast<UChar32>(scalar), error);
    return std::string(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(length));
}

namespace {

// Making an iterator loads its rules, which costs far more than a short text's walk: one per
// thread, given each text in turn.
icu::BreakIterator& characterIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> it;
    if (!it) {
        UErrorCode status = U_ZERO_ERROR;
        it.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            // Emptied before the throw, so the thread's next call tries again and does not find a
            // half-made iterator.
            it.reset();
            throw std::runtime_error("unicode: break iterator unavailable");
        }
    }
    return *it;
}

// In ASCII every character stands alone, except that CR LF is one.
bool asciiBoundary(std::string_view ascii, std::size_t i) {
    // Needs i from 1 to the size. The end is tested first, so ascii[i] is not read past it. In
    // "a\r\nb" 1, 3 and 4 are boundaries and 2 is not.
    return i == ascii.size() || ascii[i - 1] != '\r' || ascii[i] != '\n';
}

// The iterator keeps a reference to its text: it is handed one that outlives every caller's.
void letGoOfText(icu::BreakIterator& it) {
    static const icu::UnicodeString nothing;
    it.setText(nothing);
}

// Walks the grapheme ends of text the iterator was given, then lets go of the text.
template <typename Visit>
void walkEnds(icu::BreakIterator& it, Visit&& visit) {
    // Rewinds to 0, which is not visited: the callback gets only the ends, the last being the
    // text's length.
    it.first();
    for (int32_t end = it.next(); end != icu::BreakIterator::DONE; end = it.next()) visit(end);
    letGoOfText(it);
}

}  // namespace

std::vector<std::string> graphemes(std::string_view utf8) {
    std::vector<std::string> out;
    if (utf8.empty()) return out;
    if (isAscii(utf8)) {
        std::size_t start = 0;
        for (std::size_t i = 1; i <= utf8.size(); ++i) {
            // Without a boundary, start stays put and the piece grows: "a\r\nb" gives "a", "\r\n"
            // and "b".
            if (!asciiBoundary(utf8, i)) continue;
            out.emplace_back(utf8.substr(start, i - start));
            start = i;
        }
        return out;
    }
    icu::BreakIterator& it = characterIterator();
    // Has to live until walkEnds returns, since the iterator refers to it and holds no copy.
    icu::UnicodeString text = toIcu(utf8);
    it.setText(text);
    int32_t start = 0;
    walkEnds(it, [&](int32_t end) {
        // Both offsets count UTF-16 units, as the iterator walks the converted text; they are not
        // byte offsets into utf8.
        out.push_back(fromIcu(icu::UnicodeString(text, start, end - start)));
        start = end;
    });
    return out;
}

std::size_t graphemeCount(std::string_view utf8) {
    if (utf8.empty()) return 0;
    std::size_t count = 0;
    if (isAscii(utf8)) {
        for (std::size_t i = 1; i <= utf8.size(); ++i) count += asciiBoundary(utf8, i) ? 1 : 0;
        return count;
    }
    icu::BreakIterator& it = characterIterator();
    icu::UnicodeString text = toIcu(utf8);
    it.setText(text);
    walkEnds(it, [&](int32_t) { ++count; });
    return count;
}

std::vector<std::size_t> graphemeBoundaries(std::string_view utf8) {
    // The leading 0 is the first cluster's start, and each end found is the next one's start:
    // "a\r\nb" gives {0, 1, 3, 4}.
    std::vector<std::size_t> out{0};
    if (utf8.empty()) return out;
    if (isAscii(utf8)) {
        for (std::size_t i = 1; i <= utf8.size(); ++i) {
            if (asciiBoundary(utf8, i)) out.push_back(i);
        }
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    // Fetched before the UText is opened: if this throws, there is nothing to close.
    icu::BreakIterator& it = characterIterator();
    // A UTF-8 UText keeps the iterator's positions in bytes of the original text.
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("unicode: text unavailable");
    it.setText(text, status);
    if (U_SUCCESS(status)) {
        walkEnds(it, [&](int32_t end) { out.push_back(static_cast<std::size_t>(end)); });
    } else {
        letGoOfText(it);
    }
    // Closed only after the iterator has let go of it, and before the status is looked at, so the
    // throw below does not leak it.
    utext_close(text);
    if (U_FAILURE(status)) throw std::runtime_error("unicode: break iterator unavailable");
    return out;
}

bool isWhiteSpace(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool isNewline(char32_t c) {
    switch (c) {
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x85:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            return false;
    }
}

bool isAlphabetic(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool isLetter(char32_t c) {
    // The macro gives a mask with the one bit of c's general category, so a non-zero AND means the
    // category is among the letters.
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_L_MASK) != 0;
}

bool isDecimalDigit(char32_t c) {
    // Narrower than hasNumericType: U+0663, the Arabic-Indic three, passes both, while superscript
    // two (U+00B2) passes only the other.
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) == U_NT_DECIMAL;
}

bool hasNumericType(char32_t c) {
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

std::optional<double> numericValue(char32_t c) {
    double value = u_getNumericValue(static_cast<UChar32>(c));
    // ICU marks "no value" with a special number that it returns exactly, so == is enough. U+00BD,
    // one half, gives 0.5.
    if (value == U_NO_NUMERIC_VALUE) return std::nullopt;
    return value;
}

std::optional<int> decimalDigitValue(char32_t c) {
    if (!isDecimalDigit(c)) return std::nullopt;
    int32_t value = u_charDigitValue(static_cast<UChar32>(c));
    if (value < 0 || value > 9) return std::nullopt;
    return value;
}

bool isPunctuation(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_P_MASK) != 0;
}
bool isMark(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0;
}

bool isExplicitDirectionControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string isolated(std::string_view utf8) {
    // Every explicit direction control is encoded as E2 80 xx or E2 81 xx.
    if (utf8.find('\xE2') == std::string_view::npos) return "\u2068" + std::string(utf8) + "\u2069";
    // E2 also leads other characters, such as U+2019 (E2 80 99), so finding it only means that
    // each scalar must be looked at; those others are kept.
    std::u32string kept = toScalars(utf8);
    std::erase_if(kept, isExplicitDirectionControl);
    return "\u2068" + fromScalars(kept) + "\u2069";
}

std::string trimWhitespace(std::string_view utf8) {
    if (isAscii(utf8)) {
        // Tab to CR are the five codes 9 to 13; with the space they are the whole of White_Space
        // in ASCII, so both paths trim alike.
        auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!utf8.empty() && isSpace(utf8.front())) utf8.remove_prefix(1);
        while (!utf8.empty() && isSpace(utf8.back())) utf8.remove_suffix(1);
        return std::string(utf8);
    }
    std::u32string scalars = toScalars(utf8);
    std::size_t begin = 0;
    std::size_t end = scalars.size();
    while (begin < end && isWhiteSpace(scalars[begin])) ++begin;
    while (end > begin && isWhiteSpace(scalars[end - 1])) --end;
    // A text of white space alone ends with begin equal to end and gives an empty string.
    return fromScalars(std::u32string_view(scalars).substr(begin, end - begin));
}

std::vector<std::string> splitOnWhitespace(std::string_view utf8) {
    std::vector<std::string> out;
    std::u32string current;
    for (char32_t c : toScalars(utf8)) {
        if (isWhiteSpace(c)) {
            // The test drops the empty pieces that leading or repeated white space would make: " a
            // b" gives "a" and "b".
            if (!current.empty()) out.push_back(fromScalars(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // The last piece has no white space after it to push it out.
    if (!current.empty()) out.push_back(fromScalars(current));
    return out;
}

std::string asciiLowercased(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = asciiLowercased(c);
    return out;
}

std::string lowercased(std::string_view utf8, const char* locale) {
    // A named locale goes to ICU even for ASCII, because Turkish lower-cases "I" to a dotless i.
    if ((!locale || !*locale) && isAscii(utf8)) return asciiLowercased(utf8);
    icu::UnicodeString text = toIcu(utf8);
    text.toLower(locale && *locale ? icu::Locale(locale) : icu::Locale::getRoot());
    return fromIcu(text);
}

std::string uppercased(std::string_view utf8, const char* locale) {
    if ((!locale || !*locale) && isAscii(utf8)) {
        std::string out(utf8);
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        return out;
    }
    icu::UnicodeString text = toIcu(utf8);
    // The text may grow, as a full mapping turns "ß" into "SS".
    text.toUpper(locale && *locale ? icu::Locale(locale) : icu::Locale::getRoot());
    return fromIcu(text);
}

std::string capitalizedFirst(std::string_view utf8) {
    std::u32string scalars = toScalars(utf8);
    if (scalars.empty()) return {};
    // Only the first scalar is mapped, by the root locale; the rest keeps its case, so "éCOLE"
    // becomes "ÉCOLE".
    std::string first = uppercased(fromScalar(scalars[0]));
    return first + fromScalars(std::u32string_view(scalars).substr(1));
}

std::string fold(std::string_view utf8, FoldOptions options, const char* locale) {
    // ASCII text is its own normal form with no marks or width forms; its case folding is
    // A-Z to a-z, unless a locale's lower-casing (Turkish and Azeri dotless i) meets an "I".
    if (isAscii(utf8) &&
        (!options.caseInsensitive || !locale || !*locale || utf8.find('I') == std::string_view::npos)) {
        return options.caseInsensitive ? asciiLowercased(utf8) : std::string(utf8);
    }
    icu::UnicodeString text = toIcu(utf8);
    UErrorCode status = U_ZERO_ERROR;
    if (options.widthInsensitive) {
        // Replace only the <wide> and <narrow> compatibility forms with their plain forms.
        icu::UnicodeString out;
        // ICU names its data by the composed form: "nfkc" with the decompose mode is NFKD, as
        // "nfc" with it is NFD below.
        const icu::Normalizer2& nfkd = normalizer("nfkc", UNORM2_DECOMPOSE);
        for (int32_t i = 0; i < text.length();) {
            UChar32 c = text.char32At(i);
            i += U16_LENGTH(c);
            int type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
            icu::UnicodeString mapping;
            // Fullwidth "Ａ" (U+FF21) becomes "A", while superscript two, whose decomposition type
            // is another, stays as it is.
            if ((type == U_DT_WIDE || type == U_DT_NARROW) && nfkd.getDecomposition(c, mapping)) {
                out.append(mapping);
            } else {
                out.append(c);
            }
        }
        text = out;
    }
    if (options.caseInsensitive) {
        // Must come before the folding, which knows no locale and would turn "I" into "i".
        // Lower-cased in Turkish first, it is a dotless i, which folding leaves alone.
        if (locale && *locale) text.toLower(icu::Locale(locale));
        text.foldCase(U_FOLD_CASE_DEFAULT);
    }
    if (options.diacriticInsensitive) {
        icu::UnicodeString decomposed = normalizer("nfc", UNORM2_DECOMPOSE).normalize(text, status);
        if (U_FAILURE(status)) return fromIcu(text);
        icu::UnicodeString out;
        for (int32_t i = 0; i < decomposed.length();) {
            UChar32 c = decomposed.char32At(i);
            i += U16_LENGTH(c);
            // Only non-spacing marks go: "é", now "e" and U+0301, leaves "e". Spacing marks stay,
            // and so does "ø", which has no decomposition.
            if (u_charType(c) != U_NON_SPACING_MARK) out.append(c);
        }
        text = out;
    }
    status = U_ZERO_ERROR;
    // Joins what the decomposition took apart and no mark removal touched, such as Hangul
    // syllables, and composes input that came decomposed.
    icu::UnicodeString composed = normalizer("nfc", UNORM2_COMPOSE).normalize(text, status);
    return fromIcu(U_FAILURE(status) ? text : composed);
}

std::string nfc(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);  // ASCII is already in every normal form
    return normalize(utf8, "nfc", UNORM2_COMPOSE);
}
std::string nfd(std::string_view utf8) {
    return normalize(utf8, "nfc", UNORM2_DECOMPOSE);
}
std::string nfkc(std::string_view utf8) {
    return normalize(utf8, "nfkc", UNORM2_COMPOSE);
}

int compareNfc(std::string_view a, std::string_view b) {
    // ASCII text is its own normal form: compared as it stands, without normalising.
    const auto ascii = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (ascii(a) && ascii(b)) {
        int c = a.compare(b);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // UTF-8 byte order is code point order.
    std::string left = nfc(a);
    std::string right = nfc(b);
    // The bytes compare as unsigned, so non-ASCII sorts after ASCII. A composed and a decomposed
    // "é" are equal here.
    int c = left.compare(right);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// The locale's collation of two texts with `setUp` applied to the collator; nothing when ICU
// cannot give one.
std::optional<int> collate(std::string_view a, std::string_view b, const std::string& locale,
                           void (*setUp)(icu::Collator&, UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(locale.c_str()), status));
    if (U_FAILURE(status) || !collator) return std::nullopt;
    setUp(*collator, status);
    UCollationResult result =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    // One check covers both steps: after a failure in setUp the comparison does nothing and leaves
    // the status failed.
    if (U_FAILURE(status)) return std::nullopt;
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

}  // namespace

int localizedStandardCompare(std::string_view a, std::string_view b, const std::string& locale) {
    const auto numeric = [](icu::Collator& collator, UErrorCode& status) {
        // Runs of digits weigh as numbers, so "file 9" comes before "file 10"; the fallback by
        // code points puts "file 10" first.
        collator.setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    };
    if (auto result = collate(a, b, locale, numeric)) return *result;
    return compareNfc(a, b);
}

int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b, const std::string& locale) {
    // Case is the third level of a collation: comparing two levels deep leaves it out.
    const auto caseBlind = [](icu::Collator& collator, UErrorCode&) {
        // Accents are the second level and still count: "Tag" equals "tag", but "resume" differs
        // from "résumé".
        collator.setStrength(icu::Collator::SECONDARY);
    };
    if (auto result = collate(a, b, locale, caseBlind)) return *result;
    // Folds case alone, so that accents and width still tell texts apart here too.
    return compareNfc(fold(a, {true, false, false}), fold(b, {true, false, false}));
}

}  // namespace plimsy::unicode
