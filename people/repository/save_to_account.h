// One address-book account a new contact can be saved to, with what the user's people in it
// have in common, and the texts that name it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "people/model/contact_record.h"
#include "people/model/placement.h"

namespace plimsy {

// An e-mail domain with the cards using it and its share of the cards that have a domain.
struct DomainShare {
    std::string domain;  // lower case, without "@"
    std::int64_t cards = 0;
    double share = 0;

    bool operator==(const DomainShare&) const = default;
};

struct SaveToAccount {
    std::string id;
    std::string name;
    SourceAccountType type = SourceAccountType::unknown;
    std::int64_t people = 0;                // how many of the user's people are in it
    std::map<Layer, std::int64_t> placed;   // placements of its people per Type
    std::optional<std::string> mainDomain;  // the e-mail domain most of its people share
    std::optional<double> mainDomainShare;  // that domain's share, 0 to 1

    // The domain's text and share as the main domain (both absent without one).
    static SaveToAccount withDomain(std::string id, std::string name, SourceAccountType type,
                                    std::int64_t people, std::map<Layer, std::int64_t> placed,
                                    const std::optional<DomainShare>& domain);

    bool isPhoneOnly() const { return type == SourceAccountType::local; }
    std::string kindWord() const;
    // iCloud, the phone, "@domain account", the usable name, or the capitalised kind word.
    std::string title() const;
    // The title with the short kind in brackets for a synced account with a main domain.
    std::string fullTitle() const;
    // Absent without a main domain; else the kind and name for a synced account, and the domain
    // with its share, joined with " · ".
    std::optional<std::string> detail() const;

    bool operator==(const SaveToAccount&) const = default;
};

}  // namespace plimsy
