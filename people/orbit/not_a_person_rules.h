// Cards that are not people the user could place: the user's own card, conference bridges,
// meeting services, short codes, no-reply senders, carriers and their voicemail, service
// lines, and cards that hold nothing but a web link.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "people/model/contact_record.h"
#include "people/orbit/member_facts.h"
#include "people/orbit/suggestion.h"

namespace plimsy::NotAPersonRules {

// The rule that left a card out: its reason and its id ("NAP-01" to "NAP-08").
struct Hit {
    ExclusionReason reason = ExclusionReason::notAPerson;
    std::string ruleID;
    bool operator==(const Hit&) const = default;
};

// The first rule, in a fixed order, that marks the card as not a person; nothing when it
// may be one. Reads only the member's full-name keys.
std::optional<Hit> classify(const ContactRecord& record, const MemberFacts& member);

// A normalised address whose local part is a role word ("noreply", "alerts", ...), alone or
// followed by "+" or ".".
bool isRoleAddress(std::string_view address);

}  // namespace plimsy::NotAPersonRules
