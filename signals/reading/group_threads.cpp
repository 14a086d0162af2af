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
    GroupThreadScan scan(db, handles, now);
    if (scan.wantsMessages()) {
        db.each(MessagePass::statement, [&](const ReadOnlyDatabase::Row& row) {
            std::optional<double> date = MessagePass::dateValue(row, 2);
            scan.message(row.int64(0), date ? AppleTime::fromMessagesDate(*date) : std::nullopt);
        });
    }
    return scan.finish();
}

GroupThreadScan::GroupThreadScan(const ReadOnlyDatabase& db, const MessagesHandleMap& handles, Date now)
    : cutoff_(AppleTime::fromDate(now.adding(-kNinetyDays))) {
    db.each(GroupThreadReader::chatsStatement, [&](const ReadOnlyDatabase::Row& row) {
        std::optional<MacGroupThread> thread = GroupThreadReader::fromChatRow(row);
        if (!thread) return;
        auto [slot, added] = threads_.insert_or_assign(thread->chatRowID, std::move(*thread));
        if (added) order_.push_back(slot->first);
    });
    if (threads_.empty()) return;

    std::unordered_map<std::int64_t, std::set<std::string, NfcLess>> members;
    db.each(
        "select chj.chat_id, chj.handle_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id "
        "where ch.style = 43",
        [&](const ReadOnlyDatabase::Row& row) {
            auto handle = handles.find(row.int64(1));
            if (handle == handles.end()) return;
            members[row.int64(0)].insert(handle->second);
        });
    for (auto& [chatID, set] : members) members_[chatID].assign(set.begin(), set.end());

    if (db.hasTable("chat_message_join")) messages_ = ChatMessages::read(db, 43);
}

void GroupThreadScan::message(std::int64_t rowID, const std::optional<AppleTime>& time) {
    if (!time) return;
    for (const ChatMessages::Entry& entry : messages_.of(rowID)) {
        auto thread = threads_.find(entry.chatID);
        if (thread == threads_.end()) continue;
        MacGroupThread& found = thread->second;
        if (!found.lastAt || *found.lastAt < *time) found.lastAt = time;
        if (!cutoff_ || *time >= *cutoff_) ++found.msgs90d;
    }
}

std::vector<MacGroupThread> GroupThreadScan::finish() {
    std::vector<MacGroupThread> result;
    result.reserve(order_.size());
    for (std::int64_t id : order_) {
        auto found = members_.find(id);
        if (found == members_.end() || found->second.empty()) continue;
        MacGroupThread& thread = threads_.at(id);
        thread.members = std::move(found->second);
        result.push_back(std::move(thread));
    }
    return result;
}

}  // namespace plimsy
