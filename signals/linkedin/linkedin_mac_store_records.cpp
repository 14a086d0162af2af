// The records of the LinkedIn database: the 36 columns of a row in both directions, the import
// merge that keeps the member's decisions, and the revision rule by which a row's revision grows
// only when what the phone receives of it changes.
#include <sqlite3.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>
#include <type_traits>

#include "people/base/json.h"
#include "people/linkedin/linkedin_tags.h"
#include "people/model/member_tag.h"
#include "people/sync/sync_linkedin_row.h"
#include "signals/linkedin/linkedin_mac_store.h"

namespace plimsy {

namespace {

using SQLValue = LinkedInMacStore::SQLValue;

// Rows written between two looks at whether a write is still wanted: a few milliseconds' worth.
constexpr std::size_t rowsPerStopCheck = 512;

// JSON text for a column or a value; a text that is not UTF-8 is written with U+FFFD in place
// of its bad bytes rather than failing the write.
std::string storedJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += ',';
        out += part;
    }
    return out;
}

std::vector<std::string> splitList(const std::optional<std::string>& text) {
    std::vector<std::string> out;
    if (!text) return out;
    std::size_t start = 0;
    while (start <= text->size()) {
        const std::size_t comma = text->find(',', start);
        const std::size_t end = comma == std::string::npos ? text->size() : comma;
        if (end > start) out.push_back(text->substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

std::optional<std::string> columnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    if (!text) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

bool isNull(sqlite3_stmt* statement, int column) {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

std::optional<Date> columnTime(sqlite3_stmt* statement, int column) {
    if (isNull(statement, column)) return std::nullopt;
    return Date::since1970(sqlite3_column_double(statement, column));
}

std::optional<std::int64_t> columnInt(sqlite3_stmt* statement, int column) {
    if (isNull(statement, column)) return std::nullopt;
    return sqlite3_column_int64(statement, column);
}

// A JSON column read by `read`; what does not decode reads as `fallback`.
template <class T>
T decodedOr(const std::optional<std::string>& text, T fallback, T (*read)(const nlohmann::json&)) {
    if (!text) return fallback;
    const auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return fallback;
    try {
        return read(parsed);
    } catch (const std::exception&) {
        return fallback;
    }
}

std::vector<std::vector<std::string>> readKeyLists(const nlohmann::json& json) {
    return json.get<std::vector<std::vector<std::string>>>();
}
std::vector<LinkedInPlace> readPlaces(const nlohmann::json& json) {
    return json.get<std::vector<LinkedInPlace>>();
}
std::optional<LinkedInUpdateDone> readUpdateDone(const nlohmann::json& json) {
    return json.get<LinkedInUpdateDone>();
}
std::vector<std::string> readTexts(const nlohmann::json& json) {
    return json.get<std::vector<std::string>>();
}

SyncLinkedInRow wireForm(const LinkedInRecord& record) {
    return SyncLinkedInRow(record.row, record.matchKeys, record.otherKeys);
}

// Whether two records are equal but for `phoneHoldsNoOne`; `b`'s flag is false.
bool sameIgnoringPhoneHold(const LinkedInRecord& a, const LinkedInRecord& b) {
    if (!a.phoneHoldsNoOne) return a == b;
    LinkedInRecord cleared = a;
    cleared.phoneHoldsNoOne = false;
    return cleared == b;
}

}  // namespace

std::string LinkedInMacStore::writeStatement(bool keepRev) {
    std::string sql =
        std::string("INSERT OR REPLACE INTO linkedin_person(") + recordColumns +
        ", rev) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,"
        "?23,?24,?25,?26,?27,?28,?29,?30,?31,?32,?33,?34,?35,";
    sql += keepRev ? "COALESCE((SELECT rev FROM linkedin_person WHERE url = ?1), 0)" : "?36";
    sql += ")";
    return sql;
}

void LinkedInMacStore::writeRecord(const LinkedInRecord& record, std::int64_t rev, bool keepRev) {
    std::vector<SQLValue> values = recordValues(record);
    if (!keepRev) values.emplace_back(rev);
    execute(writeStatement(keepRev), values);
    ++connectionWrites_;
}

namespace {

// Hands the 35 column values of a record, in the reading order, to `put`: a text of the record
// as a view into it, a text made for the column as a string of its own, an integer, a real, or
// SQLNull. Both the values of a statement and the binding of a prepared write come from here.
template <class Put>
void eachRecordValue(const LinkedInRecord& record, Put&& put) {
    using SQLNull = LinkedInMacStore::SQLNull;
    const LinkedInRow& row = record.row;
    const auto text = [&put](const std::optional<std::string>& value) {
        if (value) {
            put(std::string_view(*value));
        } else {
            put(SQLNull{});
        }
    };
    const auto time = [&put](const std::optional<Date>& value) {
        if (value) {
            put(value->secondsSince1970);
        } else {
            put(SQLNull{});
        }
    };
    const auto flag = [&put](bool value) { put(std::int64_t{value ? 1 : 0}); };
    put(std::string_view(row.profileURL));
    put(std::string_view(row.name));
    put(std::string_view(row.company));
    put(std::string_view(row.title));
    time(row.connectedOn);
    text(row.email);
    put(std::int64_t{record.messagesSent});
    put(std::int64_t{record.messagesReceived});
    time(row.lastMessageAt);
    flag(row.endorsedYou);
    flag(row.youEndorsed);
    if (row.sharedEra) {
        put(std::string_view(row.sharedEra->employer));
        text(row.sharedEra->era);
    } else {
        put(SQLNull{});
        put(SQLNull{});
    }
    text(row.sharedEmployer);
    flag(row.hasHistory);
    flag(row.archived);
    switch (row.match.kind) {
        case LinkedInMatch::Kind::none:
            put(SQLNull{});
            put(SQLNull{});
            break;
        case LinkedInMatch::Kind::likely:
            put(std::string_view("l"));
            put(std::string_view(row.match.personID));
            break;
        case LinkedInMatch::Kind::confirmed:
            put(std::string_view("c"));
            put(std::string_view(row.match.personID));
            break;
        case LinkedInMatch::Kind::rejected:
            put(std::string_view("r"));
            put(std::string_view(row.match.personID));
            break;
    }
    if (record.matchKeys.empty()) {
        put(SQLNull{});
    } else {
        put(joined(record.matchKeys));
    }
    if (row.matchRank) {
        put(std::int64_t{*row.matchRank});
    } else {
        put(SQLNull{});
    }
    if (record.rejected.empty()) {
        put(SQLNull{});
    } else {
        put(joined(record.rejected));
    }
    flag(record.keepLinkedInOnly);
    time(record.answeredAt);
    if (row.reachBackOutScore) {
        put(double{*row.reachBackOutScore});
    } else {
        put(SQLNull{});
    }
    std::int64_t autoValue = 0;
    if (record.autoUndone) {
        autoValue = 2;
    } else if (row.match.kind == LinkedInMatch::Kind::confirmed && row.matchAuto) {
        autoValue = 1;
    }
    put(std::int64_t{autoValue});
    if (record.otherKeys.empty()) {
        put(SQLNull{});
    } else {
        put(storedJson(nlohmann::json(record.otherKeys)));
    }
    std::optional<std::string> reason;
    if (row.reconnectReason) reason = MemberTag::clean(*row.reconnectReason);
    if (reason) {
        put(std::move(*reason));
    } else {
        put(SQLNull{});
    }
    time(record.reasonAt);
    if (row.places.empty()) {
        put(SQLNull{});
    } else {
        put(json::encode(nlohmann::json(LinkedInPlaces::clean(row.places))));
    }
    time(record.placesAt);
    time(record.updateSentAt);
    if (row.updateDone) {
        put(json::encode(nlohmann::json(*row.updateDone)));
    } else {
        put(SQLNull{});
    }
    const std::vector<std::string> tags = LinkedInTags::clean(row.tags);
    if (tags.empty()) {
        put(SQLNull{});
    } else {
        put(storedJson(nlohmann::json(tags)));
    }
    time(record.tagsAt);
    flag(row.sharedEmployer.has_value() && row.sharedEmployerOverlap);
}

// Binds one value of `eachRecordValue` to the next parameter. A view is bound without a copy:
// the record outlives the statement's step.
struct RecordBinder {
    sqlite3_stmt* statement;
    int position = 0;
    bool ok = true;

    void operator()(std::string_view text) {
        ok = ok && sqlite3_bind_text(statement, ++position, text.data(), static_cast<int>(text.size()),
                                     SQLITE_STATIC) == SQLITE_OK;
    }
    void operator()(std::string&& text) {
        ok = ok && sqlite3_bind_text(statement, ++position, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT) == SQLITE_OK;
    }
    void operator()(std::int64_t value) {
        ok = ok && sqlite3_bind_int64(statement, ++position, value) == SQLITE_OK;
    }
    void operator()(double value) {
        ok = ok && sqlite3_bind_double(statement, ++position, value) == SQLITE_OK;
    }
    void operator()(LinkedInMacStore::SQLNull) {
        ok = ok && sqlite3_bind_null(statement, ++position) == SQLITE_OK;
    }
};

}  // namespace

std::vector<LinkedInMacStore::SQLValue> LinkedInMacStore::recordValues(const LinkedInRecord& record) {
    std::vector<SQLValue> values;
    values.reserve(36);
    eachRecordValue(record, [&values](auto&& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string_view>) {
            values.emplace_back(std::string(value));
        } else {
            values.emplace_back(std::forward<decltype(value)>(value));
        }
    });
    return values;
}

void LinkedInMacStore::PreparedWrite::runRecord(const LinkedInRecord& record,
                                                std::optional<std::int64_t> rev) {
    if (!statement_) statement_ = store_.prepare(sql_);
    sqlite3_reset(statement_);
    // Every parameter is bound below: the old values need no clearing first.
    RecordBinder binder{statement_};
    eachRecordValue(record, binder);
    if (rev) binder(std::int64_t{*rev});
    if (!binder.ok) store_.fail();
    ++store_.connectionWrites_;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement_)) == SQLITE_ROW) {
    }
    // Reset at once: the views bound to the record must not outlive this call.
    if (stepped != SQLITE_DONE) {
        const LinkedInStoreError error = store_.lastError();
        sqlite3_reset(statement_);
        throw error;
    }
    sqlite3_reset(statement_);
}

LinkedInRecord LinkedInMacStore::readRecord(sqlite3_stmt* s) {
    LinkedInRecord record;
    LinkedInRow& row = record.row;
    row.profileURL = columnText(s, 0).value_or("");
    row.name = columnText(s, 1).value_or("");
    row.company = columnText(s, 2).value_or("");
    row.title = columnText(s, 3).value_or("");
    row.connectedOn = columnTime(s, 4);
    row.email = columnText(s, 5);
    record.messagesSent = sqlite3_column_int64(s, 6);
    record.messagesReceived = sqlite3_column_int64(s, 7);
    row.messageCount = record.messagesSent + record.messagesReceived;
    row.lastMessageAt = columnTime(s, 8);
    row.endorsedYou = sqlite3_column_int64(s, 9) != 0;
    row.youEndorsed = sqlite3_column_int64(s, 10) != 0;
    if (auto employer = columnText(s, 11))
        row.sharedEra = LinkedInSharedEra{std::move(*employer), columnText(s, 12)};
    row.sharedEmployer = columnText(s, 13);
    row.hasHistory = sqlite3_column_int64(s, 14) != 0;
    row.archived = sqlite3_column_int64(s, 15) != 0;
    const auto kind = columnText(s, 16);
    const auto id = columnText(s, 17);
    if (kind && id) {
        if (*kind == "l") row.match = LinkedInMatch::likely(*id);
        if (*kind == "c") row.match = LinkedInMatch::confirmed(*id);
        if (*kind == "r") row.match = LinkedInMatch::rejected(*id);
    }
    record.matchKeys = splitList(columnText(s, 18));
    row.matchRank = columnInt(s, 19);
    record.rejected = splitList(columnText(s, 20));
    record.keepLinkedInOnly = sqlite3_column_int64(s, 21) != 0;
    record.answeredAt = columnTime(s, 22);
    if (!isNull(s, 23)) row.reachBackOutScore = sqlite3_column_double(s, 23);
    const std::int64_t autoValue = sqlite3_column_int64(s, 24);
    record.autoUndone = autoValue == 2;
    row.matchAuto = autoValue == 1 && row.match.kind == LinkedInMatch::Kind::confirmed;
    const auto otherKeys =
        decodedOr<std::vector<std::vector<std::string>>>(columnText(s, 25), {}, &readKeyLists);
    row.reconnectReason = columnText(s, 26);
    record.reasonAt = columnTime(s, 27);
    row.places = decodedOr<std::vector<LinkedInPlace>>(columnText(s, 28), {}, &readPlaces);
    record.placesAt = columnTime(s, 29);
    record.updateSentAt = columnTime(s, 30);
    row.updateDone =
        decodedOr<std::optional<LinkedInUpdateDone>>(columnText(s, 31), std::nullopt, &readUpdateDone);
    row.tags = LinkedInTags::clean(decodedOr<std::vector<std::string>>(columnText(s, 32), {}, &readTexts));
    record.tagsAt = columnTime(s, 33);
    row.sharedEmployerOverlap = sqlite3_column_int64(s, 34) != 0 && row.sharedEmployer.has_value();
    if (row.match.kind == LinkedInMatch::Kind::likely && !otherKeys.empty()) record.setOthers(otherKeys);
    return record;
}

LinkedInRecord LinkedInMacStore::mergeImported(const LinkedInRecord& imported,
                                               const std::optional<LinkedInRecord>& stored) {
    if (!stored) return imported;
    LinkedInRecord out = imported;
    out.row.archived = stored->row.archived;
    out.keepLinkedInOnly = stored->keepLinkedInOnly;
    out.answeredAt = stored->answeredAt;
    out.autoUndone = stored->autoUndone;
    out.row.reconnectReason = stored->row.reconnectReason;
    out.reasonAt = stored->reasonAt;
    out.row.places = stored->row.places;
    out.placesAt = stored->placesAt;
    out.updateSentAt = stored->updateSentAt;
    out.row.updateDone = stored->row.updateDone;
    out.row.tags = stored->row.tags;
    out.tagsAt = stored->tagsAt;
    std::vector<std::string> rejected = imported.rejected;
    rejected.insert(rejected.end(), stored->rejected.begin(), stored->rejected.end());
    std::sort(rejected.begin(), rejected.end());
    rejected.erase(std::unique(rejected.begin(), rejected.end()), rejected.end());
    out.rejected = std::move(rejected);

    if (stored->memberHoldsMatch()) {
        out.row.match = stored->row.match;
        out.matchKeys = stored->matchKeys;
        out.row.matchAuto = false;
        out.otherKeys.clear();
        out.row.candidates.clear();
        out.row.matchRank = stored->autoUndone ? stored->row.matchRank : std::nullopt;
        if (stored->keepLinkedInOnly) {
            out.row.match = LinkedInMatch::none();
            out.matchKeys.clear();
            out.row.matchRank.reset();
        }
    }
    if (out.row.matchAuto && out.row.match.kind == LinkedInMatch::Kind::confirmed &&
        std::binary_search(out.rejected.begin(), out.rejected.end(), out.row.match.personID)) {
        out.row.match = LinkedInMatch::likely(out.row.match.personID);
        out.row.matchAuto = false;
    }
    return out;
}

std::int64_t LinkedInMacStore::writeRecords(std::vector<LinkedInRecord> records,
                                            const std::map<std::string, LinkedInRecord>& existing,
                                            const std::function<void()>& alsoInTransaction,
                                            const std::function<void()>& stopIfAsked) {
    std::int64_t revision = queryInt("SELECT COALESCE(MAX(rev), 0) FROM linkedin_person");
    std::int64_t changed = 0;
    // What each record needs, decided in the list's order (so revisions follow it): nothing,
    // a write keeping its stored revision, or a write with the next revision.
    constexpr std::int64_t unchanged = -1, keepsRevision = 0;
    std::vector<std::int64_t> revisions(records.size(), unchanged);
    for (std::size_t i = 0; i < records.size(); ++i) {
        LinkedInRecord& record = records[i];
        record.phoneHoldsNoOne = false;
        const auto stored = existing.find(record.row.profileURL);
        if (stored != existing.end()) {
            // The flag is never stored, so it takes no part in the comparison.
            const LinkedInRecord& storedRecord = stored->second;
            if (sameIgnoringPhoneHold(storedRecord, record)) continue;
            if (wireForm(storedRecord) == wireForm(record)) {
                revisions[i] = keepsRevision;
                continue;
            }
        }
        revisions[i] = ++revision;
        ++changed;
    }
    // Written in address order, the table's key: rows then go into the table's pages one after
    // another instead of all over it, which matters for the tens of thousands of an import.
    std::vector<std::size_t> order;
    order.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        if (revisions[i] != unchanged) order.push_back(i);
    std::ranges::sort(order, [&records](std::size_t a, std::size_t b) {
        return records[a].row.profileURL < records[b].row.profileURL;
    });
    transaction([&]() {
        // One prepared form of each write serves the whole list; an import writes tens of
        // thousands of rows, and preparing the statement costs more than running it.
        // Into an empty table, many rows go faster without the revision index, which is then
        // built once from all of them, within this transaction.
        const bool indexAfterwards = existing.empty() && order.size() >= 1000;
        if (indexAfterwards) execute("DROP INDEX IF EXISTS linkedin_person_rev");
        PreparedWrite keepingRevision(*this, writeStatement(true));
        PreparedWrite takingRevision(*this, writeStatement(false));
        std::size_t rowsWritten = 0;
        for (std::size_t i : order) {
            if (stopIfAsked && rowsWritten++ % rowsPerStopCheck == 0) stopIfAsked();
            if (revisions[i] == keepsRevision) {
                keepingRevision.runRecord(records[i], std::nullopt);
            } else {
                takingRevision.runRecord(records[i], revisions[i]);
            }
        }
        if (indexAfterwards) execute(revisionIndex);
        if (alsoInTransaction) alsoInTransaction();
        if (stopIfAsked) stopIfAsked();
    });
    return changed;
}

std::vector<LinkedInRecord> LinkedInMacStore::allRecords() {
    std::vector<LinkedInRecord> out;
    // Reserved ahead: the records are large and a growing list would move them again and again.
    out.reserve(static_cast<std::size_t>(queryInt("SELECT COUNT(*) FROM linkedin_person")));
    query(readingSelect, {}, [&out](sqlite3_stmt* statement) { out.push_back(readRecord(statement)); });
    return out;
}

std::map<std::string, LinkedInRecord> LinkedInMacStore::storedByURL() {
    std::map<std::string, LinkedInRecord> byURL;
    for (LinkedInRecord& record : allRecords()) {
        std::string url = record.row.profileURL;
        byURL.emplace(std::move(url), std::move(record));
    }
    return byURL;
}

std::int64_t LinkedInMacStore::upsert(std::vector<LinkedInRecord> records,
                                      const std::optional<LinkedInImportSummary>& summary) {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    emptyLog();
    return upsertHeld(std::move(records), summary);
}

std::int64_t LinkedInMacStore::upsert(LinkedInRecordFeed& feed,
                                      const std::optional<LinkedInImportSummary>& summary,
                                      LinkedInCounts* countsAfter) {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    // The import's write is the log's only content: should it fail, or be stopped, the rollback
    // gives all its room back.
    emptyLog();
    const auto stopIfAsked = [&feed] { feed.stopIfAsked(); };
    if (queryInt("SELECT EXISTS (SELECT 1 FROM linkedin_person)") != 0) {
        // Stored records to merge with: the whole list first, in its order.
        std::vector<std::vector<LinkedInRecordFeed::Listed>> runs;
        for (auto run = feed.nextRun(); !run.empty(); run = feed.nextRun()) {
            stopIfAsked();
            runs.push_back(std::move(run));
        }
        std::vector<std::pair<std::size_t, std::size_t>> at(feed.size());  // list position: run, index in it
        for (std::size_t r = 0; r < runs.size(); ++r)
            for (std::size_t i = 0; i < runs[r].size(); ++i) at.at(runs[r][i].position) = {r, i};
        std::vector<LinkedInRecord> records;
        records.reserve(at.size());
        for (const auto& [r, i] : at) records.push_back(std::move(runs[r][i].record));
        runs.clear();
        const std::int64_t changed = upsertHeld(std::move(records), summary, stopIfAsked);
        if (countsAfter) *countsAfter = countsHeld();
        return changed;
    }
    // A first import's table (some megabytes) fits the page cache for this write only: with
    // SQLite's default room of about 2 MB, the pages spill into the log while the rows go in,
    // and building the revision index then reads them back from there. The room is given back
    // on every way out (should that fail, the larger room costs only memory).
    const std::int64_t cacheSize = queryInt("PRAGMA cache_size");
    execute("PRAGMA cache_size=-32768");
    struct CacheSizeBack {
        sqlite3* db;
        std::string pragma;
        ~CacheSizeBack() { sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr); }
    } const cacheSizeBack{db_, "PRAGMA cache_size=" + std::to_string(cacheSize)};
    // The table is empty, so each record is new and takes the next revision by its place in the
    // list; the rows go in by address, as `writeRecords` writes them, run by run as they come.
    const std::int64_t revision = queryInt("SELECT COALESCE(MAX(rev), 0) FROM linkedin_person");
    std::int64_t written = 0;
    // The counts of the rows as they are written, as `counts()` would read them back; a list
    // naming an address twice stores one row for both, so then they are read back after all.
    const std::set<std::string> notHeld = countsAfter ? kvSet("phone_not_held") : std::set<std::string>{};
    LinkedInCounts counted;
    std::string lastURL;
    bool addressTwice = false;
    // The commit writes the rows to the log and syncs it, as every commit does, but leaves the
    // log's copy into the file (the checkpoint SQLite would run inside this commit, with a sync
    // of its own) to a thread that takes the store once this import has returned. Until then
    // the rows are read from the log; should that thread not start, the next commit or the
    // close copies them, as they would any log.
    const std::int64_t autoCheckpoint = queryInt("PRAGMA wal_autocheckpoint");
    sqlite3_wal_autocheckpoint(db_, 0);
    struct AutoCheckpointBack {
        sqlite3* db;
        int pages;
        ~AutoCheckpointBack() { sqlite3_wal_autocheckpoint(db, pages); }
    } const autoCheckpointBack{db_, static_cast<int>(autoCheckpoint)};
    transaction([&]() {
        const bool indexAfterwards = feed.size() >= 1000;
        if (indexAfterwards) execute("DROP INDEX IF EXISTS linkedin_person_rev");
        PreparedWrite takingRevision(*this, writeStatement(false));
        for (auto run = feed.nextRun(); !run.empty(); run = feed.nextRun()) {
            stopIfAsked();
            for (LinkedInRecordFeed::Listed& listed : run) {
                LinkedInRecord& record = listed.record;
                record.phoneHoldsNoOne = false;
                takingRevision.runRecord(record, revision + static_cast<std::int64_t>(listed.position) + 1);
                ++written;
                if (!countsAfter) continue;
                if (written > 1 && record.row.profileURL == lastURL) addressTwice = true;
                lastURL.assign(record.row.profileURL);
                record.phoneHoldsNoOne = notHeld.count(record.row.profileURL) != 0;
                counted.add(record);
            }
        }
        if (indexAfterwards) execute(revisionIndex);
        if (summary) kvWrite("summary", storedJson(nlohmann::json(*summary)));
        stopIfAsked();
    });
    if (countsAfter) *countsAfter = addressTwice ? countsHeld() : counted;
    checkpointAfterwards();
    return written;
}

void LinkedInMacStore::checkpointAfterwards() {
    if (checkpointing_.joinable()) {
        // One still waiting for the store copies this log too.
        if (!checkpointDone_) return;
        checkpointing_.join();
    }
    checkpointDone_ = false;
    try {
        checkpointing_ = std::thread([this] {
            const IoMutexLock held(mutex_);
            // A copy that fails or stops short is left to the next commit or the close.
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            checkpointDone_ = true;
        });
    } catch (const std::system_error&) {
        // No thread to copy on: the next commit or the close copies the log instead.
    }
}

std::int64_t LinkedInMacStore::upsertHeld(std::vector<LinkedInRecord> records,
                                          const std::optional<LinkedInImportSummary>& summary,
                                          const std::function<void()>& stopIfAsked) {
    const auto existing = storedByURL();
    // A record without a stored one is stored as imported; the others take the stored decisions.
    for (LinkedInRecord& record : records) {
        const auto stored = existing.find(record.row.profileURL);
        if (stored != existing.end()) record = mergeImported(record, stored->second);
    }
    // The summary goes in with the rows: one commit, and never the one without the other.
    return writeRecords(
        std::move(records), existing,
        [&]() {
            if (summary) kvWrite("summary", storedJson(nlohmann::json(*summary)));
        },
        stopIfAsked);
}

std::int64_t LinkedInMacStore::replace(const std::vector<LinkedInRecord>& records) {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    return writeRecords(records, storedByURL());
}

std::int64_t LinkedInMacStore::rewrite(
    const std::function<std::vector<LinkedInRecord>(std::vector<LinkedInRecord>)>& transform,
    std::int64_t* writesAfter) {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    emptyLog();
    const std::set<std::string> notHeld = kvSet("phone_not_held");
    auto existing = storedByURL();
    std::vector<LinkedInRecord> current;
    current.reserve(existing.size());
    for (const auto& [url, record] : existing) {
        current.push_back(record);
        if (notHeld.count(url)) current.back().phoneHoldsNoOne = true;
    }
    const std::int64_t written = writeRecords(transform(std::move(current)), existing);
    if (writesAfter) *writesAfter = connectionWrites();
    return written;
}

std::int64_t LinkedInMacStore::rescore(const std::function<void(LinkedInRecord&)>& score) {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    // Only the columns a score reads are read for every record; the few whose score changes
    // are then read whole and written as any rewrite writes them.
    struct NewScore {
        std::string url;
        bool hasHistory = false;
        std::optional<double> score;
    };
    std::vector<NewScore> changed;
    query(
        "SELECT url, match_kind, match_id, match_keys, sent, received, last_message, endorsed_you, "
        "you_endorsed, "
        "shared_employer, connected_on, has_history, score FROM linkedin_person",
        {}, [&](sqlite3_stmt* s) {
            LinkedInRecord record;
            LinkedInRow& row = record.row;
            row.profileURL = columnText(s, 0).value_or("");
            const auto kind = columnText(s, 1);
            const auto id = columnText(s, 2);
            if (kind && id) {
                if (*kind == "l") row.match = LinkedInMatch::likely(*id);
                if (*kind == "c") row.match = LinkedInMatch::confirmed(*id);
                if (*kind == "r") row.match = LinkedInMatch::rejected(*id);
            }
            record.matchKeys = splitList(columnText(s, 3));
            record.messagesSent = sqlite3_column_int64(s, 4);
            record.messagesReceived = sqlite3_column_int64(s, 5);
            row.messageCount = record.messagesSent + record.messagesReceived;
            row.lastMessageAt = columnTime(s, 6);
            row.endorsedYou = sqlite3_column_int64(s, 7) != 0;
            row.youEndorsed = sqlite3_column_int64(s, 8) != 0;
            row.sharedEmployer = columnText(s, 9);
            row.connectedOn = columnTime(s, 10);
            row.hasHistory = sqlite3_column_int64(s, 11) != 0;
            if (!isNull(s, 12)) row.reachBackOutScore = sqlite3_column_double(s, 12);
            const bool hadHistory = row.hasHistory;
            const std::optional<double> hadScore = row.reachBackOutScore;
            score(record);
            if (row.hasHistory != hadHistory || row.reachBackOutScore != hadScore)
                changed.push_back({std::move(row.profileURL), row.hasHistory, row.reachBackOutScore});
        });
    if (changed.empty()) return 0;
    std::map<std::string, LinkedInRecord> existing;
    std::vector<LinkedInRecord> rescored;
    rescored.reserve(changed.size());
    for (NewScore& entry : changed) {
        auto stored = recordAt(entry.url);
        if (!stored) continue;
        existing.emplace(entry.url, *stored);
        stored->row.hasHistory = entry.hasHistory;
        stored->row.reachBackOutScore = entry.score;
        rescored.push_back(std::move(*stored));
    }
    return writeRecords(std::move(rescored), existing);
}

std::vector<LinkedInRecord> LinkedInMacStore::records() {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    const std::set<std::string> notHeld = kvSet("phone_not_held");
    std::vector<LinkedInRecord> out = allRecords();
    for (LinkedInRecord& record : out)
        if (notHeld.count(record.row.profileURL)) record.phoneHoldsNoOne = true;
    return out;
}

LinkedInCounts LinkedInMacStore::counts() {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    return countsHeld();
}

LinkedInCounts LinkedInMacStore::countsHeld() {
    const std::set<std::string> notHeld = kvSet("phone_not_held");
    LinkedInCounts counts;
    LinkedInRecord record;  // only what the counts read
    query("SELECT url, archived, has_history, match_kind, match_id FROM linkedin_person", {},
          [&](sqlite3_stmt* s) {
              const auto* url = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
              record.phoneHoldsNoOne = url && notHeld.count(std::string(
                                                  url, static_cast<std::size_t>(sqlite3_column_bytes(s, 0))));
              record.row.archived = sqlite3_column_int64(s, 1) != 0;
              record.row.hasHistory = sqlite3_column_int64(s, 2) != 0;
              // As `readRecord` reads the match: a kind without an id, or an unknown kind, is none.
              const auto kind = columnText(s, 3);
              record.row.match.kind = LinkedInMatch::Kind::none;
              if (kind && !isNull(s, 4)) {
                  if (*kind == "l") record.row.match.kind = LinkedInMatch::Kind::likely;
                  if (*kind == "c") record.row.match.kind = LinkedInMatch::Kind::confirmed;
                  if (*kind == "r") record.row.match.kind = LinkedInMatch::Kind::rejected;
              }
              counts.add(record);
          });
    return counts;
}

std::optional<LinkedInImportSummary> LinkedInMacStore::summary() {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    const auto text = kvText("summary");
    if (!text) return std::nullopt;
    const auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    try {
        return parsed.get<LinkedInImportSummary>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::set<std::string> LinkedInMacStore::updateAsked() {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    return kvSet("update_asked");
}

}  // namespace plimsy
