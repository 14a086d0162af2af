/*
 * Resolves calendar attendees to contact ids through three indexes that the constructor fills from
 * the contacts. match tries them in turn: an empty answer from lookUp moves it on to the next key,
 * while a match or an ambiguity ends the search. personID then reduces the outcome to an id for
 * callers that need only that.
 */
#include "people/calendar/calendar_join.h"

#include "people/base/unicode.h"
#include "people/handles/handle_normalizer.h"
#include "people/model/name_normalizer.h"

namespace plimsy {

namespace {

// The one id under the key, ambiguous for several, nothing when the key is unknown.
std::optional<CalendarMatch> lookUp(const CalendarJoin::Index& index, const std::string& key,
                                    CalendarMatch (*found)(std::string)) {
    auto it = index.find(key);
    if (it == index.end() || it->second.empty()) return std::nullopt;
    // Ambiguous is an answer, not an absence: an e-mail shared by contacts a and b is not settled
    // by trying the phone.
    if (it->second.size() > 1) return CalendarMatch::of(CalendarMatch::Kind::ambiguous);
    return found(*it->second.begin());
}

}  // namespace

std::optional<std::string> CalendarMatch::personID() const {
    switch (kind) {
        case Kind::email:
        case Kind::phone:
        case Kind::fullName:
            return id;
        default:
            return std::nullopt;
    }
}

// The ids under a key form a set, so a contact listing one address twice counts once, and more
// than one id means different contacts.
CalendarJoin::CalendarJoin(const std::vector<Contact>& contacts, const MemberFacts& member) {
    for (const auto& contact : contacts) {
        for (const auto& email : contact.record.normalizedEmails()) byEmail_[email].insert(contact.id);
        for (const auto& phone : contact.record.normalizedPhones()) byPhone_[phone].insert(contact.id);
        auto key = NameNormalizer::fullNameKey(unicode::trimWhitespace(contact.record.givenName),
                                               unicode::trimWhitespace(contact.record.familyName));
        // A contact without a full-name key can still be found by e-mail or phone.
        if (key) byFullName_[*key].insert(contact.id);
    }
    for (const auto& handle : member.ownHandles) {
        // Only e-mail handles are kept, so match doesn't recognise the member by phone number.
        if (handle.kind == HandleKind::email) ownEmails_.insert(handle.value);
    }
}

CalendarMatch CalendarJoin::match(const CalendarAttendee& attendee) const {
    using Kind = CalendarMatch::Kind;
    if (attendee.isCurrentUser) return CalendarMatch::of(Kind::member);
    if (attendee.email) {
        if (auto email = HandleNormalizer::email(*attendee.email)) {
            // Asked before the index, so the member's own address-book card is not reported as
            // somebody else.
            if (ownEmails_.count(*email)) return CalendarMatch::of(Kind::member);
            if (auto found = lookUp(byEmail_, *email, &CalendarMatch::byEmail)) return *found;
        }
    }
    if (attendee.phone) {
        if (auto phone = HandleNormalizer::phone(*attendee.phone)) {
            if (auto found = lookUp(byPhone_, *phone, &CalendarMatch::byPhone)) return *found;
        }
    }
    std::string name = unicode::trimWhitespace(attendee.name.value_or(""));
    if (name.empty() || name.find('@') != std::string::npos) return CalendarMatch::of(Kind::unmatched);
    auto tokens = NameNormalizer::tokens(name);
    // Reached only when e-mail and phone found nothing: "Ann" alone ends here, even if one contact
    // has that given name.
    if (tokens.size() < 2) return CalendarMatch::of(Kind::singleToken);
    // Hits only if this text equals the key the constructor got from fullNameKey, so the two
    // normalisations must stay in step.
    std::string key = NameNormalizer::normalize(name);
    if (auto found = lookUp(byFullName_, key, &CalendarMatch::byFullName)) return *found;
    return CalendarMatch::of(Kind::unmatched);
}

}  // namespace plimsy
