// What a thread join made of the member keys of head-start group chats: the join of one bundle
// thread and the counters of its keys by outcome. Plain values; any thread may use them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/headstart/head_start_bundle.h"

namespace plimsy {

struct JoinedThread;

// Counters of member keys, by what the join made of each.
struct ThreadJoinReasons {
    std::int64_t matched = 0;            // exactly one card had the key
    std::int64_t resolvedSameName = 0;   // several person cards, all of one full name
    std::int64_t resolvedOnePerson = 0;  // several cards, only one of them a person
    std::int64_t noCard = 0;             // no card had the key
    std::int64_t onTwoOrMoreCards = 0;   // the key stayed ambiguous
    std::int64_t membersOwnHandle = 0;   // the key is the user's own

    std::int64_t unmatched() const { return noCard + onTwoOrMoreCards; }
    std::int64_t resolved() const { return resolvedSameName + resolvedOnePerson; }

    ThreadJoinReasons operator+(const ThreadJoinReasons& other) const;
    bool operator==(const ThreadJoinReasons&) const = default;

    // The field-by-field sum of the reasons of every joined thread.
    static ThreadJoinReasons total(const std::vector<JoinedThread>& joined);
};

// The join of one bundle thread.
struct JoinedThread {
    HeadStartBundle::Thread thread;   // as given
    std::vector<std::string> people;  // card ids, each once, in the order first resolved
    std::int64_t unmatched = 0;       // reasons.noCard + reasons.onTwoOrMoreCards
    ThreadJoinReasons reasons;

    bool operator==(const JoinedThread&) const = default;
};

// The six field names as keys; all six required when read (JsonError otherwise).
void to_json(nlohmann::json& json, const ThreadJoinReasons& reasons);
void from_json(const nlohmann::json& json, ThreadJoinReasons& reasons);

}  // namespace plimsy
