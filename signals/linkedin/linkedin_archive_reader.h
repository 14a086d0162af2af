// The LinkedIn export read into what the import needs: one connection per profile with its
// message counts, endorsements and area codes, the member's own positions, and a report of
// what was read and what was missing. Every file is streamed through the CSV reader, the
// others beside the connections, each on a thread of its own; the messages file, the
// largest, is reduced to a count per sender and recipient while it streams.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/sync/records/sync_phone_records.h"

namespace plimsy {

class LinkedInArchiveSource;

struct LinkedInConnection {
    std::string profileURL;  // canonical; unique within one read
    std::string firstName;
    std::string lastName;
    std::optional<std::string> email;  // only with an "@"
    std::string company;
    std::string position;
    std::optional<Date> connectedOn;
    std::int64_t messagesSent = 0;
    std::int64_t messagesReceived = 0;
    std::optional<Date> lastMessageAt;
    bool endorsedYou = false;
    bool youEndorsed = false;
    std::set<std::string> areaCodes;

    std::string name() const;
    std::int64_t messageCount() const { return messagesSent + messagesReceived; }
    bool twoWay() const { return messagesSent > 0 && messagesReceived > 0; }

    bool operator==(const LinkedInConnection&) const = default;
};

// One of the member's own positions.
struct LinkedInPosition {
    std::string company;  // trimmed, never empty
    std::optional<int> startYear;
    std::optional<int> endYear;
    std::optional<Date> startedOn;
    std::optional<Date> finishedOn;

    bool operator==(const LinkedInPosition&) const = default;
};

struct LinkedInArchiveReport {
    std::vector<std::string> filesRead;
    std::vector<std::string> missing;
    std::map<std::string, std::vector<std::string>> columns;
    std::int64_t preambleRows = 0;
    std::int64_t connections = 0;
    std::int64_t rowsSkipped = 0;
    std::int64_t messagesCounted = 0;
    std::int64_t messagesNotTied = 0;
    bool memberNotFound = false;
    std::int64_t positions = 0;
    std::int64_t endorsementsReceived = 0;
    std::int64_t endorsementsGiven = 0;

    bool operator==(const LinkedInArchiveReport&) const = default;
};

struct LinkedInParsedArchive {
    std::vector<LinkedInConnection> connections;
    std::vector<LinkedInPosition> positions;
    LinkedInArchiveReport report;

    bool operator==(const LinkedInParsedArchive&) const = default;
};

namespace LinkedInArchiveReader {

// The most each file of an export may hold, well above what any member's export holds: one more
// refuses the export as larger than any LinkedIn sends. Rows are counted after the header, kept or
// skipped; bytes are every byte of the file, counted as they stream, so a file of a few rows of
// huge cells is refused as soon as it passes what a real one of that many rows could weigh.
struct Caps {
    // LinkedIn lets a member have 30,000 connections.
    std::size_t connections = 100'000;
    // A connections row is about 120 bytes (two names, the profile link, often an address, the
    // company, the title, the date): 30,000 of them, the most LinkedIn allows, make about 4 MB.
    // Even with every cell at LinkedIn's own longest (names of 20 and 40, company and title of
    // 100, a link of 130 characters) and written in a script of three bytes a character, a row
    // stays near 1 KB, and 30,000 rows under 32 MiB.
    std::uint64_t connectionsBytes = std::uint64_t{32} << 20;
    // Every message a member sent or received: 5 million is hundreds a day for twenty years.
    std::size_t messages = 5'000'000;
    // Messages carry their text: a row is a few hundred bytes, rarely over 1 KB. 512 MiB holds
    // half a million long ones, more than the most active member writes and reads in twenty years.
    std::uint64_t messagesBytes = std::uint64_t{512} << 20;
    // The messages' distinct sender and recipient cells: as many as the connections and three
    // times as many others. Cells that name no one (no profile link and no name) count too: they
    // are kept as well, to be passed over when they come again.
    std::size_t messageParties = 400'000;
    // The bytes of those cells, a link and a name each: a real pair is under 128 bytes, so 256 a
    // party on average is twice what any export holds.
    std::uint64_t messagePartyBytes = std::uint64_t{400'000} * 256;
    // The member's own positions: a profile lists a few dozen at most.
    std::size_t positions = 10'000;
    // A position row is its company, title, description, place and dates: under 3 KB even with a
    // long description, so a few dozen make some tens of kilobytes; 1 MiB is hundreds of them.
    std::uint64_t positionsBytes = std::uint64_t{1} << 20;
    // Each endorsements file: a profile shows at most 100 skills, each endorsed by connections.
    std::size_t endorsements = 100 * 30'000;
    // An endorsement row (date, skill, the endorser's names and link, status) is about 150 bytes;
    // a popular profile gathers a few thousand. 64 MiB holds over 400,000.
    std::uint64_t endorsementsBytes = std::uint64_t{64} << 20;
    // The member's imported address-book contacts (four times the most an iCloud address book
    // holds), and their phone numbers (ten each).
    std::size_t contacts = 200'000;
    std::size_t contactNumbers = 2'000'000;
    // An imported contact row (source, names, companies, title, addresses, numbers, date) is
    // about 200 bytes: 64 MiB holds 300,000, more contacts than the cap above.
    std::uint64_t contactsBytes = std::uint64_t{64} << 20;
};
// The longest name, company and job title a connection keeps, in Unicode scalars, cut after the
// cells are trimmed: a first and a last name as long as the phone shows a first name, a company
// and a title as long as it shows a full name. Nothing longer is ever drawn whole, and a cell of
// kilobytes would be held by every record, list row and page made of it.
inline constexpr std::size_t mostNameScalars = SyncName::maxNameLength;
inline constexpr std::size_t mostCompanyScalars = SyncName::maxFullNameLength;
inline constexpr std::size_t mostTitleScalars = SyncName::maxFullNameLength;
// A stored name, both names and the space between them.
inline constexpr std::size_t mostFullNameScalars = 2 * mostNameScalars + 1;
// The longest a mail address can be; a longer cell is no address.
inline constexpr std::size_t mostEmailBytes = 254;
inline constexpr std::size_t mostConnections = Caps{}.connections;

// Reads the whole export. Throws LinkedInArchiveError::noConnections without a connections
// file or without a connection in it, ::damaged when a wanted file ends inside an open
// quote, ::tooManyRows as soon as a file holds one more than its cap in `caps` (the rest of the
// file unread), and passes the source's errors on. Missing optional files and unreadable cells never fail the
// read; they show in the report.
//
// The other files stream while the connections are read. `connectionsRead`, when given, is
// called on a thread of its own once there are connections, while the other files may still
// stream: the connections' names, companies and addresses are final then, their message,
// endorsement and area-code facts not yet. It runs beside the rest of the reading and
// `everyFileRead`, and ends before what the files held is merged; what it throws ends the
// read then, unless a file was refused first. `everyFileRead`, when given, is called on the
// calling thread once every file is read and none refused, before what they held is merged:
// from then on the read refuses nothing.
LinkedInParsedArchive read(
    const LinkedInArchiveSource& source,
    const std::function<void(const std::vector<LinkedInConnection>&)>& connectionsRead = {},
    const std::function<void()>& everyFileRead = {}, const Caps& caps = {});

// The two names, empty ones left out, joined by a space.
std::string joinName(std::string_view first, std::string_view last);

// The entry whose last name part, lower-cased, is `word` + ".csv"; the shortest whole name
// wins, then the earlier one.
std::optional<std::string> findFile(const std::vector<std::string>& entries, std::string_view word);

}  // namespace LinkedInArchiveReader

// Every key is the field's name and is required.
void to_json(nlohmann::json& json, const LinkedInArchiveReport& report);
void from_json(const nlohmann::json& json, LinkedInArchiveReport& report);

}  // namespace plimsy
