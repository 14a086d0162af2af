// Writes Messages/chat.db: handles (iMessage and SMS rows, e-mail ids, short codes, a business id),
// one-to-one chats (style 45) and group chats (style 43) with their members, and the messages with
// their chat joins. The newest rows stay in chat.db-wal.
#include <algorithm>
#include <cctype>
#include <map>

#include "tools/sample-source/sample_sqlite.h"
#include "tools/sample-source/sample_writers.h"

namespace plimsy::sample_source {

// The write step runs this as one script inside the bulk transaction. UNIQUE (id, service) lets
// one address have an iMessage row and an SMS row. message.handle_id carries no REFERENCES clause,
// so a message can name a handle that has no row, which writeMessage uses on purpose.
const char* const kMessagesSchema = R"sql(
CREATE TABLE _SqliteDatabaseProperties (key TEXT, value TEXT, UNIQUE(key));
CREATE TABLE deleted_messages (ROWID INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, guid TEXT NOT NULL);
CREATE TABLE handle (ROWID INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, id TEXT NOT NULL, country TEXT,
  service TEXT NOT NULL, uncanonicalized_id TEXT, person_centric_id TEXT, UNIQUE (id, service));
CREATE TABLE chat (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE NOT NULL, style INTEGER,
  state INTEGER, account_id TEXT, properties BLOB, chat_identifier TEXT, service_name TEXT, room_name TEXT,
  account_login TEXT, is_archived INTEGER DEFAULT 0, last_addressed_handle TEXT, display_name TEXT,
  group_id TEXT, is_filtered INTEGER DEFAULT 0, successful_query INTEGER, engram_id TEXT,
  server_change_token TEXT, ck_sync_state INTEGER DEFAULT 0, original_group_id TEXT,
  last_read_message_timestamp INTEGER DEFAULT 0, cloudkit_record_id TEXT, last_addressed_sim_id TEXT,
  is_blackholed INTEGER DEFAULT 0, syndication_date INTEGER DEFAULT 0, syndication_type INTEGER DEFAULT 0,
  is_recovered INTEGER DEFAULT 0, is_deleting_incoming_messages INTEGER DEFAULT 0);
CREATE TABLE message (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE NOT NULL, text TEXT,
  replace INTEGER DEFAULT 0, service_center TEXT, handle_id INTEGER DEFAULT 0, subject TEXT, country TEXT,
  attributedBody BLOB, version INTEGER DEFAULT 0, type INTEGER DEFAULT 0, service TEXT, account TEXT,
  account_guid TEXT, error INTEGER DEFAULT 0, date INTEGER, date_read INTEGER, date_delivered INTEGER,
  is_delivered INTEGER DEFAULT 0, is_finished INTEGER DEFAULT 0, is_emote INTEGER DEFAULT 0,
  is_from_me INTEGER DEFAULT 0, is_empty INTEGER DEFAULT 0, is_delayed INTEGER DEFAULT 0,
  is_auto_reply INTEGER DEFAULT 0, is_prepared INTEGER DEFAULT 0, is_read INTEGER DEFAULT 0,
  is_system_message INTEGER DEFAULT 0, is_sent INTEGER DEFAULT 0, has_dd_results INTEGER DEFAULT 0,
  is_service_message INTEGER DEFAULT 0, is_forward INTEGER DEFAULT 0, was_downgraded INTEGER DEFAULT 0,
  is_archive INTEGER DEFAULT 0, cache_has_attachments INTEGER DEFAULT 0, cache_roomnames TEXT,
  was_data_detected INTEGER DEFAULT 0, was_deduplicated INTEGER DEFAULT 0, is_audio_message INTEGER DEFAULT 0,
  is_played INTEGER DEFAULT 0, date_played INTEGER, item_type INTEGER DEFAULT 0, other_handle INTEGER DEFAULT 0,
  group_title TEXT, group_action_type INTEGER DEFAULT 0, share_status INTEGER DEFAULT 0,
  share_direction INTEGER DEFAULT 0, is_expirable INTEGER DEFAULT 0, expire_state INTEGER DEFAULT 0,
  message_action_type INTEGER DEFAULT 0, message_source INTEGER DEFAULT 0, associated_message_guid TEXT,
  associated_message_type INTEGER DEFAULT 0, balloon_bundle_id TEXT, payload_data BLOB,
  expressive_send_style_id TEXT, associated_message_range_location INTEGER DEFAULT 0,
  associated_message_range_length INTEGER DEFAULT 0, time_expressive_send_played INTEGER,
  message_summary_info BLOB, ck_sync_state INTEGER DEFAULT 0, ck_record_id TEXT, ck_record_change_tag TEXT,
  destination_caller_id TEXT, is_corrupt INTEGER DEFAULT 0, reply_to_guid TEXT, sort_id INTEGER,
  is_spam INTEGER DEFAULT 0, has_unseen_mention INTEGER DEFAULT 0, thread_originator_guid TEXT,
  thread_originator_part TEXT, syndication_ranges TEXT, synced_syndication_ranges TEXT,
  was_delivered_quietly INTEGER DEFAULT 0, did_notify_recipient INTEGER DEFAULT 0, date_retracted INTEGER,
  date_edited INTEGER, was_detonated INTEGER DEFAULT 0, part_count INTEGER, is_stewie INTEGER DEFAULT 0,
  is_kt_verified INTEGER DEFAULT 0, is_sos INTEGER DEFAULT 0, is_critical INTEGER DEFAULT 0,
  bia_reference_id TEXT DEFAULT NULL, fallback_hash TEXT DEFAULT NULL);
CREATE TABLE chat_handle_join (chat_id INTEGER REFERENCES chat (ROWID) ON DELETE CASCADE,
  handle_id INTEGER REFERENCES handle (ROWID) ON DELETE CASCADE, UNIQUE(chat_id, handle_id));
CREATE TABLE chat_message_join (chat_id INTEGER REFERENCES chat (ROWID) ON DELETE CASCADE,
  message_id INTEGER REFERENCES message (ROWID) ON DELETE CASCADE, message_date INTEGER DEFAULT 0,
  PRIMARY KEY (chat_id, message_id));
)sql";

// Kept apart from the schema so the bulk rows go in before the indexes exist, and each index is
// then built once over the finished rows. IF NOT EXISTS matters because write() runs this script
// twice whenever some rows are held for the log.
const char* const kMessagesIndexes = R"sql(
CREATE INDEX IF NOT EXISTS message_idx_handle ON message(handle_id, date);
CREATE INDEX IF NOT EXISTS message_idx_handle_id ON message(handle_id);
CREATE INDEX IF NOT EXISTS message_idx_date ON message(date);
CREATE INDEX IF NOT EXISTS chat_message_join_idx_message_id_only ON chat_message_join(message_id);
CREATE INDEX IF NOT EXISTS chat_message_join_idx_message_date_id_chat_id ON chat_message_join(chat_id, message_date, message_id);
CREATE INDEX IF NOT EXISTS chat_handle_join_idx_handle_id ON chat_handle_join(handle_id);
CREATE INDEX IF NOT EXISTS chat_idx_chat_identifier ON chat(chat_identifier);
)sql";

// Folds the spellings of one address into a single key, so tallies from several handle rows add
// up. E-mail ids are lowercased, "+44 20 7946 0000" becomes "+442079460000", and a bare ten-digit
// "(415) 555-0100" becomes "+14155550100". Whatever fits no rule, such as a short code or a urn,
// comes back unchanged.
std::string tallyKey(const std::string& rawId) {
    if (rawId.find('@') != std::string::npos) {
        std::string out = rawId;
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }
    std::string digits;
    for (char c : rawId) {
        if (c >= '0' && c <= '9') digits += c;
    }
    const bool plus = !rawId.empty() && rawId[0] == '+';
    if (plus && digits.size() >= 7) return "+" + digits;
    // Exactly ten digits and nothing but phone punctuation are needed before +1 is assumed, so an
    // id that has letters among its ten digits is not taken for a number.
    if (!plus && digits.size() == 10 && rawId.find_first_not_of("0123456789()-. ") == std::string::npos) {
        return "+1" + digits;
    }
    return rawId;
}

// How many of the newest rows are written after the bulk commit: 0 or 1 rows give 0, 5 give 1, 500
// give 50, 1000 give 10, 50000 give 500, and from 100000 on it stays at 1000. The result is
// smaller than the row count for two rows or more, so the bulk part is not empty then.
int walTail(int rows) {
    if (rows <= 1) return 0;
    if (rows < 1000) return std::max(1, rows / 10);
    return std::min(rows / 100, 1000);
}

// Tells the two date forms apart by size: a value above 10^12 is taken as nanoseconds already, and
// a smaller one as seconds. So 700000000 becomes 700000000000000000, and 0, the mark of an undated
// message, stays 0.
int64_t messageDateNanos(int64_t value) {
    return value > 1000000000000LL ? value : value * 1000000000LL;
}

namespace {

// One row of the handle table, held in memory until all handles are known. The key is
// tallyKey(id), so two rows with different ids or services can share it and be counted together in
// the summary.
struct HandleRow {
    int64_t rowid = 0;
    std::string id;
    std::string service;
    std::string key;
};

// A chat to be written. The weight is its share in the random pick of a chat for each message,
// relative to the other chats. activeFrom and activeTo are fractions of the history, 0 for its
// start and 1 for its end; the defaults leave a chat active throughout.
struct ChatRow {
    int64_t rowid = 0;
    std::string guid;
    std::string identifier;
    std::string service;
    std::string displayName;
    int style = 45;
    std::vector<int64_t> handles;  // handle ROWIDs
    std::vector<int64_t> senders;  // of those, the ones who write
    uint64_t weight = 1;
    double activeFrom = 0;
    double activeTo = 1;
    int fromMePercent = 45;
    bool inboundOnly = false;
};

// Builds one chat.db in a single pass: chats and handles are first gathered in memory, then
// written, then messages are drawn against them. Nearly every choice comes from the one random_
// stream, so adding, removing or reordering a draw changes all that follows for the same seed.
class MessagesBuilder {
public:
    MessagesBuilder(const World& world, SampleSourceSummary& summary)
        : world_(world), o_(world.options), summary_(summary), random_(o_.seed, "messages") {}

    // Meant for one call per builder, since buildChats appends to the members and nothing resets
    // them. The chats must be built first because the handle and chat rows, and the pick for each
    // message, are read from those lists.
    void write(const std::filesystem::path& file) {
        buildChats();
        SampleDatabase db(file);
        db.bulkMode();
        db.exec("BEGIN");
        db.exec(kMessagesSchema);
        writeProperties(db);
        writeHandlesAndChats(db);

        const int n = std::max(0, o_.messages);
        const int tail = walTail(n);
        // The bind positions 1 to 28 in writeMessage follow this column order, so a column added
        // here shifts the numbers there. Columns not named take their schema default or NULL.
        SampleStatement message(
            db.handle(),
            "INSERT INTO message (ROWID, guid, text, handle_id, subject, attributedBody, service, "
            "account, date, date_read, date_delivered, is_delivered, is_finished, is_from_me, "
            "is_read, is_sent, cache_roomnames, item_type, group_title, associated_message_guid, "
            "associated_message_type, balloon_bundle_id, payload_data, message_summary_info, "
            "date_edited, destination_caller_id, part_count, account_guid) VALUES "
            "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        SampleStatement join(
            db.handle(), "INSERT INTO chat_message_join (chat_id, message_id, message_date) VALUES (?,?,?)");
        for (int i = 0; i < n; ++i) {
            // The switch to the log happens between two transactions: queued joins and indexes are
            // finished and committed with the bulk rows, then the remaining rows go into a
            // transaction of their own. With 500 messages the tail is 50, so this runs at i = 450.
            // With a tail of 0 the loop ends before i reaches n, and it does not run.
            if (i == n - tail) {
                flushJoins(join);
                db.exec(kMessagesIndexes);
                db.exec("COMMIT");
                db.liveLogMode();
                db.exec("BEGIN");
            }
            writeMessage(i, n, message, join, i >= n - tail);
        }
        // With a tail the queue is already empty here and the indexes exist, so both steps do
        // nothing. Without one, for 0 or 1 messages, this is where the pending join is written and
        // the indexes are made.
        flushJoins(join);
        db.exec(kMessagesIndexes);
        // Sets the AUTOINCREMENT counter to the highest ROWID, since the rows were inserted with
        // explicit ids. With no messages there is no counter row for the table and the update
        // matches nothing.
        db.exec("UPDATE sqlite_sequence SET seq = (SELECT max(ROWID) FROM message) WHERE name = 'message'");
        db.exec("COMMIT");
        // The split in the loop did not happen, so the change of mode is made here, after the
        // commit.
        if (tail == 0) db.liveLogMode();
    }

private:
    struct JoinRow {
        int64_t chat;
        int64_t message;
        int64_t date;
    };

    // The bulk of the joins goes in in key order, which keeps the load fast; the table's contents are
    // the same as when written message by message.
    void flushJoins(SampleStatement& join) {
        // The order is that of the table's primary key, (chat_id, message_id), so each insert
        // lands at the end of that key's index.
        std::sort(pendingJoins_.begin(), pendingJoins_.end(), [](const JoinRow& a, const JoinRow& b) {
            return a.chat != b.chat ? a.chat < b.chat : a.message < b.message;
        });
        for (const JoinRow& j : pendingJoins_) join.bind(1, j.chat).bind(2, j.message).bind(3, j.date).run();
        pendingJoins_.clear();
        // Gives the memory back, as the queue can hold a row for almost every message of the bulk
        // part and the tail does not use it.
        pendingJoins_.shrink_to_fit();
    }

    // Finds or adds the handle for this id and service, and returns its ROWID. ROWIDs are handed
    // out as position plus one, the rule handleRow relies on, so handles_ may only be appended to.
    // The id is matched as spelled: "4155550100" and "+14155550100" get separate rows with the
    // same key.
    int64_t handle(const std::string& id, const std::string& service) {
        const auto found = handleIndex_.find({id, service});
        if (found != handleIndex_.end()) return found->second;
        HandleRow row;
        row.rowid = static_cast<int64_t>(handles_.size()) + 1;
        row.id = id;
        row.service = service;
        row.key = tallyKey(id);
        handles_.push_back(row);
        handleIndex_[{id, service}] = row.rowid;
        return row.rowid;
    }

    // Takes a ROWID from 1 to the number of handles; 0 and the made-up ids of unknown senders must
    // be kept out by the caller. The reference is good only until handle() adds another row, since
    // the vector may then move.
    const HandleRow& handleRow(int64_t rowid) const { return handles_[static_cast<size_t>(rowid - 1)]; }

    // The handle a person is reached at in Messages: the e-mail address or the first number.
    int64_t primaryHandle(const Person& p) {
        // An address wins when the person prefers e-mail or has no number. Someone who prefers
        // e-mail but has no address falls through to the number, and someone with neither gives 0,
        // which oneToOne and the group loop both skip.
        if ((p.viaEmail || p.phones.empty()) && !p.emails.empty()) return handle(p.emails[0], "iMessage");
        if (p.phones.empty()) return 0;
        return handle(p.phones[0].number.e164(), "iMessage");
    }

    // Queues a chat with a single handle; a handle of 0 or a weight of 0 adds nothing. Without a
    // person the ChatRow defaults hold: active for the whole history, with 45 percent of the
    // messages from me.
    void oneToOne(int64_t handleRowId, uint64_t weight, const Person* p, bool inbound = false) {
        if (handleRowId == 0 || weight == 0) return;
        const HandleRow& h = handleRow(handleRowId);
        ChatRow chat;
        chat.guid = h.service + ";-;" + h.id;
        chat.identifier = h.id;
        chat.service = h.service;
        chat.style = 45;
        chat.handles = {handleRowId};
        chat.weight = weight;
        if (p != nullptr) {
            chat.activeFrom = p->activeFrom;
            chat.activeTo = p->activeTo;
            chat.fromMePercent = p->fromMePercent;
        }
        chat.inboundOnly = inbound;
        chats_.push_back(std::move(chat));
    }

    // Fills handles_, chats_ and pick_ from the world. Handles get their ROWIDs in the order they
    // are first met here, so moving a block renumbers them as well as shifting the random draws.
    void buildChats() {
        for (const Person& p : world_.people) {
            if (p.messageWeight == 0) continue;
            uint64_t w = p.messageWeight;
            const int64_t primary = primaryHandle(p);
            // True when the primary handle is a number. The SMS twin and the second number below
            // are only for these people; someone reached by e-mail gets one chat.
            const bool onPhone = !p.phones.empty() && !(p.viaEmail && !p.emails.empty());
            if (onPhone && p.smsTwin) {
                const std::string id =
                    p.smsTwinNational ? p.phones[0].number.national : p.phones[0].number.e164();
                // Each side chat takes part of the person's weight and the main chat keeps the
                // rest. With a weight of 100, the SMS twin gets 26 and leaves 75, and a second
                // number then gets 16 and leaves 60. The added 1 keeps a side chat alive when the
                // division gives 0, as oneToOne drops a weight of 0.
                oneToOne(handle(id, "SMS"), w / 4 + 1, &p);
                w -= w / 4;
            }
            if (onPhone && p.secondPhoneChat && p.phones.size() > 1) {
                oneToOne(handle(p.phones[1].number.e164(), "iMessage"), w / 5 + 1, &p);
                w -= w / 5;
            }
            oneToOne(primary, w, &p);
        }
        for (const std::string& code : world_.shortCodes) {
            oneToOne(handle(code, "SMS"), 20000 + random_.below(40000), nullptr, true);
        }
        if (world_.people.size() >= 10) {
            // A generator of its own, so making this id takes no draws from random_ and leaves the
            // rest of the sample as it would be without it.
            SampleRandom biz(o_.seed, "business chat");
            std::string id = "urn:biz:" + uuidText(biz);
            for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            oneToOne(handle(id, "iMessage"), 5000, nullptr);
        }
        // Handles once written to but whose messages are gone.
        for (size_t i = 12; i < world_.people.size(); ++i) {
            const Person& p = world_.people[i];
            if (p.messageWeight == 0 && p.saved && !p.phones.empty() && random_.chance(0.02)) {
                // Only the handle row is made, without a chat, so the table also holds an address
                // that may have no messages and the summary lists it all the same.
                handle(p.phones[0].number.e164(), "iMessage");
            }
        }
        for (const GroupChat& g : world_.groups) {
            ChatRow chat;
            std::string digits;
            for (int k = 0; k < 18; ++k) digits += static_cast<char>('0' + random_.below(10));
            chat.identifier = "chat" + digits;
            chat.guid = "iMessage;+;" + chat.identifier;
            chat.service = "iMessage";
            chat.style = 43;
            chat.displayName = g.name;
            for (size_t member : g.members) {
                const int64_t h = primaryHandle(world_.people[member]);
                // Members who resolve to the same handle are entered once; a second entry would
                // break UNIQUE(chat_id, handle_id). Members without a handle are left out, and
                // silent ones belong to the chat without becoming senders.
                if (h != 0 && std::find(chat.handles.begin(), chat.handles.end(), h) == chat.handles.end()) {
                    chat.handles.push_back(h);
                    if (!world_.people[member].silent) chat.senders.push_back(h);
                }
            }
            chat.weight = g.weight;
            chat.fromMePercent = 35;
            chats_.push_back(std::move(chat));
        }
        // Chats were made over the years in no particular order.
        random_.shuffle(chats_);
        // Runs after the shuffle, because pick_ returns a position in chats_ and the ROWID is that
        // position plus one. From here on the list must not be reordered.
        for (size_t i = 0; i < chats_.size(); ++i) {
            chats_[i].rowid = static_cast<int64_t>(i) + 1;
            pick_.add(chats_[i].weight);
        }
    }

    // Also draws the two account ids that writeMessage binds in column 28, so it has to run before
    // the first message.
    void writeProperties(SampleDatabase& db) {
        iMessageAccount_ = uuidText(random_);
        smsAccount_ = uuidText(random_);
        SampleStatement put(db.handle(), "INSERT INTO _SqliteDatabaseProperties (key, value) VALUES (?, ?)");
        put.bind(1, std::string_view("_ClientVersion")).bind(2, std::string_view("17004")).run();
        put.bind(1, std::string_view("_UniqueIdentifier")).bind(2, uuidText(random_)).run();
        put.bind(1, std::string_view("counter_last_all_messages")).bind(2, std::to_string(o_.messages)).run();
    }

    void writeHandlesAndChats(SampleDatabase& db) {
        SampleStatement insertHandle(
            db.handle(),
            "INSERT INTO handle (ROWID, id, country, service, uncanonicalized_id, person_centric_id) "
            "VALUES (?,?,?,?,?,?)");
        for (const HandleRow& h : handles_) {
            const bool phone = h.id.find('@') == std::string::npos && h.id.rfind("urn:", 0) != 0;
            // Judged by the normalised key, so a number spelled with spaces still gets its
            // country. E-mail ids, short codes and urns fall to "us".
            const std::string country = h.key.rfind("+44", 0) == 0   ? "gb"
                                        : h.key.rfind("+33", 0) == 0 ? "fr"
                                                                     : "us";
            insertHandle.bind(1, h.rowid).bind(2, h.id).bind(3, country).bind(4, h.service);
            // The raw spelling is stored a second time only when normalising changed it, as for an
            // SMS twin in national form. A short code equals its own key and gets NULL.
            if (phone && h.id != h.key) {
                insertHandle.bind(5, h.id);
            } else {
                insertHandle.bindNull(5);
            }
            insertHandle.bindNull(6);
            insertHandle.run();
        }
        summary_.handleRows = static_cast<int>(handles_.size());

        SampleStatement insertChat(
            db.handle(),
            "INSERT INTO chat (ROWID, guid, style, state, account_id, properties, "
            "chat_identifier, service_name, room_name, account_login, display_name, group_id, "
            "last_addressed_handle, successful_query) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,1)");
        SampleStatement member(db.handle(), "INSERT INTO chat_handle_join (chat_id, handle_id) VALUES (?,?)");
        const std::string me = world_.me.phones.empty() ? "+14155550100" : world_.me.phones[0].number.e164();
        for (const ChatRow& c : chats_) {
            insertChat.bind(1, c.rowid)
                .bind(2, c.guid)
                .bind(3, static_cast<int64_t>(c.style))
                .bind(4, int64_t{3});
            insertChat.bind(5, uuidText(random_));
            insertChat.bindBlob(6, plistBlob(random_, "LSMD", "shouldForceToSMS"));
            insertChat.bind(7, c.identifier).bind(8, c.service);
            if (c.style == 43) {
                insertChat.bind(9, c.identifier);
            } else {
                insertChat.bindNull(9);
            }
            insertChat.bind(
                10, "E:" + (world_.me.emails.empty() ? std::string("me@example.com") : world_.me.emails[0]));
            insertChat.bind(11, c.displayName);
            insertChat.bind(12, uuidText(random_));
            insertChat.bind(13, me);
            insertChat.run();
            for (int64_t h : c.handles) member.bind(1, c.rowid).bind(2, h).run();
            if (c.style == 43) {
                ++summary_.groupChats;
                summary_.groupMemberships += static_cast<int>(c.handles.size());
                // Counted under the key rather than the ROWID, which puts a person's group chats
                // in the same tally as messages from their other handle rows with that key.
                for (int64_t h : c.handles) summary_.handles[handleRow(h).key].groupChats += 1;
            }
        }
        summary_.chats = static_cast<int>(chats_.size());
        // Indexing with [] is what creates the entry, so a handle without messages or groups
        // appears with zero counts.
        for (const HandleRow& h : handles_) summary_.handles[h.key];  // every handle is listed
    }

    // Picks by weight and draws again, up to four times, while the chat is not active at f, the
    // message's place in the history from 0 to 1. The fifth pick is taken unchecked, so the search
    // ends even if no chat is active then, and a few messages may fall outside their chat's
    // period. chats_ must not be empty.
    size_t pickChat(double f) {
        size_t c = pick_.pick(random_);
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (f >= chats_[c].activeFrom && f <= chats_[c].activeTo) break;
            c = pick_.pick(random_);
        }
        return c;
    }

    // Writes message i of n with ROWID i + 1, its chat join and its share of the summary. inWal
    // decides whether the join is written at once or queued. If there are no chats, nothing is
    // written.
    void writeMessage(int i, int n, SampleStatement& message, SampleStatement& join, bool inWal) {
        if (chats_.empty()) return;
        const double start = historyStart(o_);
        const double span = static_cast<double>(o_.historyDays) * 86400.0;
        double t = rowTime(o_, i, n, random_.unit());
        const size_t ci = pickChat((t - start) / span);
        const ChatRow& chat = chats_[ci];
        const bool group = chat.style == 43;
        // Moves the time back after the chat was picked, so ROWID order and date order disagree
        // for such rows, and a reader cannot take the highest ROWID for the latest date.
        if (random_.chance(0.005)) t -= 86400.0 * static_cast<double>(random_.range(1, 5));  // synced late

        // The fixed positions make sure that even a tiny sample has an undated message and one
        // from an unknown handle; chance adds more in larger ones. With n = 900 these are i = 300
        // and i = 600.
        const bool zeroDate = i == n / 3 || random_.chance(0.001);
        const bool unknownHandle = i == (2 * n) / 3 || random_.chance(0.0002);
        bool fromMe = chat.inboundOnly ? random_.chance(0.02)
                                       : random_.below(100) < static_cast<uint64_t>(chat.fromMePercent);
        int64_t handleId = 0;
        if (group) {
            // In a group the handle names the sender, so my own messages keep 0. A group in which
            // nobody writes has only messages from me. In a one-to-one chat the handle is the
            // other party, whichever side wrote.
            if (!fromMe && !chat.senders.empty()) handleId = chat.senders[random_.below(chat.senders.size())];
            if (chat.senders.empty()) fromMe = true;
        } else {
            handleId = chat.handles[0];
        }
        if (unknownHandle) {
            // Lies at least 1000 past the last handle, so no handle row matches it. It overrides
            // the choice made above and marks the message as incoming.
            handleId = static_cast<int64_t>(handles_.size()) + 1000 + static_cast<int64_t>(random_.below(50));
            fromMe = false;
        }

        // Rows from the first sixth of the history keep the older whole-second dates.
        const bool secondsForm = t < start + span / 6.0;
        const int64_t seconds = static_cast<int64_t>(t);
        int64_t date =
            secondsForm ? seconds : seconds * 1000000000LL + static_cast<int64_t>(random_.below(1000000000));
        if (zeroDate) date = 0;
        // Drawn in the same unit as the date, 1 to 600 seconds in either form, so it can be added
        // to the date directly.
        const int64_t later = secondsForm ? int64_t{1} + static_cast<int64_t>(random_.below(600))
                                          : (1 + static_cast<int64_t>(random_.below(600))) * 1000000000LL;

        const int64_t rowid = static_cast<int64_t>(i) + 1;
        const std::string guid = uuidText(random_);
        std::string text = messageText(random_);
        int64_t itemType = 0;
        int64_t associatedType = 0;
        std::string associatedGuid;
        std::string groupTitle;
        const double kind = random_.unit();
        // One draw decides the kind. An incoming group message is a rename below 0.01 and a
        // reaction from 0.01 up to 0.04; other messages are reactions anywhere below 0.04. The
        // first message cannot be a reaction, as there is no earlier guid to point to.
        if (group && kind < 0.01 && !fromMe) {
            itemType = 2;  // the chat was renamed
            groupTitle = chat.displayName.empty() ? "Plans" : chat.displayName;
            text.clear();
        } else if (kind < 0.04 && !recent_.empty()) {
            static const char* verbs[] = {"Loved",      "Liked",      "Disliked",
                                          "Laughed at", "Emphasized", "Questioned"};
            associatedType = 2000 + static_cast<int64_t>(random_.below(6));
            associatedGuid = "p:0/" + recent_[random_.below(recent_.size())];
            // The verb is found by subtracting 2000 from the type, so the list must keep its six
            // entries in the order of types 2000 to 2005.
            text = std::string(verbs[associatedType - 2000]) + " \xe2\x80\x9c" + text + "\xe2\x80\x9d";
        }
        const bool link = itemType == 0 && associatedType == 0 && random_.chance(0.04);
        // Replaced before any column is bound, so the text, the attributed body and the link
        // payload all carry the same address.
        if (link) text = "https://www.example.com/" + std::to_string(random_.below(100000));

        message.bind(1, rowid).bind(2, guid);
        // Newer systems often leave text empty and keep it only in attributedBody.
        if (text.empty() || random_.chance(0.25)) {
            message.bindNull(3);
        } else {
            message.bind(3, text);
        }
        message.bind(4, handleId);
        if (random_.chance(0.01)) {
            message.bind(5, std::string_view("Re: plans"));
        } else {
            message.bindNull(5);
        }
        // Filled even when the text column was left NULL above, so the words can still be read
        // from here. Only a message without words, a rename, has neither.
        if (text.empty()) {
            message.bindNull(6);
        } else {
            message.bindBlob(6, attributedBody(text));
        }
        message.bind(7, chat.service);
        message.bind(
            8, chat.service == "SMS"
                   ? "P:" + (world_.me.phones.empty() ? std::string("+14155550100")
                                                      : world_.me.phones[0].number.e164())
                   : "E:" + (world_.me.emails.empty() ? std::string("me@example.com") : world_.me.emails[0]));
        message.bind(9, date);
        // Read time stays 0 for my own messages and for undated ones. Delivery uses half the
        // delay, so it does not come after reading; a delay of 1 in whole seconds halves to 0 and
        // delivery equals the date.
        message.bind(10, fromMe || date == 0 ? int64_t{0} : date + later);
        message.bind(11, date == 0 ? int64_t{0} : date + later / 2);
        message.bind(12, int64_t{1}).bind(13, int64_t{1}).bind(14, int64_t{fromMe ? 1 : 0});
        message.bind(15, int64_t{fromMe ? 0 : 1}).bind(16, int64_t{fromMe ? 1 : 0});
        if (group) {
            message.bind(17, chat.identifier);
        } else {
            message.bindNull(17);
        }
        message.bind(18, itemType);
        if (groupTitle.empty()) {
            message.bindNull(19);
        } else {
            message.bind(19, groupTitle);
        }
        if (associatedGuid.empty()) {
            message.bindNull(20);
        } else {
            message.bind(20, associatedGuid);
        }
        message.bind(21, associatedType);
        if (link) {
            message.bind(22, std::string_view("com.apple.messages.URLBalloonProvider"));
            message.bindBlob(23, plistBlob(random_, "richLinkMetadata", text));
        } else {
            message.bindNull(22).bindNull(23);
        }
        if (itemType == 0 && random_.chance(0.01)) {
            message.bindBlob(24, plistBlob(random_, "ec", text));  // an edited message keeps its history here
            message.bind(25, date + later);
        } else {
            message.bindNull(24).bindNull(25);
        }
        message.bind(
            26, world_.me.phones.empty() ? std::string("+14155550100") : world_.me.phones[0].number.e164());
        message.bind(27, int64_t{1});
        message.bind(28, chat.service == "SMS" ? smsAccount_ : iMessageAccount_);
        message.run();

        // A message from an unknown handle gets no join, so it exists in the message table without
        // belonging to a chat. For the rest the join repeats the message's date exactly, including
        // 0 for undated ones.
        if (!unknownHandle) {
            if (inWal) {
                join.bind(1, chats_[ci].rowid).bind(2, rowid).bind(3, date).run();
            } else {
                pendingJoins_.push_back({chats_[ci].rowid, rowid, date});
            }
        }
        // A ring of the last 16 guids, from which reactions choose their target. Rows 0 to 15 fill
        // it, then row 16 replaces slot 0 and row 17 slot 1. The guid goes in only after the
        // message is built, so a message cannot react to itself.
        if (recent_.size() < 16) {
            recent_.push_back(guid);
        } else {
            recent_[static_cast<size_t>(i) % recent_.size()] = guid;
        }

        ++summary_.messages;
        summary_.lastMessageRowId = rowid;
        if (fromMe) ++summary_.messagesFromMe;
        if (zeroDate) ++summary_.messagesZeroDate;
        if (secondsForm && !zeroDate) ++summary_.messagesSecondsDate;
        if (unknownHandle) ++summary_.messagesUnknownHandle;
        if (inWal) ++summary_.messagesInWal;
        // The per-handle tally leaves out undated messages, unknown handles and my own group
        // messages, whose handle is 0. The totals above include them, so the tallies add up to
        // less than the message count. The range check also protects handleRow.
        if (!unknownHandle && handleId > 0 && date != 0) {
            SampleHandleTally& tally = summary_.handles[handleRow(handleId).key];
            ++tally.messages;
            if (fromMe) ++tally.messagesFromMe;
        }
    }

    // world_, o_ and summary_ are references, so the world and the summary must outlive the
    // builder. Members are initialised in this order: o_ needs world_, and random_ takes its seed
    // from o_, so they must stay in this sequence.
    const World& world_;
    const SampleSourceOptions& o_;
    SampleSourceSummary& summary_;
    SampleRandom random_;
    std::vector<HandleRow> handles_;
    std::map<std::pair<std::string, std::string>, int64_t> handleIndex_;
    std::vector<ChatRow> chats_;
    WeightedPick pick_;
    std::vector<std::string> recent_;
    std::vector<JoinRow> pendingJoins_;
    std::string iMessageAccount_;
    std::string smsAccount_;
};

}  // namespace

// Uses a fresh builder for each file, which gives the single write() call empty lists and a random
// stream started from the seed. Counts are added to the summary passed in, so it should come with
// its message and group counts at zero.
void writeMessages(const World& world, const std::filesystem::path& file, SampleSourceSummary& summary) {
    MessagesBuilder(world, summary).write(file);
}

}  // namespace plimsy::sample_source
