#include "signals/reading/message_pass.h"

#include <algorithm>
#include <string>

namespace plimsy {

using Row = ReadOnlyDatabase::Row;

// The ORDER BY costs nothing on the table's own order and keeps the pass in ROWID order even
// where an index could cover the columns.
const char* const MessagePass::statement =
    "select ROWID, handle_id, date, is_from_me from message order by ROWID";

bool MessagePass::hasHandle(const Row& row, int column) {
    switch (row.type(column)) {
        case Row::nullType:
            return false;
        case Row::integerType:
            return row.int64(column) > 0;
        case Row::floatType:
            return row.float64(column) > 0;
        default:
            return true;
    }
}

std::optional<double> MessagePass::dateValue(const Row& row, int column) {
    int type = row.type(column);
    if (type == Row::nullType) return std::nullopt;
    double value = type == Row::integerType ? static_cast<double>(row.int64(column)) : row.float64(column);
    if (value == 0) return std::nullopt;
    return value;
}

MessagePass::Message MessagePass::read(const Row& row) {
    Message message;
    message.rowID = row.int64(0);
    switch (row.type(1)) {
        case Row::nullType:
            break;
        case Row::integerType:
            message.handleID = row.int64(1);
            message.hasHandle = message.handleID > 0;
            break;
        case Row::floatType:
            message.hasHandle = row.float64(1) > 0;
            message.handleID = row.int64(1);
            break;
        default:
            message.hasHandle = true;
            message.handleID = row.int64(1);
    }
    switch (row.type(2)) {
        case Row::nullType:
            break;
        case Row::integerType:
            if (std::int64_t value = row.int64(2); value != 0) message.date = static_cast<double>(value);
            break;
        default:
            if (double value = row.float64(2); value != 0) message.date = value;
    }
    switch (row.type(3)) {
        case Row::nullType:
            break;
        case Row::integerType: {
            const std::int64_t value = row.int64(3);
            message.fromMe = value != 0;
            message.sentByUser = value == 1;
            break;
        }
        case Row::floatType:
            message.sentByUser = row.float64(3) == 1.0;
            message.fromMe = row.int64(3) != 0;
            break;
        default:
            message.fromMe = row.int64(3) != 0;
    }
    return message;
}

ChatMessages ChatMessages::read(const ReadOnlyDatabase& db, int chatStyle) {
    ChatMessages pairs;
    const std::string sql =
        "select cmj.chat_id, cmj.message_id from chat_message_join cmj join chat ch on ch.ROWID = "
        "cmj.chat_id "
        "where ch.style = " +
        std::to_string(chatStyle);
    db.each(sql, [&](const Row& row) { pairs.entries_.push_back({row.int64(1), row.int64(0)}); });
    std::sort(pairs.entries_.begin(), pairs.entries_.end(), [](const Entry& a, const Entry& b) {
        return a.messageID != b.messageID ? a.messageID < b.messageID : a.chatID < b.chatID;
    });
    return pairs;
}

std::span<const ChatMessages::Entry> ChatMessages::of(std::int64_t messageID) {
    auto byMessage = [](const Entry& entry, std::int64_t id) { return entry.messageID < id; };
    if (next_ > 0 && entries_[next_ - 1].messageID >= messageID) {
        // Out of order: search from the start.
        next_ = static_cast<std::size_t>(
            std::lower_bound(entries_.begin(), entries_.end(), messageID, byMessage) - entries_.begin());
    } else {
        while (next_ < entries_.size() && entries_[next_].messageID < messageID) ++next_;
    }
    std::size_t first = next_;
    while (next_ < entries_.size() && entries_[next_].messageID == messageID) ++next_;
    return std::span<const Entry>(entries_.data() + first, next_ - first);
}

}  // namespace plimsy
