#include "people/cards/message_address.h"

#include "people/base/unicode.h"

namespace plimsy::MessageAddress {

int labelRank(const std::optional<std::string>& label) {
    if (!label) return 3;
    std::string lower = unicode::lowercased(*label);
    if (lower.empty()) return 3;
    auto has = [&](const char* word) { return lower.find(word) != std::string::npos; };
    if (has("iphone")) return 0;
    if (has("mobile") || has("cell")) return 1;
    if (has("fax") || has("pager")) return 4;
    if (has("main")) return 2;
    return 3;
}

bool isLandline(const std::optional<std::string>& label) {
    if (!label || labelRank(label) <= 1) return false;
    std::string lower = unicode::lowercased(*label);
    for (const char* word : {"home", "work", "main", "fax", "pager", "landline"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace plimsy::MessageAddress
