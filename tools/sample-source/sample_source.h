// Sample read-source roots: a Messages database, a call-history store and AddressBook databases laid
// out as under a Mac user's Library folder, filled with invented people, so the local readers, the
// head start and the benchmarks have realistic files to read on any machine.
//
// Layout under the root, which stands in for the user's Library folder (the folder that the
// "PlimsyMacSource" setting names, and that local-source discovery searches):
//   Messages/chat.db                                   (+ chat.db-wal, chat.db-shm)
//   Application Support/CallHistoryDB/CallHistory.storedata   (+ -wal, -shm)
//   Application Support/AddressBook/AddressBook-v22.abcddb    (the main book, "On My Mac")
//   Application Support/AddressBook/Sources/<UUID>/AddressBook-v22.abcddb   (one per account)
//
// Every database is in write-ahead-log mode and keeps its newest batch of rows in a live "-wal" file
// that has not been check-pointed, as a database in use does. The tables carry the columns the readers
// use and also the content columns a real file has (message text, subjects, attributed bodies, payloads,
// card names, nicknames, organisations, notes, caller names), filled in, so that the column policy is
// exercised on real data.
//
// Everything is derived from the seed with a private generator (splitmix64), never from the standard
// library's distributions, so the same options give the same rows on every machine. All numbers sit in
// ranges reserved for fiction (NANP 555-01XX, the UK drama ranges), all e-mail domains are reserved ones.
//
// Dates: Messages dates are Apple-epoch (2001-01-01 UTC) nanoseconds, except old rows that keep the
// older whole-second form, and a few rows whose date is 0. Call and card dates are Apple-epoch seconds
// (real numbers). `SampleSourceOptions::nowAppleSeconds` is the instant the sample was "taken".
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/base/errors.h"

namespace plimsy {

// A failure to write a sample (SQLite error, a root that holds files this tool did not make).
class SampleSourceError : public Error {
public:
    using Error::Error;
};

// Paths of the databases relative to the root.
namespace SampleSourcePaths {
inline constexpr const char* messages = "Messages/chat.db";
inline constexpr const char* calls = "Application Support/CallHistoryDB/CallHistory.storedata";
inline constexpr const char* addressBookFolder = "Application Support/AddressBook";
inline constexpr const char* addressBookName = "AddressBook-v22.abcddb";
// The file the generator leaves in the root; only a root that carries it may be overwritten.
inline constexpr const char* marker = ".plimsy-sample-source";
}  // namespace SampleSourcePaths

struct SampleSourceOptions {
    uint64_t seed = 1;
    int people = 16;      // distinct people, saved on cards or not
    int messages = 240;   // Messages rows written (zero-date and orphan rows included)
    int calls = 48;       // call-history rows written
    int cards = 14;       // contact cards over all address books (group records come on top)
    int groupChats = 3;   // chats of style 43
    int sourceBooks = 2;  // address books under Sources/<UUID>/, besides the main one
    int historyDays = 2190;
    double photoShare = 0.2;              // of the people with a card (not businesses) who get a card photo
    int64_t nowAppleSeconds = 770472000;  // 2025-06-01 12:00:00 UTC
    // Every name (people's, companies', group chats', LinkedIn connections' and employers') in
    // the hostile form of sample_outside_names.h.
    bool outsideNames = false;

    // A test fixture of a few hundred rows that holds, whatever the seed, every shape a reader meets:
    // one-to-one chats (style 45) and group chats (style 43) named, unnamed ("") and named with blanks;
    // a number with both an iMessage and an SMS handle row, one SMS row in the ten-digit national form;
    // e-mail handles, UK and French numbers, short codes, a business id ("urn:biz:..."); messages sent and
    // received, into groups too, dated in nanoseconds, in whole seconds and 0, one whose handle_id names
    // no handle; an unsaved number that texts, one that is only a silent group member, one that only
    // calls; calls placed and received, to an e-mail address (FaceTime), withheld, undated, addresses
    // kept as text and as blobs; a card with three numbers in different forms, a card per person in two
    // books, a household landline on two cards, a number with an extension, a card without a name and
    // without a creation date, a group record, notes, nicknames, photos in the three stored forms
    // (inline, external file, raw), postal addresses (two on one card, one with a blank city).
    static SampleSourceOptions tiny(uint64_t seed = 1);
    // A few hundred people and tens of thousands of messages, for the application and quick runs.
    static SampleSourceOptions small(uint64_t seed = 1);
    // A heavy user: 1,000,000 messages, 100,000 calls, 5,000 cards, for benchmarks.
    static SampleSourceOptions large(uint64_t seed = 1);

    bool operator==(const SampleSourceOptions&) const = default;
};

// One invented person as the generator made them. A person with no activity and no card appears in
// no file.
struct SamplePerson {
    std::string firstName;  // empty for a card saved without a name
    std::string lastName;
    std::vector<std::string> phones;  // E.164 ("+14155550134"); the form in each file varies
    std::vector<std::string> emails;  // lower case; cards may carry them in mixed case
    int cards = 0;                    // cards that carry the person; 0 = an unsaved person
};

// What the files hold for one handle, keyed in SampleSourceSummary::handles by its plain form: E.164
// for numbers, lower-case address for e-mail, the digits of a short code, the raw id otherwise. Counts
// follow the readers' rules: a message counts when its handle_id is one of the handle's rows and its
// date is not 0; a call counts when its address and date are present.
struct SampleHandleTally {
    int messages = 0;
    int messagesFromMe = 0;
    int calls = 0;
    int callsPlaced = 0;
    int groupChats = 0;   // memberships in chats of style 43
    bool onCard = false;  // some card carries it, in whatever form it was typed there
};

struct SampleBookSummary {
    std::filesystem::path file;
    int records = 0;  // rows of ZABCDRECORD (cards and group records)
    int cards = 0;
    int phones = 0;
    int emails = 0;
    int cardsInWal = 0;  // cards written after the last check-point
};

// What a generation wrote. Every count is of rows in the files.
struct SampleSourceSummary {
    std::filesystem::path root;
    std::filesystem::path messagesFile;
    std::filesystem::path callsFile;
    std::vector<SampleBookSummary> books;  // the main book first, then the Sources books in write order
    int64_t nowAppleSeconds = 0;

    // Messages
    int handleRows = 0;
    int chats = 0;
    int groupChats = 0;
    int groupMemberships = 0;
    int messages = 0;
    int messagesFromMe = 0;
    int messagesZeroDate = 0;       // date 0: no time
    int messagesSecondsDate = 0;    // older rows dated in whole seconds rather than nanoseconds
    int messagesUnknownHandle = 0;  // handle_id names no handle row
    int messagesInWal = 0;          // the newest rows, only in chat.db-wal
    int64_t lastMessageRowId = 0;

    // Calls
    int calls = 0;
    int callsPlaced = 0;
    int callsNoDate = 0;
    int callsNoAddress = 0;
    int callsInWal = 0;
    int64_t lastCallPk = 0;

    // Cards
    int cards = 0;
    int records = 0;

    std::vector<SamplePerson> people;
    std::map<std::string, SampleHandleTally> handles;
    std::vector<std::string> shortCodes;
};

// Writes a sample under `root` (created when missing). The root must be empty of the databases, or
// carry the marker of an earlier generation, in which case the earlier files are replaced.
// Throws SampleSourceError.
SampleSourceSummary generateSampleSource(const std::filesystem::path& root,
                                         const SampleSourceOptions& options);

// ---- Changes for incremental-read tests. Each writes through the live "-wal" file without a
// check-point, as the owning application would, so the database file itself may stay as it was.

// One message in a one-to-one chat (style 45) with `handleId` (a raw Messages id such as
// "+14155550134" or "someone@example.com"); the handle row and the chat are made when missing.
struct SampleMessage {
    std::string handleId;
    std::string service = "iMessage";
    int64_t date = 0;  // Apple-epoch nanoseconds; 0 writes one second after the newest message
    bool fromMe = false;
    std::string text = "See you there";
};

// Adds one message; returns its ROWID.
int64_t addMessage(const std::filesystem::path& root, const SampleMessage& message);

struct SampleAppend {
    int64_t firstRowId = 0;
    int64_t lastRowId = 0;
    int count = 0;
    int groupMessages = 0;
    std::map<std::string, SampleHandleTally> handles;  // what the new rows add, keyed like the summary
};

// Adds `count` messages to existing chats (one-to-one and group), dated one minute apart after the
// newest message, chosen deterministically from `seed`.
SampleAppend appendMessages(const std::filesystem::path& root, int count, uint64_t seed);

// Removes every message above `keepThroughRowId` and rebuilds chat.db (as a restore from a backup
// does), so that the largest ROWID goes back. The rebuilt file has no "-wal".
void rewindMessages(const std::filesystem::path& root, int64_t keepThroughRowId);

// Runs `statements` on chat.db in one transaction through its live log, as the owning
// application does when the user deletes a conversation or a row is edited in place.
void changeMessages(const std::filesystem::path& root, const std::vector<std::string>& statements);

// Folds chat.db's live log into the file and empties the log (a TRUNCATE check-point); the rows
// stay as they are.
void checkpointMessages(const std::filesystem::path& root);

// Rebuilds chat.db (VACUUM) with the same rows under the same ROWIDs.
void vacuumMessages(const std::filesystem::path& root);

// Puts another file in place of chat.db, as a restore from another backup does: the same rows
// under the same ROWIDs (so the same count and largest ROWID), every message date moved by
// `shiftNanos`. The new file has no "-wal".
void replaceMessages(const std::filesystem::path& root, int64_t shiftNanos);

struct SampleCall {
    std::string address;      // as the store keeps it, e.g. "+14155550134"
    double date = 0;          // Apple-epoch seconds; 0 writes one minute after the newest call
    bool originated = false;  // placed by the user
};

// Adds one call; returns its Z_PK.
int64_t addCall(const std::filesystem::path& root, const SampleCall& call);

struct SampleCard {
    std::string firstName;
    std::string lastName;
    std::vector<std::string> phones;  // as typed, e.g. "(415) 555-0177"
    std::vector<std::string> emails;
    std::optional<double> created;  // Apple-epoch seconds; absent leaves ZCREATIONDATE NULL
};

// Adds one card to the AddressBook database `bookFile`; returns its Z_PK.
int64_t addCard(const std::filesystem::path& bookFile, const SampleCard& card);

struct SampleCardTouch {
    int64_t cardPk = 0;
    std::string addedPhone;  // as written on the card
    std::string addedPhoneE164;
};

// Modifies one existing contact card of `bookFile`, chosen from `seed`: adds a new phone number to it
// and moves its modification date.
SampleCardTouch touchAddressBook(const std::filesystem::path& bookFile, uint64_t seed);

}  // namespace plimsy
