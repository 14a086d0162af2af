#include "signals/reading/column_policy.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include "people/base/unicode.h"
#include "signals/reading/mac_signals_error.h"

namespace plimsy {

namespace {

// Table and column names are nearly always ASCII, which the full mapping takes at no cost.
std::string lowerName(std::string_view name) {
    return unicode::lowercased(name);
}

bool isWordScalar(char32_t c) {
    return c == U'_' || c == U'*' || unicode::isAlphabetic(c) || unicode::hasNumericType(c);
}

// Words of a statement: maximal runs of characters that are letters, numbers, "_" or
// "*", each character classed by its first code point.
std::vector<std::string> statementWords(std::string_view lowered) {
    std::vector<std::string> words;
    std::string current;
    for (const std::string& character : unicode::graphemes(lowered)) {
        std::u32string scalars = unicode::toScalars(character);
        if (!scalars.empty() && isWordScalar(scalars.front())) {
            current += character;
        } else if (!current.empty()) {
            words.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

// The word check shared by the three policies: the metadata words minus those a policy
// lets through.
void checkWords(std::string_view sql, const WordSet& except) {
    const WordSet& forbidden = MetadataPolicy::forbiddenWords();
    for (const std::string& word : statementWords(unicode::lowercased(sql))) {
        if (word.find('*') != std::string::npos)
            throw MacSignalsError::forbiddenRead("select * in: " + std::string(sql));
        if (forbidden.contains(word) && !except.contains(word))
            throw MacSignalsError::forbiddenRead(word + " in: " + std::string(sql));
    }
}

using ColumnTest = bool (*)(std::string_view, std::string_view);
using TableTest = bool (*)(std::string_view);

int authorize(int action, const char* table, const char* column, ColumnTest columnAllowed,
              TableTest tableAllowed) noexcept {
    switch (action) {
        case SQLITE_SELECT:
        case SQLITE_TRANSACTION:
        case SQLITE_FUNCTION:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        case SQLITE_READ:
            break;
        default:
            return SQLITE_DENY;
    }
    if (table == nullptr || column == nullptr) return SQLITE_DENY;
    try {
        if (*column != '\0') return columnAllowed(table, column) ? SQLITE_OK : SQLITE_DENY;
        return tableAllowed(table) ? SQLITE_OK : SQLITE_DENY;
    } catch (...) {
        // Nothing may cross back into SQLite, which calls this: what cannot be checked is refused.
        return SQLITE_DENY;
    }
}

bool metadataTable(std::string_view table) {
    return MetadataPolicy::allowed().contains(lowerName(table));
}

const WordSet& noWords() {
    static const WordSet none;
    return none;
}

const WordSet& localNameWords() {
    static const WordSet words{"zfirstname", "zlastname"};
    return words;
}

}  // namespace

// MARK: metadata

const ColumnAllowList& MetadataPolicy::allowed() {
    static const ColumnAllowList table{
        {"handle", {"rowid", "id"}},
        {"message", {"rowid", "handle_id", "date", "is_from_me"}},
        {"chat", {"rowid", "style", "display_name", "guid"}},
        {"chat_handle_join", {"chat_id", "handle_id"}},
        {"chat_message_join", {"chat_id", "message_id"}},
        {"zcallrecord", {"z_pk", "zaddress", "zdate", "zoriginated"}},
        {"zabcdrecord", {"z_pk", "zcreationdate"}},
        {"zabcdphonenumber", {"zowner", "zfullnumber"}},
        {"zabcdemailaddress", {"zowner", "zaddress"}},
    };
    return table;
}

const WordSet& MetadataPolicy::forbiddenWords() {
    static const WordSet words{
        "text",       "attributedbody", "subject",     "payload_data",  "message_summary_info",
        "zfirstname", "zlastname",      "zmiddlename", "zorganization", "znickname",
        "zname",      "znote"};
    return words;
}

bool MetadataPolicy::isAllowed(std::string_view table, std::string_view column) {
    const ColumnAllowList& list = allowed();
    auto found = list.find(lowerName(table));
    if (found == list.end()) return false;
    return found->second.contains(lowerName(column));
}

void MetadataPolicy::assertMetadataOnly(std::string_view sql) {
    checkWords(sql, noWords());
}

int MetadataPolicy::authorizer(void*, int action, const char* table, const char* column, const char*,
                               const char*) {
    return authorize(action, table, column, &MetadataPolicy::isAllowed, &metadataTable);
}

// MARK: local names

bool MacLocalNames::isAllowed(std::string_view table, std::string_view column) {
    if (MetadataPolicy::isAllowed(table, column)) return true;
    return lowerName(table) == "zabcdrecord" && localNameWords().contains(lowerName(column));
}

void MacLocalNames::assertNamesOnly(std::string_view sql) {
    checkWords(sql, localNameWords());
}

int MacLocalNames::authorizer(void*, int action, const char* table, const char* column, const char*,
                              const char*) {
    return authorize(action, table, column, &MacLocalNames::isAllowed, &metadataTable);
}

// MARK: people

const ColumnAllowList& PeoplePolicy::extra() {
    static const ColumnAllowList table{
        {"zabcdrecord", {"zfirstname", "zlastname", "zorganization", "zthumbnailimagedata"}},
        {"zabcdpostaladdress", {"z_pk", "zowner", "zcity", "zstate"}},
        {"zabcdphonenumber", {"zlabel"}},
    };
    return table;
}

const WordSet& PeoplePolicy::nameWords() {
    static const WordSet words{"zfirstname", "zlastname", "zorganization"};
    return words;
}

bool PeoplePolicy::isAllowed(std::string_view table, std::string_view column) {
    if (MetadataPolicy::isAllowed(table, column)) return true;
    const ColumnAllowList& list = extra();
    auto found = list.find(lowerName(table));
    return found != list.end() && found->second.contains(lowerName(column));
}

bool PeoplePolicy::isAllowedTable(std::string_view table) {
    std::string lowered = lowerName(table);
    return MetadataPolicy::allowed().contains(lowered) || extra().contains(lowered);
}

void PeoplePolicy::assertAllowed(std::string_view sql) {
    checkWords(sql, nameWords());
}

int PeoplePolicy::authorizer(void*, int action, const char* table, const char* column, const char*,
                             const char*) {
    return authorize(action, table, column, &PeoplePolicy::isAllowed, &PeoplePolicy::isAllowedTable);
}

}  // namespace plimsy
