// Per-handle totals in the form in which they may leave a read: one row per handle, keyed by
// the handle's salted key instead of the handle, with times reduced to calendar days.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "people/base/date.h"
#include "signals/reading/mac_read.h"

namespace plimsy {

// Same fields, in the same order, as a row of the head-start bundle ("h", "calls",
// "calls_out", "msgs", "msgs_me", "msgs_90d", "group_chats", "last_at", "created_at",
// "last_msg_at").
struct SignalRow {
    std::string h;
    std::int64_t calls = 0;
    std::int64_t callsOut = 0;
    std::int64_t msgs = 0;
    std::int64_t msgsMe = 0;
    std::int64_t msgs90d = 0;
    std::int64_t groupChats = 0;
    std::optional<std::string> lastAt;     // "yyyy-mm-dd"
    std::optional<std::string> createdAt;  // "yyyy-mm-dd"
    std::optional<std::string> lastMsgAt;  // "yyyy-mm-dd"

    bool operator==(const SignalRow&) const = default;
};

// Turns a handle in keying form into its key; the handles are keyed as they stand.
using HandleKeyFunction = std::function<std::string(const std::string& handle)>;

namespace SignalRows {

// One row per handle with contact or a card date (only the changed handles of an
// incremental read), sorted by key.
std::vector<SignalRow> build(const MacRead& read, const HandleKeyFunction& salt);

// Key to the instant of the last contact, for every handle with a last time; counts and the
// changed set play no part.
std::unordered_map<std::string, Date> lastInstants(const MacRead& read, const HandleKeyFunction& salt);

}  // namespace SignalRows

}  // namespace plimsy
