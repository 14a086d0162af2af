// The mail domains of free public mail services and home internet providers: an address at
// one of them names the mail provider, never the person's employer.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace plimsy::ConsumerDomains {

// The fixed 23 domains, lower case, without "@". Built once, on first use.
const std::set<std::string>& all();

// The text after the last "@", lower-cased; nothing without "@" or with nothing after it.
// The address is neither trimmed nor otherwise checked.
std::optional<std::string> domain(std::string_view address);

// Whether the lower-cased domain is one of all(). Takes a domain, not an address; no trimming.
bool isConsumer(std::string_view domain);

}  // namespace plimsy::ConsumerDomains
