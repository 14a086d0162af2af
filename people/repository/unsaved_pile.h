// Numbers that message the user but are on no card: those waiting to be asked about and those
// set aside for later.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"

namespace plimsy {

// A group chat an unsaved number takes part in.
struct UnsavedThread {
    std::string id;
    std::optional<std::string> name;
    std::int64_t people = 0;

    bool operator==(const UnsavedThread&) const = default;
};

// Keys "id", "name" (only when present) and "people"; "id" and "people" required.
void to_json(nlohmann::json& json, const UnsavedThread& thread);
void from_json(const nlohmann::json& json, UnsavedThread& thread);

struct UnsavedNumber {
    std::string id;  // the number's key
    std::string number;
    std::int64_t msgs = 0;
    std::int64_t msgs90d = 0;
    std::optional<Date> lastAt;
    std::vector<UnsavedThread> threads;
    std::optional<Date> deferredAt;
    std::optional<Date> askedAt;

    // The key a number is tracked under: the normalised phone number, else its typed digits,
    // else nothing.
    static std::optional<std::string> key(std::string_view number);
    bool isOneToOne() const { return threads.empty(); }
    // The number in the keypad's readable grouping.
    std::string display() const;

    bool operator==(const UnsavedNumber&) const = default;
};

struct UnsavedPile {
    std::vector<UnsavedNumber> waiting;
    std::vector<UnsavedNumber> deferred;  // newest deferral first

    bool isEmpty() const { return waiting.empty() && deferred.empty(); }
    // The numbers not on a card, each id once (the first wins): those without a deferral in the
    // given order, the deferred ones newest first (ties in the given order).
    static UnsavedPile make(const std::vector<UnsavedNumber>& numbers,
                            const std::set<std::string>& cardHandles);

    bool operator==(const UnsavedPile&) const = default;
};

}  // namespace plimsy
