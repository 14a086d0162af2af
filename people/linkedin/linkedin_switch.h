// The LinkedIn switch: whether LinkedIn is on, when that was set and by whom, as the two
// devices tell each other. This program's own stamp is always on: reading it turns a missing,
// unreadable or switched-off stamp into an "on" stamp by `debug`, and no received stamp is
// ever adopted.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"

namespace plimsy {

// In the sync: {"on", "at" (the wire's milliseconds), "by": "member" | "debug"}, all required.
struct LinkedInSwitchStamp {
    enum class By { member, debug };

    bool on = false;
    Date at;
    By by = By::member;

    bool operator==(const LinkedInSwitchStamp&) const = default;
};

inline constexpr std::array<LinkedInSwitchStamp::By, 2> allLinkedInSwitchSetters{
    LinkedInSwitchStamp::By::member, LinkedInSwitchStamp::By::debug};
std::string_view rawValue(LinkedInSwitchStamp::By by);

// The settings the stamp is kept in: a text value under a key.
class LinkedInSwitchSettings {
public:
    virtual ~LinkedInSwitchSettings() = default;
    virtual std::optional<std::string> value(std::string_view key) = 0;
    virtual void setValue(std::string_view key, const std::string& value) = 0;
};

namespace LinkedInSwitch {

inline constexpr std::string_view settingsKey = "PlimsyLinkedInSwitchStamp";

// The stored stamp when it reads and is on; otherwise a fresh {on, now, debug}, stored.
// Stored as {"on", "at" (seconds since 2001-01-01 with fraction), "by"}.
LinkedInSwitchStamp stamp(LinkedInSwitchSettings& settings, Date now);
// No stamp from the other device is taken: false, and nothing changes.
bool adopt(const std::optional<LinkedInSwitchStamp>& stamp, LinkedInSwitchSettings& settings);

// The stamp in its stored form, and back; reading throws json::JsonError.
std::string storedForm(const LinkedInSwitchStamp& stamp);
LinkedInSwitchStamp fromStoredForm(std::string_view text);

}  // namespace LinkedInSwitch

void to_json(nlohmann::json& json, const LinkedInSwitchStamp& stamp);
void from_json(const nlohmann::json& json, LinkedInSwitchStamp& stamp);

}  // namespace plimsy
