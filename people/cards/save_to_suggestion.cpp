/*
 * Picks the account for a new contact by trying evidence from strongest to weakest and returning
 * at the first hit, so a non-empty account list always yields an answer. The order is the
 * contact's first layer, then its e-mail domain, then the default account, then the first account.
 * The chosen reason travels with the account and later selects the line of text. A separate tally
 * finds the leading e-mail domain among a set of cards and its share.
 */
#include "people/cards/save_to_suggestion.h"

#include <map>
#include <set>

#include "people/base/unicode.h"
#include "people/calendar/consumer_domains.h"
#include "people/cards/intro_b_words.h"
#include "people/handles/handle_normalizer.h"

namespace plimsy {

namespace {

// The consumer mail domains of Google's and Apple's mail services, by the account type that
// serves them.
const std::map<std::string, SourceAccountType>& saveToConsumerMailTable() {
    // Keys must be lower case, because the lookup uses the lower-cased domain.
    static const std::map<std::string, SourceAccountType> table{
        {"gmail.com", SourceAccountType::carddavGoogle}, {"googlemail.com", SourceAccountType::carddavGoogle},
        {"icloud.com", SourceAccountType::icloud},       {"me.com", SourceAccountType::icloud},
        {"mac.com", SourceAccountType::icloud},
    };
    return table;
}

// The top domain of the counts: highest count, then first in plain text order.
std::optional<std::pair<std::string, std::int64_t>> saveToTopDomain(
    const std::map<std::string, std::int64_t>& counts, bool skipConsumer) {
    // The tie is decided by an explicit comparison and not by map order: with two domains on 4
    // cards each, the one earlier in normalized text order wins.
    std::optional<std::pair<std::string, std::int64_t>> top;
    for (const auto& [domain, count] : counts) {
        if (skipConsumer && ConsumerDomains::isConsumer(domain)) continue;
        if (!top || count > top->second ||
            (count == top->second && unicode::compareNfc(domain, top->first) < 0)) {
            top = {domain, count};
        }
    }
    return top;
}

// Empty labels are skipped: ".example.com" gives "example", and a domain of dots alone gives an
// empty string.
std::string saveToFirstLabel(const std::string& domain) {
    std::size_t start = 0;
    while (start < domain.size()) {
        const auto dot = domain.find('.', start);
        if (dot == std::string::npos) return domain.substr(start);
        if (dot > start) return domain.substr(start, dot - start);
        start = dot + 1;
    }
    return {};
}

}  // namespace

namespace DomainTally {

std::optional<DomainShare> identity(const std::vector<std::vector<std::string>>& cards, bool workFirst) {
    std::map<std::string, std::int64_t> counts;
    std::int64_t withDomain = 0;
    for (const auto& addresses : cards) {
        // The set makes a card with two addresses at one domain count once for it. A card with two
        // different domains counts for both, so shares can add up to more than 1.
        std::set<std::string> domains;
        for (const auto& address : addresses) {
            const auto normalized = HandleNormalizer::email(address);
            if (!normalized) continue;
            const auto at = normalized->find('@');
            auto domain = unicode::lowercased(normalized->substr(at + 1));
            if (!domain.empty()) domains.insert(std::move(domain));
        }
        // Cards without a valid address stay out of the divisor. With 10 cards, 6 of them with an
        // address and 3 on one domain, the share is 3 / 6 = 0.5 and not 0.3.
        if (domains.empty()) continue;
        ++withDomain;
        for (const auto& domain : domains) ++counts[domain];
    }
    if (withDomain == 0) return std::nullopt;
    const auto shareOf = [withDomain](std::int64_t count) {
        return static_cast<double>(count) / static_cast<double>(withDomain);
    };
    // No share test here: a work domain on 3 of 100 cards wins even over a consumer domain on 90.
    // If no work domain reaches the minimum, the general rule below still applies and may pick a
    // consumer domain.
    if (workFirst) {
        if (const auto work = saveToTopDomain(counts, true); work && work->second >= minimumCards) {
            return DomainShare{work->first, work->second, shareOf(work->second)};
        }
    }
    const auto top = saveToTopDomain(counts, false);
    if (top && top->second >= minimumCards && shareOf(top->second) >= minimumShare) {
        return DomainShare{top->first, top->second, shareOf(top->second)};
    }
    return std::nullopt;
}

// Work domains get no preference here, so a consumer domain can be the result.
std::optional<std::string> main(const std::vector<std::vector<std::string>>& cards) {
    auto found = identity(cards, false);
    if (!found) return std::nullopt;
    return std::move(found->domain);
}

// Every type but these two prefers work domains, the unknown type included.
bool workFirst(SourceAccountType type) {
    return type != SourceAccountType::icloud && type != SourceAccountType::local;
}

}  // namespace DomainTally

std::optional<SaveToSuggestion> SaveToSuggestion::suggest(const std::vector<SaveToAccount>& accounts,
                                                          const std::vector<Layer>& layers,
                                                          const std::optional<std::string>& emailDomain,
                                                          const std::optional<std::string>& defaultID) {
    if (accounts.empty()) return std::nullopt;
    if (!layers.empty()) {
        // Only the first layer is looked at; later ones have no influence.
        const auto layer = layers.front();
        const SaveToAccount* best = nullptr;
        std::int64_t bestCount = 0;
        for (const auto& account : accounts) {
            const auto found = account.placed.find(layer);
            const auto count = found == account.placed.end() ? 0 : found->second;
            // An account with no card in the layer is no evidence and must not become best. Equal
            // counts go to the account with more people, and if those are equal too, the earlier
            // account stays.
            if (count < 1) continue;
            if (!best || count > bestCount || (count == bestCount && account.people > best->people)) {
                best = &account;
                bestCount = count;
            }
        }
        if (best) return SaveToSuggestion{best->id, MostOfType{layer}};
    }
    if (emailDomain) {
        const auto domain = unicode::lowercased(*emailDomain);
        if (!domain.empty()) {
            const SaveToAccount* byCards = nullptr;
            for (const auto& account : accounts) {
                // The stored main domain is compared as it is with a lower-cased one, so it
                // matches only if it is lower case itself.
                if (account.mainDomain == domain && (!byCards || account.people > byCards->people))
                    byCards = &account;
            }
            if (byCards) return SaveToSuggestion{byCards->id, CardsDomain{domain}};

            // The first label may match an account name on its own: "acme.org" finds an account
            // called "Acme Contacts". Labels under three characters would match by chance, and a
            // consumer domain's label says nothing about a workplace; for both, only the full
            // domain can match.
            const auto label = saveToFirstLabel(domain);
            const bool labelCounts =
                !ConsumerDomains::isConsumer(domain) && unicode::toScalars(label).size() >= 3;
            for (const auto& account : accounts) {
                const auto name = unicode::lowercased(account.name);
                if (name.find(domain) != std::string::npos ||
                    (labelCounts && name.find(label) != std::string::npos)) {
                    return SaveToSuggestion{account.id, EmailDomain{domain}};
                }
            }
            // Reached only when no main domain or name matched: "me.com" then goes to the first
            // iCloud account in the list.
            const auto& table = saveToConsumerMailTable();
            if (const auto mapped = table.find(domain); mapped != table.end()) {
                for (const auto& account : accounts) {
                    if (account.type == mapped->second)
                        return SaveToSuggestion{account.id, EmailDomain{domain}};
                }
            }
        }
    }
    // A default that is not among the given accounts is passed over, and the first account is
    // taken with the same reason.
    if (defaultID) {
        for (const auto& account : accounts) {
            if (account.id == *defaultID) return SaveToSuggestion{account.id, PhoneDefault{}};
        }
    }
    return SaveToSuggestion{accounts.front().id, PhoneDefault{}};
}

std::string SaveToSuggestion::line(const std::string& accountTitle) const {
    if (const auto* type = std::get_if<MostOfType>(&reason)) {
        return IntroBWords::reasonMostOfType(type->layer, accountTitle);
    }
    if (const auto* email = std::get_if<EmailDomain>(&reason))
        return IntroBWords::reasonEmailDomain(email->domain);
    if (const auto* cards = std::get_if<CardsDomain>(&reason))
        return IntroBWords::reasonCardsDomain(cards->domain);
    // Covers the default reason, and would also catch any alternative added to the variant without
    // a branch above.
    return std::string(IntroBWords::reasonDefault);
}

}  // namespace plimsy
