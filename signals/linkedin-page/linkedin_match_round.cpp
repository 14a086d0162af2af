/*
 * Builds the cards of a match-and-update round and the text of their lines. The queue builder asks
 * the field builder for the lines of each row that may get a card; the cards can then be narrowed
 * by id, each line turned into display text, and the ticked lines gathered into an ask keyed by
 * the field's word. Nearly everything here is a plain function of its arguments. The exception is
 * the round's opening, whose first row and linking flag are set together and cleared together.
 */
#include "signals/linkedin-page/linkedin_match_round.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/linkedin/linkedin_update_rule.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin/linkedin_url.h"

namespace plimsy {

// These words double as ids: the ticked set is matched against them and the ask's choices are
// keyed by them, so changing one changes both. The empty return covers a value outside the three
// enumerators.
std::string_view rawValue(LinkedInMacUpdateField::Field field) {
    switch (field) {
        case LinkedInMacUpdateField::Field::company:
            return "company";
        case LinkedInMacUpdateField::Field::title:
            return "title";
        case LinkedInMacUpdateField::Field::profile:
            return "profile";
    }
    return "";
}

std::string LinkedInMacUpdateField::id() const {
    return std::string(rawValue(field));
}

std::vector<LinkedInMacUpdateField> LinkedInMacUpdate::fields(const LinkedInRow& row,
                                                              std::string_view cardCompany) {
    using F = LinkedInMacUpdateField::Field;
    std::vector<LinkedInMacUpdateField> out;
    const std::string company = unicode::trimWhitespace(row.company);
    const std::string old = unicode::trimWhitespace(cardCompany);
    // An empty LinkedIn company gives no line, so a blank is not offered in place of the card's
    // company. Folding is for the comparison alone; the line keeps the trimmed spellings.
    if (!company.empty() &&
        unicode::fold(company, {true, true, false}) != unicode::fold(old, {true, true, false})) {
        // The old value is set even when it is empty, which tells a company line with a blank card
        // from a title or profile line, where it is absent.
        out.push_back({F::company, old, company,
                       std::string(rawValue(LinkedInUpdateRule::defaultChoice(company, old)))});
    }
    const std::string title = unicode::trimWhitespace(row.title);
    // Title and profile are not compared with the phone card, so they appear whenever the row has
    // a title or a link that can be made canonical.
    if (!title.empty()) out.push_back({F::title, std::nullopt, title, "add"});
    if (auto profile = LinkedInURL::canonical(row.profileURL))
        out.push_back({F::profile, std::nullopt, *profile, "add"});
    return out;
}

LinkedInUpdateAsk LinkedInMacUpdate::ask(const std::vector<LinkedInMacUpdateField>& fields,
                                         const std::set<std::string>& ticked, Date at) {
    LinkedInUpdateAsk out;
    out.askedAt = at;
    // Walking the lines rather than the ticked ids drops a ticked id that has no line. With
    // nothing ticked the ask still carries its time, with no choices.
    for (const LinkedInMacUpdateField& field : fields)
        if (ticked.count(field.id())) out.choices[field.id()] = field.choice;
    return out;
}

std::vector<LinkedInMatchUpdateCard> LinkedInMatchUpdateQueue::build(
    const std::vector<LinkedInListRow>& toConfirm, const std::vector<LinkedInListRow>& rows,
    const std::map<std::string, std::string>& cardCompany, const std::set<std::string>& asked) {
    // The first match key found in the map decides, even if its company is empty. With no key
    // found the result is empty too, and then a non-empty LinkedIn company counts as new.
    const auto companyOf = [&cardCompany](const LinkedInListRow& row) {
        for (const std::string& key : row.record.matchKeys) {
            const auto found = cardCompany.find(key);
            if (found != cardCompany.end()) return found->second;
        }
        return std::string();
    };
    std::vector<LinkedInMatchUpdateCard> out;
    // Match cards are added whether or not they have update lines, and before the second loop so
    // that they lead the queue.
    for (const LinkedInListRow& row : toConfirm)
        out.push_back({row, LinkedInMatchUpdateCard::Kind::match,
                       LinkedInMacUpdate::fields(row.row(), companyOf(row))});
    for (const LinkedInListRow& row : rows) {
        if (row.row().match.kind != LinkedInMatch::Kind::confirmed || row.record.phoneHoldsNoOne ||
            row.row().archived || asked.count(row.id()))
            continue;
        auto fields = LinkedInMacUpdate::fields(row.row(), companyOf(row));
        // The company line is the test because title and profile lines come without a comparison
        // and would put nearly every confirmed row in the queue. A card that passes still carries
        // all its lines.
        const bool company = std::any_of(fields.begin(), fields.end(), [](const LinkedInMacUpdateField& f) {
            return f.field == LinkedInMacUpdateField::Field::company;
        });
        if (company) out.push_back({row, LinkedInMatchUpdateCard::Kind::updateOnly, std::move(fields)});
    }
    return out;
}

std::vector<LinkedInMatchUpdateCard> LinkedInRoundScope::queue(
    const std::vector<LinkedInMatchUpdateCard>& cards, const std::optional<std::set<std::string>>& only) {
    // An absent filter and an empty one differ: absent returns every card, an empty set returns
    // none.
    if (!only) return cards;
    std::vector<LinkedInMatchUpdateCard> out;
    for (const LinkedInMatchUpdateCard& card : cards)
        if (only->count(card.id())) out.push_back(card);
    return out;
}

void LinkedInRoundOpening::open(std::string row, bool linkingFirst) {
    first = std::move(row);
    linking = linkingFirst;
}

void LinkedInRoundOpening::openFromTop() {
    first.reset();
    linking = false;
}

// Answering a card drops the target, so opensAtSearch is false from then on until open is called
// again.
void LinkedInRoundOpening::answered() {
    openFromTop();
}
void LinkedInRoundOpening::ended() {
    openFromTop();
}

// Needs the linking flag, a target row and a current card. The ids are compared by NFC form, so a
// difference in Unicode composition alone does not part them.
bool LinkedInRoundOpening::opensAtSearch(const std::optional<std::string>& card) const {
    return linking && first && card && unicode::compareNfc(*card, *first) == 0;
}

std::vector<std::string> LinkedInReasonTarget::urls(const LinkedInSelection& selection,
                                                    const std::vector<std::string>& order) const {
    if (one) return {*one};
    return selection.picked(order);
}

// For example "linkedin.com/in/ada/?x=1" gets a scheme, its authority is "linkedin.com", the query
// is cut to leave "/in/ada/", and the result is "/in/ada".
std::string LinkedInFieldLineText::profilePath(std::string_view text) {
    const std::string trimmed = unicode::trimWhitespace(text);
    // Adding a scheme where there is none guarantees that the search on the next line finds "://",
    // so the offset after it is valid.
    const std::string link = trimmed.find("://") == std::string::npos ? "https://" + trimmed : trimmed;
    const std::size_t schemeEnd = link.find("://");
    const std::string_view rest = std::string_view(link).substr(schemeEnd + 3);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos)
        authority = authority.substr(0, colon);
    for (char c : link)
        if (static_cast<unsigned char>(c) <= 0x20) return trimmed;  // no URL holds spaces or controls
    if (schemeEnd == 0 || authority.empty()) return trimmed;
    std::string_view path =
        authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    // The query and fragment go first, so that a slash standing before them counts as trailing. A
    // link with a host and no further path, such as "linkedin.com/", returns the trimmed text
    // instead of an empty string.
    path = path.substr(0, path.find_first_of("?#"));
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return path.empty() ? trimmed : std::string(path);
}

LinkedInFieldLineText LinkedInFieldLineText::of(const LinkedInMacUpdateField& field) {
    using F = LinkedInMacUpdateField::Field;
    LinkedInFieldLineText text;
    text.name = field.field == F::company ? "Company"
                : field.field == F::title ? "Title"
                                          : "LinkedIn profile";
    if (field.old) {
        if (field.old->empty()) {
            text.old = std::string(LinkedInMacCopy::blank);
        } else {
            text.old = field.field == F::profile ? profilePath(*field.old) : *field.old;
        }
    }
    text.newValue = field.field == F::profile ? profilePath(field.newValue) : field.newValue;
    // Tests the field's own old value, since the text's old value may by now be the word for a
    // blank. Other choices, such as "add", leave the kept note absent.
    if (field.old && !field.old->empty()) {
        if (field.choice == "replace") text.kept = LinkedInMacCopy::keptInNotes(*text.old);
        if (field.choice == "moveToContext") text.kept = LinkedInMacCopy::movedToContext(*text.old);
    }
    return text;
}

std::string LinkedInFieldLineText::change() const {
    if (old) return *old + " \u2192 " + newValue;
    return "+ " + newValue;
}

}  // namespace plimsy
