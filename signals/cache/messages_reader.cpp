// The Messages side of the read cache: the one source read incrementally. While the last full
// read is younger than a day and the database has not been rewound, a read of a changed
// database selects only the message rows and group-chat message rows newer than the last ones
// seen; the handle table, the memberships and the chat list are small and read in full. A full
// read walks the message table once, in ROWID order, and joins the group-chat messages in memory.
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "people/base/unicode.h"
#include "signals/cache/cache_steps.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/reading/message_pass.h"

namespace plimsy {

namespace fs = std::filesystem;
using Row = ReadOnlyDatabase::Row;
using read_cache::normalized;
using read_cache::raise;

namespace {

constexpr const char* kGroupMessages =
    "select cmj.chat_id, m.date from chat_message_join cmj join message m on m.ROWID = cmj.message_id "
    "join chat ch on ch.ROWID = cmj.chat_id where ch.style = 43";

// Group members in the order the threads list them: by their canonically composed form.
struct NfcLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return unicode::compareNfc(a, b) < 0;
    }
};

// A Messages date: an integer when stored as one, else a float; 0 and NULL mean no time, and
// a time no read can hold is not counted either.
std::optional<AppleTime> messageTime(const Row& row, int column) {
    std::optional<double> value = MessagePass::dateValue(row, column);
    if (!value) return std::nullopt;
    return AppleTime::fromMessagesDate(*value);
}

std::int64_t ownerNumber(MacReadCache::ChatState& state, const std::string& handle) {
    auto [entry, added] = state.keyIndex.try_emplace(handle, static_cast<std::int64_t>(state.keys.size()));
    if (added) state.keys.push_back(handle);
    return entry->second;
}

// A counted message row of an incremental read, held until the read is complete.
struct NewMessage {
    const std::string* handle;
    std::int64_t rowID;
    AppleTime time;
    bool fromMe;
};

struct NewGroupMessage {
    std::int64_t chatID;
    AppleTime time;
};

void addGroupMessage(MacReadCache::ChatState& state, std::int64_t chatID, AppleTime time, bool ordered) {
    auto [last, added] = state.chatLast.try_emplace(chatID, time);
    if (!added && last->second < time) last->second = time;
    if (ordered) {
        state.groupTimes.insert(time.micros, chatID);
    } else {
        state.groupTimes.append(time.micros, chatID);
    }
}

// Adds the rows of a complete incremental read to the kept state.
void addNewRows(MacReadCache::ChatState& state, const std::vector<NewMessage>& messages,
                const std::vector<NewGroupMessage>& groupMessages, bool groupTimesWereEmpty) {
    for (const NewMessage& message : messages) {
        HandleTotals& totals = state.msg[*message.handle];
        ++totals.msgs;
        if (message.fromMe) ++totals.msgsMe;
        raise(totals.lastAt, message.time);
        raise(totals.lastMsgAt, message.time);
        auto [maxRow, added] = state.maxRowOf.try_emplace(*message.handle, message.rowID);
        if (!added) raise(maxRow->second, message.rowID);
        ++state.count;
        raise(state.newest, message.time);
        state.times.insert(message.time.micros, ownerNumber(state, *message.handle));
    }
    for (const NewGroupMessage& message : groupMessages)
        addGroupMessage(state, message.chatID, message.time, !groupTimesWereEmpty);
    if (groupTimesWereEmpty) state.groupTimes.sort();
}

}  // namespace

void MacReadCache::Locked::readMessages(const std::optional<fs::path>& location, const fs::path& workDir,
                                        const HandleNormalizeFunction& normalize, Date now,
                                        ReadCompanion* companion) {
    std::optional<ChatState>& current = cache_->chat_;
    Stats& stats = cache_->stats_;
    if (!location) {
        current.reset();
        return;
    }
    std::optional<Stamp> stamp = Stamp::of(*location);
    if (current && current->path == *location && current->stamp && stamp && *current->stamp == *stamp) return;

    ReadOnlyDatabase db = read_cache::snapshot(stats, *location, workDir);

    // Where to start. A time difference that is not a number is not "less".
    bool full = !current || current->path != *location ||
                !(now.secondsSince1970 - current->readAt.secondsSince1970 < fullReadEvery);
    if (!full) {
        std::int64_t largest = 0;
        db.each("select max(ROWID) from message",
                [&](const Row& row) { largest = row.isNull(0) ? 0 : row.int64(0); });
        full = largest < current->lastRow;  // rewound or replaced, as by a restore from a backup
    }
    if (full) ++stats.fullMessageReads;

    // The kept state stays as it was until every statement has run. A full read builds a new
    // state; an incremental one builds only what every read rebuilds and holds its new rows
    // apart, to add them to the kept state at the end.
    ChatState state;
    state.path = *location;
    state.stamp = stamp;
    state.readAt = now;
    std::int64_t lastRow = full ? 0 : current->lastRow;
    std::int64_t lastJoinRow = full ? 0 : current->lastJoinRow;
    std::vector<NewMessage> newMessages;
    std::vector<NewGroupMessage> newGroupMessages;

    // Handles.
    db.each("select ROWID, id from handle", [&](const Row& row) {
        std::optional<std::string> id = row.string(1);
        if (!id) return;
        std::optional<std::string> handle = normalized(normalize, *id);
        if (!handle) return;
        if (id->find('@') == std::string::npos) {
            auto [entry, added] = state.phoneIDs.try_emplace(*handle, *id);
            // A stored id that begins with "+" stays; otherwise one that does replaces it.
            if (!added && !entry->second.starts_with('+') && id->starts_with('+')) entry->second = *id;
        }
        state.handles[row.int64(0)] = std::move(*handle);
    });

    // Messages. In a full read, per handle ROWID, the entries its rows touch are found once;
    // the maps are node-based, so the pointers stay valid while they grow.
    struct Slot {
        const std::string* handle = nullptr;
        HandleTotals* totals = nullptr;
        std::int64_t* maxRow = nullptr;
        std::int64_t owner = -1;
    };
    std::unordered_map<std::int64_t, Slot> slots;
    slots.reserve(state.handles.size());
    for (const auto& [rowID, handle] : state.handles) slots.emplace(rowID, Slot{&handle});

    // One counted message row: held apart in an incremental read, added at once in a full one.
    auto countMessage = [&](Slot& slot, std::int64_t rowID, AppleTime time, bool fromMe) {
        if (!full) {
            newMessages.push_back({slot.handle, rowID, time, fromMe});
            return;
        }
        if (slot.totals == nullptr) {
            slot.totals = &state.msg[*slot.handle];
            slot.maxRow = &state.maxRowOf.try_emplace(*slot.handle, rowID).first->second;
            slot.owner = ownerNumber(state, *slot.handle);
        }
        HandleTotals& totals = *slot.totals;
        ++totals.msgs;
        if (fromMe) ++totals.msgsMe;
        raise(totals.lastAt, time);
        raise(totals.lastMsgAt, time);
        raise(*slot.maxRow, rowID);
        ++state.count;
        raise(state.newest, time);
        state.times.append(time.micros, slot.owner);
    };
    std::int64_t rows = 0;
    if (!full) {
        std::string sql = "select ROWID, handle_id, date, is_from_me from message where handle_id > 0";
        if (lastRow > 0) sql += " and ROWID > " + std::to_string(lastRow);
        db.each(sql, [&](const Row& row) {
            ++rows;
            std::int64_t rowID = row.int64(0);
            raise(lastRow, rowID);
            auto found = slots.find(row.int64(1));
            if (found == slots.end()) return;
            std::optional<AppleTime> time = messageTime(row, 2);
            if (!time) return;
            countMessage(found->second, rowID, *time, !row.isNull(3) && row.int64(3) != 0);
        });
    }

    // Group memberships.
    std::unordered_map<std::int64_t, std::set<std::string, NfcLess>> members;
    db.each(
        "select chj.chat_id, chj.handle_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id "
        "where ch.style = 43",
        [&](const Row& row) {
            std::int64_t chatID = row.int64(0);
            raise(state.maxChat, chatID);
            auto found = state.handles.find(row.int64(1));
            if (found == state.handles.end()) return;
            const std::string& handle = found->second;
            ++state.groupChats[handle];
            ++state.memberships;
            auto [maxChat, added] = state.maxChatOf.try_emplace(handle, chatID);
            if (!added) raise(maxChat->second, chatID);
            members[chatID].insert(handle);
        });

    // Group chats, in the order the chat table gives them.
    db.each(GroupThreadReader::chatsStatement, [&](const Row& row) {
        std::optional<MacGroupThread> thread = GroupThreadReader::fromChatRow(row);
        if (!thread) return;
        if (auto found = members.find(thread->chatRowID); found != members.end())
            thread->members.assign(found->second.begin(), found->second.end());
        state.chats.push_back(std::move(*thread));
    });

    // Group-chat messages.
    state.hasJoin = !state.chats.empty() && db.hasTable("chat_message_join");
    const bool groupTimesWereEmpty = full || current->groupTimes.empty();
    if (full) {
        // One pass over the message table: each row counts for its handle and, through the
        // join table's pairs held in memory, for the group chats it belongs to.
        ChatMessages groupMessages;
        if (state.hasJoin) groupMessages = ChatMessages::read(db, 43);
        if (companion) companion->messagesBegin(db);
        db.each(MessagePass::statement, [&](const Row& row) {
            const MessagePass::Message message = MessagePass::read(row);
            if (companion) companion->messageRow(message);
            const std::int64_t rowID = message.rowID;
            std::optional<AppleTime> time;
            if (message.date) time = AppleTime::fromMessagesDate(*message.date);
            for (const ChatMessages::Entry& entry : groupMessages.of(rowID)) {
                raise(lastJoinRow, rowID);
                if (time) addGroupMessage(state, entry.chatID, *time, false);
            }
            if (!message.hasHandle) return;
            ++rows;
            raise(lastRow, rowID);
            auto found = slots.find(message.handleID);
            if (found == slots.end() || !time) return;
            countMessage(found->second, rowID, *time, message.fromMe);
        });
        if (companion) companion->messagesEnd();
        state.times.sort();
        if (state.hasJoin) state.groupTimes.sort();
    } else if (state.hasJoin) {
        std::string statement = kGroupMessages;
        if (lastJoinRow > 0) statement += " and cmj.message_id > " + std::to_string(lastJoinRow);
        // Also select the message id, which moves the group mark.
        statement.replace(0, std::string_view("select cmj.chat_id, m.date").size(),
                          "select cmj.chat_id, m.date, cmj.message_id");
        db.each(statement, [&](const Row& row) {
            raise(lastJoinRow, row.int64(2));
            std::optional<AppleTime> time = messageTime(row, 1);
            if (time) newGroupMessages.push_back({row.int64(0), *time});
        });
    }
    stats.messageRowsRead += rows;

    // Every statement has run: the read is complete.
    if (full) {
        state.lastRow = lastRow;
        state.lastJoinRow = lastJoinRow;
        current = std::move(state);
        return;
    }
    ChatState& kept = *current;
    addNewRows(kept, newMessages, newGroupMessages, groupTimesWereEmpty);
    kept.lastRow = lastRow;
    kept.lastJoinRow = lastJoinRow;
    kept.stamp = stamp;
    kept.handles = std::move(state.handles);
    kept.phoneIDs = std::move(state.phoneIDs);
    kept.groupChats = std::move(state.groupChats);
    kept.maxChatOf = std::move(state.maxChatOf);
    kept.memberships = state.memberships;
    kept.maxChat = state.maxChat;
    kept.hasJoin = state.hasJoin;
    kept.chats = std::move(state.chats);
}

}  // namespace plimsy
