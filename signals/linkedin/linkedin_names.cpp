/*
 * Reduces names, companies and phone numbers to plain strings that can be compared for equality.
 * Text is first cut into folded tokens, with a quick path for ASCII and a Unicode path for the
 * rest; names then lose suffixes and companies lose filler words. The two ways of building a name
 * key must agree, since one serves names split into first and last and the other serves whole
 * names, and their results are matched against each other.
 */
#include "signals/linkedin/linkedin_names.h"

#include <algorithm>
#include <array>
#include <set>

#include "people/base/unicode.h"

namespace plimsy::LinkedInNames {

namespace {

// Compared with finished tokens, so entries must be lower-case and free of punctuation.
constexpr std::array<std::string_view, 13> nameSuffixWords{"jr",  "sr", "ii",  "iii", "iv",  "mba", "phd",
                                                           "cpa", "md", "esq", "pmp", "cfa", "pe"};
constexpr std::array<std::string_view, 14> companyStopWords{
    "inc", "incorporated", "llc",  "ltd", "limited", "corp", "corporation",
    "co",  "company",      "gmbh", "plc", "the",     "lp",   "llp"};

bool isCompanyStopWord(std::string_view token) {
    return std::find(companyStopWords.begin(), companyStopWords.end(), token) != companyStopWords.end();
}

// The text before its first non-empty comma-separated part ends: the first part with empty
// parts dropped, the whole text when every part is empty.
std::string_view beforeComma(std::string_view text) {
    // Finds " Lee" in ",, Lee, PhD". A part holding only spaces counts as non-empty and is
    // returned. The result is a view into the caller's text.
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        if (end > start) return text.substr(start, end - start);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return text;
}

// The comma cut has to come first, because tokenizing discards commas. "Smith Jr., MBA" becomes
// "Smith Jr." and then just "smith". Suffix words are removed wherever they stand, not only at the
// end.
std::vector<std::string> nameTokens(std::string_view text) {
    std::vector<std::string> out = tokens(beforeComma(text));
    std::erase_if(out, [](const std::string& token) { return isNameSuffix(token); });
    return out;
}

// Must cut ASCII text just as the Unicode loop in tokens() does, or the same name could yield
// different keys depending on which path it took.
void tokensOfAscii(std::string_view text, std::vector<std::string>& out) {
    std::string current;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) {
            current.push_back(unicode::asciiLowercased(c));
        } else if (c == '\'') {
            continue;
        } else if (!current.empty()) {
            out.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is cleared before the next token
            // starts.
            current.clear();
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> tokens(std::string_view text) {
    std::vector<std::string> out;
    if (unicode::isAscii(text)) {
        tokensOfAscii(text, out);
        return out;
    }
    // Folding under a fixed locale keeps the tokens independent of the device's language settings.
    const std::u32string folded = unicode::toScalars(unicode::fold(text, {true, true, false}, "en_US_POSIX"));
    std::u32string current;
    for (char32_t c : folded) {
        if (unicode::isLetter(c) || unicode::hasNumericType(c)) {
            current.push_back(c);
        } else if (c == U'\'' || c == U'\u2019') {
            continue;
        } else if (!current.empty()) {
            // Runs of separators yield no empty tokens, because a token is stored only when it
            // holds something.
            out.push_back(unicode::fromScalars(current));
            current.clear();
        }
    }
    if (!current.empty()) out.push_back(unicode::fromScalars(current));
    return out;
}

bool isNameSuffix(std::string_view token) {
    return std::find(nameSuffixWords.begin(), nameSuffixWords.end(), token) != nameSuffixWords.end();
}

// "Mary Ann" with "van Dyke Jr" gives "mary dyke". Tokens never contain a space, so the one in the
// key marks exactly where the given part ends.
std::optional<std::string> key(std::string_view firstName, std::string_view lastName) {
    const std::vector<std::string> given = tokens(firstName);
    const std::vector<std::string> family = nameTokens(lastName);
    if (given.empty() || family.empty()) return std::nullopt;
    return given.front() + " " + family.back();
}

// "Mary Ann van Dyke" also gives "mary dyke", matching key(). "Lee, Ann" gives nothing, since only
// "Lee" survives the comma cut.
std::optional<std::string> keyOfWhole(std::string_view name) {
    const std::vector<std::string> parts = nameTokens(name);
    if (parts.size() < 2) return std::nullopt;
    return parts.front() + " " + parts.back();
}

// Keeps the middle tokens that the keys leave out: "Ann Marie Lee, MBA" gives "ann marie lee".
std::string full(std::string_view name) {
    std::string out;
    for (const std::string& token : nameTokens(name)) {
        if (!out.empty()) out += ' ';
        out += token;
    }
    return out;
}

std::vector<std::string> companyTokens(std::string_view company) {
    std::vector<std::string> out = tokens(company);
    std::erase_if(out, [](const std::string& token) { return isCompanyStopWord(token); });
    return out;
}

bool sameEmployer(std::string_view a, std::string_view b) {
    const auto first = companyTokens(a);
    // Checking one side is enough: if only the other is empty, the sets differ anyway.
    if (first.empty()) return false;
    const auto second = companyTokens(b);
    // Sets make word order and repeats irrelevant.
    return std::set<std::string>(first.begin(), first.end()) ==
           std::set<std::string>(second.begin(), second.end());
}

bool alikeCompany(std::string_view a, std::string_view b) {
    const auto first = companyTokens(a);
    const auto second = companyTokens(b);
    // "Harbor" and "The Harbor Tools Inc" are alike, as "the" and "inc" drop out and {harbor} lies
    // within {harbor, tools}. "North Harbor" and "Harbor" are not, because their first tokens
    // differ.
    if (first.empty() || second.empty() || first.front() != second.front()) return false;
    const std::set<std::string> one(first.begin(), first.end());
    const std::set<std::string> two(second.begin(), second.end());
    // std::includes needs sorted ranges, which the sets provide.
    return std::includes(one.begin(), one.end(), two.begin(), two.end()) ||
           std::includes(two.begin(), two.end(), one.begin(), one.end());
}

std::optional<std::string> areaCode(std::string_view number) {
    std::u32string digits;
    if (unicode::isAscii(number)) {
        for (char c : number)
            if (c >= '0' && c <= '9') digits.push_back(static_cast<char32_t>(c));
    } else {
        for (char32_t c : unicode::toScalars(number))
            if (unicode::hasNumericType(c)) digits.push_back(c);
    }
    // "+1 (212) 555-0100" has eleven digits; dropping the leading 1 leaves ten, and the result is
    // "212". Digits of an extension count too, so they can push a number past ten and yield
    // nothing.
    if (digits.size() == 11 && digits.front() == U'1') digits.erase(digits.begin());
    if (digits.size() != 10) return std::nullopt;
    return unicode::fromScalars(digits.substr(0, 3));
}

}  // namespace plimsy::LinkedInNames
