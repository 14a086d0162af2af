// Matches calendar attendees to address-book contacts: by normalised e-mail, then
// normalised phone, then full name, and recognises the member's own entries.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "people/calendar/calendar_event_record.h"
#include "people/model/contact_record.h"
#include "people/orbit/member_facts.h"

namespace plimsy {

// What one attendee turned out to be. `id` is the contact id of the three matching kinds.
struct CalendarMatch {
    enum class Kind { email, phone, fullName, ambiguous, singleToken, unmatched, member };

    Kind kind = Kind::unmatched;
    std::string id;

    static CalendarMatch byEmail(std::string id) { return {Kind::email, std::move(id)}; }
    static CalendarMatch byPhone(std::string id) { return {Kind::phone, std::move(id)}; }
    static CalendarMatch byFullName(std::string id) { return {Kind::fullName, std::move(id)}; }
    static CalendarMatch of(Kind kind) { return {kind, {}}; }

    // The contact id of an e-mail, phone or full-name match; nothing for the other kinds.
    std::optional<std::string> personID() const;

    bool operator==(const CalendarMatch&) const = default;
};

class CalendarJoin {
public:
    // One address-book contact under the caller's id for it.
    struct Contact {
        std::string id;
        ContactRecord record;
    };
    using Index = std::unordered_map<std::string, std::set<std::string>>;

    // Indexes the contacts by normalised e-mail, normalised phone and full-name key; keeps
    // the member's own e-mail addresses. The member's other facts play no part.
    CalendarJoin(const std::vector<Contact>& contacts, const MemberFacts& member);

    const Index& byEmail() const { return byEmail_; }
    const Index& byPhone() const { return byPhone_; }
    const Index& byFullName() const { return byFullName_; }
    const std::set<std::string>& ownEmails() const { return ownEmails_; }

    // The member's own entry (flagged, or at one of the member's addresses), else the one
    // contact behind the first of e-mail, phone and full name that is known. A key shared by
    // several contacts stops the search as ambiguous; a name of fewer than two words is
    // singleToken; a name holding "@" is unmatched.
    CalendarMatch match(const CalendarAttendee& attendee) const;

private:
    Index byEmail_;
    Index byPhone_;
    Index byFullName_;
    std::set<std::string> ownEmails_;
};

}  // namespace plimsy
