// Which application opens a hand-off link: the phone application for a call (an audio call
// in the FaceTime application when there is none), the mail application for an e-mail (the
// web-mail compose page in the browser when there is none, or when the mail default is itself
// a browser), the desktop's default for the rest; and the check every plan passes before it
// is carried out. Pure: the caller looks the applications up and opens.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "people/handoff/url.h"

namespace plimsy {

// The installed applications a link needs, by desktop application id ("org.gnome.Calls.desktop").
struct MacHandoffApps {
    std::optional<std::string> phoneApp;     // the default handler of "tel:"
    std::optional<std::string> faceTimeApp;  // the default handler of "facetime-audio:"
    std::optional<std::string> mailDefault;  // the default handler of the "mailto:" link
    std::set<std::string> browsers;          // every handler of the compose page's "https:"
    std::optional<std::string> browserDefault;

    bool operator==(const MacHandoffApps&) const = default;
};

struct MacHandoffPlan {
    enum class Kind { openWith, openDefault, none };

    Kind kind = Kind::none;
    std::optional<Url> url;  // the link to open (openWith, openDefault)
    std::string app;         // the application (openWith)

    static MacHandoffPlan openWith(Url url, std::string app) {
        return {Kind::openWith, std::move(url), std::move(app)};
    }
    static MacHandoffPlan openDefault(Url url) { return {Kind::openDefault, std::move(url), {}}; }
    static MacHandoffPlan none() { return {}; }

    bool operator==(const MacHandoffPlan&) const = default;
};

namespace MacHandoffRoute {

// The host of the public web-mail service whose compose page stands in for a missing mail
// application; a setting, "mail.google.com" unless changed.
std::string gmailHost();
// Takes a plain lower-case host name (letters, digits, "." and "-"); false, and nothing
// changed, for anything else.
bool setGmailHost(std::string_view host);

MacHandoffPlan plan(const Url& url, const MacHandoffApps& apps);

// Only the link is judged: a hand-off scheme or "facetime-audio" without a host, or the
// web-mail compose page on its host; nothing else.
bool isLawful(const MacHandoffPlan& plan);

// "https://<host>/mail/u/0/?fs=1&tf=cm&to=" and the trimmed address, only RFC 3986
// unreserved characters left unencoded; nothing without "@".
std::optional<Url> gmailComposeURL(std::string_view address);

// The percent-decoded address of a "mailto:" link, before any "?"; nothing when empty.
std::optional<std::string> mailtoAddress(const Url& url);

// RFC 3986 unreserved: letters and digits of ASCII, "-", ".", "_", "~".
bool isComposeAllowed(char32_t c);

}  // namespace MacHandoffRoute

}  // namespace plimsy
