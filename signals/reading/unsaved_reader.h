// Numbers the user messages, or shares a group chat with, that are on no card: ranked by
// activity, the busiest kept. The one place a phone number leaves the Mac in clear.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/headstart/head_start_bundle.h"
#include "signals/reading/mac_read.h"

namespace plimsy {

struct MacUnsaved {
    // Optional "+" and 7 to 15 ASCII digits, as shown to the user.
    std::string number;
    // The handle in keying form.
    std::string handle;
    std::int64_t msgs = 0;
    std::int64_t msgs90d = 0;
    // The last message time, else the last contact time.
    std::optional<AppleTime> lastAt;
    // GUIDs of the group chats the handle is in, in the order of the read's threads.
    std::vector<std::string> threadGUIDs;

    bool operator==(const MacUnsaved&) const = default;
};

namespace UnsavedReader {

// Best first, at most `limit` long (below 1 keeps none); nothing when the read has no card set
// or only part of one (`cardsPartial`).
std::optional<std::vector<MacUnsaved>> pile(const MacRead& read, std::int64_t limit);

// The bundle entries: the number unchanged, `h` the salted key of the normalised number (which the
// phone checks it against), every thread by its salted key,
// "msgs_90d" never above "msgs", the last day as "yyyy-mm-dd".
std::vector<HeadStartBundle::Unsaved> bundle(const std::vector<MacUnsaved>& entries, std::string_view salt);

// The number form of a Messages id: trimmed, a "+" kept only as the first character, the
// ASCII digits kept, everything else dropped.
std::string numberForm(std::string_view messagesID);

}  // namespace UnsavedReader

}  // namespace plimsy
