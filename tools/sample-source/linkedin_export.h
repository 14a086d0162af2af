// A sample LinkedIn data export: the .zip LinkedIn e-mails its members, as the import reads it.
// Its connections are people of the sample world (some of them on the world's cards, tied to
// them by e-mail, by name and company, by name and area code, by a nickname, or sharing a name
// with another card) and invented LinkedIn-only people. Everything sits in one folder of the
// archive, deflated: Connections.csv with its notes before the header, messages.csv (quoted text
// over several lines, doubled quotes, drafts, group messages, a recruiter), Positions.csv, both
// endorsement files, Contacts.csv with a byte-order mark and CR LF line ends, and files the
// import does not read. All addresses use reserved domains; the summary tells what an import
// should find.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/sample-source/sample_source.h"

namespace plimsy {

struct SampleLinkedInOptions {
    std::uint64_t seed = 1;
    int connections = 40;
    int messages = 160;  // message rows with the member, drafts and refused rows included
    // A crafted export, as no member's is: every connection's first and last name, company and
    // title padded with letters to this many bytes (0: as LinkedIn writes them).
    std::size_t longCellBytes = 0;
    // Sponsored message rows, each from a sender whose cells name no one (a one-word name and a
    // link off LinkedIn), a different sender on every row; added to the messages above.
    int junkPartyRows = 0;

    static SampleLinkedInOptions tiny(std::uint64_t seed = 1);   // 40 connections
    static SampleLinkedInOptions small(std::uint64_t seed = 1);  // 500
    static SampleLinkedInOptions large(std::uint64_t seed = 1);  // 30,000
};

// One person of the phone's book as the sample world holds them (a person on the cards).
struct SampleLinkedInPhonePerson {
    std::string id;                 // the smallest key
    std::vector<std::string> keys;  // stand-in handle keys: sorted hexadecimal digests
    std::string name;
    std::string company;
    std::vector<std::string> emails;
    std::vector<std::string> phones;  // E.164
};

// How a connection was tied to the phone's people when it was made.
enum class SampleLinkedInTie { none, email, nameAndCompany, areaCode, nickname, namesake };

struct SampleLinkedInConnection {
    std::string profileURL;  // canonical
    std::string firstName;
    std::string lastName;
    std::string company;
    std::optional<std::string> email;
    SampleLinkedInTie tie = SampleLinkedInTie::none;
    int phonePerson = -1;  // index into SampleLinkedInExport::phonePeople, -1 for none
    std::int64_t sent = 0;
    std::int64_t received = 0;
    std::optional<double> lastMessageAt;  // seconds since 1970
    bool endorsedYou = false;
    bool youEndorsed = false;
};

struct SampleLinkedInExport {
    std::filesystem::path file;
    std::string folder;                                 // the folder every entry sits in
    std::vector<std::string> entries;                   // in archive order
    std::vector<SampleLinkedInConnection> connections;  // in file order
    std::vector<SampleLinkedInPhonePerson> phonePeople;
    double nowSeconds = 0;  // the sample's "now", seconds since 1970

    // What the import's report should say.
    std::int64_t preambleRows = 0;
    std::int64_t rowsSkipped = 0;
    std::int64_t messagesCounted = 0;
    std::int64_t messagesNotTied = 0;
    std::int64_t drafts = 0;
    std::int64_t positions = 0;
    std::int64_t endorsementsReceived = 0;
    std::int64_t endorsementsGiven = 0;
};

// The phone's people of the world the options make (the people on its cards).
std::vector<SampleLinkedInPhonePerson> sampleLinkedInPhonePeople(const SampleSourceOptions& world);

// Writes the export to `file` (folders made when missing). Throws SampleSourceError.
SampleLinkedInExport writeLinkedInExport(const std::filesystem::path& file, const SampleSourceOptions& world,
                                         const SampleLinkedInOptions& options);

}  // namespace plimsy
