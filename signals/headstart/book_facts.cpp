#include "signals/headstart/book_facts.h"

#include <cmath>

#include "people/handles/handle_key.h"
#include "signals/reading/private_folder.h"
#include "signals/reading/read_only_database.h"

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
    int type = row.type(column);
    if (type == Row::nullType) return std::nullopt;
    double value = type == Row::integerType ? static_cast<double>(row.int64(column)) : row.float64(column);
    if (!std::isfinite(value) || value == 0) return std::nullopt;
    if (value > 1e12) value /= 1e9;
    return Date::sinceReferenceDate(value);
}

auto normalize = [](const std::string& text) { return HandleKey::normalize(text); };
auto contactNormalize = [](const std::string& text) { return HandleKey::contactNormalize(text); };

}  // namespace

BookFacts BookFactsReader::read(const MacSources& sources, const fs::path& workRoot) {
    const fs::path dir = WorkRoot(workRoot).makeFolder("book-");
    try {
        auto facts = readInto(sources, dir);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        return facts;
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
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
        const char* oneToOne = hasJoin
                                   ? "select chj.handle_id, m.is_from_me, m.date from chat_message_join cmj "
                                     "join message m on m.ROWID = "
                                     "cmj.message_id join chat ch on ch.ROWID = cmj.chat_id join "
                                     "chat_handle_join chj on chj.chat_id = "
                                     "ch.ROWID where ch.style = 45"
                                   : "select handle_id, is_from_me, date from message where handle_id > 0";
        db.each(oneToOne, [&](const Row& row) {
            auto it = handleMap.find(row.int64(0));
            if (it == handleMap.end()) return;
            auto at = messageTime(row, 2);
            if (!at) return;
            facts.handles[it->second].add(!row.isNull(1) && row.int64(1) != 0, *at);
        });
        std::map<std::int64_t, std::optional<Date>> groups;
        db.each(
            "select chj.chat_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id where "
            "ch.style = 43",
            [&](const Row& row) { groups.emplace(row.int64(0), std::nullopt); });
        if (hasJoin) {
            db.each(
                "select cmj.chat_id, m.date from chat_message_join cmj join message m on m.ROWID = "
                "cmj.message_id "
                "join chat ch on ch.ROWID = cmj.chat_id where ch.style = 43 and m.is_from_me = 1",
                [&](const Row& row) {
                    auto it = groups.find(row.int64(0));
                    if (it == groups.end()) return;
                    auto at = messageTime(row, 1);
                    if (at && (!it->second || *it->second < *at)) it->second = *at;
                });
        }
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
