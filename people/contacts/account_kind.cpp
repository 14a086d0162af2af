/*
 * Maps storage types directly to account types, except CardDAV, where the account's name has to
 * tell the services apart.
 */
#include "people/contacts/account_kind.h"

#include <string>

#include "people/base/unicode.h"

namespace plimsy {

SourceAccountType accountType(ContainerType type, std::string_view name) {
    switch (type) {
        case ContainerType::local:
            return SourceAccountType::local;
        case ContainerType::exchange:
            return SourceAccountType::exchange;
        case ContainerType::unassigned:
            return SourceAccountType::unknown;
        case ContainerType::cardDAV:
            break;
    }
    std::string lower = unicode::lowercased(name);
    auto contains = [&](std::string_view word) { return lower.find(word) != std::string::npos; };
    // The order decides for names holding both words: "iCloud and Gmail" counts as iCloud.
    if (contains("icloud")) return SourceAccountType::icloud;
    if (contains("gmail") || contains("google")) return SourceAccountType::carddavGoogle;
    // Equality, not a substring: "card" is iCloud, while "My cards" is plain CardDAV.
    if (lower.empty() || lower == "card") return SourceAccountType::icloud;
    return SourceAccountType::carddav;
}

}  // namespace plimsy
