// The LinkedIn connection records as far as the Mac's book counts read them: one connection
// with its match state, the stored record with the keys of the phone contacts it is matched
// to, and the connection counts of the LinkedIn page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "people/base/date.h"

namespace plimsy {

// How a connection stands against the phone's contacts; every case but `none` carries the key
// it is about.
struct LinkedInMatch {
    enum class Kind { likely, confirmed, rejected, none };

    Kind kind = Kind::none;
    std::string key;  // empty for none

    static LinkedInMatch likely(std::string key) { return {Kind::likely, std::move(key)}; }
    static LinkedInMatch confirmed(std::string key) { return {Kind::confirmed, std::move(key)}; }
    static LinkedInMatch rejected(std::string key) { return {Kind::rejected, std::move(key)}; }
    static LinkedInMatch none() { return {}; }

    bool operator==(const LinkedInMatch&) const = default;
};

// One LinkedIn connection.
struct LinkedInRow {
    bool hasHistory = false;  // LinkedIn messages were exchanged
    bool archived = false;
    std::optional<Date> lastMessageAt;
    std::optional<Date> connectedOn;
    LinkedInMatch match;

    bool operator==(const LinkedInRow&) const = default;
};

// A connection as the LinkedIn database keeps it.
struct LinkedInRecord {
    LinkedInRow row;
    std::vector<std::string> matchKeys;  // salted handle keys of the matched phone contacts

    bool operator==(const LinkedInRecord&) const = default;
};

// The connection counts of the LinkedIn page.
struct LinkedInCounts {
    std::int64_t connections = 0;
    std::int64_t inPhone = 0;
    std::int64_t withHistory = 0;

    bool operator==(const LinkedInCounts&) const = default;
};

}  // namespace plimsy
