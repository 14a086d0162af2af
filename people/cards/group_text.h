// Texting several people at once: one address per person without evidence, the text link that
// opens a new message to them, and large sends cut into groups by Type.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/contacts/reach_handle.h"
#include "people/handoff/url.h"
#include "people/model/placement.h"

namespace plimsy {

namespace MessageAddress {

// choose() with no evidence at all: the first dialable phone in label order (a home or work
// number only when there is no mobile), else the first e-mail as stored; nothing otherwise.
std::optional<std::string> pick(const std::vector<ReachHandle>& handles);

// "sms:" and the addresses sorted and joined by "," (the standard form of a link to several
// recipients); white space inside an address is removed and blank ones dropped. Each address is
// percent-encoded apart from unreserved characters, "@" and "+", so no address can add a
// parameter of its own. Nothing when no address is left.
std::optional<Url> smsURL(const std::vector<std::string>& addresses);

}  // namespace MessageAddress

namespace SendLimits {

// The most recipients one group of splitByType() holds.
inline constexpr std::size_t maxRecipients = 32;

struct Group {
    std::string label;             // "Family", ... "Providers", "Unassigned"; "Family 2" when cut
    std::vector<std::string> ids;  // in input order

    bool operator==(const Group&) const = default;
};

// Each person in the group of their first Type (Type order), "Unassigned" without a placement;
// groups in Type order, "Unassigned" last; a group of more than maxRecipients people is cut into
// numbered runs ("Family 1", "Family 2", ...).
std::vector<Group> splitByType(const std::vector<std::string>& ids,
                               const std::map<std::string, std::vector<Placement>>& placements);

}  // namespace SendLimits

}  // namespace plimsy
