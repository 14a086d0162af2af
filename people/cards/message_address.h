// Which address to text a person at: the phone's own rule, fed by whatever evidence the
// caller has, and the address a phone number or e-mail handle is texted at.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/contacts/reach_handle.h"
#include "people/model/signal_totals.h"

namespace plimsy {

struct AddressChoice {
    // The evidence that decided, strongest first.
    enum class Rule { lastSent, macLastMessaged, macMostTexted, cardLabel, email };

    std::string address;
    Rule rule = Rule::cardLabel;
    std::optional<std::string> label;

    bool operator==(const AddressChoice&) const = default;
};

namespace MessageAddress {

// Lower-cased label tested in order, first hit wins: "iphone" 0, "mobile" or "cell" 1, "fax"
// or "pager" 4, "main" 2; anything else, and no or an empty label, 3.
int labelRank(const std::optional<std::string>& label);

// A label ranked above 1 that names a home, work, main, fax, pager or landline number.
bool isLandline(const std::optional<std::string>& label);

// An e-mail handle's value; a phone's dialable part trimmed, nothing without a digit.
std::optional<std::string> address(const ReachHandle& handle);

// What the caller knows of each handle.
struct Evidence {
    std::function<bool(const ReachHandle&)> lastSent;                     // the phone's last send
    std::function<std::optional<Date>(const ReachHandle&)> sentAt;        // when the phone last sent
    std::function<std::optional<DayNumber>(const ReachHandle&)> macLastDay;
    std::function<std::optional<std::int64_t>(const ReachHandle&)> macCount;
    std::function<bool(const ReachHandle&)> sentWasPicked;                // the user picked that send
    std::function<bool(const ReachHandle&)> macTwoWay;                    // messages both ways
};

// The number with the latest day of contact, else the phone's last send, else the most
// texted, else the first by label (mobiles first); a landline only counts by evidence that
// shows it is really texted when the person also has a mobile. Else the first e-mail.
std::optional<AddressChoice> choose(const std::vector<ReachHandle>& handles, const Evidence& evidence);

}  // namespace MessageAddress

}  // namespace plimsy
