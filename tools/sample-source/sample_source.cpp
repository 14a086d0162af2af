/*
 * Builds a whole sample root in one pass, then offers separate edits that reopen one of its
 * databases by path. Generation checks the options, clears the root, makes one in-memory world and
 * hands it to the three writers, which share a single summary. Each later edit opens its own
 * connection and keeps no state in memory, so keys and default dates are read back from the
 * tables. The row-adding edits do that reading and their writes inside one BEGIN IMMEDIATE
 * transaction. Message edits depend on sqlite_sequence for the next ROWID, while call and card
 * edits take max(Z_PK) + 1 and keep Z_PRIMARYKEY in step.
 */
#include "tools/sample-source/sample_source.h"

#include <algorithm>
#include <fstream>

#include "tools/sample-source/sample_sqlite.h"
#include "tools/sample-source/sample_world.h"
#include "tools/sample-source/sample_writers.h"

namespace plimsy {

using sample_source::SampleDatabase;
using sample_source::SampleRandom;
using sample_source::SampleStatement;

// Sets nothing but the seed, so the member defaults are the tiny sample: 16 people, 240 messages,
// 48 calls. Changing a default changes this fixture too.
SampleSourceOptions SampleSourceOptions::tiny(uint64_t seed) {
    SampleSourceOptions o;
    o.seed = seed;
    return o;
}

// Overrides the main counts only; sourceBooks, historyDays, photoShare and the rest keep their
// defaults. 20,000 messages over the default 2,190 days come to about nine a day.
SampleSourceOptions SampleSourceOptions::small(uint64_t seed) {
    SampleSourceOptions o;
    o.seed = seed;
    o.people = 300;
    o.messages = 20000;
    o.calls = 2000;
    o.cards = 220;
    o.groupChats = 20;
    return o;
}

// Shares the default 2,190-day history with the smaller presets, so volume shows up as density:
// 1,000,000 messages make roughly 457 a day.
SampleSourceOptions SampleSourceOptions::large(uint64_t seed) {
    SampleSourceOptions o;
    o.seed = seed;
    o.people = 7000;
    o.messages = 1000000;
    o.calls = 100000;
    o.cards = 5000;
    o.groupChats = 300;
    return o;
}

namespace {

namespace fs = std::filesystem;

// The folders a generation owns below the root.
std::vector<fs::path> ownedFolders(const fs::path& root) {
    // prepareRoot deletes these folders whole. A database written elsewhere would survive a
    // regeneration, and anything else placed inside them is lost, so keep the list in step with
    // SampleSourcePaths.
    return {root / "Messages", root / "Application Support" / "CallHistoryDB",
            root / "Application Support" / "AddressBook"};
}

// Runs before the root is touched, so bad options cost no existing files. Zero is accepted for
// every count; only the history length has a minimum of one.
void checkOptions(const SampleSourceOptions& o) {
    if (o.people < 0 || o.messages < 0 || o.calls < 0 || o.cards < 0 || o.groupChats < 0 ||
        o.sourceBooks < 0) {
        throw SampleSourceError("counts must not be negative");
    }
    if (o.historyDays < 1) throw SampleSourceError("the history must last at least one day");
}

// Turns a wrong path into a clear error up front; an SQLite open that may create files would leave
// an empty database there instead. A query error on the path counts as no file.
fs::path existing(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw SampleSourceError("no database at " + file.string());
    return file;
}

// The raw maximum finds the newest row although units are mixed: the instant 770472000 is
// 770472000000000000 in nanoseconds, far above any whole-second date. The conversion is applied to
// that one value afterwards.
int64_t newestMessageNanos(SampleDatabase& db) {
    return sample_source::messageDateNanos(db.scalar("SELECT max(date) FROM message"));
}

// Writes the message row and its chat link, which belong together, so the caller must already hold
// a transaction. `handleId` may be 0 for a message with no handle, as for the user's own messages
// in a group.
int64_t insertMessage(SampleDatabase& db, int64_t chatId, int64_t handleId, const std::string& service,
                      int64_t date, bool fromMe, const std::string& text) {
    // Uses the AUTOINCREMENT counter rather than max(ROWID), so the ROWID of a deleted newest
    // message is not handed out again. With seq at 240 the new row is 241, and SQLite raises seq
    // itself on the insert.
    const int64_t rowid = db.scalar("SELECT seq FROM sqlite_sequence WHERE name = 'message'") + 1;
    // Seeding from the ROWID makes the guid repeatable: the same ROWID yields the same guid,
    // whatever was inserted before it.
    SampleRandom random(static_cast<uint64_t>(rowid), "message guid");
    SampleStatement insert(
        db.handle(),
        "INSERT INTO message (ROWID, guid, text, handle_id, attributedBody, service, date, "
        "date_delivered, is_delivered, is_finished, is_from_me, is_read, is_sent) "
        "VALUES (?,?,?,?,?,?,?,?,1,1,?,?,?)");
    // `date` is bound twice below, for date and date_delivered. Parameter numbers count only the
    // question marks, so 9 to 11 are is_from_me, is_read and is_sent, past the two literal 1s.
    insert.bind(1, rowid).bind(2, sample_source::uuidText(random)).bind(3, text).bind(4, handleId);
    insert.bindBlob(5, sample_source::attributedBody(text)).bind(6, service).bind(7, date).bind(8, date);
    insert.bind(9, int64_t{fromMe ? 1 : 0})
        .bind(10, int64_t{fromMe ? 0 : 1})
        .bind(11, int64_t{fromMe ? 1 : 0});
    insert.run();
    SampleStatement join(db.handle(),
                         "INSERT INTO chat_message_join (chat_id, message_id, message_date) VALUES (?,?,?)");
    join.bind(1, chatId).bind(2, rowid).bind(3, date).run();
    return rowid;
}

// Gives the first column of the first row, or 0 for no row, so the SQL must select something that
// is not 0, such as a ROWID or the constant 1. Leave `b` empty only when the SQL has one
// parameter: an unbound one is NULL, and `= NULL` matches nothing.
int64_t lookup(SampleDatabase& db, std::string_view sql, const std::string& a, const std::string& b = {}) {
    SampleStatement find(db.handle(), sql);
    find.bind(1, a);
    if (!b.empty()) find.bind(2, b);
    return find.step() ? find.int64(0) : 0;
}

}  // namespace

namespace sample_source {

// The marker is looked up once, before anything changes, and an unmarked root is refused at the
// first owned folder found, so nothing is deleted from it. Prepared copies (chat.db,
// CallHistory.storedata or names starting with "ab_" directly in the root) stop the run even when
// the marker is there.
void prepareRoot(const fs::path& root) {
    std::error_code ec;
    const bool marked = fs::exists(root / SampleSourcePaths::marker, ec);
    if (fs::exists(root / "chat.db", ec) || fs::exists(root / "CallHistory.storedata", ec)) {
        throw SampleSourceError("the root holds prepared copies that would hide the sample: " +
                                root.string());
    }
    if (fs::is_directory(root, ec)) {
        for (const auto& entry : fs::directory_iterator(root, ec)) {
            if (entry.path().filename().string().rfind("ab_", 0) == 0) {
                throw SampleSourceError("the root holds prepared copies that would hide the sample: " +
                                        root.string());
            }
        }
    }
    for (const fs::path& folder : ownedFolders(root)) {
        if (!fs::exists(folder, ec)) continue;
        // Only a root this tool wrote may be cleared; anything else might be someone's real data.
        if (!marked) throw SampleSourceError("the root already holds databases: " + folder.string());
        fs::remove_all(folder);
    }
    fs::create_directories(root);
    // Written before any database, so a generation that fails halfway still leaves a root that the
    // next run may clear. The temporary stream closes the file at the end of the statement.
    std::ofstream(root / SampleSourcePaths::marker) << "Sample read source written by plimsy-sample-source\n";
}

}  // namespace sample_source

// Order matters: options are checked before prepareRoot deletes earlier files, and the parent
// folders must exist before the messages and calls writers open their databases.
SampleSourceSummary generateSampleSource(const fs::path& root, const SampleSourceOptions& options) {
    checkOptions(options);
    sample_source::prepareRoot(root);
    const sample_source::World world = sample_source::makeWorld(options);

    SampleSourceSummary summary;
    summary.root = root;
    summary.nowAppleSeconds = options.nowAppleSeconds;
    summary.messagesFile = root / SampleSourcePaths::messages;
    summary.callsFile = root / SampleSourcePaths::calls;
    fs::create_directories(summary.messagesFile.parent_path());
    fs::create_directories(summary.callsFile.parent_path());
    sample_source::writeMessages(world, summary.messagesFile, summary);
    sample_source::writeCalls(world, summary.callsFile, summary);
    sample_source::writeAddressBooks(world, root / SampleSourcePaths::addressBookFolder, summary);

    for (const sample_source::Person& p : world.people) {
        SamplePerson person;
        // A nameless card leaves both names empty here, so the summary agrees with what the book
        // shows; phones and emails are still listed.
        if (!p.namelessCard) {
            person.firstName = p.first;
            person.lastName = p.last;
        }
        for (const auto& phone : p.phones) person.phones.push_back(phone.number.e164());
        person.emails = p.emails;
        // An unsaved person counts 0 cards, a saved one 1, and a saved one with a second book
        // (`duplicateBook` of 0 or more) 2.
        person.cards = p.saved ? (p.duplicateBook >= 0 ? 2 : 1) : 0;
        summary.people.push_back(std::move(person));
    }
    summary.shortCodes = world.shortCodes;
    return summary;
}

int64_t addMessage(const fs::path& root, const SampleMessage& message) {
    SampleDatabase db(existing(root / SampleSourcePaths::messages));
    db.liveLogMode();
    // Takes the write lock at once rather than at the first insert, so no other writer can slip in
    // between reading the next ROWID and using it.
    db.exec("BEGIN IMMEDIATE");
    // A handle is identified by id and service together: the same number over iMessage and SMS has
    // two rows, and therefore two chats.
    int64_t handle = lookup(db, "SELECT ROWID FROM handle WHERE id = ? AND service = ?", message.handleId,
                            message.service);
    if (handle == 0) {
        SampleStatement insert(db.handle(), "INSERT INTO handle (id, country, service) VALUES (?, 'us', ?)");
        insert.bind(1, message.handleId).bind(2, message.service).run();
        // Must directly follow the insert on the same connection, since any later insert into a
        // rowid table would change the value.
        handle = db.scalar("SELECT last_insert_rowid()");
    }
    // For example "iMessage;-;+14155550134". The guid decides whether a chat is reused, so it has
    // to match the form of the existing chat rows exactly.
    const std::string guid = message.service + ";-;" + message.handleId;
    int64_t chat = lookup(db, "SELECT ROWID FROM chat WHERE guid = ?", guid);
    if (chat == 0) {
        SampleStatement insert(
            db.handle(),
            "INSERT INTO chat (guid, style, state, chat_identifier, service_name, display_name) "
            "VALUES (?, 45, 3, ?, ?, '')");
        insert.bind(1, guid).bind(2, message.handleId).bind(3, message.service).run();
        chat = db.scalar("SELECT last_insert_rowid()");
        // Membership is written only along with a new chat; a chat that was found is taken to have
        // its member already.
        SampleStatement member(db.handle(), "INSERT INTO chat_handle_join (chat_id, handle_id) VALUES (?,?)");
        member.bind(1, chat).bind(2, handle).run();
    }
    const int64_t date = message.date != 0 ? message.date : newestMessageNanos(db) + 1000000000LL;
    const int64_t rowid =
        insertMessage(db, chat, handle, message.service, date, message.fromMe, message.text);
    db.exec("COMMIT");
    return rowid;
}

// Reads the chats with their members first, then draws each message from the seed. The order of
// the random draws is part of the result: adding, dropping or moving one changes every later
// message for the same seed. A count of 0 or less writes no rows and returns an empty result.
SampleAppend appendMessages(const fs::path& root, int count, uint64_t seed) {
    SampleDatabase db(existing(root / SampleSourcePaths::messages));
    db.liveLogMode();
    db.exec("BEGIN IMMEDIATE");
    struct Chat {
        int64_t rowid;
        std::string service;
        bool group;
        std::vector<std::pair<int64_t, std::string>> members;  // handle ROWID and id
    };
    std::vector<Chat> chats;
    {
        SampleStatement list(db.handle(), "SELECT ROWID, style, service_name FROM chat ORDER BY ROWID");
        while (list.step()) chats.push_back({list.int64(0), list.text(2), list.int64(1) == 43, {}});
        SampleStatement members(
            db.handle(),
            "SELECT chj.chat_id, h.ROWID, h.id FROM chat_handle_join chj JOIN handle h ON "
            "h.ROWID = chj.handle_id ORDER BY chj.chat_id, h.ROWID");
        // Merges two lists sorted by chat id, so `at` only moves forward. With chats 1, 2, 4 and
        // member rows for 2, 3, 4, the row for 2 moves `at` to chat 2, the row for 3 moves it to
        // chat 4 and is dropped, and the row for 4 matches. Both ORDER BY clauses are needed for
        // this.
        size_t at = 0;
        while (members.step()) {
            const int64_t chatId = members.int64(0);
            while (at < chats.size() && chats[at].rowid < chatId) ++at;
            if (at < chats.size() && chats[at].rowid == chatId)
                chats[at].members.emplace_back(members.int64(1), members.text(2));
        }
    }
    std::vector<size_t> singles, groups;
    for (size_t i = 0; i < chats.size(); ++i) {
        // A chat without members has nobody to write to, and the `members[0]` below would read
        // past the end of an empty vector.
        if (chats[i].members.empty()) continue;
        (chats[i].group ? groups : singles).push_back(i);
    }
    if (singles.empty() && groups.empty()) throw SampleSourceError("no chat to add messages to");

    SampleRandom random(seed, "append");
    SampleAppend result;
    // Read once, before the loop, so the dates step from a fixed base: the first new message is
    // one minute later, the third three minutes.
    const int64_t newest = newestMessageNanos(db);
    for (int k = 0; k < count; ++k) {
        // About one message in five goes to a group when both kinds exist. If one kind is missing
        // the other is used without a draw, which also keeps pick() away from an empty vector.
        const bool inGroup = !groups.empty() && (singles.empty() || random.chance(0.2));
        const Chat& chat = chats[inGroup ? random.pick(groups) : random.pick(singles)];
        const bool fromMe = random.chance(0.4);
        const auto& member = chat.group ? chat.members[random.below(chat.members.size())] : chat.members[0];
        // The user's own group messages carry handle 0, as no single member stands for them. In a
        // one-to-one chat the handle is the other person's, whoever wrote the message.
        const int64_t handleId = chat.group && fromMe ? 0 : member.first;
        const int64_t date = newest + 60000000000LL * (k + 1);
        const int64_t rowid = insertMessage(db, chat.rowid, handleId, chat.service, date, fromMe,
                                            sample_source::messageText(random));
        if (result.firstRowId == 0) result.firstRowId = rowid;
        result.lastRowId = rowid;
        ++result.count;
        if (chat.group) ++result.groupMessages;
        // Handle 0 is left out, so messages sent into a group count in `groupMessages` but in no
        // handle's tally. The rest are keyed by plain form, which lets several handle rows of one
        // person add up together.
        if (handleId > 0) {
            SampleHandleTally& tally = result.handles[sample_source::tallyKey(member.second)];
            ++tally.messages;
            if (fromMe) ++tally.messagesFromMe;
        }
    }
    db.exec("COMMIT");
    return result;
}

void rewindMessages(const fs::path& root, int64_t keepThroughRowId) {
    SampleDatabase db(existing(root / SampleSourcePaths::messages));
    const std::string keep = std::to_string(keepThroughRowId);
    db.exec("BEGIN IMMEDIATE");
    db.exec("DELETE FROM chat_message_join WHERE message_id > " + keep);
    db.exec("DELETE FROM message WHERE ROWID > " + keep);
    // Without this the next insertMessage would continue from the old counter. After a rewind to
    // 200 the next message is 201 again, with the guid that ROWID gives.
    db.exec("UPDATE sqlite_sequence SET seq = " + keep + " WHERE name = 'message'");
    db.exec("COMMIT");
    // A restored file: rebuilt from scratch, the log folded in and removed when the file closes.
    db.exec("VACUUM");
    // Has to come after VACUUM, which in write-ahead mode puts the rebuilt pages in the log.
    // VACUUM in turn has to wait for the COMMIT, since SQLite refuses it inside a transaction.
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// The transaction is opened here, so the statements must not contain BEGIN, COMMIT or VACUUM.
// Other connections see all of the changes together at the COMMIT.
void changeMessages(const fs::path& root, const std::vector<std::string>& statements) {
    SampleDatabase db(existing(root / SampleSourcePaths::messages));
    db.liveLogMode();
    db.exec("BEGIN IMMEDIATE");
    for (const std::string& statement : statements) db.exec(statement);
    db.exec("COMMIT");
}

void checkpointMessages(const fs::path& root) {
    SampleDatabase db(existing(root / SampleSourcePaths::messages));
    db.liveLogMode();
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// The ROWIDs survive because an AUTOINCREMENT key is a declared INTEGER PRIMARY KEY; VACUUM may
// renumber tables without one. No transaction may be open around it.
void vacuumMessages(const fs::path& root) {
    SampleDatabase db(existing(root / SampleSourcePaths::messages));
    db.liveLogMode();
    db.exec("VACUUM");
}

void replaceMessages(const fs::path& root, int64_t shiftNanos) {
    const fs::path file = existing(root / SampleSourcePaths::messages);
    const fs::path other = file.string() + ".other";
    // Clears a leftover from an interrupted run, because VACUUM INTO refuses a target that already
    // has content. Removing a missing file is no error.
    fs::remove(other);
    {
        SampleDatabase db(file);
        db.liveLogMode();
        // Copies the committed content, rows still in the log included, into one complete file.
        // The block ends the statement and the connection before the source file is replaced.
        SampleStatement into(db.handle(), "VACUUM INTO ?");
        into.bind(1, other.string());
        into.run();
    }
    {
        SampleDatabase db(other);
        // Rows dated 0 have no time and must stay that way, so the shift passes over them.
        db.exec("UPDATE message SET date = date + " + std::to_string(shiftNanos) + " WHERE date != 0");
    }
    // Goes before the rename: SQLite pairs a log with a database by file name and could apply the
    // old log's pages to the new file.
    for (const char* side : {"-wal", "-shm"}) fs::remove(file.string() + side);
    fs::rename(other, file);
}

int64_t addCall(const fs::path& root, const SampleCall& call) {
    SampleDatabase db(existing(root / SampleSourcePaths::calls));
    db.liveLogMode();
    db.exec("BEGIN IMMEDIATE");
    const int64_t pk = db.scalar("SELECT max(Z_PK) FROM ZCALLRECORD") + 1;
    double date = call.date;
    // max() skips undated calls, so a newest call at 770472000 gives 770472060. With no dated call
    // at all the result is NULL and the new one lands at 60.
    if (date == 0) {
        SampleStatement newest(db.handle(), "SELECT max(ZDATE) FROM ZCALLRECORD");
        date = (newest.step() && !newest.isNull(0) ? newest.real(0) : 0.0) + 60.0;
    }
    SampleRandom random(static_cast<uint64_t>(pk), "call");
    SampleStatement insert(
        db.handle(),
        "INSERT INTO ZCALLRECORD (Z_PK, Z_ENT, Z_OPT, ZANSWERED, ZCALL_CATEGORY, ZCALLTYPE, "
        "ZHANDLE_TYPE, ZNUMBER_AVAILABILITY, ZORIGINATED, ZREAD, ZDATE, ZDURATION, ZADDRESS, "
        "ZISO_COUNTRY_CODE, ZSERVICE_PROVIDER, ZUNIQUE_ID) "
        "VALUES (?,?,1,1,1,1,2,0,?,1,?,?,?,'us','com.apple.Telephony',?)");
    insert.bind(1, pk).bind(2, sample_source::kCallEntity).bind(3, int64_t{call.originated ? 1 : 0});
    insert.bind(4, date).bind(5, 60.0).bind(6, call.address).bind(7, sample_source::uuidText(random)).run();
    // Core Data keeps the highest key used for each entity in this table and continues from there,
    // so a stale value could lead to a key being handed out twice.
    SampleStatement keys(db.handle(), "UPDATE Z_PRIMARYKEY SET Z_MAX = ? WHERE Z_ENT = ?");
    keys.bind(1, pk).bind(2, sample_source::kCallEntity).run();
    db.exec("COMMIT");
    return pk;
}

namespace {

// Only ever raises the stored value: with Z_MAX at 50, a new key of 48 leaves 50. An unknown
// `name` matches no row and changes nothing.
void bumpKey(SampleDatabase& db, std::string_view name, int64_t max) {
    SampleStatement keys(db.handle(), "UPDATE Z_PRIMARYKEY SET Z_MAX = max(Z_MAX, ?) WHERE Z_NAME = ?");
    keys.bind(1, max).bind(2, name).run();
}

// Order 0 marks the primary number, so callers must count a card's phones from 0. Needs the
// caller's transaction, since key, row and Z_MAX go together.
int64_t insertPhone(SampleDatabase& db, int64_t owner, const std::string& number, int64_t order) {
    const int64_t pk = db.scalar("SELECT max(Z_PK) FROM ZABCDPHONENUMBER") + 1;
    SampleStatement insert(
        db.handle(),
        "INSERT INTO ZABCDPHONENUMBER (Z_PK, Z_ENT, Z_OPT, ZISPRIMARY, ZISPRIVATE, ZORDERINGINDEX, "
        "ZOWNER, ZFULLNUMBER, ZLABEL) VALUES (?, 28, 1, ?, 0, ?, ?, ?, '_$!<Mobile>!$_')");
    insert.bind(1, pk)
        .bind(2, int64_t{order == 0 ? 1 : 0})
        .bind(3, order)
        .bind(4, owner)
        .bind(5, number)
        .run();
    bumpKey(db, "ABCDPhoneNumber", pk);
    return pk;
}

}  // namespace

int64_t addCard(const fs::path& bookFile, const SampleCard& card) {
    SampleDatabase db(existing(bookFile));
    db.liveLogMode();
    db.exec("BEGIN IMMEDIATE");
    // The maximum runs over every row of the table, group records included, because they share one
    // key range and differ only by Z_ENT.
    const int64_t pk = db.scalar("SELECT max(Z_PK) FROM ZABCDRECORD") + 1;
    SampleStatement insert(
        db.handle(),
        "INSERT INTO ZABCDRECORD (Z_PK, Z_ENT, Z_OPT, ZCREATIONDATE, ZMODIFICATIONDATE, ZFIRSTNAME, "
        "ZLASTNAME, ZUNIQUEID) VALUES (?,?,1,?,?,?,?,?)");
    insert.bind(1, pk).bind(2, sample_source::kContactEntity);
    // An absent creation date leaves the modification date NULL as well; a given one is used for
    // both.
    if (card.created) {
        insert.bind(3, *card.created).bind(4, *card.created);
    } else {
        insert.bindNull(3).bindNull(4);
    }
    SampleRandom random(static_cast<uint64_t>(pk), "card");
    insert.bind(5, card.firstName)
        .bind(6, card.lastName)
        .bind(7, sample_source::uuidText(random) + ":ABPerson")
        .run();
    bumpKey(db, "ABCDContact", pk);
    for (size_t i = 0; i < card.phones.size(); ++i)
        insertPhone(db, pk, card.phones[i], static_cast<int64_t>(i));
    // Mirrors insertPhone: the first address is the primary one, and each key is read afresh after
    // the previous insert.
    for (size_t i = 0; i < card.emails.size(); ++i) {
        const int64_t emailPk = db.scalar("SELECT max(Z_PK) FROM ZABCDEMAILADDRESS") + 1;
        SampleStatement email(
            db.handle(),
            "INSERT INTO ZABCDEMAILADDRESS (Z_PK, Z_ENT, Z_OPT, ZISPRIMARY, ZISPRIVATE, "
            "ZORDERINGINDEX, ZOWNER, ZADDRESS, ZLABEL) VALUES (?, 26, 1, ?, 0, ?, ?, ?, '_$!<Home>!$_')");
        email.bind(1, emailPk).bind(2, int64_t{i == 0 ? 1 : 0}).bind(3, static_cast<int64_t>(i)).bind(4, pk);
        email.bind(5, card.emails[i]).run();
        bumpKey(db, "ABCDEmailAddress", emailPk);
    }
    db.exec("COMMIT");
    return pk;
}

SampleCardTouch touchAddressBook(const fs::path& bookFile, uint64_t seed) {
    SampleDatabase db(existing(bookFile));
    db.liveLogMode();
    db.exec("BEGIN IMMEDIATE");
    std::vector<int64_t> cards;
    {
        // The entity filter leaves out group records, and the fixed order makes the same seed pick
        // the same card as long as the set of cards is unchanged.
        SampleStatement list(db.handle(), "SELECT Z_PK FROM ZABCDRECORD WHERE Z_ENT = ? ORDER BY Z_PK");
        list.bind(1, sample_source::kContactEntity);
        while (list.step()) cards.push_back(list.int64(0));
    }
    if (cards.empty()) throw SampleSourceError("no card to change in " + bookFile.string());
    SampleRandom random(seed, "touch");
    SampleCardTouch touch;
    touch.cardPk = random.pick(cards);
    // Lines 0200-0999 of the 555 exchange: the generator never hands them out.
    static const std::vector<std::string> areas = {"415", "510", "650", "408", "628"};
    for (int attempt = 0;; ++attempt) {
        const std::string area = random.pick(areas);
        const std::string line = std::to_string(200 + random.below(800));
        touch.addedPhone = "(" + area + ") 555-0" + line;
        touch.addedPhoneE164 = "+1" + area + "5550" + line;
        // Repeating a seed on the same book draws the same number first, finds it there and goes
        // on to the next draw. The comparison is on the exact text, so the format built above must
        // not vary.
        if (lookup(db, "SELECT 1 FROM ZABCDPHONENUMBER WHERE ZFULLNUMBER = ?", touch.addedPhone) == 0) break;
        if (attempt > 1000) throw SampleSourceError("no free number left in " + bookFile.string());
    }
    SampleStatement order(db.handle(), "SELECT count(Z_PK) FROM ZABCDPHONENUMBER WHERE ZOWNER = ?");
    order.bind(1, touch.cardPk);
    // Existing positions count from 0, so their number is the next free one: a card with two
    // phones gets position 2, and a card with none gets 0, which makes the new number primary.
    const int64_t position = order.step() ? order.int64(0) : 0;
    insertPhone(db, touch.cardPk, touch.addedPhone, position);
    // Dates the card 60 seconds after the latest modification in the whole book, not after its
    // own, so it becomes the most recently changed one. If every date is NULL, coalesce starts
    // from 0 and the result is 60.
    SampleStatement modified(
        db.handle(),
        "UPDATE ZABCDRECORD SET ZMODIFICATIONDATE = coalesce((SELECT max(ZMODIFICATIONDATE) FROM "
        "ZABCDRECORD), 0) + 60, Z_OPT = Z_OPT + 1 WHERE Z_PK = ?");
    modified.bind(1, touch.cardPk).run();
    db.exec("COMMIT");
    return touch;
}

}  // namespace plimsy
