// The LinkedIn export's CSV reader: header hunting, quoting, chunk boundaries, cut fields.
#include "signals/linkedin/linkedin_csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plimsy {
namespace linkedin_csv_reader_test {

// Feeds CSV text to the reader, whole or in chunks, and compares what reaches its two callbacks.
// The header callback is offered rows until it answers with the set of columns to keep; from then
// on the row callback receives the rows, holding kept columns only. A run ends with finish(),
// after which the header and counters are copied into this outcome, so that two runs compare as
// one value.
struct CsvReadOutcome {
    std::optional<LinkedInCSVReader::Header> header;
    std::vector<std::vector<std::pair<int, std::string>>> rows;
    int preambleRows = 0;
    std::int64_t rowsRead = 0;
    bool endedInsideQuotes = false;

    bool operator==(const CsvReadOutcome&) const = default;
};

// Reads `text` in chunks of `chunk` bytes (0: all at once), keeping the columns the header test
// asks for; a row is a header when its first cell is `headerWord`.
CsvReadOutcome readCsv(const std::string& text, std::size_t chunk, std::set<int> keep = {0, 1, 2},
                       const std::string& headerWord = "name") {
    CsvReadOutcome out;
    LinkedInCSVReader reader(
        [&](const LinkedInCSVReader::Header& header) -> std::optional<std::set<int>> {
            // The reader hands over column names in lower case, so a file that says Name still
            // matches "name". Returning nullopt refuses the row and the hunt goes on.
            if (header.columns.empty() || header.columns.front() != headerWord) return std::nullopt;
            return keep;
        },
        [&](const LinkedInCSVReader::Row& row) {
            std::vector<std::pair<int, std::string>> cells;
            // find() gives null for a column the row doesn't hold and a pointer to an empty string
            // for an empty cell, so probing by index keeps the two apart.
            for (int c = 0; c < 300; ++c)
                if (const std::string* text = row.find(c)) cells.emplace_back(c, *text);
            out.rows.push_back(std::move(cells));
        });
    if (chunk == 0) {
        reader.feed(text);
    } else {
        for (std::size_t at = 0; at < text.size(); at += chunk)
            reader.feed(std::string_view(text).substr(at, chunk));
    }
    // A last line without a line end, such as "Di,Ash", is known to be complete only here.
    reader.finish();
    out.header = reader.header();
    out.preambleRows = reader.preambleRows();
    out.rowsRead = reader.rowsRead();
    out.endedInsideQuotes = reader.endedInsideQuotes();
    return out;
}

using Cells = std::vector<std::pair<int, std::string>>;

TEST(LinkedInCsvReader, ChunksSplitAnywhereGiveTheSameRows) {
    const std::string file =
        "\xEF\xBB\xBFNotes:\r\n\"a note, with a comma\"\r\n\r\nName,Town,Note\r\n"
        "Ann,\"Oak, Land\",\"said \"\"hi\"\"\r\nthen left\"\r\n"
        "Bo,Elm,plain\"quote\r\n"
        "\"Cy\"x,Fir,\"\"\n"
        "Di,Ash";
    const CsvReadOutcome whole = readCsv(file, 0);
    ASSERT_TRUE(whole.header);
    EXPECT_EQ(whole.header->columns, (std::vector<std::string>{"name", "town", "note"}));
    // The three are "Notes:", the quoted note and the blank line; the comma and quotes of the note
    // don't split it into more rows.
    EXPECT_EQ(whole.preambleRows, 3);
    ASSERT_EQ(whole.rows.size(), 4u);
    // Inside quotes a doubled quote becomes one, and commas and line ends are kept as text.
    EXPECT_EQ(whole.rows[0], (Cells{{0, "Ann"}, {1, "Oak, Land"}, {2, "said \"hi\"\r\nthen left"}}));
    EXPECT_EQ(whole.rows[1], (Cells{{0, "Bo"}, {1, "Elm"}, {2, "plain\"quote"}}));
    // Text after a closing quote is appended to the cell, so "Cy"x reads Cyx.
    EXPECT_EQ(whole.rows[2], (Cells{{0, "Cyx"}, {1, "Fir"}, {2, ""}}));
    // A row that ends early has no cell for the missing column, unlike the empty one in the row
    // before.
    EXPECT_EQ(whole.rows[3], (Cells{{0, "Di"}, {1, "Ash"}}));
    EXPECT_FALSE(whole.endedInsideQuotes);
    // Chunks of one byte split the byte order mark, the line ends and the doubled quotes, so the
    // reader's state has to survive from one feed to the next.
    for (std::size_t chunk : {1u, 2u, 3u, 7u}) EXPECT_EQ(readCsv(file, chunk), whole) << "chunk " << chunk;
}

TEST(LinkedInCsvReader, PlainFieldsOfEveryLengthEndAtTheirDelimiter) {
    // Unquoted fields long enough to be scanned many bytes at a time, ending at a comma or a
    // line end at every place of such a stretch, with a carriage return inside one (dropped)
    // and bytes that are not ASCII, one of them ill-formed.
    std::string file = "name,a,b\n";
    std::vector<Cells> expected;
    for (std::size_t length = 0; length < 40; ++length) {
        const std::string first(length, 'p');
        const std::string q(length, 'q');
        const std::string r(length, 'r');
        file += first + ",\xC3\xA9" + q + "\xFF," + r + "\rs\n";
        // The stray FF byte comes out as the replacement character, three bytes long, while é
        // passes unchanged. For length 2 the cells are pp, éqq with that character, and rrs.
        expected.push_back(Cells{{0, first}, {1, "\xC3\xA9" + q + "\xEF\xBF\xBD"}, {2, r + "s"}});
    }
    for (std::size_t chunk : {0u, 3u, 16u, 17u})
        EXPECT_EQ(readCsv(file, chunk).rows, expected) << "chunk " << chunk;
}

TEST(LinkedInCsvReader, ATakenTextLeavesTheRowsAfterWhole) {
    std::vector<std::string> taken;
    LinkedInCSVReader reader(
        [](const LinkedInCSVReader::Header&) -> std::optional<std::set<int>> {
            return std::set<int>{0, 1};
        },
        [&](LinkedInCSVReader::Row& row) {
            std::string into = "room the row gets back, longer than a small string";
            row.take(1, into);
            taken.push_back(into);
            EXPECT_EQ(row.text(1), "");
            EXPECT_EQ(row.text(0).size(), 1u);
            std::string absent = "x";
            // Taking a column the row doesn't hold clears the caller's string instead of leaving
            // the old text in it.
            row.take(7, absent);
            EXPECT_EQ(absent, "");
        });
    reader.feed("name,b\nx,a text past the room of a small string\ny,z\nw\n");
    reader.finish();
    // The row "w" has no second cell and yields an empty text, not the "z" taken from the row
    // before it.
    EXPECT_EQ(taken, (std::vector<std::string>{"a text past the room of a small string", "z", ""}));
}

TEST(LinkedInCsvReader, ByteOrderMarkOnlyAtTheStart) {
    EXPECT_EQ(readCsv("\xEF\xBB\xBFname\nx\n", 1).header->columns.front(), "name");
    EXPECT_EQ(readCsv("name\nx\n", 0).header->columns.front(), "name");
    EXPECT_EQ(readCsv("name\n\xEF\xBB\xBFx\n", 0).rows.front(), (Cells{{0, "\xEF\xBB\xBFx"}}));
}

TEST(LinkedInCsvReader, KeptColumnsAndCutFields) {
    const std::string longField(5000, 'z');
    const CsvReadOutcome out =
        readCsv("name,skip,keep,beyond\n" + longField + ",s,k,b,far\n\nshort\n", 0, {0, 2, 9});
    ASSERT_EQ(out.rows.size(), 3u);
    // The 5000 letters are cut to 4096 and the rest of the row is still read correctly. Column 9
    // was asked for but has no cell, so it is simply absent.
    EXPECT_EQ(out.rows[0], (Cells{{0, std::string(4096, 'z')}, {2, "k"}}));
    EXPECT_EQ(out.rows[1], (Cells{{0, ""}}));  // a blank line is one empty field of column 0
    EXPECT_EQ(out.rows[2], (Cells{{0, "short"}}));
    // Without column 0 among the kept ones, blank lines hand on nothing.
    EXPECT_EQ(readCsv("name,b\n\nx,y\n", 0, {1}).rows, (std::vector<Cells>{{{1, "y"}}}));
}

TEST(LinkedInCsvReader, HeaderHuntStopsAfterSixtyRows) {
    const auto withPreamble = [](int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i) text += "note " + std::to_string(i) + "\n";
        return text + "name\nrow\n";
    };
    struct Case {
        int preamble;
        bool found;
        int preambleRows;
    } cases[] = {{4, true, 4}, {59, true, 59}, {60, false, 60}, {61, false, 60}};
    // With 59 notes the header is the sixtieth row and is still found. With 60 the hunt is over
    // before the header comes, so nothing is handed on, and the preamble count stays at 60 however
    // many lines follow.
    for (const Case& c : cases) {
        const CsvReadOutcome out = readCsv(withPreamble(c.preamble), 0);
        EXPECT_EQ(out.header.has_value(), c.found) << c.preamble;
        EXPECT_EQ(out.preambleRows, c.preambleRows) << c.preamble;
        EXPECT_EQ(out.rows.size(), c.found ? 1u : 0u) << c.preamble;
    }
}

TEST(LinkedInCsvReader, HuntedRowsKeepAtMost256Cells) {
    std::string wide = "name";
    for (int i = 0; i < 400; ++i) wide += ",c" + std::to_string(i);
    // The header row has 401 cells; it is still accepted, with the cells past the limit dropped.
    const CsvReadOutcome out = readCsv(wide + "\nx\n", 0);
    ASSERT_TRUE(out.header);
    EXPECT_EQ(out.header->columns.size(), LinkedInCSVReader::maxHuntedCells);
}

TEST(LinkedInCsvReader, LastLineAndOpenQuotes) {
    EXPECT_EQ(readCsv("name\nlast", 0).rows.size(), 1u);
    EXPECT_EQ(readCsv("name\nlast\n", 0).rows.size(), 1u);
    const CsvReadOutcome cut = readCsv("name,note\nAnn,\"never closed\n", 0);
    // The line end after the open quote belongs to the field, so the input runs out inside it.
    EXPECT_TRUE(cut.endedInsideQuotes);
    // A closing quote as the very last byte counts as closed, although a second quote could have
    // followed it.
    EXPECT_FALSE(readCsv("name,note\nAnn,\"closed\"", 0).endedInsideQuotes);
}

TEST(LinkedInCsvReader, HeaderFinders) {
    const LinkedInCSVReader::Header header{{"first name", "last name", "url", "email address"}};
    EXPECT_EQ(header.index("URL"), 2);
    EXPECT_EQ(header.index("name"), std::nullopt);
    // All the words must occur in the same column name: "first" and "url" are both present, but in
    // different columns, so they find nothing. An empty list is met by the first column.
    EXPECT_EQ(header.indexContaining({"last", "name"}), 1);
    EXPECT_EQ(header.indexContaining({"first", "url"}), std::nullopt);
    EXPECT_EQ(header.indexContaining({}), 0);
}

}  // namespace linkedin_csv_reader_test
}  // namespace plimsy
