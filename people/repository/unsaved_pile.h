// Numbers that message the user but are on no card: those waiting to be asked about and those
// set aside for later.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"

namespace plimsy {

// A group chat an unsaved number takes part in.
struct UnsavedThread {
    std::string id;
    std::optional<std::string> name;
    std::int64_t people = 0;

    bool operator==(const UnsavedThread&) const = default;
};

struct UnsavedNumber {
    std::string id;  // the number's key
    std::string number;
    std::int64_t msgs = 0;
    std::int64_t msgs90d = 0;
    std::optional<Date> lastAt;
    std::vector<UnsavedThread> threads;
    std::optional<Date> deferredAt;
    std::optional<Date> askedAt;

    bool operator==(const UnsavedNumber&) const = default;
};

struct UnsavedPile {
    std::vector<UnsavedNumber> waiting;
    std::vector<UnsavedNumber> deferred;

    bool operator==(const UnsavedPile&) const = default;
};

}  // namespace plimsy
