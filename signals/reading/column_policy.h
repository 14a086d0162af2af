// The column policies under which local database copies are read. Each policy is
// enforced twice: a word check of the statement text before it is prepared, and an
// SQLite authorizer that admits only reads of allowed tables and columns while it is.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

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

// The local-names policy: the metadata policy plus a card's first and last name.
struct MacLocalNames {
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
