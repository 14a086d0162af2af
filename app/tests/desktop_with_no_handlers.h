#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "people/handoff/desktop_apps.h"

namespace plimsy::testing {

// A desktop with no application for any kind of link: every hand-off is refused.
class DesktopWithNoHandlers : public DesktopApps {
public:
    std::optional<std::string> defaultFor(std::string_view) override { return std::nullopt; }
    std::set<std::string> allFor(std::string_view) override { return {}; }
    bool launch(const std::string&, const Url&) override { return false; }
    bool openDefault(const Url&) override { return false; }
};

}  // namespace plimsy::testing
