#include "signals/headstart/book_facts.h"

#include <cmath>
#include <unordered_map>

#include "people/handles/handle_key.h"
#include "signals/reading/message_pass.h"
#include "signals/reading/private_folder.h"
#include "signals/reading/read_only_database.h"
#include "signals/reading/work_folder_removal.h"

namespace fs = std::filesystem;

namespace plimsy {

void BookHandleFacts::add(bool me, Date at) {
    auto& count = me ? fromMe : fromThem;
    auto& last = me ? lastFromMe : lastFromThem;
    ++count;
    if (!last || *last < at) last = at;
}

namespace {

using Row = ReadOnlyDatabase::Row;

std::optional<std::string> textColumn(const Row& row, int column) {
    if (row.isNull(column)) return std::nullopt;
    return row.string(column).value_or(std::string());
}

template <typename Normalize>
std::optional<std::string> handleColumn(const Row& row, int column, Normalize normalize) {
    auto text = textColumn(row, column);
    if (!text) return std::nullopt;
    auto handle = normalize(*text);
    if (!handle || handle->empty()) return std::nullopt;
    return handle;
}

// A Messages date: 0 or NULL is no time; above 10^12 nanoseconds, else seconds. A value
// that is not a finite number is no time either.
std::optional<Date> messageTime(const Row& row, int column) {
    std::optional<double> value = MessagePass::dateValue(row, column);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    if (*value > 1e12) *value /= 1e9;
    return Date::sinceReferenceDate(*value);
}

// "is_from_me = 1" as SQLite compares it: the integer 1 or the float 1.0.
bool isFromMe(const Row& row, int column) {
    switch (row.type(column)) {
        case Row::integerType:
            return row.int64(column) == 1;
        case Row::floatType:
            return row.float64(column) == 1.0;
        default:
            return false;
    }
}

auto normalize = [](const std::string& text) { return HandleKey::normalize(text); };
auto contactNormalize = [](const std::string& text) { return HandleKey::contactNormalize(text); };

}  // namespace

BookFacts BookFactsReader::read(const MacSources& sources, const fs::path& workRoot) {
    const fs::path dir = WorkRoot(workRoot).makeFolder("book-");
    // The copies go on a worker: a sync answer that needs the facts does not wait for them.
    try {
        auto facts = readInto(sources, dir);
        WorkFolderRemoval::removeLater(dir);
        return facts;
    } catch (...) {
        WorkFolderRemoval::removeLater(dir);
        throw;
    }
}

BookFacts BookFactsReader::readInto(const MacSources& sources, const fs::path& workDir) {
    BookFacts facts;
    using Policy = ReadOnlyDatabase::Policy;

    if (sources.calls) {
        auto db =
            ReadOnlyDatabase::snapshot(*sources.calls, workDir / "calls", std::nullopt, Policy::metadata);
        db.each("select ZADDRESS, ZDATE, ZORIGINATED from ZCALLRECORD", [&](const Row& row) {
            auto handle = handleColumn(row, 0, normalize);
            if (!handle || row.isNull(1)) return;
            double seconds = row.float64(1);
            if (!std::isfinite(seconds)) return;
            bool fromMe = !row.isNull(2) && row.int64(2) != 0;
            facts.handles[*handle].add(fromMe, Date::sinceReferenceDate(seconds));
        });
    }

    if (sources.messages) {
        auto db =
            ReadOnlyDatabase::snapshot(*sources.messages, workDir / "chat", std::nullopt, Policy::metadata);
        std::map<std::int64_t, std::string> handleMap;
        db.each("select ROWID, id from handle", [&](const Row& row) {
            if (auto handle = handleColumn(row, 1, normalize)) handleMap[row.int64(0)] = *handle;
        });
        const bool hasJoin = db.hasTable("chat_message_join");
        std::map<std::int64_t, std::optional<Date>> groups;
        db.each(
            "select chj.chat_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id where "
            "ch.style = 43",
            [&](const Row& row) { groups.emplace(row.int64(0), std::nullopt); });

        // One pass over the message table. With the join table, a message counts for the handles
        // of the one-to-one chats it belongs to, and a message of the user's for the group chats
        // it belongs to; without it, for its own handle.
        ChatMessages oneToOneMessages;
        ChatMessages groupMessages;
        std::unordered_map<std::int64_t, std::vector<std::int64_t>> chatHandles;
        if (hasJoin) {
            db.each(
                "select chj.chat_id, chj.handle_id from chat_handle_join chj join chat ch on ch.ROWID = "
                "chj.chat_id where ch.style = 45",
                [&](const Row& row) { chatHandles[row.int64(0)].push_back(row.int64(1)); });
            oneToOneMessages = ChatMessages::read(db, 45);
            groupMessages = ChatMessages::read(db, 43);
        }
        // Per handle ROWID, its entry once it has one: the map's nodes stay where they are.
        std::unordered_map<std::int64_t, BookHandleFacts*> entries;
        auto count = [&](std::int64_t handleID, bool fromMe, Date at) {
            auto [entry, added] = entries.try_emplace(handleID, nullptr);
            if (added) {
                auto it = handleMap.find(handleID);
                if (it != handleMap.end()) entry->second = &facts.handles[it->second];
            }
            if (entry->second != nullptr) entry->second->add(fromMe, at);
        };
        db.each(MessagePass::statement, [&](const Row& row) {
            const std::int64_t rowID = row.int64(0);
            const bool fromMe = row.int64(3) != 0;  // NULL reads as 0
            std::optional<Date> at = messageTime(row, 2);
            if (!hasJoin) {
                if (at && MessagePass::hasHandle(row, 1)) count(row.int64(1), fromMe, *at);
                return;
            }
            if (!at) return;
            for (const ChatMessages::Entry& entry : oneToOneMessages.of(rowID)) {
                auto handles = chatHandles.find(entry.chatID);
                if (handles == chatHandles.end()) continue;
                for (std::int64_t handleID : handles->second) count(handleID, fromMe, *at);
            }
            if (!isFromMe(row, 3)) return;
            for (const ChatMessages::Entry& entry : groupMessages.of(rowID)) {
                auto it = groups.find(entry.chatID);
                if (it != groups.end() && (!it->second || *it->second < *at)) it->second = *at;
            }
        });
        for (const auto& [id, time] : groups) facts.groups.push_back(time);
    }

    for (std::size_t i = 0; i < sources.addressBooks.size(); ++i) {
        try {
            auto db =
                ReadOnlyDatabase::snapshot(sources.addressBooks[i].url, workDir / ("ab" + std::to_string(i)),
                                           std::nullopt, Policy::metadata);
            std::vector<std::int64_t> records;
            db.each("select Z_PK from ZABCDRECORD", [&](const Row& row) { records.push_back(row.int64(0)); });
            std::map<std::int64_t, std::vector<std::string>> owned;
            try {
                db.each("select ZOWNER, ZFULLNUMBER from ZABCDPHONENUMBER", [&](const Row& row) {
                    if (auto handle = handleColumn(row, 1, contactNormalize))
                        owned[row.int64(0)].push_back(*handle);
                });
            } catch (...) {
            }
            try {
                db.each("select ZOWNER, ZADDRESS from ZABCDEMAILADDRESS", [&](const Row& row) {
                    if (auto handle = handleColumn(row, 1, normalize)) owned[row.int64(0)].push_back(*handle);
                });
            } catch (...) {
            }
            if (!facts.cards) facts.cards.emplace();
            for (auto pk : records) {
                auto it = owned.find(pk);
                facts.cards->push_back(it == owned.end() ? std::vector<std::string>{} : it->second);
            }
        } catch (...) {
            // A book that cannot be copied or listed contributes no cards.
        }
    }
    return facts;
}

}  // namespace plimsy
