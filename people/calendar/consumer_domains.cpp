/*
 * Extracts the domain of a mail address and checks it against a fixed set of consumer mail
 * providers.
 */
#include "people/calendar/consumer_domains.h"

#include "people/base/unicode.h"

namespace plimsy::ConsumerDomains {

const std::set<std::string>& all() {
    static const std::set<std::string> domains{
        // Free public mail services.
        "gmail.com", "googlemail.com", "yahoo.com", "ymail.com", "hotmail.com", "outlook.com", "live.com",
        "msn.com", "aol.com", "icloud.com", "me.com", "mac.com", "protonmail.com", "proton.me", "gmx.com",
        "gmx.net", "mail.com", "zoho.com", "yandex.com",
        // Home internet providers' mail.
        "comcast.net", "verizon.net", "att.net", "sbcglobal.net"};
    return domains;
}

std::optional<std::string> domain(std::string_view address) {
    auto at = address.rfind('@');
    // Covers both "ann" and "ann@"; past this point at least one character follows the "@".
    if (at == std::string_view::npos || at + 1 == address.size()) return std::nullopt;
    return unicode::lowercased(address.substr(at + 1));
}

bool isConsumer(std::string_view domain) {
    // Lower-cases the argument because the set holds lower-case text, so "GMAIL.com" is found too.
    return all().count(unicode::lowercased(domain)) > 0;
}

}  // namespace plimsy::ConsumerDomains
