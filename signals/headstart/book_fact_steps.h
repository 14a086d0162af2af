// The steps of a book facts read that work on a copy already made, shared by the reader, which
// makes its own copies, and by the gathering that takes the facts from a sync build's copies.
// Only the book facts' own files and their tests include this.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "signals/headstart/book_facts.h"
#include "signals/reading/message_pass.h"
#include "signals/reading/read_only_database.h"

namespace plimsy::book_facts {

// Every call of the call-history copy into `facts.handles`. Throws MacSignalsError.
void readCalls(const ReadOnlyDatabase& db, BookFacts& facts);

// The cards of one address-book copy, one list of handles per record in row order; nothing
// when its record list cannot be read. A failing phone or e-mail statement only loses the
// handles it did not deliver. Never throws.
std::optional<std::vector<std::vector<std::string>>> readCards(const ReadOnlyDatabase& db);

// The rows of `table` (a fixed name the copy's policy admits), which SQLite counts from its
// smallest index; 0 when they cannot be counted (the caller then only reserves nothing).
std::size_t rowCount(const ReadOnlyDatabase& db, const std::string& table);

// The Messages facts of the copy, from one pass over its message table: one-to-one messages into
// `facts.handles`, and `facts.groups`. Throws MacSignalsError.
void readMessages(const ReadOnlyDatabase& db, BookFacts& facts);

// The Messages facts, taken from one pass over the message table (MessagePass::statement): the
// constructor runs the small statements they need, each row of the pass goes to take(), which
// keeps the dated ones, and finish() joins the kept messages with the chat-to-message pairs
// (readPairs, which may run on another connection while the pass goes on) and writes the counts
// and the group chats into the facts.
class MessageTally {
public:
    // (chat, message) pairs in the join table's own order.
    using Pairs = std::vector<std::pair<std::int64_t, std::int64_t>>;

    // Throws MacSignalsError.
    MessageTally(const ReadOnlyDatabase& db, BookFacts& facts);
    MessageTally(const MessageTally&) = delete;
    MessageTally& operator=(const MessageTally&) = delete;

    // Whether the copy has the join table, and so finish() needs its pairs.
    bool needsPairs() const { return hasJoin_; }
    // The chats whose pairs finish() needs.
    std::unordered_set<std::int64_t> pairChats() const;
    // The pairs of those chats. Throws MacSignalsError.
    static Pairs readPairs(const ReadOnlyDatabase& db, const std::unordered_set<std::int64_t>& chats);

    void take(const MessagePass::Message& message);
    // With the pairs when needsPairs(), else none.
    void finish(const Pairs& pairs);

private:
    // One handle of a one-to-one chat; its entry in the facts is made when it is first counted,
    // so that a handle without a counted message never appears.
    struct HandleSlot {
        const std::string* handle = nullptr;  // none when the handle row has no usable id
        BookHandleFacts* facts = nullptr;
    };
    // A chat that the join pairs can name: a one-to-one chat with its handles, or a group chat
    // with a member, with its slot among the groups.
    struct Chat {
        std::vector<HandleSlot> handles;
        std::optional<Date>* last = nullptr;
    };
    // A message with a time, as the pass gave it.
    struct Dated {
        std::int64_t rowID = 0;
        Date at;
        bool fromMe = false;      // is_from_me is not 0
        bool sentByUser = false;  // is_from_me = 1
    };

    void count(HandleSlot& slot, bool fromMe, Date at);
    // The kept message of that ROWID; none when it has no time or does not exist.
    const Dated* datedMessage(std::int64_t rowID) const;

    BookFacts& facts_;
    std::map<std::int64_t, std::string> handleMap_;
    bool hasJoin_ = false;
    std::map<std::int64_t, std::optional<Date>> groups_;
    std::unordered_map<std::int64_t, Chat> chats_;
    // With the join table: the dated messages in ROWID order, and when their ROWIDs are nearly
    // dense, each one's position by ROWID (-1 for none) from firstRowID on.
    std::vector<Dated> dated_;
    std::vector<std::int32_t> positionOf_;
    std::int64_t firstRowID_ = 0;
    // Without it: per handle ROWID, its slot.
    std::unordered_map<std::int64_t, HandleSlot> ownHandles_;
};

}  // namespace plimsy::book_facts
