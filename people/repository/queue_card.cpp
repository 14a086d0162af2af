/*
 * Maps queue cards, their further context and the email domain kind to and from JSON. Each record
 * has one form table that serves both writing and reading, so a key changed there changes in both
 * directions. A card's form nests the context and the suggestions, and carries the thin flags
 * through a coding of its own.
 */
#include "people/repository/queue_card.h"

#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(EmailDomainKind kind) {
    // Whatever is not work comes out as "personal", so a further kind would need its own case
    // here.
    return kind == EmailDomainKind::work ? "work" : "personal";
}

std::optional<EmailDomainKind> emailDomainKindFromRaw(std::string_view raw) {
    // Exact match against each kind's own raw string; an unknown or empty string gives nothing.
    for (EmailDomainKind kind : allEmailDomainKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

namespace {

using namespace recordform;

// Any raw value is kept, bits beyond the named flags included.
void writeThinFlags(Json& out, const ThinFlags& flags) {
    // Flags with the raw value 5 are written as the number 5 and read back as 5, so no bit is lost
    // on the way.
    detail::writeInteger(out, flags.rawValue);
}

ThinFlags readThinFlags(const Json& value) {
    return ThinFlags{detail::readInteger(value)};
}

inline constexpr Coding<ThinFlags> thinFlagsCoding{&writeThinFlags, &readThinFlags};
// Given a name because list takes the coding of its elements as a template argument.
inline constexpr auto suggestionCoding = coded<Suggestion>;

const Form<MoreContext> contextForm{
    {"givenName", &MoreContext::givenName, text},
    {"familyName", &MoreContext::familyName, text},
    {"organization", &MoreContext::organization, text},
    {"jobTitle", &MoreContext::jobTitle, text},
    {"emailDomain", &MoreContext::emailDomain, text},
    {"emailDomainKind", &MoreContext::emailDomainKind, enumeration<allEmailDomainKinds>},
    {"areaCode", &MoreContext::areaCode, text},
    {"region", &MoreContext::region, text},
    {"inContactsSince", &MoreContext::inContactsSince, wireDate},
    {"relatedName", &MoreContext::relatedName, text},
    {"hasPhoto", &MoreContext::hasPhoto, flag},
    {"alsoPlacedOn", &MoreContext::alsoPlacedOn, list<enumeration<allLayers>>},
};

// Organization, job title, area code and the photo flag are also keys of the nested context. The
// two sets are written and read separately, and nothing here makes them agree.
const Form<QueueCard> cardForm{
    {"id", &QueueCard::id, text},
    {"displayName", &QueueCard::displayName, text},
    {"organization", &QueueCard::organization, text},
    {"jobTitle", &QueueCard::jobTitle, text},
    {"areaCode", &QueueCard::areaCode, text},
    {"hasPhoto", &QueueCard::hasPhoto, flag},
    {"thinFlags", &QueueCard::thinFlags, thinFlagsCoding},
    {"evidence", &QueueCard::evidence, list<text>},
    {"moreContext", &QueueCard::moreContext, coded<MoreContext>},
    {"suggestions", &QueueCard::suggestions, list<suggestionCoding>},
    {"rank", &QueueCard::rank, integer},
    {"contactIdentifier", &QueueCard::contactIdentifier, text},
};

}  // namespace

void to_json(Json& json, EmailDomainKind kind) {
    enumeration<allEmailDomainKinds>.write(json, kind);
}

void from_json(const Json& json, EmailDomainKind& kind) {
    kind = enumeration<allEmailDomainKinds>.read(json);
}

void to_json(Json& json, const MoreContext& context) {
    contextForm.write(json, context);
}

void from_json(const Json& json, MoreContext& context) {
    context = contextForm.read(json);
}

void to_json(Json& json, const QueueCard& card) {
    cardForm.write(json, card);
}

void from_json(const Json& json, QueueCard& card) {
    // The whole card is replaced by the one read, so nothing from its earlier contents remains.
    card = cardForm.read(json);
}

}  // namespace plimsy
