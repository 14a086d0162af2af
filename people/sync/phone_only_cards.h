// The phone's contacts that exist only on the phone, by account, and a proposed move of such
// cards into the iCloud account. The phone fills them; they live in memory only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/model/contact_record.h"

namespace plimsy {

struct PhoneOnlyCards {
    struct Person {
        std::string id;
        std::string name;
        bool placed = false;
        std::optional<std::string> alsoIn;

        bool operator==(const Person&) const = default;
    };

    struct Account {
        std::string id;
        std::string name;
        SourceAccountType type = SourceAccountType::unknown;
        std::vector<Person> people;

        // How many of its people are placed.
        std::int64_t placed() const;
        bool operator==(const Account&) const = default;
    };

    std::vector<Account> accounts;
    bool macKeysKnown = false;

    // People over all accounts.
    std::int64_t count() const;
    std::int64_t placedCount() const;

    bool operator==(const PhoneOnlyCards&) const = default;
};

struct MoveToICloudPreview {
    std::optional<std::string> target;
    std::vector<PhoneOnlyCards::Person> moving;
    std::int64_t skippedAsDuplicates = 0;

    bool operator==(const MoveToICloudPreview&) const = default;
};

}  // namespace plimsy
