/*
 * Turns a list of e-mail addresses and phone numbers into one "sms:" link and decides whether that
 * link can be opened. A list passes through cleaning, then link building, then the caller's
 * canOpen test; when no link comes out or the test refuses it, the uncleaned list goes back to the
 * caller instead.
 */
#include "people/handoff/group_message.h"

#include <set>

#include "people/base/unicode.h"
#include "people/handoff/handoff_route.h"
#include "people/handoff/mac_handoff.h"

namespace plimsy::MacGroupMessage {

namespace {

bool isAddressAllowed(char32_t c) {
    return MacHandoffRoute::isComposeAllowed(c) || c == U'@' || c == U'+';
}

bool hasDigit(const std::string& text) {
    return text.find_first_of("0123456789") != std::string::npos;
}

}  // namespace

std::vector<std::string> cleaned(const std::vector<std::string>& addresses) {
    std::vector<std::string> kept;
    std::set<std::string> seen;
    for (const auto& raw : addresses) {
        std::string text = unicode::trimWhitespace(raw);
        if (text.empty()) continue;
        if (text.find('@') == std::string::npos) {
            text = Handoff::dialString(text);
            // dialString may leave "+" alone, which is not empty, so a digit is asked for.
            if (!hasDigit(text)) continue;
        }
        if (seen.insert(unicode::lowercased(text)).second) kept.push_back(text);
    }
    return kept;
}

std::optional<Url> url(const std::vector<std::string>& addresses) {
    auto list = cleaned(addresses);
    if (list.empty()) return std::nullopt;
    if (list.size() == 1) {
        const std::string& only = list.front();
        if (only.find('@') != std::string::npos) return Handoff::urlForEmail(MacHandoff::message, only);
        std::string dial = Handoff::dialString(only);
        if (dial.empty()) return std::nullopt;
        return Url::parse("sms:" + dial);
    }
    std::string joined;
    for (const auto& address : list) {
        // The comma is added raw, so it can only separate: a comma inside an address becomes
        // "%2C".
        if (!joined.empty()) joined += ",";
        joined += percentEncoded(address, &isAddressAllowed);
    }
    return Url::parse("sms:" + joined);
}

Route route(const std::vector<std::string>& addresses, const std::function<bool(const Url&)>& canOpen) {
    if (addresses.empty()) return {};
    auto link = url(addresses);
    if (link && canOpen(*link)) return {Route::Kind::open, link, {}};
    return {Route::Kind::panel, std::nullopt, addresses};
}

}  // namespace plimsy::MacGroupMessage
