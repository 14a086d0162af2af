// The message table read in one sequential pass in ROWID order, with the chats each message
// belongs to joined in memory. On a database of a million messages, walking the table once costs
// a fraction of walking an index of it and looking every row up by ROWID, which is what SQLite
// does for a filter on handle_id or a join of the chat-to-message table with the messages.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "signals/reading/read_only_database.h"

namespace plimsy {

namespace MessagePass {

// ROWID, handle_id, date and is_from_me of every message, in ROWID order.
extern const char* const statement;

// Whether a handle_id value passes "handle_id > 0" as SQLite compares it: NULL never does, a
// number when it is above 0, a text or BLOB always (they sort above every number).
bool hasHandle(const ReadOnlyDatabase::Row& row, int column);

// A Messages date as a number: an integer column as its value, any other as a float; NULL and 0
// are no date.
std::optional<double> dateValue(const ReadOnlyDatabase::Row& row, int column);

// One row of the pass with each column read once, for every reader that rides along the walk.
struct Message {
    std::int64_t rowID = 0;
    bool hasHandle = false;      // as hasHandle() tells it
    std::int64_t handleID = 0;   // handle_id as SQLite converts it to an integer
    std::optional<double> date;  // as dateValue() gives it
    bool fromMe = false;         // is_from_me is not 0 (NULL reads as 0)
    bool sentByUser = false;     // is_from_me = 1 as SQLite compares it: 1 or 1.0
};

// A row of `statement`.
Message read(const ReadOnlyDatabase::Row& row);

}  // namespace MessagePass

// Which chats of one style each message belongs to: the (chat, message) pairs of the join table,
// read from its covering (chat_id, message_id) index and ordered by message, to be matched with
// the pass as it walks the rows.
class ChatMessages {
public:
    struct Entry {
        std::int64_t messageID = 0;
        std::int64_t chatID = 0;
    };

    ChatMessages() = default;
    // The pairs of every chat of the given style. Throws MacSignalsError.
    static ChatMessages read(const ReadOnlyDatabase& db, int chatStyle);

    bool empty() const { return entries_.empty(); }
    // The pairs of one message, in chat order. Cheapest with ascending ids, as the pass gives them;
    // any other order is still answered right.
    std::span<const Entry> of(std::int64_t messageID);

private:
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
};

}  // namespace plimsy
