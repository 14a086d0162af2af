/*
 * Reads CSV text in chunks of any size and hands each row's wanted columns to a callback. `feed`
 * moves a small state machine that lives in the members, so a field, a quote or a byte order mark
 * may be split between two chunks. Rows are first offered to `isHeader_` until it accepts one and
 * names the wanted columns; after that, only those columns are collected, straight into a row that
 * is used again each time. `finish` must follow the last chunk, or a last row without a line feed
 * is lost.
 */
#include "signals/linkedin/linkedin_csv_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "people/base/unicode.h"

namespace plimsy {

namespace {

// Multiplying this by a byte repeats it in all eight places: times ',' (0x2C) it gives
// 0x2C2C2C2C2C2C2C2C.
constexpr std::uint64_t everyByte = 0x0101010101010101ull;
constexpr std::uint64_t topBits = 0x8080808080808080ull;

// Whether any of the eight bytes in `word` equals the byte `pattern` holds in each place.
constexpr bool holdsByte(std::uint64_t word, std::uint64_t pattern) {
    // The XOR turns an equal byte into 0. Taking 1 from it gives 0xFF, whose top bit survives the
    // mask, while `~x` rules out bytes that had the top bit set already. A borrow can mark a byte
    // above a real match, so the result tells whether there is one, not where.
    const std::uint64_t x = word ^ pattern;
    return ((x - everyByte) & ~x & topBits) != 0;
}

// Where the run of plain bytes from `from` ends: at the first comma, line feed or carriage
// return, or at `size`. Sixteen (or eight) bytes at a time while none of them is one.
std::size_t plainRunEnd(const char* data, std::size_t from, std::size_t size) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    // Blocks are read only while they fit whole, so nothing past `size` is touched.
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, lineFeed)),
                         _mm_cmpeq_epi8(bytes, carriageReturn));
        // Bit k of the mask stands for byte k, so the lowest set bit is the first hit: for "ab,c"
        // it is bit 2, and the run ends at `i + 2`.
        if (const int mask = _mm_movemask_epi8(hits))
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied because `data + i` need not be aligned for a 64-bit read.
        std::memcpy(&word, data + i, 8);
        if (holdsByte(word, everyByte * ',') || holdsByte(word, everyByte * '\n') ||
            holdsByte(word, everyByte * '\r'))
            break;
    }
    while (i < size && data[i] != ',' && data[i] != '\n' && data[i] != '\r') ++i;
    return i;
}

// The bytes made text where they stand: ASCII is left as it is, anything else has each
// ill-formed UTF-8 sequence replaced by U+FFFD.
void makeText(std::string& bytes) {
    // A field cut at `maxField` may end inside a character; the broken rest is replaced here as
    // well.
    if (!unicode::isAscii(bytes)) bytes = unicode::fromScalars(unicode::toScalars(bytes));
}

std::string headerCell(const std::string& text) {
    std::string trimmed = unicode::trimWhitespace(text);
    return unicode::lowercased(trimmed);
}

}  // namespace

// The columns were trimmed and lowercased by `headerCell`, so "First Name" finds " first name ".
// The word is lowercased but not trimmed.
std::optional<int> LinkedInCSVReader::Header::index(std::string_view word) const {
    const std::string lower = unicode::lowercased(word);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == lower) return static_cast<int>(i);
    return std::nullopt;
}

// Gives the first column that contains all the words, in any order. They are compared as given, so
// they must be in lowercase already.
std::optional<int> LinkedInCSVReader::Header::indexContaining(
    std::initializer_list<std::string_view> words) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        bool all = true;
        for (std::string_view word : words)
            if (columns[i].find(word) == std::string::npos) {
                all = false;
                break;
            }
        if (all) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Only the first `used_` entries belong to this row; those after them are left from earlier rows
// for their buffers.
const std::string* LinkedInCSVReader::Row::find(int column) const {
    for (std::size_t i = 0; i < used_; ++i)
        if (fields_[i].first == column) return &fields_[i].second;
    return nullptr;
}

// Swaps instead of copying, so the row gets the old buffer of `into` to fill again. A second take
// of the same column gives an empty text.
void LinkedInCSVReader::Row::take(int column, std::string& into) {
    for (std::size_t i = 0; i < used_; ++i)
        if (fields_[i].first == column) {
            fields_[i].second.swap(into);
            fields_[i].second.clear();
            return;
        }
    into.clear();
}

std::string LinkedInCSVReader::Row::text(std::optional<int> column) const {
    if (!column) return {};
    const std::string* found = find(*column);
    return found ? *found : std::string{};
}

LinkedInCSVReader::LinkedInCSVReader(std::function<std::optional<std::set<int>>(const Header&)> isHeader,
                                     std::function<void(Row&)> onRow)
    : isHeader_(std::move(isHeader)), onRow_(std::move(onRow)) {
    field_.reserve(256);
}

void LinkedInCSVReader::collect(char byte) {
    // Bytes past `maxField` are dropped, but parsing goes on, so the field still ends where it
    // should.
    if (keeping_ && target_->size() < maxField) target_->push_back(byte);
}

void LinkedInCSVReader::collectRun(const char* begin, std::size_t length) {
    // This test also keeps the subtraction below from wrapping around.
    if (!keeping_ || target_->size() >= maxField) return;
    target_->append(begin, std::min(length, maxField - target_->size()));
}

// `mode_` and `keeping_` must be set for the coming field before this is called.
void LinkedInCSVReader::aimNextField() {
    if (mode_ == Mode::rows && keeping_) {
        // Growing the list may move its strings, so the pointer is taken only afterwards.
        if (row_.used_ == row_.fields_.size()) row_.fields_.emplace_back();
        target_ = &row_.fields_[row_.used_].second;
        target_->clear();
    } else {
        target_ = &field_;
    }
}

void LinkedInCSVReader::feed(std::string_view chunk) {
    const char* const data = chunk.data();
    const std::size_t size = chunk.size();
    std::size_t i = 0;
    while (i < size) {
        const char byte = data[i];
        if (atFileStart_) {
            atFileStart_ = false;
            // 0xEF opens the UTF-8 byte order mark EF BB BF. The two bytes left are counted in a
            // member because they may come in the next chunk.
            if (static_cast<unsigned char>(byte) == 0xEF) {
                bomLeft_ = 2;
                ++i;
                continue;
            }
            bomLeft_ = 0;
        } else if (bomLeft_ > 0) {
            --bomLeft_;
            ++i;
            continue;
        }
        switch (state_) {
            case FieldState::start:
            case FieldState::unquoted: {
                // Carriage returns are skipped outside quotes, so CR LF ends a row once, at the
                // line feed.
                if (byte == '\n') {
                    endRow();
                } else if (byte == '\r') {
                } else if (byte == ',') {
                    endField();
                } else if (byte == '"' && state_ == FieldState::start) {
                    // A quote opens a quoted field only as its first byte; in ab"c it is plain
                    // text.
                    state_ = FieldState::quoted;
                } else {
                    // The run of plain bytes up to the next byte that means something here.
                    const std::size_t end = plainRunEnd(data, i + 1, size);
                    collectRun(data + i, end - i);
                    state_ = FieldState::unquoted;
                    i = end;
                    continue;
                }
                break;
            }
            case FieldState::quoted: {
                if (byte == '"') {
                    state_ = FieldState::quoteInQuoted;
                } else {
                    // Commas and line breaks inside quotes are text, so only the next quote
                    // matters. Without one in this chunk, the rest is collected and the state
                    // carries over.
                    const void* quote = std::memchr(data + i, '"', size - i);
                    const std::size_t end =
                        quote ? static_cast<std::size_t>(static_cast<const char*>(quote) - data) : size;
                    collectRun(data + i, end - i);
                    i = end;
                    continue;
                }
                break;
            }
            case FieldState::quoteInQuoted:
                if (byte == '\n') {
                    endRow();
                } else if (byte == '\r') {
                } else if (byte == ',') {
                    endField();
                } else if (byte == '"') {
                    // A doubled quote stands for one: "a""b" gives a"b.
                    collect('"');
                    state_ = FieldState::quoted;
                } else {
                    // Text after the closing quote is kept and the field goes on unquoted: "ab"c
                    // gives abc.
                    collect(byte);
                    state_ = FieldState::unquoted;
                }
                break;
        }
        ++i;
    }
}

void LinkedInCSVReader::endField() {
    if (keeping_) {
        if (mode_ == Mode::huntingHeader) {
            if (hunted_.size() < maxHuntedCells) {
                makeText(field_);
                hunted_.push_back(field_);
            }
        } else {
            // The field was collected into its place in the row.
            auto& [position, text] = row_.fields_[row_.used_++];
            position = column_;
            makeText(text);
        }
    }
    field_.clear();
    ++column_;
    state_ = FieldState::start;
    if (mode_ == Mode::huntingHeader) {
        keeping_ = true;
    } else {
        // Columns past the flags are not kept, so a row longer than the header adds nothing.
        keeping_ = column_ < static_cast<int>(wantedFlags_.size()) &&
                   wantedFlags_[static_cast<std::size_t>(column_)];
    }
    aimNextField();
}

void LinkedInCSVReader::endRow() {
    // Closes the last field, which no comma ended. It also aims at a column that does not come, so
    // the rows case aims again at column 0.
    endField();
    switch (mode_) {
        case Mode::huntingHeader: {
            Header candidate;
            candidate.columns.reserve(hunted_.size());
            for (const std::string& cell : hunted_) candidate.columns.push_back(headerCell(cell));
            hunted_.clear();
            if (auto wanted = isHeader_(candidate)) {
                // One flag more than the header has columns; positions outside that range are
                // ignored.
                wantedFlags_.assign(candidate.columns.size() + 1, false);
                for (int position : *wanted)
                    if (position >= 0 && position < static_cast<int>(wantedFlags_.size()))
                        wantedFlags_[static_cast<std::size_t>(position)] = true;
                header_ = std::move(candidate);
                mode_ = Mode::rows;
                state_ = FieldState::start;
                column_ = 0;
                keeping_ = !wantedFlags_.empty() && wantedFlags_.front();
                aimNextField();
                return;
            }
            ++preambleRows_;
            column_ = 0;
            state_ = FieldState::start;
            // After this many refused rows the search is given up, and later rows are passed over
            // without being collected.
            if (preambleRows_ >= maxPreambleRows) {
                mode_ = Mode::noHeader;
                keeping_ = false;
            } else {
                keeping_ = true;
            }
            return;
        }
        case Mode::rows:
            // A row too short to reach a wanted column is not handed on: with only column 2
            // wanted, "a,b" is skipped.
            if (row_.used_ > 0) {
                ++rowsRead_;
                onRow_(row_);
                // The row's entries are filled again by the next row, so the callback must take
                // what it needs before it returns.
                row_.used_ = 0;
            }
            column_ = 0;
            state_ = FieldState::start;
            keeping_ = !wantedFlags_.empty() && wantedFlags_.front();
            aimNextField();
            return;
        case Mode::noHeader:
            column_ = 0;
            state_ = FieldState::start;
            keeping_ = false;
            return;
    }
}

void LinkedInCSVReader::finish() {
    // Noted first, because `endRow` sets the state back to `start`.
    endedInsideQuotes_ = state_ == FieldState::quoted;
    // Text that ended with a line feed leaves nothing open, so no extra row is made; "a," without
    // one still has its second, empty field to end.
    if (state_ != FieldState::start || column_ > 0 || !target_->empty()) endRow();
}

}  // namespace plimsy
