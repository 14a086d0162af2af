// Which account a new contact should be saved to, with the reason shown for it, and the tally
// that finds the e-mail domain most of an account's cards use.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "people/model/contact_record.h"
#include "people/model/placement.h"
#include "people/repository/save_to_account.h"

namespace plimsy {

namespace DomainTally {
inline constexpr std::int64_t minimumCards = 3;
inline constexpr double minimumShare = 0.4;

// Each card is the list of its e-mail addresses; each card counts once per distinct valid
// domain. With workFirst, the top non-consumer domain on at least 3 cards wins at any share;
// else the top domain on at least 3 cards with a share of at least 0.4; else none. Ties go to
// the domain first in plain text order.
std::optional<DomainShare> identity(const std::vector<std::vector<std::string>>& cards, bool workFirst);
std::optional<std::string> main(const std::vector<std::vector<std::string>>& cards);
bool workFirst(SourceAccountType type);
}  // namespace DomainTally

struct SaveToSuggestion {
    struct MostOfType {
        Layer layer;
        bool operator==(const MostOfType&) const = default;
    };
    struct EmailDomain {
        std::string domain;
        bool operator==(const EmailDomain&) const = default;
    };
    struct CardsDomain {
        std::string domain;
        bool operator==(const CardsDomain&) const = default;
    };
    struct PhoneDefault {
        bool operator==(const PhoneDefault&) const = default;
    };
    using Reason = std::variant<MostOfType, EmailDomain, CardsDomain, PhoneDefault>;

    std::string accountID;
    Reason reason;

    // By the first layer, then the e-mail domain (accounts' main domains, names, the consumer
    // mail table), then the default account or the first. None without accounts.
    static std::optional<SaveToSuggestion> suggest(const std::vector<SaveToAccount>& accounts,
                                                   const std::vector<Layer>& layers,
                                                   const std::optional<std::string>& emailDomain,
                                                   const std::optional<std::string>& defaultID);
    // The reason line; only the type reason uses the title.
    std::string line(const std::string& accountTitle) const;

    bool operator==(const SaveToSuggestion&) const = default;
};

}  // namespace plimsy
