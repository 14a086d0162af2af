/*
 * Tidies, compares, searches and drafts the one-line note on how the user knows a person. Nearly
 * every operation starts with clean(), which gives a single-spaced line of bounded length or
 * nothing, so blank and missing text behave alike. Searching folds case and accents, splits query
 * and line into words and matches by prefix; snippet() repeats that split to find where to cut.
 * Drafting joins the known facts into one line, using the note test to keep note-like company text
 * out. The last group builds interface wording from its arguments.
 */
#include "people/model/context_line.h"
#include "people/model/dot_separator.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "people/base/number_format.h"
#include "people/base/unicode.h"

namespace plimsy {

namespace {

// Case- and diacritic-insensitive, under a fixed locale, as search and note detection want.
std::string searchFold(std::string_view text) {
    return unicode::fold(text, unicode::FoldOptions{true, true, false}, "en_US_POSIX");
}

std::string joined(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (const auto& piece : pieces) {
        // Looks at the output so far, not the index, so an empty piece at the front brings no
        // separator with it.
        if (!out.empty()) out += separator;
        out += piece;
    }
    return out;
}

// The first scalar decides for the whole character, so a letter followed by combining marks still
// counts as a letter.
bool isLetterOrNumber(const std::string& character) {
    auto scalars = unicode::toScalars(character);
    if (scalars.empty()) return false;
    return unicode::isAlphabetic(scalars.front()) || unicode::hasNumericType(scalars.front());
}

// The offset counts grapheme clusters, not bytes, so snippet() can use it directly as an index
// into its character list.
struct Word {
    std::string text;
    std::size_t offset;  // in characters from the start of the text
};

// Maximal runs of letter or number characters; everything else separates.
std::vector<Word> letterDigitWords(std::string_view text) {
    // "Bo's 2nd" gives "Bo" at 0, "s" at 3 and "2nd" at 5.
    std::vector<Word> words;
    auto characters = unicode::graphemes(text);
    std::optional<Word> current;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (isLetterOrNumber(characters[i])) {
            if (!current) current = Word{"", i};
            current->text += characters[i];
        } else if (current) {
            words.push_back(std::move(*current));
            current.reset();
        }
    }
    // A word that runs to the end of the text has no separator after it to close it.
    if (current) words.push_back(std::move(*current));
    return words;
}

// Only the ends are stripped: "(met)," becomes "met", while a hyphen inside a word stays.
std::string trimPunctuation(std::string_view text) {
    auto scalars = unicode::toScalars(text);
    std::size_t start = 0, end = scalars.size();
    while (start < end && unicode::isPunctuation(scalars[start])) ++start;
    while (end > start && unicode::isPunctuation(scalars[end - 1])) --end;
    return unicode::fromScalars(std::u32string_view(scalars).substr(start, end - start));
}

const std::set<std::string, std::less<>>& noteWords() {
    // Built once, on first use, under the thread-safe static initialisation.
    static const std::set<std::string, std::less<>> words{
        "met",     "via",     "friend",     "friends",    "roommate",  "neighbor", "neighbour",
        "knows",   "through", "introduced", "intro",      "classmate", "cousin",   "wife",
        "husband", "sister",  "brother",    "mom",        "dad",       "son",      "daughter",
        "uncle",   "aunt",    "boyfriend",  "girlfriend", "from"};
    return words;
}

bool isLowercaseCharacter(const std::string& character) {
    // The second test rules out characters without case, such as digits, which equal their own
    // lower-case form.
    return unicode::lowercased(character) == character && unicode::uppercased(character) != character;
}

std::optional<std::string> trimmedOrNothing(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto trimmed = unicode::trimWhitespace(*text);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

}  // namespace

namespace ContextLine {

std::optional<std::string> clean(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string line = joined(unicode::splitOnWhitespace(*text), " ");
    if (line.empty()) return std::nullopt;
    auto scalars = unicode::toScalars(line);
    if (scalars.size() <= maxLength) return line;
    // Length is measured in Unicode scalars, so the cut cannot fall inside a UTF-8 sequence.
    return unicode::fromScalars(std::u32string_view(scalars).substr(0, maxLength));
}

std::optional<std::string> key(const std::optional<std::string>& text) {
    auto cleaned = clean(text);
    if (!cleaned) return std::nullopt;
    return unicode::foldAll(*cleaned);
}

bool same(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // Two absent keys are equal, so missing text and blank text count as the same.
    return key(a) == key(b);
}

// A single word never counts as a note. With two or more, a lower-case first letter is enough, as
// in "met at work", and so is a listed word anywhere, as in "Old Friend". "Acme Tools" passes
// neither test.
bool readsLikeNote(std::string_view text) {
    std::string trimmed = unicode::trimWhitespace(text);
    auto words = unicode::splitOnWhitespace(trimmed);
    if (words.size() < 2) return false;
    auto characters = unicode::graphemes(trimmed);
    if (!characters.empty()) {
        const auto& first = characters.front();
        auto scalars = unicode::toScalars(first);
        if (!scalars.empty() && unicode::isAlphabetic(scalars.front()) && isLowercaseCharacter(first))
            return true;
    }
    const auto& known = noteWords();
    for (const auto& word : words)
        if (known.contains(trimPunctuation(searchFold(word)))) return true;
    return false;
}

bool matches(std::string_view query, const std::optional<std::string>& line) {
    auto cleaned = clean(line);
    if (!cleaned) return false;
    auto queryWords = letterDigitWords(searchFold(query));
    // all_of() is true for an empty range, so without this check a query of blanks or punctuation
    // would match any line that has words.
    if (queryWords.empty()) return false;
    auto lineWords = letterDigitWords(searchFold(*cleaned));
    if (lineWords.empty()) return false;
    // Each query word must begin some word of the line, in any order: "an den" finds "Met in
    // Denver, Anna". Two query words may be met by the same line word.
    return std::all_of(queryWords.begin(), queryWords.end(), [&](const Word& q) {
        return std::any_of(lineWords.begin(), lineWords.end(),
                           [&](const Word& w) { return w.text.starts_with(q.text); });
    });
}

std::optional<std::string> snippet(std::string_view query, const std::optional<std::string>& line,
                                   std::size_t radius) {
    auto cleaned = clean(line);
    if (!cleaned || !matches(query, cleaned)) return std::nullopt;
    auto characters = unicode::graphemes(*cleaned);
    const auto n = static_cast<std::int64_t>(characters.size());
    const auto r = static_cast<std::int64_t>(radius);
    // Short lines come back whole, since cutting would save little. With a radius of 20 that
    // covers lines of up to 48 characters.
    if (n <= 2 * r + 8) return cleaned;

    auto queryWords = letterDigitWords(searchFold(query));
    const std::string& q = queryWords.front().text;  // matches() saw at least one
    std::int64_t p = 0;
    // The split runs on the unfolded line and each word is folded alone, because folding the whole
    // line first could shift the offsets away from `characters`. Only the first query word places
    // the window; if no word is found here, p stays 0 and the window opens at the start.
    for (const auto& word : letterDigitWords(*cleaned)) {
        if (searchFold(word.text).starts_with(q)) {
            p = static_cast<std::int64_t>(word.offset);
            break;
        }
    }
    const auto qLength = static_cast<std::int64_t>(unicode::graphemeCount(q));
    // With p = 30, r = 10, a query word of 3 characters and n = 60, the window is 20 to 43 and
    // gets an ellipsis on both sides.
    std::int64_t start = std::max<std::int64_t>(p - r, 0);
    std::int64_t end = std::min(p + r + qLength, n);
    // The cleaned line holds no white space but single spaces.
    while (start < end && characters[static_cast<std::size_t>(start)] == " ") ++start;
    // Kept apart from end, which the closing ellipsis test still needs: dropping a space at the
    // edge must not look like cut text.
    std::int64_t trimmedEnd = end;
    while (trimmedEnd > start && characters[static_cast<std::size_t>(trimmedEnd - 1)] == " ") --trimmedEnd;

    std::string out;
    if (p - r >= 1) out += "…";
    for (std::int64_t i = start; i < trimmedEnd; ++i) out += characters[static_cast<std::size_t>(i)];
    if (end < n) out += "…";
    return out;
}

std::optional<std::string> adding(const std::optional<std::string>& addition,
                                  const std::optional<std::string>& line) {
    auto a = clean(addition);
    auto c = clean(line);
    if (!a) return c;
    if (!c) return a;
    // An addition already contained in the line, ignoring case and accents, changes nothing:
    // "denver" added to "Met in Denver" returns the line as it was.
    if (searchFold(*c).find(searchFold(*a)) != std::string::npos) return c;
    // Cleaned again because the joined text can exceed the limit. The existing line comes first,
    // so the cut takes from the end of the addition.
    return clean(*c + std::string(kDot) + *a);
}

}  // namespace ContextLine

namespace ContextDraft {

std::optional<std::string> make(const std::optional<std::string>& whereMet,
                                const std::optional<std::string>& knownThrough,
                                const std::optional<std::string>& title,
                                const std::optional<std::string>& company) {
    auto met = trimmedOrNothing(whereMet);
    auto through = trimmedOrNothing(knownThrough);
    auto role = trimmedOrNothing(title);
    auto employer = trimmedOrNothing(company);

    std::vector<std::string> pieces;
    if (met) pieces.push_back("met at " + *met);
    if (through) pieces.push_back("known through " + *through);
    if (role && employer) {
        // A company that reads like a note is no employer: title "Nurse" with company "friend of
        // Ana" gives just "Nurse". Without a title, such a company adds no piece at all.
        pieces.push_back(ContextLine::readsLikeNote(*employer) ? *role : *role + " at " + *employer);
    } else if (role) {
        pieces.push_back(*role);
    } else if (employer && !ContextLine::readsLikeNote(*employer)) {
        pieces.push_back("works at " + *employer);
    }
    // Also guards the front() calls below, which need at least one piece.
    if (pieces.empty()) return std::nullopt;

    // Only the first character of the whole line is raised. The rest is copied unchanged, so names
    // keep their own capitals and later pieces stay as built.
    auto characters = unicode::graphemes(pieces.front());
    if (!characters.empty()) {
        std::string first = unicode::uppercased(characters.front());
        for (std::size_t i = 1; i < characters.size(); ++i) first += characters[i];
        pieces.front() = std::move(first);
    }
    return ContextLine::clean(joined(pieces, kDot));
}

}  // namespace ContextDraft

namespace ContextWords {

std::string ask(std::string_view name) {
    return "How do you know " + std::string(name) + "?";
}

std::string label(std::string_view name) {
    return "How you know " + std::string(name);
}

std::string stepTitle(long long step, long long total) {
    // Step 2 of 5 reads "New person · 2 of 5".
    return "New person \u00B7 " + formatWholeNumber(step) + " of " + formatWholeNumber(total);
}

std::string searchHit(std::string_view text) {
    return "Context: " + std::string(text);
}

std::string movedLine(std::string_view first, std::string_view company) {
    return std::string(first) + "\u2019s Company reads like a note. " + std::string(moveToContext) +
           " keeps it as how you know " + std::string(first) + ", and Company takes " + std::string(company) +
           ".";
}

std::string wouldMove(std::string_view newText, std::string_view oldText) {
    return std::string(newText) + std::string(kDot) + std::string(oldText) + " moves to how you know them";
}

}  // namespace ContextWords

}  // namespace plimsy
