// Which address to text a person at: the phone's own rule, fed by whatever evidence the
// caller has, and the address a phone number or e-mail handle is texted at.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/contacts/reach_handle.h"
#include "people/headstart/head_start_bundle.h"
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

inline constexpr std::array<AddressChoice::Rule, 5> allAddressRules{
    AddressChoice::Rule::lastSent, AddressChoice::Rule::macLastMessaged, AddressChoice::Rule::macMostTexted,
    AddressChoice::Rule::cardLabel, AddressChoice::Rule::email};
// The case names ("lastSent", "macLastMessaged", ...); any other text gives nothing.
std::string_view rawValue(AddressChoice::Rule rule);
std::optional<AddressChoice::Rule> addressRuleFromRaw(std::string_view raw);
// As the raw value; JsonError for any other text.
void to_json(nlohmann::json& json, AddressChoice::Rule rule);
void from_json(const nlohmann::json& json, AddressChoice::Rule& rule);

namespace MessageAddress {

// How choose() weighs evidence; both always hold.
inline constexpr bool messagedNumbersBeatLabels = true;   // messaging evidence before card labels
inline constexpr bool evidenceNeedsAConversation = true;  // a landline's Mac evidence needs replies

// Lower-cased label tested in order, first hit wins: "iphone" 0, "mobile" or "cell" 1, "fax"
// or "pager" 4, "main" 2; anything else, and no or an empty label, 3.
int labelRank(const std::optional<std::string>& label);

// A label ranked above 1 that names a home, work, main, fax, pager or landline number.
bool isLandline(const std::optional<std::string>& label);

// An e-mail handle's value; a phone's dialable part trimmed, nothing without a digit.
std::optional<std::string> address(const ReachHandle& handle);

// What the caller knows of each handle.
struct Evidence {
    std::function<bool(const ReachHandle&)> lastSent;               // the phone's last send
    std::function<std::optional<Date>(const ReachHandle&)> sentAt;  // when the phone last sent
    std::function<std::optional<DayNumber>(const ReachHandle&)> macLastDay;
    std::function<std::optional<std::int64_t>(const ReachHandle&)> macCount;
    std::function<bool(const ReachHandle&)> sentWasPicked;  // the user picked that send
    std::function<bool(const ReachHandle&)> macTwoWay;      // messages both ways
};

// The other side wrote at least once: fewer messages from the user than in all.
bool macTwoWay(const HeadStartBundle::Row& row);
// The day of the last message, else of the last contact; nothing without messages or a
// readable day.
std::optional<DayNumber> macLastMessaged(const HeadStartBundle::Row& row);

// The number with the latest day of contact, else the phone's last send, else the most
// texted, else the first by label (mobiles first); a landline only counts by evidence that
// shows it is really texted when the person also has a mobile. Else the first e-mail.
std::optional<AddressChoice> choose(const std::vector<ReachHandle>& handles, const Evidence& evidence);

}  // namespace MessageAddress

}  // namespace plimsy
