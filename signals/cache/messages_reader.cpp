// The Messages side of the read cache. An unchanged database (its stamp, from SQLite's own
// record of its changes, as it was) is neither copied nor read; a changed one is read whole
// from its copy. Rows added above the last one seen prove nothing of the rows below: a deleted
// conversation, a date edited in place or a database put back under the same largest ROWID
// leaves the count of the new rows as it was, so only a whole read shows what the copy holds.
// The read walks the message table once, in ROWID order, and joins the group-chat messages in
// memory.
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

// Group members in the order the threads list them: by their canonically composed form.
struct NfcLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return unicode::compareNfc(a, b) < 0;
    }
};

// The handle's position in the state's keys; four bytes hold it, as no read holds four billion
// handles' texts.
std::uint32_t ownerNumber(MacReadCache::ChatState& state, const std::string& handle) {
    auto [entry, added] = state.keyIndex.try_emplace(handle, static_cast<std::int64_t>(state.keys.size()));
    if (added) state.keys.push_back(handle);
    return static_cast<std::uint32_t>(entry->second);
}

void addGroupMessage(MacReadCache::ChatState& state, std::int64_t chatID, AppleTime time) {
    auto [last, added] = state.chatLast.try_emplace(chatID, time);
    if (!added && last->second < time) last->second = time;
    state.groupTimes.append(time.micros, chatID);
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
    ++stats.fullMessageReads;

    // The kept state stays as it was until every statement has run.
    ChatState state;
    state.path = *location;
    state.stamp = stamp;
    state.readAt = now;
    std::int64_t lastRow = 0;
    std::int64_t lastJoinRow = 0;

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

    // Messages. Per handle ROWID, the entries its rows touch are found once;
    // the maps are node-based, so the pointers stay valid while they grow.
    struct Slot {
        const std::string* handle = nullptr;
        HandleTotals* totals = nullptr;
        std::int64_t* maxRow = nullptr;
        std::uint32_t owner = 0;  // set with totals
    };
    std::unordered_map<std::int64_t, Slot> slots;
    slots.reserve(state.handles.size());
    for (const auto& [rowID, handle] : state.handles) slots.emplace(rowID, Slot{&handle});

    auto countMessage = [&](Slot& slot, std::int64_t rowID, AppleTime time, bool fromMe) {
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

    // Group-chat messages. One pass over the message table: each row counts for its handle
    // and, through the join table's pairs held in memory, for the group chats it belongs to.
    state.hasJoin = !state.chats.empty() && db.hasTable("chat_message_join");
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
            if (time) addGroupMessage(state, entry.chatID, *time);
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
    stats.messageRowsRead += rows;

    // Every statement has run: the read is complete.
    state.lastRow = lastRow;
    state.lastJoinRow = lastJoinRow;
    current = std::move(state);
}

}  // namespace plimsy
