/*
 * Turns an account's type, stored name and main e-mail domain into the texts that name it. The
 * title takes the first source that fits, fullTitle may add a short kind to it, and detail builds
 * a longer line around the domain. Each text is worked out from the fields on every call, so it
 * follows later changes to them.
 */
#include "people/repository/save_to_account.h"

#include "people/base/unicode.h"
#include "people/cards/intro_b_words.h"

namespace plimsy {

namespace {

// Placeholder names are matched whole and without regard to case, so " Contacts " gives nothing
// while "My Contacts" is kept. The result is trimmed but keeps its own case.
std::optional<std::string> saveToUsableName(const std::string& name) {
    auto trimmed = unicode::trimWhitespace(name);
    if (trimmed.empty()) return std::nullopt;
    const auto lower = unicode::lowercased(trimmed);
    if (lower == "card" || lower == "address book" || lower == "contacts" || lower == "default")
        return std::nullopt;
    return trimmed;
}

// An unknown type counts as synced, so its detail starts with the kind; iCloud and local accounts
// get the domain part alone.
bool saveToIsSynced(SourceAccountType type) {
    return type == SourceAccountType::carddavGoogle || type == SourceAccountType::carddav ||
           type == SourceAccountType::exchange || type == SourceAccountType::unknown;
}

}  // namespace

SaveToAccount SaveToAccount::withDomain(std::string id, std::string name, SourceAccountType type,
                                        std::int64_t people, std::map<Layer, std::int64_t> placed,
                                        const std::optional<DomainShare>& domain) {
    // The values are positional and must follow the order of the struct's fields.
    SaveToAccount account{std::move(id),     std::move(name), type,        people,
                          std::move(placed), std::nullopt,    std::nullopt};
    if (domain) {
        account.mainDomain = domain->domain;
        account.mainDomainShare = domain->share;
    }
    return account;
}

std::string SaveToAccount::kindWord() const {
    switch (type) {
        case SourceAccountType::icloud:
            return "iCloud";
        case SourceAccountType::carddavGoogle:
            return std::string(IntroBWords::kindGoogle);
        case SourceAccountType::carddav:
            return std::string(IntroBWords::kindSynced);
        case SourceAccountType::exchange:
            return std::string(IntroBWords::kindExchange);
        case SourceAccountType::local:
            return std::string(IntroBWords::phoneOnly);
        case SourceAccountType::unknown:
            return std::string(IntroBWords::kindOther);
    }
    return std::string(IntroBWords::kindOther);
}

std::string SaveToAccount::title() const {
    if (type == SourceAccountType::icloud) return "iCloud";
    if (type == SourceAccountType::local) return std::string(IntroBWords::phoneOnly);
    // The domain outranks the stored name, but iCloud and the phone have already returned, so a
    // domain cannot rename them.
    if (mainDomain) return IntroBWords::domainAccount(*mainDomain);
    if (const auto usable = saveToUsableName(name)) return *usable;
    return IntroBWords::capitalized(kindWord());
}

std::string SaveToAccount::fullTitle() const {
    if (mainDomain && type != SourceAccountType::icloud && type != SourceAccountType::local) {
        return title() + " (" + std::string(IntroBWords::kindShort(type)) + ")";
    }
    return title();
}

std::optional<std::string> SaveToAccount::detail() const {
    if (!mainDomain) return std::nullopt;
    std::string text;
    if (saveToIsSynced(type)) {
        text = IntroBWords::capitalized(kindWord());
        if (const auto usable = saveToUsableName(name)) text += " \u00B7 " + IntroBWords::named(*usable);
        text += " \u00B7 ";
    }
    // A missing share takes the same wording as a large one. 0.4 itself still does, while 0.39
    // takes the wording that is given the share.
    if (!mainDomainShare || *mainDomainShare >= 0.4) {
        text += IntroBWords::mostly(*mainDomain);
    } else {
        text += IntroBWords::onShare(*mainDomain, *mainDomainShare);
    }
    return text;
}

}  // namespace plimsy
