/*
 * Turns what was typed for a new person into a shown name, comparable handles, a contact record
 * and JSON, and matches people against a typed query. The draft keeps the raw text and its methods
 * trim or normalise it on demand, so they can be called in any order. matches() works apart from
 * the draft: it folds query and fields alike, splits them and compares prefixes.
 */
#include "people/cards/new_person_draft.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/cards/card_text.h"
#include "people/cards/new_person_keypad.h"
#include "people/handles/handle_normalizer.h"
#include "people/placing/person_name_fold.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(NewPersonPhoneLabel label) {
    switch (label) {
        case NewPersonPhoneLabel::mobile:
            return "mobile";
        case NewPersonPhoneLabel::iPhone:
            return "iPhone";
        case NewPersonPhoneLabel::home:
            return "home";
        case NewPersonPhoneLabel::work:
            return "work";
        case NewPersonPhoneLabel::main:
            return "main";
        case NewPersonPhoneLabel::other:
            return "other";
    }
    return "other";
}

std::optional<NewPersonPhoneLabel> newPersonPhoneLabelFromRaw(std::string_view raw) {
    // Searching by rawValue() keeps reading and writing of labels in step; the match is exact, so
    // "iphone" is not read as iPhone.
    for (const auto label : allNewPersonPhoneLabels) {
        if (rawValue(label) == raw) return label;
    }
    return std::nullopt;
}

const std::array<std::string_view, 7> NewPersonDraft::contactsFields{
    "first name", "last name", "phone (with its label)", "work phone", "email", "company", "job title"};
const std::array<std::string_view, 3> NewPersonDraft::plimsyFields{"city", "crews", "placements"};

namespace {

std::string draftNames(const NewPersonDraft& draft) {
    std::string name;
    for (const auto& part : {unicode::trimWhitespace(draft.given), unicode::trimWhitespace(draft.family)}) {
        // Blank parts are skipped so that a single name gets no stray space.
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    return name;
}

}  // namespace

// The first text that is not empty wins: names, company, phone, then e-mail. The work phone is not
// consulted.
std::string NewPersonDraft::displayName() const {
    if (auto names = draftNames(*this); !names.empty()) return names;
    if (auto trimmed = unicode::trimWhitespace(company); !trimmed.empty()) return trimmed;
    if (auto shown = NewPersonKeypad::display(phone); !shown.empty()) return shown;
    return unicode::trimWhitespace(email);
}

// The order is phone, work phone, e-mail. Text the normaliser rejects is skipped, and two phone
// fields that normalise to the same number give one handle.
std::vector<NormalizedHandle> NewPersonDraft::handles() const {
    std::vector<NormalizedHandle> found;
    for (const auto* typed : {&phone, &workPhone}) {
        const auto number = HandleNormalizer::phone(*typed);
        if (!number) continue;
        const bool repeated =
            std::any_of(found.begin(), found.end(), [&number](const NormalizedHandle& handle) {
                return handle.kind == HandleKind::phone && handle.value == *number;
            });
        if (!repeated) found.push_back(NormalizedHandle{HandleKind::phone, *number});
    }
    if (const auto address = HandleNormalizer::email(email))
        found.push_back(NormalizedHandle{HandleKind::email, *address});
    return found;
}

// A handle alone is not enough: a name or company must be there too, and a job title does not
// count as one.
bool NewPersonDraft::canSave() const {
    return hasHandle() &&
           (!unicode::trimWhitespace(given).empty() || !unicode::trimWhitespace(family).empty() ||
            !unicode::trimWhitespace(company).empty());
}

std::optional<std::string> NewPersonDraft::emailDomain() const {
    const auto address = HandleNormalizer::email(email);
    if (!address) return std::nullopt;
    return address->substr(address->find('@') + 1);
}

ContactRecord NewPersonDraft::record(const std::string& identifier) const {
    ContactRecord record;
    record.identifier = identifier;
    record.givenName = unicode::trimWhitespace(given);
    record.familyName = unicode::trimWhitespace(family);
    record.organization = unicode::trimWhitespace(company);
    record.jobTitle = unicode::trimWhitespace(jobTitle);
    // Phones are trimmed but not normalised, and unlike handles() this keeps both even when they
    // are the same number.
    for (const auto* typed : {&phone, &workPhone}) {
        if (auto trimmed = unicode::trimWhitespace(*typed); !trimmed.empty())
            record.phones.push_back(std::move(trimmed));
    }
    if (auto trimmed = unicode::trimWhitespace(email); !trimmed.empty())
        record.emails.push_back(std::move(trimmed));
    return record;
}

namespace {
using namespace recordform;
// Each key is the field's name in JSON, so renaming one cuts the link to JSON written under the
// old name.
const Form<NewPersonDraft> newPersonDraftForm{
    {"given", &NewPersonDraft::given, text},
    {"family", &NewPersonDraft::family, text},
    {"phone", &NewPersonDraft::phone, text},
    {"phoneLabel", &NewPersonDraft::phoneLabel, enumeration<allNewPersonPhoneLabels>},
    {"email", &NewPersonDraft::email, text},
    {"workPhone", &NewPersonDraft::workPhone, text},
    {"company", &NewPersonDraft::company, text},
    {"jobTitle", &NewPersonDraft::jobTitle, text},
    {"city", &NewPersonDraft::city, text},
    {"crewIDs", &NewPersonDraft::crewIDs, list<text>},
    {"profileURL", &NewPersonDraft::profileURL, text},
};
}  // namespace

PLIMSY_RECORD_JSON(NewPersonDraft, newPersonDraftForm)

namespace PersonSearch {

namespace {

std::string searchFolded(std::string_view text) {
    return CardText::trimSpaces(PersonNameFold::folded(text));
}

// Anything but a letter or number ends a word: "o'brien-smith" adds "o", "brien" and "smith".
void searchAddWords(std::string_view folded, std::vector<std::u32string>& words) {
    std::u32string word;
    for (const char32_t c : unicode::toScalars(folded)) {
        if (unicode::isLetter(c) || unicode::hasNumericType(c)) {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // clear() gives the moved-from string a known empty state before it is filled again.
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
}

bool searchStartsWith(std::u32string_view text, std::u32string_view prefix) {
    return text.starts_with(prefix);
}

}  // namespace

bool matches(std::string_view query, std::string_view given, std::string_view family,
             std::string_view display, std::string_view company, const std::vector<std::string>& emails) {
    std::vector<std::u32string> tokens;
    {
        std::u32string token;
        for (const char32_t c : unicode::toScalars(searchFolded(query))) {
            // Tokens split at spaces only and keep their punctuation, so "ann@ex" stays one token
            // to compare with whole addresses.
            if (c == U' ') {
                if (!token.empty()) tokens.push_back(std::move(token));
                token.clear();
            } else {
                token.push_back(c);
            }
        }
        if (!token.empty()) tokens.push_back(std::move(token));
    }
    // A blank query matches everyone.
    if (tokens.empty()) return true;

    std::vector<std::u32string> words;
    for (const auto field : {display, given, family, company}) searchAddWords(searchFolded(field), words);
    std::vector<std::u32string> foldedEmails;
    std::vector<std::u32string> domains;
    for (const auto& email : emails) {
        const auto folded = searchFolded(email);
        searchAddWords(folded, words);
        const auto scalars = unicode::toScalars(folded);
        foldedEmails.push_back(scalars);
        std::u32string_view rest(scalars);
        std::u32string_view last;
        while (!rest.empty()) {
            const auto at = rest.find(U'@');
            const auto piece = rest.substr(0, at);
            if (!piece.empty()) last = piece;
            // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop
            // would not end.
            if (at == std::u32string_view::npos) break;
            rest.remove_prefix(at + 1);
        }
        if (!last.empty()) domains.emplace_back(last);
    }
    return std::all_of(tokens.begin(), tokens.end(), [&](const std::u32string& token) {
        const auto startsAny = [&token](const std::vector<std::u32string>& texts) {
            return std::any_of(texts.begin(), texts.end(), [&token](const std::u32string& text) {
                return searchStartsWith(text, token);
            });
        };
        return startsAny(words) || startsAny(foldedEmails) || startsAny(domains);
    });
}

}  // namespace PersonSearch

}  // namespace plimsy
