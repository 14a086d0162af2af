// The group chats of a Messages copy: row id, GUID, display name, members, the time of
// the newest message and the count of messages in the last 90 days. No message text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "people/base/date.h"
#include "signals/reading/apple_time.h"
#include "signals/reading/message_pass.h"
#include "signals/reading/read_only_database.h"

namespace plimsy {

struct MacGroupThread {
    std::int64_t chatRowID = 0;
    std::string guid;
    // Trimmed display name; absent when null or blank.
    std::optional<std::string> name;
    // Member handles, without duplicates, in ascending order; never empty in a read.
    std::vector<std::string> members;
    std::optional<AppleTime> lastAt;
    std::int64_t msgs90d = 0;

    bool operator==(const MacGroupThread&) const = default;
};

// Messages handle ROWID to the handle text the reader uses for it.
using MessagesHandleMap = std::unordered_map<std::int64_t, std::string>;

namespace GroupThreadReader {

// The statement listing the group chats, and the thread one of its rows makes: none when the
// GUID is null or empty; the display name trimmed, absent when blank. Shared by the full and
// the cached read so that both keep the same chats under the same names.
extern const char* const chatsStatement;
std::optional<MacGroupThread> fromChatRow(const ReadOnlyDatabase::Row& row);

// Chats of style 43 that have at least one known member, in the order the chat table gives
// them. Runs at most three statements and the message pass on the open snapshot; throws
// MacSignalsError.
std::vector<MacGroupThread> read(const ReadOnlyDatabase& db, const MessagesHandleMap& handles, Date now);

}  // namespace GroupThreadReader

// The group-thread read split around a message pass that a caller runs for its own figures too:
// made before the pass (chats, members, and which messages belong to them), fed every row of the
// pass, finished after it.
class GroupThreadScan {
public:
    GroupThreadScan(const ReadOnlyDatabase& db, const MessagesHandleMap& handles, Date now);

    // False when no message can count: no group chat, or no chat-to-message table.
    bool wantsMessages() const { return !messages_.empty(); }
    // One row of the pass; no time for a NULL or 0 date or one no read can hold.
    void message(std::int64_t rowID, const std::optional<AppleTime>& time);
    // The threads with at least one member, in the order the chat table gave them.
    std::vector<MacGroupThread> finish();

private:
    std::optional<AppleTime> cutoff_;
    std::unordered_map<std::int64_t, MacGroupThread> threads_;
    std::vector<std::int64_t> order_;
    std::unordered_map<std::int64_t, std::vector<std::string>> members_;
    ChatMessages messages_;
};

}  // namespace plimsy
