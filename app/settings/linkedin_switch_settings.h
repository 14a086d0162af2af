// The LinkedIn switch's stamp kept in the application's settings, so the stamp sent to the
// phone keeps the time it was first made across runs.
#pragma once

#include <memory>

#include "people/linkedin/linkedin_switch.h"

namespace plimsy {

class AppSettings;

class AppLinkedInSwitchSettings : public LinkedInSwitchSettings {
public:
    explicit AppLinkedInSwitchSettings(std::shared_ptr<AppSettings> settings)
        : settings_(std::move(settings)) {}
    std::optional<std::string> value(std::string_view key) override;
    // Stored as bytes, as the stamp's JSON is a data value.
    void setValue(std::string_view key, const std::string& value) override;

private:
    std::shared_ptr<AppSettings> settings_;
};

}  // namespace plimsy
