#include "signals/linkedin/linkedin_csv_reader.h"

#include "people/base/unicode.h"

namespace plimsy {

namespace {

// UTF-8 as it stands when valid, each ill-formed sequence replaced by U+FFFD otherwise.
std::string validUtf8(const std::string& bytes) {
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return bytes;
    return unicode::fromScalars(unicode::toScalars(bytes));
}

std::string headerCell(const std::string& text) {
    std::string trimmed = unicode::trimWhitespace(text);
    if (unicode::isAscii(trimmed)) {
        for (char& c : trimmed)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return trimmed;
    }
    return unicode::lowercased(trimmed);
}

}  // namespace

std::optional<int> LinkedInCSVReader::Header::index(std::string_view word) const {
    const std::string lower = unicode::lowercased(word);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == lower) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> LinkedInCSVReader::Header::indexContaining(std::initializer_list<std::string_view> words) const {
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

const std::string* LinkedInCSVReader::Row::find(int column) const {
    for (const auto& [position, text] : fields_)
        if (position == column) return &text;
    return nullptr;
}

std::string LinkedInCSVReader::Row::text(std::optional<int> column) const {
    if (!column) return {};
    const std::string* found = find(*column);
    return found ? *found : std::string{};
}

LinkedInCSVReader::LinkedInCSVReader(std::function<std::optional<std::set<int>>(const Header&)> isHeader,
                                     std::function<void(const Row&)> onRow)
    : isHeader_(std::move(isHeader)), onRow_(std::move(onRow)) {
    field_.reserve(256);
}

void LinkedInCSVReader::collect(char byte) {
    if (keeping_ && field_.size() < maxField) field_.push_back(byte);
}

void LinkedInCSVReader::feed(std::string_view chunk) {
    for (char byte : chunk) {
        if (atFileStart_) {
            atFileStart_ = false;
            if (static_cast<unsigned char>(byte) == 0xEF) {
                bomLeft_ = 2;
                continue;
            }
            bomLeft_ = 0;
        } else if (bomLeft_ > 0) {
            --bomLeft_;
            continue;
        }
        switch (state_) {
        case FieldState::start:
            if (byte == '\n') {
                endRow();
            } else if (byte == '\r') {
            } else if (byte == ',') {
                endField();
            } else if (byte == '"') {
                state_ = FieldState::quoted;
            } else {
                collect(byte);
                state_ = FieldState::unquoted;
            }
            break;
        case FieldState::unquoted:
            if (byte == '\n') {
                endRow();
            } else if (byte == '\r') {
            } else if (byte == ',') {
                endField();
            } else {
                collect(byte);
            }
            break;
        case FieldState::quoted:
            if (byte == '"') {
                state_ = FieldState::quoteInQuoted;
            } else {
                collect(byte);
            }
            break;
        case FieldState::quoteInQuoted:
            if (byte == '\n') {
                endRow();
            } else if (byte == '\r') {
            } else if (byte == ',') {
                endField();
            } else if (byte == '"') {
                collect('"');
                state_ = FieldState::quoted;
            } else {
                collect(byte);
                state_ = FieldState::unquoted;
            }
            break;
        }
    }
}

void LinkedInCSVReader::endField() {
    if (keeping_) {
        std::string text = validUtf8(field_);
        if (mode_ == Mode::huntingHeader) {
            if (hunted_.size() < maxHuntedCells) hunted_.push_back(std::move(text));
        } else {
            row_.fields_.emplace_back(column_, std::move(text));
        }
    }
    field_.clear();
    ++column_;
    state_ = FieldState::start;
    if (mode_ == Mode::huntingHeader) {
        keeping_ = true;
    } else {
        keeping_ = column_ < static_cast<int>(wantedFlags_.size()) && wantedFlags_[static_cast<std::size_t>(column_)];
    }
}

void LinkedInCSVReader::endRow() {
    endField();
    switch (mode_) {
    case Mode::huntingHeader: {
        Header candidate;
        candidate.columns.reserve(hunted_.size());
        for (const std::string& cell : hunted_) candidate.columns.push_back(headerCell(cell));
        hunted_.clear();
        if (auto wanted = isHeader_(candidate)) {
            wantedFlags_.assign(candidate.columns.size() + 1, false);
            for (int position : *wanted)
                if (position >= 0 && position < static_cast<int>(wantedFlags_.size()))
                    wantedFlags_[static_cast<std::size_t>(position)] = true;
            header_ = std::move(candidate);
            mode_ = Mode::rows;
            state_ = FieldState::start;
            column_ = 0;
            keeping_ = !wantedFlags_.empty() && wantedFlags_.front();
            return;
        }
        ++preambleRows_;
        column_ = 0;
        state_ = FieldState::start;
        if (preambleRows_ >= maxPreambleRows) {
            mode_ = Mode::noHeader;
            keeping_ = false;
        } else {
            keeping_ = true;
        }
        return;
    }
    case Mode::rows:
        if (!row_.fields_.empty()) {
            ++rowsRead_;
            onRow_(row_);
            row_.fields_.clear();
        }
        column_ = 0;
        state_ = FieldState::start;
        keeping_ = !wantedFlags_.empty() && wantedFlags_.front();
        return;
    case Mode::noHeader:
        column_ = 0;
        state_ = FieldState::start;
        keeping_ = false;
        return;
    }
}

void LinkedInCSVReader::finish() {
    endedInsideQuotes_ = state_ == FieldState::quoted;
    if (state_ != FieldState::start || column_ > 0 || !field_.empty()) endRow();
}

}  // namespace plimsy
