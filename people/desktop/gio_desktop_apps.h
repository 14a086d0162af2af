// The desktop's applications through GIO: defaults and handlers from the x-scheme-handler
// MIME associations, applications started from their desktop entries with the link as one
// argument (GIO builds the command from the entry, without a shell).
#pragma once

#include "people/handoff/desktop_apps.h"

namespace plimsy {

class GioDesktopApps : public DesktopApps {
public:
    std::optional<std::string> defaultFor(std::string_view scheme) override;
    std::set<std::string> allFor(std::string_view scheme) override;
    bool launch(const std::string& app, const Url& url) override;
    bool openDefault(const Url& url) override;
};

}  // namespace plimsy
