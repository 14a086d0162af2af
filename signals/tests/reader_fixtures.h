// Small hand-made local databases for the reader tests, with the columns the readers use and
// the content columns a real file also has (filled in, so that the policy meets real data).
#pragma once

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace plimsy::testing {

// An open read-write connection on a fixture file; statements that fail fail the test.
class FixtureDb {
public:
    explicit FixtureDb(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path;
    }
    ~FixtureDb() { sqlite3_close(db_); }
    FixtureDb(const FixtureDb&) = delete;
    FixtureDb& operator=(const FixtureDb&) = delete;

    FixtureDb& exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << "fixture sql failed: " << (error ? error : "?") << "\n" << sql;
            sqlite3_free(error);
        }
        return *this;
    }

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// The tables of a Messages database, as far as the readers care, plus content columns.
inline const char* const kMessagesSchema = R"(
create table handle (ROWID integer primary key autoincrement, id text not null, country text,
  service text not null default 'iMessage', uncanonicalized_id text, person_centric_id text);
create table message (ROWID integer primary key autoincrement, guid text, text text, subject text,
  attributedBody blob, payload_data blob, message_summary_info blob, handle_id integer default 0,
  service text, date integer, is_from_me integer default 0, cache_roomnames text);
create table chat (ROWID integer primary key autoincrement, guid text, style integer,
  display_name text, chat_identifier text, service_name text);
create table chat_handle_join (chat_id integer, handle_id integer);
create table chat_message_join (chat_id integer, message_id integer, message_date integer default 0);
)";

inline const char* const kCallsSchema = R"(
create table ZCALLRECORD (Z_PK integer primary key, Z_ENT integer, ZADDRESS blob, ZDATE timestamp,
  ZORIGINATED integer, ZDURATION float, ZNAME varchar, ZSERVICE_PROVIDER varchar);
)";

inline const char* const kAddressBookSchema = R"(
create table ZABCDRECORD (Z_PK integer primary key, Z_ENT integer, ZCREATIONDATE timestamp,
  ZFIRSTNAME varchar, ZLASTNAME varchar, ZMIDDLENAME varchar, ZORGANIZATION varchar,
  ZNICKNAME varchar, ZNAME varchar, ZNOTE varchar, ZTHUMBNAILIMAGEDATA blob);
create table ZABCDPHONENUMBER (Z_PK integer primary key, ZOWNER integer, ZFULLNUMBER varchar, ZLABEL varchar);
create table ZABCDEMAILADDRESS (Z_PK integer primary key, ZOWNER integer, ZADDRESS varchar, ZLABEL varchar);
create table ZABCDPOSTALADDRESS (Z_PK integer primary key, ZOWNER integer, ZSTREET varchar, ZCITY varchar,
  ZSTATE varchar);
)";

}  // namespace plimsy::testing
