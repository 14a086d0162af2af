// A streaming reader of one CSV file of the LinkedIn export. Chunks of any size may split a
// field, a quote pair, a line end or the byte-order mark anywhere. The header is hunted for
// among the first 60 rows (some files open with notes); after it, each data row reaches the
// owner holding only the columns the owner asked for, every field cut to 4,096 bytes. Nothing
// of a row is kept once it is handed on. One reader serves one file on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plimsy {

class LinkedInCSVReader final {
public:
    enum class Mode { huntingHeader, rows, noHeader };
    enum class FieldState { start, unquoted, quoted, quoteInQuoted };

    // The cells of a candidate header row, each trimmed and lower-cased.
    struct Header {
        std::vector<std::string> columns;

        // The first column equal to the lower-cased word.
        std::optional<int> index(std::string_view word) const;
        // The first column holding every word (lower-case words); column 0 when given none.
        std::optional<int> indexContaining(std::initializer_list<std::string_view> words) const;

        bool operator==(const Header&) const = default;
    };

    // One data row: the kept columns that the row reached, by position, texts untrimmed.
    class Row {
    public:
        // The text of a column, or nothing when the row did not reach it or it is not kept.
        const std::string* find(int column) const;
        std::string text(std::optional<int> column) const;
        // Swaps the column's text into `into` (empty when the row does not hold the column); the
        // row keeps `into`'s old room, cleared, for the rows after, and then holds an empty text there.
        void take(int column, std::string& into);
        bool empty() const { return used_ == 0; }
        std::size_t size() const { return used_; }

    private:
        friend class LinkedInCSVReader;
        // The first `used_` entries are this row's; the rest keep their room for the next rows.
        std::vector<std::pair<int, std::string>> fields_;
        std::size_t used_ = 0;
    };

    static constexpr std::size_t maxField = 4096;
    static constexpr int maxPreambleRows = 60;
    // Cells of one row kept while hunting for the header; later cells of that row are dropped.
    static constexpr std::size_t maxHuntedCells = 256;

    // `isHeader` answers a candidate row: nothing to go on hunting, or the columns to keep.
    LinkedInCSVReader(std::function<std::optional<std::set<int>>(const Header&)> isHeader,
                      std::function<void(Row&)> onRow);
    LinkedInCSVReader(const LinkedInCSVReader&) = delete;
    LinkedInCSVReader& operator=(const LinkedInCSVReader&) = delete;

    void feed(std::string_view chunk);
    // Ends a last row without a line end. Call once, after the last chunk.
    void finish();

    const std::optional<Header>& header() const { return header_; }
    bool foundHeader() const { return header_.has_value(); }
    int preambleRows() const { return preambleRows_; }
    std::int64_t rowsRead() const { return rowsRead_; }
    // The file ended inside a quoted field: it was cut short somewhere.
    bool endedInsideQuotes() const { return endedInsideQuotes_; }

private:
    void collect(char byte);
    void collectRun(const char* begin, std::size_t length);
    // Points `target_` at where the next field's bytes go.
    void aimNextField();
    void endField();
    void endRow();

    std::function<std::optional<std::set<int>>(const Header&)> isHeader_;
    std::function<void(Row&)> onRow_;
    Mode mode_ = Mode::huntingHeader;
    FieldState state_ = FieldState::start;
    int column_ = 0;
    std::vector<bool> wantedFlags_;
    bool keeping_ = true;
    std::string field_;
    Row row_;
    // Where the field being read collects: its place in `row_` when the row keeps it, else
    // `field_`. Set at each field's start; row places never move while a field is read.
    std::string* target_ = &field_;
    std::vector<std::string> hunted_;
    bool atFileStart_ = true;
    std::optional<Header> header_;
    int preambleRows_ = 0;
    std::int64_t rowsRead_ = 0;
    int bomLeft_ = 0;
    bool endedInsideQuotes_ = false;
};

}  // namespace plimsy
