// The column policies under which local database copies are read. Each policy is
// enforced twice: a word check of the statement text before it is prepared, and an
// SQLite authorizer that admits only reads of allowed tables and columns while it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

// Lower-case table name to the lower-case columns that may be read from it.
using ColumnAllowList = std::map<std::string, std::set<std::string>, std::less<>>;
using WordSet = std::set<std::string, std::less<>>;

// The signature of an SQLite authorizer callback (sqlite3_set_authorizer).
using SqliteAuthorizer = int (*)(void* userData, int action, const char* first, const char* second,
                                 const char* database, const char* trigger);

// Counts and dates only: no message contents, no names on cards.
namespace MetadataPolicy {

// The nine tables of the Messages, call-history and AddressBook databases and their columns.
const ColumnAllowList& allowed();
// Words no metadata statement may contain: message contents and card names, nickname,
// organisation and note.
const WordSet& forbiddenWords();

// Case-insensitive; an unknown table answers false.
bool isAllowed(std::string_view table, std::string_view column);
// Throws MacSignalsError::forbiddenRead for a "*" word ("select * in: <sql>") or a
// forbidden word ("<word> in: <sql>"); the first offending word decides.
void assertMetadataOnly(std::string_view sql);
// Admits SELECT, TRANSACTION, FUNCTION, RECURSIVE and reads of allowed columns;
// a read with an empty column (a table touched without a column) for allowed tables.
int authorizer(void* userData, int action, const char* table, const char* column, const char* database,
               const char* trigger);

}  // namespace MetadataPolicy

struct MacSources;
struct MacGroupThread;

// The local-names policy: the metadata policy plus a card's first and last name. Its value is
// the map from normalised handle to a first name (else last name) read under that policy; the
// reader, members and title live in signals/headstart/local_names.cpp.
struct MacLocalNames {
    std::map<std::string, std::string, std::less<>> byHandle;

    bool operator==(const MacLocalNames&) const = default;
    static MacLocalNames empty() { return {}; }

    // Never throws: a book or statement that fails only loses names. The first book, and in a
    // book the first pair, wins. Each book is copied into "<workDir>/names<i>" and removed.
    static MacLocalNames read(const MacSources& sources, const std::filesystem::path& workDir,
                              const std::function<std::optional<std::string>(std::string_view)>& normalize);
    struct Members {
        std::vector<std::string> names;
        std::int64_t unknown = 0;
    };
    Members members(const MacGroupThread& thread) const;
    // The thread's name; else its members' names, with "+N not in your contacts"; else
    // "1 person" or "<n> people". `locale` formats the count (empty: the user's locale).
    std::string title(const MacGroupThread& thread, const std::string& locale = {}) const;

    static bool isAllowed(std::string_view table, std::string_view column);
    static void assertNamesOnly(std::string_view sql);
    static int authorizer(void* userData, int action, const char* table, const char* column,
                          const char* database, const char* trigger);
};

// The people policy of the card reader: the metadata policy plus names, organisation,
// thumbnail, postal city and state, and the phone label.
namespace PeoplePolicy {

const ColumnAllowList& extra();
// The metadata forbidden words this policy lets through.
const WordSet& nameWords();

bool isAllowed(std::string_view table, std::string_view column);
bool isAllowedTable(std::string_view table);
void assertAllowed(std::string_view sql);
int authorizer(void* userData, int action, const char* table, const char* column, const char* database,
               const char* trigger);

}  // namespace PeoplePolicy

}  // namespace plimsy
