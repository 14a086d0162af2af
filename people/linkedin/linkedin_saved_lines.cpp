/*
 * Checks a reach-out line before it is saved, merges the lines of two devices and lists those the
 * member sees. The check splits the text into words and compares the capitalised ones with the
 * connections' first names, which firstNames() prepares in the same folded form. Deleted lines
 * stay in the merged list as entries with empty text, and only live() leaves them out.
 */
#include "people/linkedin/linkedin_saved_lines.h"

#include <algorithm>
#include <map>

#include "people/base/unicode.h"
#include "people/linkedin/linkedin_row.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

// The message is fixed text without the offending word, which a caller can read from the error's
// problem().
const char* messageOf(const LinkedInSavedLineProblem& problem) {
    switch (problem.kind) {
        case LinkedInSavedLineProblem::Kind::holdsName:
            return "saved line holds a name";
        case LinkedInSavedLineProblem::Kind::badSlot:
            return "saved line slot out of range";
        case LinkedInSavedLineProblem::Kind::tooLong:
            return "saved line too long";
    }
    return "saved line refused";
}

bool validSlot(std::int64_t slot) {
    return slot >= 1 && slot <= LinkedInSavedLine::slotCount;
}

// Letters, U+0027 and U+002D make words; every other character separates them.
bool wordCharacter(const std::string& character) {
    // Works on a whole user-perceived character and tests its first scalar, so an e followed by a
    // combining accent still counts as a letter.
    if (character == "'" || character == "-") return true;
    std::u32string scalars = unicode::toScalars(character);
    return !scalars.empty() && unicode::isLetter(scalars.front());
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    for (const std::string& character : unicode::graphemes(text)) {
        if (wordCharacter(character)) {
            current += character;
        } else if (!current.empty()) {
            out.push_back(std::move(current));
            // A moved-from string has no specified content, so it is emptied before the next word
            // is gathered.
            current.clear();
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

bool startsUppercase(const std::string& word) {
    std::vector<std::string> characters = unicode::graphemes(word);
    if (characters.empty()) return false;
    const std::string& first = characters.front();
    // The first test turns away characters without case, and the second turns away titlecase
    // digraphs, whose uppercase form is another character.
    return unicode::lowercased(first) != first && unicode::uppercased(first) == first;
}

}  // namespace

LinkedInSavedLineError::LinkedInSavedLineError(LinkedInSavedLineProblem problem)
    : Error(messageOf(problem)), problem_(std::move(problem)) {}

namespace LinkedInSavedLines {

const std::set<std::string>& everydayWords() {
    // Entries must be in folded form because problem() looks up the folded word. "Mark the date"
    // therefore passes even when a connection is called Mark.
    static const std::set<std::string> words{
        "hope", "will",   "may",    "june", "april", "august", "grace", "joy",   "faith",
        "mark", "rose",   "summer", "dawn", "art",   "chase",  "frank", "sunny", "happy",
        "best", "cheers", "thanks", "hi",   "hey",   "hello",  "dear",  "love",  "sincerely"};
    return words;
}

std::set<std::string> firstNames(const std::vector<LinkedInRow>& rows) {
    std::set<std::string> out;
    for (const LinkedInRow& row : rows) {
        // Only the first piece of the name counts: "Ana Berg" gives "ana", while "J Berg" gives a
        // single character and adds nothing. A blank name has no pieces.
        std::vector<std::string> pieces = unicode::splitOnWhitespace(row.name);
        if (pieces.empty()) continue;
        std::string folded = unicode::foldAll(pieces.front());
        if (unicode::graphemeCount(folded) > 1) out.insert(std::move(folded));
    }
    return out;
}

std::optional<LinkedInSavedLineProblem> problem(std::string_view text, std::int64_t slot,
                                                const std::set<std::string>& names) {
    if (!validSlot(slot)) return LinkedInSavedLineProblem{LinkedInSavedLineProblem::Kind::badSlot, {}};
    // The length is measured without outer white space: 280 characters pass and 281 do not. Empty
    // text has no words and passes, which lets a save delete a line.
    const std::string trimmed = unicode::trimWhitespace(text);
    if (unicode::graphemeCount(trimmed) > maxLength)
        return LinkedInSavedLineProblem{LinkedInSavedLineProblem::Kind::tooLong, {}};
    for (const std::string& word : words(trimmed)) {
        if (!startsUppercase(word)) continue;
        const std::string folded = unicode::foldAll(word);
        // The names must come folded, as firstNames() returns them. With "ana" among them, "Hi
        // Ana" passes over "Hi" and reports "Ana" as written.
        if (unicode::graphemeCount(folded) < 2 || !names.contains(folded) || everydayWords().contains(folded))
            continue;
        return LinkedInSavedLineProblem{LinkedInSavedLineProblem::Kind::holdsName, word};
    }
    return std::nullopt;
}

std::vector<LinkedInSavedLine> merged(const std::vector<LinkedInSavedLine>& own,
                                      const std::vector<LinkedInSavedLine>& other) {
    // Keyed by slot, so the result has one line per slot in ascending order.
    std::map<std::int64_t, LinkedInSavedLine> bySlot;
    for (const LinkedInSavedLine& line : own) bySlot[line.slot] = line;
    for (const LinkedInSavedLine& line : other) {
        if (!validSlot(line.slot)) continue;
        auto found = bySlot.find(line.slot);
        if (found == bySlot.end()) {
            bySlot.emplace(line.slot, line);
        } else if (line.editedAt > found->second.editedAt) {
            found->second = line;
        }
    }
    std::vector<LinkedInSavedLine> out;
    for (const auto& [slot, line] : bySlot) out.push_back(line);
    return out;
}

std::vector<LinkedInSavedLine> live(const std::vector<LinkedInSavedLine>& lines) {
    std::vector<LinkedInSavedLine> out;
    for (const LinkedInSavedLine& line : lines)
        if (!line.isDeleted()) out.push_back(line);
    std::stable_sort(out.begin(), out.end(),
                     [](const LinkedInSavedLine& a, const LinkedInSavedLine& b) { return a.slot < b.slot; });
    return out;
}

}  // namespace LinkedInSavedLines

namespace {

using namespace recordform;

// The form does not carry the slot range; merged() applies it to lines from the other device.
const Form<LinkedInSavedLine> savedLineForm{
    {"n", &LinkedInSavedLine::slot, integer},
    {"x", &LinkedInSavedLine::text, text},
    {"at", &LinkedInSavedLine::editedAt, wireDate},
};

}  // namespace

PLIMSY_RECORD_JSON(LinkedInSavedLine, savedLineForm)

}  // namespace plimsy
