/*
 * Assembles a queue card by cleaning the fields of a contact record and adding the values the
 * caller passes in. The cleaned values are computed first, because the thin flags, the card itself
 * and its moreContext all draw on them. Nothing is looked up in a store here, so the result
 * depends on the arguments and the helpers alone.
 */
#include "people/placing/card_builder.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/calendar/consumer_domains.h"
#include "people/orbit/evidence.h"

namespace plimsy::CardBuilder {

namespace {

std::optional<std::string> cardTrimmedOrAbsent(std::string_view text) {
    auto trimmed = unicode::trimWhitespace(text);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

// The search resumes at the place of the erased piece, since the text behind it has moved up. The
// piece must not be empty: an empty one is found at the same place for ever and the loop would not
// end.
void cardEraseAll(std::string& text, std::string_view piece) {
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
}

// Only the first related name is used. A label "_$!<Mother>!$_" loses both markers, is lower-cased
// and gives "mother: Ann" for the name Ann; a label that is empty once the markers are gone gives
// just "Ann".
std::optional<std::string> cardRelatedName(const std::vector<RelatedName>& related) {
    if (related.empty()) return std::nullopt;
    auto label = related.front().label;
    cardEraseAll(label, "_$!<");
    cardEraseAll(label, ">!$_");
    label = unicode::lowercased(label);
    if (label.empty()) return related.front().name;
    return label + ": " + related.front().name;
}

}  // namespace

QueueCard card(const std::string& id, const ContactRecord& record, std::int64_t rank,
               const std::vector<std::string>& evidence, const std::vector<Suggestion>& suggestions,
               const std::vector<Layer>& placedOn, const std::optional<Date>& inContactsSince) {
    const auto emails = record.normalizedEmails();
    std::optional<std::string> domain;
    if (!emails.empty()) domain = ConsumerDomains::domain(emails.front());
    std::optional<EmailDomainKind> domainKind;
    if (domain) {
        // Lower-cased for the lookup only; the card keeps the domain as it was found. Without a
        // domain the kind stays absent too.
        domainKind = ConsumerDomains::isConsumer(unicode::lowercased(*domain)) ? EmailDomainKind::personal
                                                                               : EmailDomainKind::work;
    }
    const auto given = cardTrimmedOrAbsent(record.givenName);
    const auto family = cardTrimmedOrAbsent(record.familyName);
    const auto organization = cardTrimmedOrAbsent(record.organization);
    const auto jobTitle = cardTrimmedOrAbsent(record.jobTitle);
    const auto areaCode = record.areaCode();

    ThinFlags flags;
    // Tests the trimmed value, so a family name of spaces counts as missing.
    if (!family) flags.insert(ThinFlags::noLastName);
    if (emails.empty()) flags.insert(ThinFlags::noEmail);
    if (record.normalizedPhones().empty()) flags.insert(ThinFlags::noPhone);

    QueueCard card;
    card.id = id;
    card.displayName = record.displayName();
    card.organization = organization;
    card.jobTitle = jobTitle;
    card.areaCode = areaCode;
    card.hasPhoto = record.hasImage;
    card.thinFlags = flags;
    card.evidence.reserve(evidence.size());
    for (const auto& line : evidence) card.evidence.push_back(Evidence::messageWords(line));
    card.moreContext = MoreContext{
        .givenName = given,
        .familyName = family,
        .organization = organization,
        .jobTitle = jobTitle,
        .emailDomain = domain,
        .emailDomainKind = domainKind,
        .areaCode = areaCode,
        .region = std::nullopt,
        .inContactsSince = inContactsSince,
        .relatedName = cardRelatedName(record.relatedNames),
        .hasPhoto = record.hasImage,
        .alsoPlacedOn = placedOn,
    };
    card.suggestions = suggestions;
    card.rank = rank;
    card.contactIdentifier = record.identifier;
    return card;
}

// With 50 configured and 30 people to rank, the head is 30.
std::int64_t effectiveHead(std::int64_t configured, std::int64_t rankable) { return std::min(configured, rankable); }

}  // namespace plimsy::CardBuilder
