// The archive reader over in-memory exports, the unzip road with damaged and hostile archives,
// and the sample export imported end to end, twice.
#include "signals/linkedin/linkedin_archive_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <map>
#include <mutex>

#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_build.h"
#include "signals/linkedin/linkedin_dates.h"
#include "signals/linkedin/linkedin_importer.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/linkedin/linkedin_names.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_zip.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy {
namespace linkedin_archive_test {

namespace fs = std::filesystem;
using testing::ScratchDir;

// An export held in memory, handed out in chunks of three bytes.
class LinkedInMemoryExport final : public LinkedInArchiveSource {
public:
    // The files keep the order they are given in, and list() hands out the names in that same
    // order. Tests lean on this: some put Positions.csv ahead of Connections.csv to show that the
    // listing order does not decide which refusal wins.
    explicit LinkedInMemoryExport(std::vector<std::pair<std::string, std::string>> files)
        : files_(std::move(files)) {}
    std::vector<std::string> list() const override {
        std::vector<std::string> names;
        for (const auto& [name, data] : files_) names.push_back(name);
        return names;
    }
    // Pieces of three bytes split quotes, links and CRLF pairs across calls, so a parser that
    // forgets its state between chunks fails here. Seven bytes arrive as 3, 3 and 1, because
    // substr shortens the last piece. A name that is not held, like an entry with no bytes, ends
    // without a single call to body. An exception from body passes straight through to the caller.
    void read(const std::string& name, const std::function<void(std::string_view)>& body) const override {
        {
            // The inner block releases the lock before body runs. Held any longer, it would make
            // the reads take turns, and the tests would no longer exercise files parsed side by
            // side.
            const std::lock_guard<std::mutex> held(readsMutex_);
            reads.push_back(name);
        }
        for (const auto& [entry, data] : files_)
            if (entry == name)
                for (std::size_t at = 0; at < data.size(); at += 3)
                    body(std::string_view(data).substr(at, 3));
    }
    mutable std::vector<std::string> reads;  // the reader reads entries on several threads

private:
    std::vector<std::pair<std::string, std::string>> files_;
    // A mutex can be neither copied nor moved, and so neither can this class. Helpers that return
    // an export must build it in the return statement itself.
    mutable std::mutex readsMutex_;
};

// An export whose connections are cut inside a quote while its other files stream rows
// without end: each of those reads ends only when the reader stops it.
class LinkedInEndlessExport final : public LinkedInArchiveSource {
public:
    std::vector<std::string> list() const override {
        return {"Connections.csv", "messages.csv", "Positions.csv", "Endorsement_Received_Info.csv",
                "Contacts.csv"};
    }
    // The body stands further down because it uses the header constants, which are declared after
    // this class.
    void read(const std::string& name, const std::function<void(std::string_view)>& body) const override;
    // Counts the endless reads that ended by an exception out of body. It is atomic because
    // several reads can end at once on different threads, and mutable because read() is const.
    mutable std::atomic<int> stopped{0};
};

// Rows built on this header have seven cells, so a row with only a name and a link ends in four
// commas: the last one separates the empty Position from the empty Connected On.
const std::string kConnectionsHeader =
    "First Name,Last Name,URL,Email Address,Company,Position,Connected On\n";
// Six columns, the last telling drafts apart. Rows are mostly built as kMe, then the recipient's
// name and link, the date and the draft flag.
const std::string kMessagesHeader =
    "FROM,SENDER PROFILE URL,TO,RECIPIENT PROFILE URLS,DATE,IS MESSAGE DRAFT\n";
// Fills two cells, the name and the profile link, and has no comma at its end, so whoever appends
// to it must begin with one. Placed first in a row it makes the member the sender.
const std::string kMe = "Mo Self,https://www.linkedin.com/in/mo";

void LinkedInEndlessExport::read(const std::string& name,
                                 const std::function<void(std::string_view)>& body) const {
    if (name == "Connections.csv") {
        // The quote before Acme is never closed, so the file ends inside a cell. That is what the
        // reader reports as damage.
        body(kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,\"Acme");
        return;
    }
    try {
        const std::string row = kMe + ",Ann Lee,https://www.linkedin.com/in/ann,2021-06-09,No\n";
        body(kMessagesHeader);
        // The loop has no exit of its own: only an exception thrown by body ends it. If the reader
        // failed to stop a file after the connections were refused, this thread would spin and the
        // test would hang instead of failing.
        for (;;) body(row);
    } catch (...) {
        // The count goes up before the exception is passed on. The rethrow matters, since
        // swallowing it here would make a stopped read look like a file that ended normally.
        ++stopped;
        throw;
    }
}

// Three rows stand before the header: the note, the quoted line and the blank one. Of the eight
// rows after it five are kept, in the order Ann, Bo, Cy, Ed, Ed. Dee goes because her link is on
// another site, the next because it has no name, and Ann Again because her link is Ann's in
// capitals. The last row has no newline, so the end of the file must close it. Changing a row here
// shifts the indexes and counts in the first test.
std::string linkedInConnections() {
    return "Notes:\n\"about e-mail\"\n\n" + kConnectionsHeader +
           "Ann,Lee,https://www.linkedin.com/in/ann,ann@example.com,Acme,Engineer,3 Feb 2020\n"
           "Bo,Ray,linkedin.com/in/bo/,not-an-address,,,\n"
           "Cy,\"Po, MBA\",https://www.linkedin.com/in/cy,,,,\n"
           "Dee,Fox,https://example.com/in/dee,,,,\n"
           ",,https://www.linkedin.com/in/nobody,,,,\n"
           "Ann,Again,https://www.linkedin.com/in/ANN,,,,\n"
           "Ed,Ross,https://www.linkedin.com/in/ed1,,,,\n"
           "Ed,Q. Ross,https://www.linkedin.com/in/ed2,,,,";
}

// Puts one of nearly every odd row into a single export, then checks the totals and the fields of
// each connection. The expected numbers are tied together, so a row added to any of the files has
// to be followed through to the report's counts below.
TEST(LinkedInArchiveReader, ReadsEveryFileOfAnExport) {
    // Seven rows. The first two and the one to Cy count, which makes 3. The one with two
    // recipients, the one to the shared name and the recruiter's make the 3 that are not tied. The
    // draft is in neither number, and its date in 2022 would show up as Ann's latest message if it
    // were let in.
    const std::string messages =
        kMessagesHeader + kMe + ",Ann Lee,https://www.linkedin.com/in/ann,2021-06-09 14:03:27 UTC,No\n" +
        "Ann Lee,https://www.linkedin.com/in/ann," +
        "Mo Self,https://www.linkedin.com/in/mo,2021-06-10 08:00:00 UTC,\n" + kMe +
        ",Ann Lee,https://www.linkedin.com/in/ann,2022-01-01 00:00:00 UTC,Yes\n" +  // a draft
        kMe +
        ",\"Ann Lee,Bo "
        "Ray\",\"https://www.linkedin.com/in/ann,https://www.linkedin.com/in/bo\",2021-01-01,No\n" +
        kMe + ",\"Cy Po, mba\",,soon,No\n" +  // one recipient, no date
        kMe + ",Ed Ross,,2021-01-02,No\n" +   // a shared name: nobody
        "Recruiter Rex,,Mo Self,https://www.linkedin.com/in/mo,2021-01-03,No\n";
    // The folder entry and Skills.csv are there to be passed over, and neither appears in
    // filesRead. Contacts.csv opens with a UTF-8 byte order mark and uses CRLF, so its first
    // column is found only if the mark is dropped. The position without a company name is not
    // counted.
    const LinkedInMemoryExport source({
        {"Export/", ""},
        {"Export/Connections.csv", linkedInConnections()},
        {"Export/messages.csv", messages},
        {"Export/Positions.csv",
         "Company Name,Title,Started On,Finished On\nAcme,Eng,Jan 2018,\n,Ghost,2010,2011\n"},
        {"Export/Endorsement_Received_Info.csv",
         "Endorser First Name,Endorser Last Name,Endorser Public Url\nX,Y,https://www.linkedin.com/in/ann\n"
         "Cy,Po,\nAnn,Lee,https://www.linkedin.com/in/ann\n"},
        {"Export/Contacts.csv",
         "\xEF\xBB\xBF"
         "FirstName,LastName,PhoneNumbers\r\nBo,Ray,(415) 555-0100; 510.555.0101\r\n"
         "Ed,Ross,212 555 0100\r\n"},
        {"Export/Skills.csv", "Name\nx\n"},
    });
    const LinkedInParsedArchive archive = LinkedInArchiveReader::read(source);
    const LinkedInArchiveReport& report = archive.report;
    // An assertion that ends the test, because the lines below index into the connections and
    // would run past the end of a shorter list.
    ASSERT_EQ(archive.connections.size(), 5u);
    EXPECT_EQ(report.rowsSkipped, 3);
    EXPECT_EQ(report.preambleRows, 3);
    EXPECT_EQ(report.filesRead, (std::vector<std::string>{
                                    "Export/Connections.csv", "Export/messages.csv", "Export/Positions.csv",
                                    "Export/Endorsement_Received_Info.csv", "Export/Contacts.csv"}));
    EXPECT_EQ(report.missing, (std::vector<std::string>{"endorsements given"}));
    // The column names are reported in lower case, whatever case the file has them in.
    EXPECT_EQ(report.columns.at("Export/Positions.csv"),
              (std::vector<std::string>{"company name", "title", "started on", "finished on"}));

    const LinkedInConnection& ann = archive.connections[0];
    EXPECT_EQ(ann.email, "ann@example.com");
    EXPECT_EQ(ann.messagesSent, 1);
    EXPECT_EQ(ann.messagesReceived, 1);
    // The message received on 10 June is later than the one sent on 9 June, so the latest time is
    // taken over both directions.
    EXPECT_EQ(ann.lastMessageAt, LinkedInDates::moment("2021-06-10 08:00:00"));
    EXPECT_TRUE(ann.endorsedYou);
    EXPECT_EQ(ann.connectedOn, LinkedInDates::day("3 Feb 2020"));
    // The cell holds not-an-address, which is dropped without costing Bo his row.
    EXPECT_EQ(archive.connections[1].email, std::nullopt);
    // Two numbers in one cell, written in different styles and separated by a semicolon, give one
    // area code each.
    EXPECT_EQ(archive.connections[1].areaCodes, (std::set<std::string>{"415", "510"}));
    EXPECT_EQ(archive.connections[2].messagesSent, 1);              // "Cy Po, mba" is one person
    EXPECT_EQ(archive.connections[2].lastMessageAt, std::nullopt);  // its date did not read
    EXPECT_TRUE(archive.connections[2].endorsedYou);                // found by name
    EXPECT_TRUE(archive.connections[3].areaCodes.empty());          // a shared name is nobody's
    EXPECT_EQ(report.messagesCounted, 3);
    EXPECT_EQ(report.messagesNotTied, 3);  // two recipients, the shared name, the recruiter
    // Three rows but two endorsers. The first row reaches Ann by her link although it names X Y,
    // the second reaches Cy by name, and the third is Ann once more and adds nothing.
    EXPECT_EQ(report.endorsementsReceived, 2);
    EXPECT_EQ(archive.positions.size(), 1u);
    EXPECT_EQ(report.positions, 1);
}

// Letters only, so that a name made of them keys as itself: "Ab", "Ac", ... for 0, 1, ...
std::string lettersFor(int number) {
    std::string word = "A";
    // The test comes after the body so that 0 still gets a letter. With a plain while loop it
    // would give a bare A.
    do {
        word.push_back(static_cast<char>('a' + number % 26));
        number /= 26;
    } while (number > 0);
    return word;
}

// Enough connections and parties that every table they are looked up in grows several times
// over while it is filled: each is still told apart by its link or its name, a name three
// connections share stays nobody's, and each pair of parties keeps its own count and latest time.
TEST(LinkedInArchiveReader, ThousandsOfPartiesAreEachTiedToTheirConnection) {
    // The expected totals follow from this number. It is a multiple of 3, 5 and 2, the steps used
    // below, and the check on endorsements, count / 2, is exact only while it is even.
    constexpr int count = 3000;
    const auto url = [](int i) { return "https://www.linkedin.com/in/p" + std::to_string(i); };
    const auto first = [](int i) { return "Fi" + lettersFor(i); };
    const auto last = [](int i) { return "La" + lettersFor(i); };
    // Stays within the 28 days of February 2021 and pads to two digits: 8 gives 2021-02-09, 9
    // gives 2021-02-10, 27 gives 2021-02-28 and 28 starts again at the first.
    const auto day = [](int i) {
        return "2021-02-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1);
    };
    std::string connections = kConnectionsHeader;
    std::string messages = kMessagesHeader;
    std::string endorsements = "Endorser First Name,Endorser Last Name,Endorser Public Url\n";
    for (int i = 0; i < count; ++i) {
        connections += first(i) + "," + last(i) + "," + url(i) + ",,,,\n";
        // Sent i % 3 + 1 times, the last on its own day; named by link or, every other one, by name only.
        const std::string to = first(i) + " " + last(i) + "," + (i % 2 == 0 ? url(i) : std::string());
        // The earlier messages are all dated in January and the last one in February, so the
        // latest time proves that the greatest date was kept. For i = 5 there are two in January
        // and one on 2021-02-06.
        for (int k = 0; k < i % 3; ++k) messages += kMe + "," + to + ",2021-01-01 00:00:00 UTC,No\n";
        messages += kMe + "," + to + "," + day(i) + " 00:00:00 UTC,No\n";
        // A message received on 2 January, before every day in February, so it raises the received
        // count but must leave the latest time alone.
        if (i % 5 == 0)
            messages += first(i) + " " + last(i) + "," + url(i) +
                        ",Mo Self,https://www.linkedin.com/in/mo,2021-01-02,No\n";
        // The name X Y belongs to no connection, which leaves the link as the only way to tie the
        // endorsement.
        if (i % 2 == 0) endorsements += "X,Y," + url(i) + "\n";
    }
    // Three links under one name, added after the others so that they take the indexes count to
    // count + 2. The message to Sam Same has no link and could mean any of them, so it is the
    // single one left untied.
    for (int k = 0; k < 3; ++k)
        connections += "Sam,Same,https://www.linkedin.com/in/same" + std::to_string(k) + ",,,,\n";
    messages += kMe + ",Sam Same,,2021-01-03,No\n";
    const LinkedInMemoryExport source({{"Connections.csv", connections},
                                       {"messages.csv", messages},
                                       {"Endorsement_Received_Info.csv", endorsements}});
    const LinkedInParsedArchive archive = LinkedInArchiveReader::read(source);
    ASSERT_EQ(archive.connections.size(), static_cast<std::size_t>(count + 3));
    std::int64_t sent = 0;
    // Relies on the connections coming back in the order of the file, so that index i is the
    // connection made from i.
    for (int i = 0; i < count; ++i) {
        const LinkedInConnection& connection = archive.connections[static_cast<std::size_t>(i)];
        SCOPED_TRACE(connection.profileURL);
        EXPECT_EQ(connection.messagesSent, i % 3 + 1);
        EXPECT_EQ(connection.messagesReceived, i % 5 == 0 ? 1 : 0);
        EXPECT_EQ(connection.lastMessageAt, LinkedInDates::moment(day(i) + " 00:00:00"));
        EXPECT_EQ(connection.endorsedYou, i % 2 == 0);
        sent += i % 3 + 1;
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(archive.connections[static_cast<std::size_t>(count + k)].messageCount(), 0);
    // Messages sent come to 1000 times 1 + 2 + 3, which is 6000. The second term rounds up to
    // count the multiples of 5 from 0 to 2999, which are 600, for 6600 in all.
    EXPECT_EQ(archive.report.messagesCounted, sent + (count + 4) / 5);
    EXPECT_EQ(archive.report.messagesNotTied, 1);
    EXPECT_EQ(archive.report.endorsementsReceived, count / 2);
}

// Letter case is ignored and folders are allowed, but the least nested entry wins. Among equally
// deep ones the first listed is taken, so b/ comes before a/ here. The whole last name has to
// match, which rules out the .bak file, and a folder entry matches nothing.
TEST(LinkedInArchiveReader, FindsFilesByTheirLastName) {
    const std::vector<std::string> entries{"b/CONNECTIONS.CSV", "a/connections.csv", "x/y/Connections.csv"};
    EXPECT_EQ(LinkedInArchiveReader::findFile(entries, "connections"), "b/CONNECTIONS.CSV");
    EXPECT_EQ(LinkedInArchiveReader::findFile({"deep/Connections.csv", "Connections.csv"}, "connections"),
              "Connections.csv");
    EXPECT_EQ(LinkedInArchiveReader::findFile({"Connections.csv.bak", "old/"}, "connections"), std::nullopt);
}

TEST(LinkedInArchiveReader, WhatIsMissingAndWhatRefuses) {
    // This messages.csv lacks most of its columns. It is listed both as read and as missing: the
    // file was opened, but nothing could be taken from it, and that is no reason to refuse the
    // export.
    const LinkedInMemoryExport bare(
        {{"Connections.csv", kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n"},
         {"messages.csv", "FROM,TO\nA,B\n"}});
    const LinkedInParsedArchive read = LinkedInArchiveReader::read(bare);
    EXPECT_EQ(read.report.missing, (std::vector<std::string>{"messages", "positions", "endorsements received",
                                                             "endorsements given"}));
    EXPECT_EQ(read.report.filesRead, (std::vector<std::string>{"Connections.csv", "messages.csv"}));

    // Every party known as a connection: the member was not found, nothing counts.
    const LinkedInMemoryExport allKnown(
        {{"Connections.csv", kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n"
                                                  "Mo,Self,https://www.linkedin.com/in/mo,,,,\n"},
         {"messages.csv", kMessagesHeader + kMe +
                              ",Ann Lee,https://www.linkedin.com/in/ann,2021-01-01,No\n"
                              "Ann Lee,,\"A, B\",,2021-01-01,No\n"}});
    const LinkedInArchiveReport report = LinkedInArchiveReader::read(allKnown).report;
    EXPECT_TRUE(report.memberNotFound);
    EXPECT_EQ(report.messagesNotTied, 2);
    EXPECT_EQ(report.messagesCounted, 0);

    // Each case holds a whole export and the exact words of its refusal. The words name only the
    // last part of the path, so Export/Connections.csv is reported as Connections.csv.
    struct Refusal {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string message;
    } refusals[] = {
        {"no connections file",
         {{"messages.csv", kMessagesHeader}},
         "This file has no connections in it. LinkedIn's smaller archive leaves them out: ask for the larger "
         "one."},
        {"only a header",
         {{"Connections.csv", kConnectionsHeader}},
         "This file has no connections in it. LinkedIn's smaller archive leaves them out: ask for the larger "
         "one."},
        {"no profile column",
         {{"Connections.csv", "First Name,Last Name,Company\nAnn,Lee,Acme\n"}},
         "This file has no connections in it. LinkedIn's smaller archive leaves them out: ask for the larger "
         "one."},
        {"a connections file cut inside a quote",
         {{"Export/Connections.csv", kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,\"Acme"}},
         "Connections.csv in this .zip is damaged. Download the export again."},
        {"a messages file cut inside a quote",
         {{"Connections.csv", kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n"},
          {"messages.csv", kMessagesHeader + kMe + ",\"Ann"}},
         "messages.csv in this .zip is damaged. Download the export again."},
        // The files are read side by side, but refuse in the order they would be read one by one.
        {"a positions file cut inside a quote",
         {{"Connections.csv", kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n"},
          {"messages.csv", kMessagesHeader},
          {"Positions.csv", "Company Name,Title\n\"Acme"}},
         "Positions.csv in this .zip is damaged. Download the export again."},
        {"positions and messages cut: the messages' refusal",
         {{"Positions.csv", "Company Name,Title\n\"Acme"},
          {"Connections.csv", kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n"},
          {"messages.csv", kMessagesHeader + kMe + ",\"Ann"}},
         "messages.csv in this .zip is damaged. Download the export again."},
        {"every file cut: the connections' refusal",
         {{"messages.csv", kMessagesHeader + kMe + ",\"Ann"},
          {"Positions.csv", "Company Name,Title\n\"Acme"},
          {"Connections.csv", kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,\"Acme"}},
         "Connections.csv in this .zip is damaged. Download the export again."},
    };
    for (const Refusal& r : refusals) {
        // A read that goes through lands on ADD_FAILURE, so a case cannot pass by doing nothing.
        // Only the archive error is caught; any other exception leaves the loop and fails the
        // test.
        try {
            LinkedInArchiveReader::read(LinkedInMemoryExport(r.files));
            ADD_FAILURE() << r.what;
        } catch (const LinkedInArchiveError& error) {
            EXPECT_EQ(std::string(error.what()), r.message) << r.what;
        }
    }
}

TEST(LinkedInArchiveReader, ARefusalStopsTheFilesReadBesideTheConnections) {
    // The source lives outside the try block because its count is checked after the refusal. That
    // check also requires all the reads to have ended by the time the reader throws.
    const LinkedInEndlessExport source;
    try {
        LinkedInArchiveReader::read(source);
        ADD_FAILURE() << "read";
    } catch (const LinkedInArchiveError& error) {
        EXPECT_EQ(error.kind(), LinkedInArchiveError::Kind::damaged);
    }
    // Messages and positions were streaming; the endorsements and contacts were waiting for
    // the connections.
    EXPECT_EQ(source.stopped, 4);
}

// An export of `rows` connections, made as it streams in chunks of about 64 KiB; counts the bytes
// handed out.
class LinkedInCrowdExport final : public LinkedInArchiveSource {
public:
    explicit LinkedInCrowdExport(std::size_t rows) : rows_(rows) {}
    std::vector<std::string> list() const override { return {"Connections.csv"}; }
    // The header travels in the first chunk. A chunk goes out once it passes 65,536 bytes or when
    // the last row is in it, so nothing is left behind at the end. With no rows at all, not even
    // the header is sent.
    void read(const std::string&, const std::function<void(std::string_view)>& body) const override {
        std::string chunk = kConnectionsHeader;
        for (std::size_t i = 0; i < rows_; ++i) {
            chunk += "Ann,Lee" + std::to_string(i) + ",https://www.linkedin.com/in/ann" + std::to_string(i) +
                     ",,Acme,,\n";
            if (chunk.size() > (64 << 10) || i + 1 == rows_) {
                // Added before body is called, so the chunk on which the reader gives up is
                // counted too.
                streamed += chunk.size();
                body(chunk);
                chunk.clear();
            }
        }
    }
    // Works out what read() would hand over in full without building it. A row is 7 bytes for
    // Ann,Lee, 32 for the comma and the link up to its number, 9 for the rest with the newline,
    // and the number twice: row 0 takes 50 bytes and row 1000 takes 56. A change to the row in
    // read() must be repeated here.
    static std::size_t bytesOf(std::size_t rows) {
        std::size_t total = kConnectionsHeader.size();
        for (std::size_t i = 0; i < rows; ++i) total += 7 + 32 + 9 + 2 * std::to_string(i).size();
        return total;
    }
    mutable std::size_t streamed = 0;

private:
    std::size_t rows_;
};

// Every file of an export has its cap, and so have what the messages and the contacts name:
// one at the cap reads, one past it refuses the export with the same words as too many
// connections. Small caps stand for the real ones here.
TEST(LinkedInArchiveReader, EveryFileOverItsCapIsRefused) {
    using Caps = LinkedInArchiveReader::Caps;
    // Returns a function that makes a file of n rows, so that one case can be built both at its
    // cap and one past it. The header and the row maker are moved into the returned function,
    // which therefore outlives this call.
    const auto rows = [](std::string header, std::function<std::string(std::size_t)> row) {
        return [header = std::move(header), row = std::move(row)](std::size_t n) {
            std::string file = header;
            for (std::size_t i = 0; i < n; ++i) file += row(i);
            return file;
        };
    };
    const auto number = [](std::size_t i) { return std::to_string(i); };
    // The pointer to member tells the loop which cap to lower for the case, so one loop serves
    // them all.
    struct Case {
        const char* what;
        std::string file;
        std::size_t Caps::*cap;
        std::function<std::string(std::size_t)> make;
    };
    // The rows for messages, endorsements and contacts are the same text over and over, so those
    // caps count rows and not different people. The connections carry a number in their link,
    // because a repeated link would be skipped as a duplicate.
    const Case cases[] = {
        {"connections", "Connections.csv", &Caps::connections,
         rows(kConnectionsHeader,
              [&](std::size_t i) {
                  return "Ann,Lee" + number(i) + ",https://www.linkedin.com/in/a" + number(i) + ",,,,\n";
              })},
        {"messages", "messages.csv", &Caps::messages,
         rows(kMessagesHeader,
              [](std::size_t) { return kMe + ",Ann Lee,https://www.linkedin.com/in/ann,2021-06-09,No\n"; })},
        // The member and one more party on each row.
        {"message parties", "messages.csv", &Caps::messageParties,
         [&](std::size_t n) {
             // The member takes one place among the parties, so n parties need n - 1 rows: 6 come
             // from five rows, 7 from six. This needs n to be at least 1, since the subtraction is
             // unsigned and would wrap at 0.
             return rows(kMessagesHeader, [&](std::size_t i) {
                 return kMe + ",Ann Lee" + number(i) + ",https://www.linkedin.com/in/p" + number(i) +
                        ",2021-06-09,No\n";
             })(n - 1);
         }},
        // Senders whose cells name no one (a one-word name, a link off LinkedIn), a different
        // pair on each row: they are kept as the parties are, and count as they do.
        {"message cells naming no one", "messages.csv", &Caps::messageParties,
         rows(kMessagesHeader,
              [&](std::size_t i) {
                  return "Sponsored,https://ads.example.net/c/" + number(i) +
                         ",Mo Self,https://www.linkedin.com/in/mo,2021-06-09,No\n";
              })},
        {"positions", "Positions.csv", &Caps::positions,
         rows("Company Name,Title,Started On,Finished On\n",
              [&](std::size_t i) { return "Acme" + number(i) + ",Eng,Jan 2018,\n"; })},
        {"endorsements received", "Endorsement_Received_Info.csv", &Caps::endorsements,
         rows("Endorser First Name,Endorser Last Name,Endorser Public Url\n",
              [](std::size_t) { return std::string("Ann,Lee,https://www.linkedin.com/in/ann\n"); })},
        {"endorsements given", "Endorsement_Given_Info.csv", &Caps::endorsements,
         rows("Endorsee First Name,Endorsee Last Name,Endorsee Public Url\n",
              [](std::size_t) { return std::string("Ann,Lee,https://www.linkedin.com/in/ann\n"); })},
        {"contacts", "Contacts.csv", &Caps::contacts,
         rows("FirstName,LastName,PhoneNumbers\n",
              [](std::size_t) { return std::string("Ann,Lee,415 555 0100\n"); })},
        {"contacts' numbers", "Contacts.csv", &Caps::contactNumbers,
         [](std::size_t n) {
             // All the numbers go into one cell of a single contact, so the cap on contacts is not
             // what stops the file. For three the cell reads 2015550100;2015550101;2015550102.
             std::string phones;
             for (std::size_t i = 0; i < n; ++i)
                 phones += (i == 0 ? "" : ";") + std::to_string(2015550100 + i);
             return "FirstName,LastName,PhoneNumbers\nAnn,Lee,\"" + phones + "\"\n";
         }},
    };
    const std::string connections = kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n";
    constexpr std::size_t cap = 6;
    for (const Case& c : cases) {
        // Starts from the real caps and lowers one, so a refusal can come only from the cap under
        // test.
        Caps caps;
        // The dot in c.cap binds tighter than the .* operator, so this sets the member of caps
        // that c.cap points to.
        caps.*c.cap = cap;
        const auto exportOf = [&](std::size_t n) {
            std::vector<std::pair<std::string, std::string>> files{{c.file, c.make(n)}};
            // A file other than the connections needs a good Connections.csv beside it, or the
            // export would be refused for having no connections before its own cap was shown to
            // matter.
            if (c.file != "Connections.csv") files.emplace_back("Connections.csv", connections);
            // The export is built in the return statement because its mutex rules out a copy or a
            // move. Returning a named variable would not compile.
            return LinkedInMemoryExport(files);
        };
        EXPECT_NO_THROW(LinkedInArchiveReader::read(exportOf(cap), {}, {}, caps)) << c.what;
        try {
            LinkedInArchiveReader::read(exportOf(cap + 1), {}, {}, caps);
            ADD_FAILURE() << c.what << ": read";
        } catch (const LinkedInArchiveError& error) {
            EXPECT_EQ(error.kind(), LinkedInArchiveError::Kind::tooManyRows) << c.what;
            EXPECT_EQ(std::string(error.what()),
                      "This file is larger than any LinkedIn export. Nothing changed.")
                << c.what;
        }
    }
}

// Every file has a cap on its bytes too, whatever its rows: a file of exactly its cap reads, one
// byte more refuses the export with the same words, before the chunk past the cap is parsed.
TEST(LinkedInArchiveReader, EveryFileOverItsByteCapIsRefused) {
    using Caps = LinkedInArchiveReader::Caps;
    struct Case {
        const char* file;
        std::uint64_t Caps::*cap;
        std::string data;
    };
    const std::string connections = kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n";
    const Case cases[] = {
        {"Connections.csv", &Caps::connectionsBytes, connections},
        {"messages.csv", &Caps::messagesBytes,
         kMessagesHeader + kMe + ",Ann Lee,https://www.linkedin.com/in/ann,2021-06-09,No\n"},
        {"Positions.csv", &Caps::positionsBytes,
         "Company Name,Title,Started On,Finished On\nAcme,Eng,Jan 2018,\n"},
        {"Endorsement_Received_Info.csv", &Caps::endorsementsBytes,
         "Endorser First Name,Endorser Last Name,Endorser Public "
         "Url\nAnn,Lee,https://www.linkedin.com/in/ann\n"},
        {"Endorsement_Given_Info.csv", &Caps::endorsementsBytes,
         "Endorsee First Name,Endorsee Last Name,Endorsee Public "
         "Url\nAnn,Lee,https://www.linkedin.com/in/ann\n"},
        {"Contacts.csv", &Caps::contactsBytes, "FirstName,LastName,PhoneNumbers\nAnn,Lee,415 555 0100\n"},
    };
    for (const Case& c : cases) {
        Caps caps;
        // The cap is taken from the data itself, so editing a case's text cannot leave the limit
        // out of step.
        caps.*c.cap = c.data.size();
        const auto exportOf = [&](const std::string& data) {
            std::vector<std::pair<std::string, std::string>> files{{c.file, data}};
            // The cast to a string is needed because comparing two character pointers would
            // compare addresses and not text.
            if (std::string(c.file) != "Connections.csv") files.emplace_back("Connections.csv", connections);
            return LinkedInMemoryExport(files);
        };
        EXPECT_NO_THROW(LinkedInArchiveReader::read(exportOf(c.data), {}, {}, caps)) << c.file;
        try {
            // The extra newline is one byte and adds no row with data in it, so the row caps have
            // no part in the refusal.
            LinkedInArchiveReader::read(exportOf(c.data + "\n"), {}, {}, caps);
            ADD_FAILURE() << c.file << ": read";
        } catch (const LinkedInArchiveError& error) {
            EXPECT_EQ(error.kind(), LinkedInArchiveError::Kind::tooManyRows) << c.file;
            EXPECT_EQ(std::string(error.what()),
                      "This file is larger than any LinkedIn export. Nothing changed.")
                << c.file;
        }
    }
}

// No member has more than 30,000 connections: an export of more than 100,000 is refused as soon
// as the one past that is read, and the import before it stays as it was.
TEST(LinkedInArchiveReader, MoreConnectionsThanAnyExportAreRefusedWhileTheyStream) {
    // Exactly at the limit the export still reads. Together with the refusal below, this pins the
    // limit to the row.
    const LinkedInParsedArchive most =
        LinkedInArchiveReader::read(LinkedInCrowdExport(LinkedInArchiveReader::mostConnections));
    EXPECT_EQ(most.connections.size(), LinkedInArchiveReader::mostConnections);

    ScratchDir dir;
    LinkedInMacStore store(dir / "state");
    // An import is put in place first, so that there is something to lose if the refused one wrote
    // anything.
    const LinkedInMemoryExport earlier({{"Connections.csv", linkedInConnections()}});
    const LinkedInCounts before =
        LinkedInImporter::run(earlier, "earlier.zip", store, {}, Date::since1970(1.75e9), {});
    ASSERT_GT(before.connections, 0);

    // At three times the limit the reader should give up about a third of the way in. The check
    // against half the bytes leaves room for the chunk in hand and still fails if the file is read
    // to its end.
    const std::size_t rows = 3 * LinkedInArchiveReader::mostConnections;
    const LinkedInCrowdExport crowd(rows);
    try {
        LinkedInImporter::run(crowd, "crowd.zip", store, {}, Date::since1970(1.75e9), {});
        ADD_FAILURE() << "read";
    } catch (const LinkedInArchiveError& error) {
        EXPECT_EQ(error.kind(), LinkedInArchiveError::Kind::tooManyRows);
        EXPECT_EQ(std::string(error.what()),
                  "This file is larger than any LinkedIn export. Nothing changed.");
    }
    EXPECT_LT(crowd.streamed, LinkedInCrowdExport::bytesOf(rows) / 2) << "the file was read whole";
    // The counts alone could match by chance after a replacement, so the file name of the last
    // import is checked as well.
    EXPECT_EQ(store.counts(), before);
    ASSERT_TRUE(store.summary());
    EXPECT_EQ(store.summary()->fileName, "earlier.zip");
}

// ---- Through unzip.

std::string sampleConnectionsZip(const std::string& connections) {
    sample_source::SampleZip zip;
    zip.addFolder("Export/");
    zip.add("Export/Connections.csv", connections);
    return zip.bytes();
}

// Lists what is left under the work root. The error code form makes a root that was never created
// give an empty list instead of throwing, so a refusal that came before any folder was made passes
// as well.
std::vector<fs::path> workFolders(const fs::path& root) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) out.push_back(entry.path());
    return out;
}

// Each archive must fail with its own words and leave nothing behind: no store, no state folder,
// no work folder and no child process. The store and the work root have the same paths in every
// case, so anything left by one would show in its check.
TEST(LinkedInZipImport, HostileAndDamagedArchivesLeaveNoTrace) {
    ScratchDir dir;
    const fs::path work = dir / "work";
    const fs::path state = dir / "state";
    const std::string notAnArchive = "That isn't a LinkedIn .zip. Choose the file LinkedIn emailed you.";
    const std::string noConnections =
        "This file has no connections in it. LinkedIn's smaller archive leaves them out: ask for the larger "
        "one.";

    sample_source::SampleZip empty;
    sample_source::SampleZip slip;
    slip.add("../Connections.csv", kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n");
    sample_source::SampleZip absolute;
    absolute.add("/tmp/Connections.csv",
                 kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n");
    // The size claimed is 4,294,967,280 bytes, just under 4 GiB, for a file of two short lines.
    sample_source::SampleZip claims;
    claims.add({"Connections.csv", kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n", true,
                0xFFFFFFF0u, false});
    sample_source::SampleZip bomb;
    bomb.add("Connections.csv", kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n");
    // Three MiB of spaces shrink to very little in the archive but pass the 1 MiB cap given to
    // LinkedInZip below once they are unpacked.
    bomb.add("messages.csv", kMessagesHeader + std::string(3 << 20, ' '));
    sample_source::SampleZip noURL;
    noURL.add("Connections.csv", "First Name,Last Name,Company\nAnn,Lee,Acme\n");
    // Cut connections while the other files, one long, stream beside them.
    sample_source::SampleZip cutBesideOthers;
    cutBesideOthers.add("Connections.csv",
                        kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,\"Acme\n");
    std::string manyMessages = kMessagesHeader;
    // Stops just past 921,600 bytes, which is long enough to be streaming when the connections
    // fail and still under the cap of 1,048,576. A larger file could be refused for its size, and
    // the case would then show the wrong message.
    while (manyMessages.size() < (900 << 10))
        manyMessages += kMe + ",Ann Lee,https://www.linkedin.com/in/ann,2021-06-09 14:03:27 UTC,No\n";
    cutBesideOthers.add("messages.csv", manyMessages);
    cutBesideOthers.add("Positions.csv", "Company Name,Title,Started On,Finished On\nAcme,Eng,Jan 2018,\n");
    cutBesideOthers.add("Endorsement_Received_Info.csv",
                        "Endorser First Name,Endorser Last Name,Endorser Public Url\nAnn,Lee,\n");
    cutBesideOthers.add("Contacts.csv", "FirstName,LastName,PhoneNumbers\nAnn,Lee,212 555 0100\n");

    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"a text file named .zip", "Connections\nAnn,Lee\n", notAnArchive},
        {"an empty zip", empty.bytes(), noConnections},
        {"an entry climbing out of its folder", slip.bytes(), notAnArchive},
        {"an entry with an absolute path", absolute.bytes(), notAnArchive},
        {"a header claiming 4 GB over a few bytes", claims.bytes(),
         "This .zip holds a file too large for a LinkedIn export."},
        {"a deflate bomb past the cap", bomb.bytes(),
         "This .zip holds a file too large for a LinkedIn export."},
        {"an unclosed quote in Connections.csv",
         sampleConnectionsZip(kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,\"Acme\n"),
         "Connections.csv in this .zip is damaged. Download the export again."},
        {"no URL column", noURL.bytes(), noConnections},
        {"an unclosed quote in Connections.csv beside a long messages file", cutBesideOthers.bytes(),
         "Connections.csv in this .zip is damaged. Download the export again."},
    };
    for (const Case& c : cases) {
        // The space and the brackets are deliberate, since brackets are a pattern to unzip and the
        // path has to be taken as it is written.
        const fs::path file = dir / "my export [1].zip";
        testing::writeText(file, c.bytes);
        LinkedInMacStore store(state);
        const LinkedInZip zip(file, work, 1 << 20);
        std::vector<LinkedInImportStep> steps;
        try {
            LinkedInImporter::run(zip, "my export [1].zip", store, {}, Date::since1970(1.75e9),
                                  [&steps](LinkedInImportStep step) { steps.push_back(step); });
            ADD_FAILURE() << c.what;
        } catch (const LinkedInArchiveError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.what;
        }
        // Only the reading step may have been reported. Any later step would mean that the import
        // went on after the archive had failed.
        EXPECT_EQ(steps, (std::vector<LinkedInImportStep>{LinkedInImportStep::readingArchive})) << c.what;
        EXPECT_FALSE(store.exists()) << c.what;
        // Building a LinkedInMacStore must not create its folder either, or this would fail even
        // though nothing was imported.
        EXPECT_FALSE(fs::exists(state)) << c.what;
        EXPECT_TRUE(workFolders(work).empty()) << c.what;
        // Every unzip started for the files read side by side was stopped and reaped.
        int status = 0;
        errno = 0;
        // With WNOHANG the call returns 0 if a child still runs and a process id if one has ended
        // unreaped. Only -1 with ECHILD means there are none at all. Clearing errno first keeps an
        // older value from passing for that answer.
        EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << c.what;
        EXPECT_EQ(errno, ECHILD) << c.what;
    }
}

TEST(LinkedInZipImport, EntriesAreReadLiterally) {
    ScratchDir dir;
    sample_source::SampleZip zip;
    zip.add("Connections.csv", "wrong");
    // Taken as a pattern, this name also matches Connections.csv, whose content is the word wrong.
    // The text that comes back therefore shows which entry was read.
    zip.add("[C]onnections*.csv", "right");
    zip.add("dir\\name.csv", "backslash");
    zip.add("-d/Connections.csv", "dash");  // an option to the tool, were it passed as it is
    const fs::path file = dir / "a b*.zip";
    testing::writeText(file, zip.bytes());
    const LinkedInZip source(file, dir / "work");
    EXPECT_EQ(source.list(), (std::vector<std::string>{"Connections.csv", "[C]onnections*.csv",
                                                       "dir\\name.csv", "-d/Connections.csv"}));
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"[C]onnections*.csv", "right"}, {"-d/Connections.csv", "dash"}}) {
        std::string read;
        source.read(name, [&read](std::string_view chunk) { read.append(chunk); });
        EXPECT_EQ(read, bytes) << name;
    }
    EXPECT_TRUE(workFolders(dir / "work").empty());
}

// An encrypted export, read by an application started from a terminal (as scripts/run starts it):
// the tool never asks that terminal for the password, and the file is refused.
TEST(LinkedInZipImport, AnEncryptedExportIsRefusedUnderATerminal) {
    ScratchDir dir;
    sample_source::SampleZip locked;
    locked.add({"Connections.csv", kConnectionsHeader + "Ann,Lee,https://www.linkedin.com/in/ann,,,,\n",
                false, std::nullopt, true});
    const fs::path file = dir / "locked.zip";
    testing::writeText(file, locked.bytes());
    // O_NOCTTY keeps the test process from taking this terminal as its own. Only the child is
    // meant to have it.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    // ptsname returns a pointer to a buffer that it may reuse, so the name is copied into a string
    // before the fork.
    const std::string side = ::ptsname(terminal);
    // The read runs in a child that has the terminal as its controlling terminal, as a shell's
    // child would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setsid();
        // After setsid the child leads a session without a terminal, and opening this one without
        // O_NOCTTY makes it the controlling terminal. Exit code 3 keeps a failed open apart from
        // the outcomes of the read.
        const int own = ::open(side.c_str(), O_RDWR);
        if (own < 0) ::_exit(3);
        // Standard input, output and errors all point at the terminal, as they would for an
        // application started from a shell.
        for (int fd : {0, 1, 2}) ::dup2(own, fd);
        try {
            // The exit code carries the result to the parent: 0 for the expected refusal, 1 if the
            // read went through, 2 for any other error. The child leaves by _exit in every branch,
            // so it never returns into the test framework and does not flush the parent's buffered
            // output a second time.
            LinkedInZip(file, dir / "work").read("Connections.csv", [](std::string_view) {});
            ::_exit(1);
        } catch (const LinkedInArchiveError& error) {
            ::_exit(error.kind() == LinkedInArchiveError::Kind::notAnArchive ? 0 : 2);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    // Polls without blocking, because a tool waiting for a password would hold a plain waitpid for
    // good. On success the same call has already reaped the child and filled in status.
    const bool ended = testing::pollUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; });
    // A stuck child is killed and reaped before the assertion can leave the test. Otherwise it
    // would linger and upset the tests that expect this process to have no children.
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::close(terminal);
    ASSERT_TRUE(ended) << "the read waited for a password";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(workFolders(dir / "work").empty());
}

// A file that never answers (a pipe chosen as the export) stops the tool at the stall limit.
TEST(LinkedInZipImport, AToolThatStallsIsStoppedAndTheFileRefused) {
    ScratchDir dir;
    const fs::path file = dir / "export.zip";
    // Opening a pipe to read waits until someone opens it to write, and nobody does, so the tool
    // hangs before it sees a byte.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // The stall limit is the last argument, so the default entry cap is spelled out to reach it.
    // 200 milliseconds keeps the test short.
    const LinkedInZip zip(file, dir / "work", LinkedInZip::defaultEntryCap, std::chrono::milliseconds(200));
    try {
        zip.list();
        ADD_FAILURE() << "listed";
    } catch (const LinkedInArchiveError& error) {
        EXPECT_EQ(error.kind(), LinkedInArchiveError::Kind::notAnArchive);
    }
    EXPECT_TRUE(workFolders(dir / "work").empty());
    int status = 0;
    errno = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// Exports crafted as no member's is, written by the sample generator and read through unzip:
// names, companies and titles of 4,000 bytes on just enough connections to pass the
// connections' byte cap, and sponsored messages from senders that name no one, past the party
// cap and past the budget of their cells' bytes (small ones here: the real ones take 400,000
// senders and 100 MB of their cells). Each is refused with the words of a file larger than any
// export, and the store keeps the import before it. Fewer such connections read, each cell cut to
// the length shown.
TEST(LinkedInZipImport, CraftedExportsAreRefusedAndLongCellsCut) {
    using Caps = LinkedInArchiveReader::Caps;
    ScratchDir dir;
    constexpr std::size_t cell = 4000;
    SampleLinkedInOptions longCells;
    longCells.longCellBytes = cell;
    // A row has four long cells, the two names, the company and the title, so it is at least
    // 16,000 bytes. The division rounds down and the 2 added carries the file past the cap: were
    // the cap 160,000 bytes, this would give 12 rows and 192,000 bytes.
    longCells.connections = static_cast<int>(Caps{}.connectionsBytes / (4 * cell)) + 2;
    SampleLinkedInOptions junk;
    // Four hundred senders pass the cap of 300 parties set below. At some forty bytes each they
    // also come to about 16,000 bytes, well over the 8,192 of the other case. Each of the two
    // cases leaves the other limit at its real value, so it tests one limit only.
    junk.junkPartyRows = 400;
    Caps fewParties;
    fewParties.messageParties = 300;
    // The same senders' cells, some forty bytes a row, past a budget of their bytes.
    Caps fewPartyBytes;
    fewPartyBytes.messagePartyBytes = 8 * 1024;
    // The real caps are those of the import; smaller ones are handed to the reader.
    struct Case {
        const char* what;
        SampleLinkedInOptions options;
        std::optional<Caps> caps;
    };
    const Case cases[] = {{"long cells", longCells, std::nullopt},
                          {"senders naming no one", junk, fewParties},
                          {"senders' cells", junk, fewPartyBytes}};

    LinkedInMacStore store(dir / "state");
    const LinkedInMemoryExport earlier({{"Connections.csv", linkedInConnections()}});
    const LinkedInCounts before =
        LinkedInImporter::run(earlier, "earlier.zip", store, {}, Date::since1970(1.75e9), {});
    for (const Case& c : cases) {
        const fs::path file = dir / (std::string(c.what) + ".zip");
        writeLinkedInExport(file, SampleSourceOptions::tiny(), c.options);
        const LinkedInZip zip(file, dir / "work");
        try {
            // Cases with their own caps go to the reader directly and never touch the store. The
            // long cells take the whole import under the real caps, and that is the case the store
            // checks after the loop are about.
            if (c.caps)
                LinkedInArchiveReader::read(zip, {}, {}, *c.caps);
            else
                LinkedInImporter::run(zip, file.filename().string(), store, {}, Date::since1970(1.75e9), {});
            ADD_FAILURE() << c.what << ": read";
        } catch (const LinkedInArchiveError& error) {
            EXPECT_EQ(error.kind(), LinkedInArchiveError::Kind::tooManyRows) << c.what;
            EXPECT_EQ(std::string(error.what()),
                      "This file is larger than any LinkedIn export. Nothing changed.")
                << c.what;
        }
    }
    EXPECT_EQ(store.counts(), before);
    ASSERT_TRUE(store.summary());
    EXPECT_EQ(store.summary()->fileName, "earlier.zip");

    // The senders naming no one are tied to nobody under the real cap.
    const SampleLinkedInExport junkSample =
        writeLinkedInExport(dir / "junk.zip", SampleSourceOptions::tiny(), junk);
    const LinkedInParsedArchive junkRead =
        LinkedInArchiveReader::read(LinkedInZip(dir / "junk.zip", dir / "work"));
    // The generator reports how many messages it expects to stay untied, so this number follows
    // the sample and is not written out here.
    EXPECT_EQ(junkRead.report.messagesNotTied, junkSample.messagesNotTied);

    SampleLinkedInOptions fewLong = longCells;
    fewLong.connections = 20;
    writeLinkedInExport(dir / "few.zip", SampleSourceOptions::tiny(), fewLong);
    const LinkedInParsedArchive few = LinkedInArchiveReader::read(LinkedInZip(dir / "few.zip", dir / "work"));
    ASSERT_EQ(few.connections.size(), 20u);
    for (const LinkedInConnection& connection : few.connections) {
        // size() counts bytes while the limits count scalars, so these equalities hold only as
        // long as the generated cells are made of one-byte characters.
        EXPECT_EQ(connection.firstName.size(), LinkedInArchiveReader::mostNameScalars);
        EXPECT_EQ(connection.lastName.size(), LinkedInArchiveReader::mostNameScalars);
        EXPECT_EQ(connection.company.size(), LinkedInArchiveReader::mostCompanyScalars);
        EXPECT_EQ(connection.position.size(), LinkedInArchiveReader::mostTitleScalars);
    }
}

// An import asked to stop as it starts to write (the application quitting) ends with the
// stop's words and leaves the store as it was, its log's room given back.
TEST(LinkedInZipImport, AnImportStoppedAsItWritesChangesNothing) {
    ScratchDir dir;
    LinkedInMacStore store(dir / "state");
    const LinkedInMemoryExport earlier({{"Connections.csv", linkedInConnections()}});
    const LinkedInCounts before =
        LinkedInImporter::run(earlier, "earlier.zip", store, {}, Date::since1970(1.75e9), {});
    // Atomic because the callback that sets it and the question that reads it may be called on
    // different threads.
    std::atomic<bool> quitting = false;
    std::vector<LinkedInImportStep> steps;
    try {
        LinkedInImporter::run(
            LinkedInCrowdExport(3000), "crowd.zip", store, {}, Date::since1970(1.75e9),
            [&](LinkedInImportStep step) {
                steps.push_back(step);
                // The flag is raised only when saving is announced, so the whole reading phase
                // runs with the answer no. The stop then falls on the write, the one phase where
                // the store could be left half changed.
                if (step == LinkedInImportStep::saving) quitting = true;
            },
            [&] { return quitting.load(); });
        ADD_FAILURE() << "imported, though asked to stop";
    } catch (const LinkedInArchiveError& error) {
        EXPECT_EQ(error.kind(), LinkedInArchiveError::Kind::stopped);
        EXPECT_EQ(std::string(error.what()), "The import stopped before it was done. Nothing changed.");
    }
    EXPECT_EQ(steps.back(), LinkedInImportStep::saving);
    EXPECT_EQ(store.counts(), before);
    ASSERT_TRUE(store.summary());
    EXPECT_EQ(store.summary()->fileName, "earlier.zip");
    std::error_code missing;
    // file_size returns the largest possible value when the file is missing, so this passes only
    // if the log is still there and has been cut to zero bytes. The error code stops a missing
    // file from throwing.
    EXPECT_EQ(fs::file_size(dir / "state" / "linkedin.sqlite-wal", missing), 0u);
}

TEST(LinkedInZipImport, TheSmallSampleImportsWithExactCountsThenChangesNothing) {
    ScratchDir dir;
    const fs::path file = dir / "Complete_LinkedInDataExport.zip";
    const SampleLinkedInExport sample =
        writeLinkedInExport(file, SampleSourceOptions::small(), SampleLinkedInOptions::small());
    // Turns the generator's phone contacts into the type that the importer matches against. A
    // number without a readable area code adds nothing, and the sets drop repeated emails and
    // codes.
    std::vector<LinkedInPhonePerson> people;
    for (const SampleLinkedInPhonePerson& p : sample.phonePeople) {
        LinkedInPhonePerson person;
        person.id = p.id;
        person.keys = p.keys;
        person.name = p.name;
        person.company = p.company;
        for (const std::string& email : p.emails) person.emails.insert(email);
        for (const std::string& phone : p.phones)
            if (auto code = LinkedInNames::areaCode(phone)) person.areaCodes.insert(*code);
        people.push_back(person);
    }

    LinkedInMacStore store(dir / "state");
    const LinkedInZip zip(file, dir / "work");
    const Date now = Date::since1970(sample.nowSeconds);
    const LinkedInCounts counts =
        LinkedInImporter::run(zip, "Complete_LinkedInDataExport.zip", store, people, now, {});
    EXPECT_EQ(counts.connections, static_cast<std::int64_t>(sample.connections.size()));
    EXPECT_EQ(counts, store.counts());

    const auto summary = store.summary();
    ASSERT_TRUE(summary);
    const LinkedInArchiveReport& report = summary->report;
    EXPECT_EQ(report.connections, static_cast<std::int64_t>(sample.connections.size()));
    EXPECT_EQ(report.rowsSkipped, sample.rowsSkipped);
    EXPECT_EQ(report.preambleRows, sample.preambleRows);
    EXPECT_EQ(report.messagesCounted, sample.messagesCounted);
    EXPECT_EQ(report.messagesNotTied, sample.messagesNotTied);
    EXPECT_EQ(report.positions, sample.positions);
    EXPECT_EQ(report.endorsementsReceived, sample.endorsementsReceived);
    EXPECT_EQ(report.endorsementsGiven, sample.endorsementsGiven);
    EXPECT_TRUE(report.missing.empty());
    EXPECT_FALSE(report.memberNotFound);
    // All six kinds of file are in the sample: connections, messages, positions, endorsements
    // received, endorsements given and contacts.
    EXPECT_EQ(report.filesRead.size(), 6u);

    std::map<std::string, LinkedInRecord> byURL;
    // The link is read as the key before the assignment moves the record's contents out. Keying by
    // link lets the checks below ignore the order of the records.
    for (LinkedInRecord& r : store.records()) byURL[r.row.profileURL] = std::move(r);
    std::map<SampleLinkedInTie, int> matched, tied;
    for (const SampleLinkedInConnection& c : sample.connections) {
        // at() throws for a link that was not stored, which fails the test, where the [] operator
        // would quietly compare against an empty record.
        const LinkedInRecord& r = byURL.at(c.profileURL);
        EXPECT_EQ(r.messagesSent, c.sent) << c.profileURL;
        EXPECT_EQ(r.messagesReceived, c.received) << c.profileURL;
        EXPECT_EQ(
            r.row.lastMessageAt ? std::optional<double>(r.row.lastMessageAt->secondsSince1970) : std::nullopt,
            c.lastMessageAt);
        EXPECT_EQ(r.row.endorsedYou, c.endorsedYou);
        EXPECT_EQ(r.row.youEndorsed, c.youEndorsed);
        // A connection without a tie must match nobody. It is left before phonePerson is used as
        // an index, because it has no person to point to.
        if (c.tie == SampleLinkedInTie::none) {
            EXPECT_EQ(r.row.match.kind, LinkedInMatch::Kind::none) << c.profileURL;
            continue;
        }
        ++tied[c.tie];
        const std::string& id = sample.phonePeople[static_cast<std::size_t>(c.phonePerson)].id;
        // For a namesake any matched person is enough, while the other ties need the very person
        // the generator meant.
        if (r.row.match.personID == id ||
            (c.tie == SampleLinkedInTie::namesake && !r.row.match.personID.empty()))
            ++matched[c.tie];
    }
    for (SampleLinkedInTie tie : {SampleLinkedInTie::email, SampleLinkedInTie::nameAndCompany,
                                  SampleLinkedInTie::areaCode, SampleLinkedInTie::nickname}) {
        // Requires at least one connection of each kind. Without it, a sample that had none would
        // pass the next line as 0 equal to 0.
        EXPECT_GT(tied[tie], 0) << static_cast<int>(tie);
        EXPECT_EQ(matched[tie], tied[tie]) << static_cast<int>(tie);
    }

    // The same export again: the member's decisions stay and no row takes a new revision.
    const std::int64_t before = static_cast<std::int64_t>(store.records().size());
    const auto again = LinkedInArchiveReader::read(zip);
    // The people and the time are the same as in the first import, so the records built are equal
    // to the stored ones and upsert reports 0 changes. Passing a newer time could make the rows
    // differ for that reason alone.
    EXPECT_EQ(store.upsert(LinkedInBuild::records(again, people, now), std::nullopt), 0);
    EXPECT_EQ(static_cast<std::int64_t>(store.records().size()), before);
}

}  // namespace linkedin_archive_test
}  // namespace plimsy
