/*
 * Plans which application opens a link and judges a finished plan. For "mailto:" without a usable
 * mail application, the address is taken out of the link, decoded, encoded anew and put behind the
 * compose prefix; the judging step compares against the same prefix. Planning and judging both
 * read the web-mail host, the one shared state, so a compose plan made before a host change is
 * refused after it.
 */
#include "people/handoff/handoff_route.h"

#include <mutex>

#include "people/base/unicode.h"
#include "people/handoff/mac_handoff.h"

namespace plimsy::MacHandoffRoute {

namespace {

std::mutex hostMutex;
std::string currentHost = "mail.google.com";  // guarded by hostMutex

// Takes hostMutex through gmailHost, so it must not be called with that mutex held: std::mutex
// cannot be locked twice by one thread.
std::string composePrefix() {
    return "https://" + gmailHost() + "/mail/u/0/?fs=1&tf=cm&to=";
}

}  // namespace

std::string gmailHost() {
    std::lock_guard lock(hostMutex);
    return currentHost;
}

bool setGmailHost(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.') return false;
    // The host is pasted into the compose prefix, so "/", ":", "@" and "?" must stay out: they
    // would move where the host ends.
    for (char c : host) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!plain) return false;
    }
    std::lock_guard lock(hostMutex);
    currentHost = std::string(host);
    return true;
}

bool isComposeAllowed(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'-' ||
           c == U'.' || c == U'_' || c == U'~';
}

std::optional<Url> gmailComposeURL(std::string_view address) {
    std::string trimmed = unicode::trimWhitespace(address);
    if (trimmed.find('@') == std::string::npos) return std::nullopt;
    return Url::parse(composePrefix() + percentEncoded(trimmed, &isComposeAllowed));
}

std::optional<std::string> mailtoAddress(const Url& url) {
    if (url.scheme() != "mailto") return std::nullopt;
    std::string_view rest = std::string_view(url.absoluteString()).substr(7);
    rest = rest.substr(0, rest.find('?'));
    // An escape such as "%FF" is well formed but not UTF-8 once decoded; the text is then used
    // undecoded.
    std::string address = percentDecoded(rest).value_or(std::string(rest));
    if (address.empty()) return std::nullopt;
    return address;
}

MacHandoffPlan plan(const Url& url, const MacHandoffApps& apps) {
    if (!url.scheme()) return MacHandoffPlan::openDefault(url);
    const std::string& scheme = *url.scheme();
    if (scheme == "tel") {
        if (apps.phoneApp) return MacHandoffPlan::openWith(url, *apps.phoneApp);
        std::string number = url.absoluteString().substr(4);
        if (number.empty()) return MacHandoffPlan::none();
        auto audio = Url::parse("facetime-audio:" + number);
        if (!audio || !apps.faceTimeApp) return MacHandoffPlan::none();
        return MacHandoffPlan::openWith(*audio, *apps.faceTimeApp);
    }
    if (scheme == "mailto") {
        if (apps.mailDefault && !apps.browsers.count(*apps.mailDefault)) {
            return MacHandoffPlan::openWith(url, *apps.mailDefault);
        }
        auto address = mailtoAddress(url);
        if (!address) return MacHandoffPlan::none();
        auto compose = gmailComposeURL(*address);
        if (!compose) return MacHandoffPlan::none();
        if (!apps.browserDefault) return MacHandoffPlan::openDefault(*compose);
        return MacHandoffPlan::openWith(*compose, *apps.browserDefault);
    }
    return MacHandoffPlan::openDefault(url);
}

bool isLawful(const MacHandoffPlan& plan) {
    if (plan.kind == MacHandoffPlan::Kind::none) return true;
    if (!plan.url) return false;
    const Url& url = *plan.url;
    std::string scheme = url.scheme().value_or("");
    if (Handoff::schemes().count(scheme) || scheme == "facetime-audio") return !url.host();
    if (scheme == "https") {
        // The host test alone would admit other pages of that host; the prefix ties the link to
        // the compose page.
        return url.host() == gmailHost() && url.absoluteString().starts_with(composePrefix());
    }
    return false;
}

}  // namespace plimsy::MacHandoffRoute
