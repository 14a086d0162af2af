// The LinkedIn database, "linkedin.sqlite" in the state folder: every imported connection, the
// answers given about them on the Mac, the queue of those answers for the phone and a few single
// values. One store object per application owns the file, opens it on first use, creates and
// migrates its schema, and runs every operation behind one mutex.
//
// Every public operation but `exists` takes the mutex, opens the file when needed, runs its body
// and reports the first error after releasing the mutex. The helpers below the operations assume
// the mutex is held and the file open (`lock()` and `openIfNeeded()`); the mutex is not
// re-entrant, so a body never calls a public operation.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "people/base/errors.h"
#include "people/base/io_mutex.h"
#include "people/linkedin/linkedin_host_store.h"
#include "people/linkedin/linkedin_records.h"
#include "people/linkedin/linkedin_saved_lines.h"
#include "people/linkedin/linkedin_tags.h"
#include "people/outreach/outreach_records.h"
#include "people/sync/sync_linkedin_answer.h"
#include "people/sync/sync_linkedin_messages.h"
#include "signals/linkedin/linkedin_import_summary.h"
#include "signals/linkedin/linkedin_record_feed.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plimsy {

// A failure of the LinkedIn database: the engine's own message, or "open" when opening gave no
// handle at all, with SQLite's result code (0 when there is none) and the database's file (empty
// when not known). Equal when the messages are.
class LinkedInStoreError : public Error {
public:
    explicit LinkedInStoreError(const std::string& message, int code = 0, std::filesystem::path file = {})
        : Error(message), code_(code), file_(std::move(file)) {}
    bool operator==(const LinkedInStoreError& other) const { return std::string(what()) == other.what(); }
    int code() const { return code_; }
    const std::filesystem::path& file() const { return file_; }

private:
    int code_ = 0;
    std::filesystem::path file_;
};

class LinkedInMacStore : public LinkedInHostStore {
public:
    // A value bound to one statement parameter. `SQLPiece` is written into the statement in
    // place of its parameter and never bound (a binder that meets it binds NULL).
    struct SQLPiece {
        std::string sql;
    };
    struct SQLNull {};
    using SQLValue = std::variant<std::string, std::int64_t, double, SQLPiece, SQLNull>;

    static constexpr const char* fileName = "linkedin.sqlite";
    // The 35 record columns in their fixed order, as the reading SELECT lists them.
    static const char* const recordColumns;
    static const char* const readingSelect;
    // The index of the rows by revision, as the schema creates it.
    static const char* const revisionIndex;

    // Touches neither the folder nor the file.
    explicit LinkedInMacStore(const std::filesystem::path& stateDir);
    ~LinkedInMacStore() override;
    LinkedInMacStore(const LinkedInMacStore&) = delete;
    LinkedInMacStore& operator=(const LinkedInMacStore&) = delete;

    const std::filesystem::path& url() const { return url_; }
    // Whether the file is there; takes no lock and never opens or creates anything.
    bool exists() const;

    // ---- Records. Each throws LinkedInStoreError (or the file system's error on creating
    // the folder); a failed write rolls back every row of the call.

    // Merges each imported record with its stored record (the member's decisions stay), writes
    // them in one transaction under the revision rule, then stores the summary when given.
    // Returns the number of rows that took a new revision. An import hands its records over
    // (moved in): tens of thousands of them are not copied again.
    std::int64_t upsert(std::vector<LinkedInRecord> records,
                        const std::optional<LinkedInImportSummary>& summary);
    // The same for records still being made. An empty table takes each run as it comes, within
    // the one transaction, so that the rows are written while the later runs are made (the file
    // is opened meanwhile too); a table with rows takes every run first, then the list as above.
    // Stores exactly what `upsert` of the list would store. The feed's `stopIfAsked` runs between
    // runs and batches and before the commit: what it throws rolls every row back. `countsAfter`, when given,
    // is set to what `counts()` then reads; into an empty table it is counted from the rows as they go in,
    // and the commit's log is copied into the file after this returns, on a thread of the store's.
    std::int64_t upsert(LinkedInRecordFeed& feed, const std::optional<LinkedInImportSummary>& summary,
                        LinkedInCounts* countsAfter = nullptr);
    // Writes the records as they are, under the revision rule; other rows stay.
    std::int64_t replace(const std::vector<LinkedInRecord>& records);
    // Every stored record, with `phoneHoldsNoOne` set from the phone's not-held list.
    std::vector<LinkedInRecord> records();
    // The counts of `records()`, read from the few columns they need.
    LinkedInCounts counts();
    // The last import's summary; nothing when none was stored or it does not read.
    std::optional<LinkedInImportSummary> summary();
    // The profile addresses a contact update was asked for on the Mac.
    std::set<std::string> updateAsked();

    // Reads every record, hands them to `transform` and writes what it returns under the
    // revision rule, all under one hold of the lock, so that no answer lands between the read
    // and the write. `transform` must not call the store. `writesAfter`, when given, is told
    // connectionWrites() once the write is in, before the lock is let go.
    std::int64_t rewrite(
        const std::function<std::vector<LinkedInRecord>(std::vector<LinkedInRecord>)>& transform,
        std::int64_t* writesAfter = nullptr);
    // The connections' rows written (inserted or replaced; none is ever deleted) since this store
    // was made, whoever asked for the write (a refresh, an import, an answer, a phone's sync): the
    // same count means the same rows. Any thread, without the lock.
    std::int64_t connectionWrites() const { return connectionWrites_.load(); }
    // Scores every record again under one hold of the lock. `score` is given each record with
    // its match, message, endorsement, employer and connection facts and its present score, and
    // may change only `row.hasHistory` and `row.reachBackOutScore`; the records whose score
    // changed are then written whole by the revision rule. Returns how many took a new revision.
    std::int64_t rescore(const std::function<void(LinkedInRecord&)>& score);

    // ---- Answers and edits made on the Mac. Each changes the stored record at once, keeps its
    // revision and queues the answer or edit for the phone.

    // Any kind; nothing when no record has the address (nothing is queued then).
    std::optional<LinkedInRecord> answerOnMac(SyncLinkedInAnswer::Kind kind, const std::string& url,
                                              const std::optional<std::vector<std::string>>& keys, Date now);
    void updateOnMac(const LinkedInUpdateAsk& ask, const std::string& url, Date now);
    // Whether the places were stored and queued: only for a connection out of the phone whose
    // places really change.
    bool placeOnMac(const std::vector<LinkedInPlace>& places, const std::string& url, Date now);
    // All addresses in one transaction; returns how many had a record.
    std::int64_t reasonOnMac(const std::optional<std::string>& reason, const std::vector<std::string>& urls,
                             Date now);
    // All addresses in one transaction; returns how many tag lists changed.
    std::int64_t tagOnMac(const std::string& tag, const std::vector<std::string>& urls, Date now);
    void setTagsOnMac(const std::vector<std::string>& tags, const std::string& url, Date now);
    // Throws LinkedInSavedLineError for a refused line, before writing anything; an empty text
    // clears the slot.
    void saveLine(const std::string& text, std::int64_t slot, Date now);
    // The stored lines, cleared ones included.
    std::vector<LinkedInSavedLine> savedLineEntries();

    // ---- The outreach book of Reconnect, kept in the same file. The first load of a database
    // moves the reconnect reasons of its rows into the book, once.

    // The empty book when there is no file yet (none is created).
    OutreachBook outreachBook(Date now, const Calendar& calendar) override;
    // Runs the change on the stored book and stores the book as the change left it. The change
    // runs under the store's lock and must not call the store.
    OutreachUndo changeOutreachBook(const std::function<OutreachUndo(OutreachBook&)>& change, Date now,
                                    const Calendar& calendar) override;
    // Merges the phone's book in and stores the result when it differs; an empty book is a no-op.
    void mergeOutreachBook(const OutreachBook& book, Date now, const Calendar& calendar) override;

    // ---- Helpers for the store's operations: the mutex must be held.

    // The failure SQLite reports for the handle's last call.
    LinkedInStoreError lastError() const;

    OutreachBook loadOutreachBook(Date now, const Calendar& calendar);
    void writeOutreachBook(const OutreachBook& book);

    std::optional<LinkedInRecord> recordAt(const std::string& url);
    // The record after the answer (written when changed), the stored record when the answer
    // does not apply, nothing without a record.
    std::optional<LinkedInRecord> applyAnswer(const SyncLinkedInAnswer& answer);
    void queueAnswer(const SyncLinkedInAnswer& answer);
    std::optional<LinkedInRecord> answerAndQueue(const SyncLinkedInAnswer& answer);
    void queueTags(const SyncLinkedInTags& edit);
    void queuePlaces(const SyncLinkedInPlaces& edit);
    void writeTags(LinkedInRecord record, const std::vector<std::string>& tags, Date now);
    std::vector<LinkedInSavedLine> readSavedLines();
    void writeSavedLines(const std::vector<LinkedInSavedLine>& lines);
    // The queue after an id, read as one kind of item, with the queue ids, in queue order;
    // bodies of other kinds, and bodies that do not read, are passed over.
    std::vector<std::pair<std::int64_t, SyncLinkedInAnswer>> queuedAnswers(std::int64_t after);
    std::vector<std::pair<std::int64_t, SyncLinkedInTags>> queuedTags(std::int64_t after);
    std::vector<std::pair<std::int64_t, SyncLinkedInPlaces>> queuedPlaces(std::int64_t after);

    // ---- The LinkedIn part of a sync.

    // A sync mark: the table id, the highest row revision and the highest queue id sent.
    struct SyncMark {
        std::string table;
        std::int64_t revision = 0;
        std::int64_t answerID = 0;
        bool operator==(const SyncMark&) const = default;
    };
    // Three pieces split on ":" (empty pieces dropped), the last two signed 64-bit decimals.
    static std::optional<SyncMark> parseMark(const std::string& text);
    // Takes the phone's answers and edits in and returns the rows and queued items it lacks;
    // always a delta.
    std::optional<SyncLinkedInDelta> syncDelta(const SyncLinkedInHello& hello) override;
    // The database's table id, made on first use.
    std::string tableID();

    IoMutex& lock() { return mutex_; }
    // Opens the file once: folder, file, write-ahead log, schema and the column migration.
    void openIfNeeded();
    void execute(const std::string& sql, const std::vector<SQLValue>& values = {});
    void executeTexts(const std::string& sql, const std::vector<std::string>& texts);
    // Calls `row` once per result row, with the statement positioned on it.
    void query(const std::string& sql, const std::vector<SQLValue>& values,
               const std::function<void(sqlite3_stmt*)>& row);
    void queryInts(const std::string& sql, const std::vector<std::int64_t>& ints,
                   const std::function<void(sqlite3_stmt*)>& row);
    // A SELECT of the 35 record columns, turned into records in result order.
    std::vector<LinkedInRecord> selectRecords(const std::string& sql,
                                              const std::vector<std::string>& texts = {});
    std::vector<LinkedInRecord> selectRecordsInts(const std::string& sql,
                                                  const std::vector<std::int64_t>& ints);
    // The first column of the last result row; 0 without rows.
    std::int64_t queryInt(const std::string& sql);
    std::optional<std::string> kvText(const std::string& key);
    // The value read as a JSON array of texts; empty when absent or not such an array.
    std::set<std::string> kvSet(const std::string& key);
    void kvWrite(const std::string& key, const std::string& value);
    // Runs `body` between "BEGIN IMMEDIATE" and "COMMIT", rolling back on the first failure;
    // a rollback empties the log, giving back the room the write took.
    // The queue items a phone's mark has settled leave the queue in the same transaction.
    void transaction(const std::function<void()>& body);
    // Copies the log into the file and empties it, giving its room back to the disk; a failure
    // is dropped (the log stays for the next try). Before a large write, so that the log then
    // holds only that write: a rollback can give all of it back without copying anything.
    void emptyLog();

    // One "INSERT OR REPLACE" of all 36 columns; with `keepRev` the row keeps its revision (0
    // for a new address) and `rev` is ignored.
    void writeRecord(const LinkedInRecord& record, std::int64_t rev, bool keepRev);
    static LinkedInRecord readRecord(sqlite3_stmt* statement);
    // The revision rule over a list, in one transaction: unchanged records are not written,
    // records whose wire form is unchanged keep their revision, the others take the next ones;
    // `alsoInTransaction` runs last inside the same transaction.
    // `stopIfAsked`, when given, runs between batches of rows and before the commit, and may
    // throw to roll the write back.
    std::int64_t writeRecords(std::vector<LinkedInRecord> records,
                              const std::map<std::string, LinkedInRecord>& existing,
                              const std::function<void()>& alsoInTransaction = {},
                              const std::function<void()>& stopIfAsked = {});
    // `counts` with the lock held and the file open.
    LinkedInCounts countsHeld();
    // Starts the log's copy into the file on a thread that waits for the store; with the lock
    // held and the file open.
    void checkpointAfterwards();
    // `upsert` with the lock held and the file open.
    std::int64_t upsertHeld(std::vector<LinkedInRecord> records,
                            const std::optional<LinkedInImportSummary>& summary,
                            const std::function<void()>& stopIfAsked = {});
    // The record to store for an imported one: the stored answers, places, tags and settled
    // match carried over it.
    static LinkedInRecord mergeImported(const LinkedInRecord& imported,
                                        const std::optional<LinkedInRecord>& stored);

private:
    // A statement prepared once and run many times within one body.
    class PreparedWrite {
    public:
        PreparedWrite(LinkedInMacStore& store, const std::string& sql);
        ~PreparedWrite();
        PreparedWrite(const PreparedWrite&) = delete;
        PreparedWrite& operator=(const PreparedWrite&) = delete;
        void run(const std::vector<SQLValue>& values);
        // The 35 columns of the record bound straight from it, then the revision when given.
        void runRecord(const LinkedInRecord& record, std::optional<std::int64_t> rev);

    private:
        LinkedInMacStore& store_;
        std::string sql_;
        sqlite3_stmt* statement_ = nullptr;  // prepared on first use
    };

    [[noreturn]] void fail() const;
    sqlite3_stmt* prepare(const std::string& sql);
    void bindAll(sqlite3_stmt* statement, const std::vector<SQLValue>& values);
    static std::string writeStatement(bool keepRev);
    // The 35 column values of a record, in the reading order.
    static std::vector<SQLValue> recordValues(const LinkedInRecord& record);
    // Every stored record, in address order.
    std::vector<LinkedInRecord> allRecords();
    std::map<std::string, LinkedInRecord> storedByURL();

    // Settles the queue at a phone's usable mark: the items at or below it are never read again,
    // and they leave the table in the next write transaction (or when the store closes) rather
    // than in a commit of their own, whose disk sync would cost a sync more than all the rest.
    void settleQueueThrough(std::int64_t answerID);
    // Deletes the settled items; inside a transaction, or on closing.
    void deleteSettledQueue();

    std::filesystem::path url_;
    IoMutex mutex_{"the LinkedIn store's lock"};
    sqlite3* db_ = nullptr;  // guarded by mutex_; none until the first operation opens the file
    // Counted as each row of linkedin_person is written, by writeRecord and a prepared record write
    // (the two ways a row is written); a write rolled back still counts.
    std::atomic<std::int64_t> connectionWrites_{0};
    // Queue ids at or below `queueSettledThrough_` are settled and never read; those at or
    // below `queueDeletedThrough_` are gone from the table too. Queue ids only grow, so an item
    // queued later is never settled by an earlier mark. Both guarded by mutex_.
    std::int64_t queueSettledThrough_ = 0;
    std::int64_t queueDeletedThrough_ = 0;
    // The log's copy into the file after a first import, run once that import has returned.
    // `checkpointDone_` is set, under mutex_, once the copy has run; the store's end joins it.
    std::thread checkpointing_;
    bool checkpointDone_ = false;
};

}  // namespace plimsy
