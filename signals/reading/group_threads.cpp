#include "signals/reading/group_threads.h"

#include <algorithm>
#include <set>

#include "people/base/unicode.h"

namespace plimsy {

namespace {

constexpr double kNinetyDays = 7'776'000;

struct NfcLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return unicode::compareNfc(a, b) < 0;
    }
};

}  // namespace

const char* const GroupThreadReader::chatsStatement =
    "select ROWID, guid, display_name from chat where style = 43";

std::optional<MacGroupThread> GroupThreadReader::fromChatRow(const ReadOnlyDatabase::Row& row) {
    std::optional<std::string> guid = row.string(1);
    if (!guid || guid->empty()) return std::nullopt;
    MacGroupThread thread;
    thread.chatRowID = row.int64(0);
    thread.guid = std::move(*guid);
    if (std::optional<std::string> name = row.string(2)) {
        std::string trimmed = unicode::trimWhitespace(*name);
        if (!trimmed.empty()) thread.name = std::move(trimmed);
    }
    return thread;
}

std::vector<MacGroupThread> GroupThreadReader::read(const ReadOnlyDatabase& db,
                                                    const MessagesHandleMap& handles, Date now) {
    std::optional<AppleTime> cutoff = AppleTime::fromDate(now.adding(-kNinetyDays));

    std::unordered_map<std::int64_t, MacGroupThread> threads;
    std::vector<std::int64_t> order;
    db.each(chatsStatement, [&](const ReadOnlyDatabase::Row& row) {
        std::optional<MacGroupThread> thread = fromChatRow(row);
        if (!thread) return;
        auto [slot, added] = threads.insert_or_assign(thread->chatRowID, std::move(*thread));
        if (added) order.push_back(slot->first);
    });
    if (threads.empty()) return {};

    std::unordered_map<std::int64_t, std::set<std::string, NfcLess>> members;
    db.each(
        "select chj.chat_id, chj.handle_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id "
        "where ch.style = 43",
        [&](const ReadOnlyDatabase::Row& row) {
            auto handle = handles.find(row.int64(1));
            if (handle == handles.end()) return;
            members[row.int64(0)].insert(handle->second);
        });

    if (db.hasTable("chat_message_join")) {
        db.each(
            "select cmj.chat_id, m.date from chat_message_join cmj join message m on m.ROWID = "
            "cmj.message_id "
            "join chat ch on ch.ROWID = cmj.chat_id where ch.style = 43",
            [&](const ReadOnlyDatabase::Row& row) {
                auto thread = threads.find(row.int64(0));
                if (thread == threads.end()) return;
                int type = row.type(1);
                if (type == ReadOnlyDatabase::Row::nullType) return;
                double value = type == ReadOnlyDatabase::Row::integerType ? static_cast<double>(row.int64(1))
                                                                          : row.float64(1);
                if (value == 0) return;
                std::optional<AppleTime> time = AppleTime::fromMessagesDate(value);
                if (!time) return;  // a time no read can hold
                MacGroupThread& entry = thread->second;
                if (!entry.lastAt || *entry.lastAt < *time) entry.lastAt = time;
                if (!cutoff || *time >= *cutoff) ++entry.msgs90d;
            });
    }

    std::vector<MacGroupThread> result;
    result.reserve(order.size());
    for (std::int64_t id : order) {
        auto found = members.find(id);
        if (found == members.end() || found->second.empty()) continue;
        MacGroupThread& thread = threads.at(id);
        thread.members.assign(found->second.begin(), found->second.end());
        result.push_back(std::move(thread));
    }
    return result;
}

}  // namespace plimsy
