// The desktop's applications as a hand-off needs them: who opens a kind of link by default,
// who can open it at all, and starting one of them with a link. Behind an interface so the
// routing stays pure and a test can stand in for the desktop (people/desktop has the real one).
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "people/handoff/url.h"

namespace plimsy {

class DesktopApps {
public:
    virtual ~DesktopApps() = default;

    // The id of the default application for links of the scheme ("tel", "mailto"); nothing
    // when there is none.
    virtual std::optional<std::string> defaultFor(std::string_view scheme) = 0;
    // The ids of every application that opens links of the scheme.
    virtual std::set<std::string> allFor(std::string_view scheme) = 0;
    // Starts the application with the link as its one argument, never through a shell. False
    // when it could not be started.
    virtual bool launch(const std::string& app, const Url& url) = 0;
    // Opens the link with the desktop's default for it. False when nothing could open it.
    virtual bool openDefault(const Url& url) = 0;
};

namespace Handoff {

// Opens a hand-off link as a person card does: refused unless its scheme is a hand-off
// scheme; the applications its scheme needs are looked up, the plan is made and carried out
// only when it is lawful. True when something was opened.
bool open(const Url& url, DesktopApps& desktop);

// Whether some application of the desktop takes links of the link's own scheme: its default
// for the scheme or any other handler of it. Nothing is cached; the desktop is asked on every
// call. False for a link without a scheme.
bool hasOpener(const Url& url, DesktopApps& desktop);

}  // namespace Handoff

}  // namespace plimsy
