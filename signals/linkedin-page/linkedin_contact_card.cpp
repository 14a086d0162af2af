/*
 * Turns one LinkedIn row into a vCard and a file name for it, and holds the rules of the link
 * sheet. A card is built by of(), which splits the name and takes the canonical link; vCard() and
 * fileName() then only read its fields, so they can be called in either order. Search and unlink
 * work from their arguments alone and keep no state.
 */
#include "signals/linkedin-page/linkedin_contact_card.h"

#include "people/base/unicode.h"
#include "signals/linkedin/linkedin_url.h"

namespace plimsy {

namespace {

// Puts a backslash before backslash, comma and semicolon, which separate parts of a vCard value,
// and turns line breaks into spaces, since a raw break would end the property early. "Acme, Inc"
// becomes "Acme\, Inc".
std::string vCardEscaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == ',') {
            out += "\\,";
        } else if (c == ';') {
            out += "\\;";
        } else if (c == '\r') {
            out += ' ';
            // Skips the LF of a CR LF pair, so "a\r\nb" gives one space and not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string joinedName(const std::string& given, const std::string& family) {
    if (given.empty()) return family;
    if (family.empty()) return given;
    return given + " " + family;
}

std::string contactFold(std::string_view text) {
    return unicode::fold(text, {true, true, false});
}

std::string trimmedSpacesAndTabs(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

LinkedInContactCard LinkedInContactCard::of(const LinkedInRow& row) {
    LinkedInContactCard card;
    const std::string name = unicode::trimWhitespace(row.name);
    // The name is already trimmed, so a leading space can't leave the given name empty. "Ana Maria
    // Silva" gives "Ana" and "Maria Silva"; a name without a space is all given name.
    const std::size_t space = name.find(' ');
    if (space == std::string::npos) {
        card.givenName = name;
    } else {
        card.givenName = name.substr(0, space);
        card.familyName = name.substr(space + 1);
    }
    card.organization = row.company;
    card.jobTitle = row.title;
    card.profileURL = LinkedInURL::canonical(row.profileURL);
    return card;
}

std::string LinkedInContactCard::vCard() const {
    std::vector<std::string> lines{"BEGIN:VCARD", "VERSION:3.0",
                                   "N:" + vCardEscaped(familyName) + ";" + vCardEscaped(givenName) + ";;;"};
    std::string full = joinedName(givenName, familyName);
    // A row without a name is shown under its company; FN is written even when both are empty.
    if (full.empty()) full = organization;
    lines.push_back("FN:" + vCardEscaped(full));
    if (!organization.empty()) lines.push_back("ORG:" + vCardEscaped(organization));
    if (!jobTitle.empty()) lines.push_back("TITLE:" + vCardEscaped(jobTitle));
    if (profileURL) {
        // The shared "item1" prefix ties the label on the next line to this URL.
        lines.push_back("item1.URL:" + *profileURL);
        lines.push_back("item1.X-ABLabel:" + std::string(urlLabel));
    }
    lines.push_back("END:VCARD");
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

std::string LinkedInContactCard::fileName() const {
    std::u32string kept;
    for (char32_t c : unicode::toScalars(joinedName(givenName, familyName)))
        if (unicode::isLetter(c) || unicode::isMark(c) || unicode::hasNumericType(c) || c == U'-' ||
            c == U' ')
            kept.push_back(c);
    // Dropped characters can leave blanks at the ends: a name of an emoji, a space and "Ana" is
    // kept as " Ana" and trimmed here.
    std::string name = trimmedSpacesAndTabs(unicode::fromScalars(kept));
    if (name.empty()) name = "LinkedIn contact";
    return name + ".vcf";
}

std::string_view words(LinkedInContactsOutcome outcome) {
    switch (outcome) {
        case LinkedInContactsOutcome::opened:
            return "Contacts opened with their card. Choose Import to add it.";
        case LinkedInContactsOutcome::failed:
            return "Contacts didn't open. Try again, or add them from your iPhone.";
    }
    return "";
}

std::vector<LinkedInPhonePerson> LinkedInLinkRule::search(std::string_view text,
                                                          const std::vector<LinkedInPhonePerson>& people) {
    const std::string folded = contactFold(trimmedSpacesAndTabs(text));
    std::vector<LinkedInPhonePerson> out;
    // An empty string is found in every name, so without this return a blank search would list the
    // first people given.
    if (folded.empty()) return out;
    for (const LinkedInPhonePerson& person : people) {
        if (contactFold(person.name).find(folded) == std::string::npos) continue;
        out.push_back(person);
        if (out.size() == most) break;
    }
    return out;
}

std::optional<LinkedInLinkRule::Unlink> LinkedInLinkRule::unlink(const LinkedInListRow& row) {
    // Without match keys the answer would name no match, so a confirmed row lacking them gives
    // nothing.
    if (row.row().match.kind != LinkedInMatch::Kind::confirmed || row.record.matchKeys.empty())
        return std::nullopt;
    return Unlink{SyncLinkedInAnswer::Kind::notThem, row.record.matchKeys};
}

}  // namespace plimsy
