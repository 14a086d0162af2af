/*
 * Builds small address-book databases on disk and checks the cards read from them: names, phones
 * with labels, emails, handles, city, photo and creation date. The two books differ in their
 * tables, columns and row order, so the reader has to adapt to each schema and still give cards in
 * a fixed order. Other tests cover books that are damaged or absent, and which SQL statements a
 * database opened under the people policy accepts. The last tests call the photo, phone label and
 * city helpers directly, without a full read.
 */
#include "signals/cards/mac_people_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "people/handles/handle_key.h"
#include "signals/cards/city_fold.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/read_only_database.h"
#include "signals/tests/reader_fixtures.h"
#include "tools/testsupport/test_support.h"

namespace fs = std::filesystem;

namespace plimsy {
namespace mac_people_reader_test {

using testing::FixtureDb;
using testing::ScratchDir;
using Texts = std::vector<std::string>;
using Labels = std::vector<std::optional<std::string>>;

// Passed to the reader as the rule that turns a raw phone or email into its handle. An empty
// result means the text has no usable form.
std::optional<std::string> keyForm(std::string_view raw) {
    return HandleKey::normalize(raw);
}

// Makes bytes that open like a JPEG and are filler after that. The size must be at least 3, since
// the first three bytes are written without a check.
Bytes jpeg(std::size_t size) {
    Bytes bytes(size, 0x42);
    bytes[0] = 0xFF;
    bytes[1] = 0xD8;
    bytes[2] = 0xFF;
    return bytes;
}

// Stores a photo value in a record that already exists. An update that matches no row also ends in
// SQLITE_DONE, so a wrong record number would pass unnoticed here.
void putPhoto(FixtureDb& db, int record, const Bytes& value) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.handle(), "update ZABCDRECORD set ZTHUMBNAILIMAGEDATA = ? where Z_PK = ?", -1,
                       &stmt, nullptr);
    // The photo is bound as a parameter because it can hold zero bytes. SQLITE_TRANSIENT makes
    // SQLite take its own copy, so the binding does not depend on the caller's buffer.
    sqlite3_bind_blob(stmt, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, record);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
}

// Builds the stored form of a photo kept in its own file: a form byte of 2, the file name, then a
// zero. Inline photos start with 1 instead.
Bytes external(const std::string& name) {
    Bytes value{2};
    value.insert(value.end(), name.begin(), name.end());
    value.push_back(0);
    value.push_back('x');  // after the terminating zero: not part of the name
    return value;
}

// Book 0: no postal-address table. Records arrive out of key order.
fs::path makeFirstBook(const fs::path& folder) {
    fs::path path = folder / "Sources" / "A" / "AddressBook-v22.abcddb";
    FixtureDb db(path);
    // ZNOTE, ZMIDDLENAME and the email ZLABEL exist in this schema so that, when
    // OnlyItsStatementsAreAdmitted sees them refused, the cause can't be a missing column. Record
    // 3 is blank throughout to show that an empty card is still returned.
    db.exec(R"(
create table ZABCDRECORD (Z_PK integer primary key, Z_ENT integer, ZCREATIONDATE timestamp,
  ZFIRSTNAME varchar, ZLASTNAME varchar, ZMIDDLENAME varchar, ZORGANIZATION varchar,
  ZNICKNAME varchar, ZNAME varchar, ZNOTE varchar, ZTHUMBNAILIMAGEDATA blob);
create table ZABCDPHONENUMBER (Z_PK integer primary key, ZOWNER integer, ZFULLNUMBER varchar, ZLABEL varchar);
create table ZABCDEMAILADDRESS (Z_PK integer primary key, ZOWNER integer, ZADDRESS varchar, ZLABEL varchar);
insert into ZABCDRECORD (Z_PK, ZCREATIONDATE, ZFIRSTNAME, ZLASTNAME, ZORGANIZATION, ZNOTE) values
  (7, 0, ' Ann ', 'Lark', 'Lark Works', 'private note'),
  (3, null, null, null, null, null),
  (5, 86400.5, 'Bo', '', null, null);
insert into ZABCDPHONENUMBER (ZOWNER, ZFULLNUMBER, ZLABEL) values
  (7, '(406) 555-0101', '_$!<Mobile>!$_'),
  (7, '406 555 0101', '_$!<Home>!$_'),
  (7, '4065550101', null),
  (7, 'call me', 'work'),
  (7, '406-555-0102', '_$!<WorkFAX>!$_'),
  (5, '406-555-0105 ext. 9', 'iPhone');
insert into ZABCDEMAILADDRESS (ZOWNER, ZADDRESS) values
  (7, ' Ann@Lark.example '), (7, 'ann@lark.EXAMPLE'), (7, 'not an address'), (5, 'bo@wren.example');
)");
    // An inline photo is the form byte 1 followed by the image, so the card should hold the 16
    // image bytes and not all 17.
    putPhoto(db, 7, [] {
        Bytes inline_{1};
        auto image = jpeg(16);
        inline_.insert(inline_.end(), image.begin(), image.end());
        return inline_;
    }());
    putPhoto(db, 5, external("0A1B-2C"));
    // External photos lie in a hidden support folder beside the database, named after the database
    // file without its extension. The file written below must have the same name as the one stored
    // for record 5.
    fs::path photos = path.parent_path() / ".AddressBook-v22_SUPPORT" / "_EXTERNAL_DATA";
    fs::create_directories(photos);
    // The size limit is inclusive: a photo of exactly this many bytes is kept, and the second book
    // holds one a byte larger that is dropped.
    auto exact = jpeg(MacPeopleReader::kMaxPhotoBytes);
    testing::writeText(photos / "0A1B-2C", std::string(exact.begin(), exact.end()));
    return path;
}

// Book 1: no label column on phones; two addresses per card. An index on the names makes
// the records arrive in name order, not key order.
fs::path makeSecondBook(const fs::path& folder) {
    fs::path path = folder / "Sources" / "B" / "AddressBook-v22.abcddb";
    FixtureDb db(path);
    // Record 1 has three addresses, inserted out of key order. Key 2 has a blank city and is
    // passed over, so key 4 gives Helena, and key 9 with Missoula is never reached.
    db.exec(R"(
create table ZABCDRECORD (Z_PK integer primary key, Z_ENT integer, ZCREATIONDATE timestamp,
  ZFIRSTNAME varchar, ZLASTNAME varchar, ZMIDDLENAME varchar, ZORGANIZATION varchar,
  ZNICKNAME varchar, ZNAME varchar, ZNOTE varchar, ZTHUMBNAILIMAGEDATA blob);
create table ZABCDPHONENUMBER (Z_PK integer primary key, ZOWNER integer, ZFULLNUMBER varchar);
create table ZABCDEMAILADDRESS (Z_PK integer primary key, ZOWNER integer, ZADDRESS varchar, ZLABEL varchar);
create table ZABCDPOSTALADDRESS (Z_PK integer primary key, ZOWNER integer, ZSTREET varchar, ZCITY varchar,
  ZSTATE varchar);
insert into ZABCDRECORD (Z_PK, ZFIRSTNAME, ZLASTNAME) values (1, 'Cy', 'Moss'), (2, 'Di', 'Fern'), (4, 'Ed', 'Holt');
create index ZABCDRECORD_BYNAME on ZABCDRECORD (ZLASTNAME, ZFIRSTNAME, ZORGANIZATION);
insert into ZABCDPHONENUMBER (ZOWNER, ZFULLNUMBER) values (1, '406-555-0111');
insert into ZABCDPOSTALADDRESS (Z_PK, ZOWNER, ZSTREET, ZCITY, ZSTATE) values
  (9, 1, '1 Main St', 'Missoula', 'Montana'),
  (4, 1, '2 Side St', '  Helena ', 'montana'),
  (2, 1, '3 Back St', '   ', 'WY'),
  (5, 2, '', 'Bozeman, mt', null),
  (6, 4, '', 'Paris', 'Île-de-France');
)");
    // The first byte is neither 1 nor 2, so the value has to be recognised as an image by its own
    // opening bytes and kept whole.
    Bytes png{0x89, 'P', 'N', 'G', 0, 0, 0, 0};
    putPhoto(db, 1, png);  // raw, without a form byte
    Bytes large{1};
    auto big = jpeg(MacPeopleReader::kMaxPhotoBytes + 1);
    large.insert(large.end(), big.begin(), big.end());
    putPhoto(db, 2, large);                     // inline, one byte too many
    // The name comes from the database and becomes part of a path, so one with dots and slashes
    // must not be followed out of the photo folder.
    putPhoto(db, 4, external("../../secret"));  // a name outside hex digits and "-"
    return path;
}

TEST(MacPeopleReader, TwoBooks) {
    ScratchDir dir;
    fs::path first = makeFirstBook(dir.path());
    fs::path second = makeSecondBook(dir.path());
    // Kept for a comparison at the end, which shows that reading changed nothing in the book's
    // file.
    std::string firstBefore = testing::readText(first);
    MacSources sources;
    sources.addressBooks = {{first, "a"}, {second, "b"}};
    fs::path work = dir / "work";

    auto cards = MacPeopleReader::read(sources, work, &keyForm);
    ASSERT_EQ(cards.size(), 6u);
    Texts ids;
    for (const auto& card : cards) ids.push_back(card.id);
    // An id is the book's position in the list, a colon and the record key. Cards are sorted by
    // key inside each book, although the first was filled as 7, 3, 5 and the second is indexed by
    // name.
    EXPECT_EQ(ids, (Texts{"0:3", "0:5", "0:7", "1:1", "1:2", "1:4"}));

    const MacCard& empty = cards[0];
    EXPECT_EQ(empty.shownName(), "");
    EXPECT_TRUE(empty.handles.empty() && empty.phones.empty() && empty.emails.empty());
    EXPECT_EQ(empty.city, "");
    // A null date stays empty, while Ann's stored 0 below is a real date: the reference date
    // itself.
    EXPECT_EQ(empty.createdAt, std::nullopt);

    const MacCard& bo = cards[1];
    EXPECT_EQ(bo.shownName(), "Bo");
    EXPECT_EQ(bo.phones, Texts{"406-555-0105 ext. 9"});
    EXPECT_EQ(bo.phoneLabels, Labels{"iPhone"});
    // The extension stays in the phone as shown but is dropped from the handle. Phone handles come
    // before email handles.
    EXPECT_EQ(bo.handles, (Texts{"4065550105", "bo@wren.example"}));
    EXPECT_EQ(bo.thumbnail, jpeg(MacPeopleReader::kMaxPhotoBytes));  // an external file of exactly the bound
    // The column holds seconds counted from the reference date, so the fraction has to survive as
    // well.
    EXPECT_EQ(bo.createdAt, Date::sinceReferenceDate(86400.5));

    const MacCard& ann = cards[2];
    EXPECT_EQ(ann.firstName, "Ann");
    EXPECT_EQ(ann.company, "Lark Works");
    // The same number three ways: three phones, one handle; a number with no digits is left out.
    EXPECT_EQ(ann.phones, (Texts{"(406) 555-0101", "406 555 0101", "4065550101", "406-555-0102"}));
    // Labels run parallel to phones, so a phone without one needs an empty entry or the later
    // labels would shift. "call me" drops out of both lists together, and WorkFAX counts as fax,
    // not work.
    EXPECT_EQ(ann.phoneLabels, (Labels{"mobile", "home", std::nullopt, "fax"}));
    // Two spellings that differ in case and outer spaces are one address. The first is kept,
    // trimmed but with its capitals, while the handle is in lower case.
    EXPECT_EQ(ann.emails, Texts{"Ann@Lark.example"});
    EXPECT_EQ(ann.handles, (Texts{"4065550101", "4065550102", "ann@lark.example"}));
    EXPECT_EQ(ann.thumbnail, jpeg(16));  // inline: without the form byte
    EXPECT_EQ(ann.createdAt, Date::sinceReferenceDate(0));
    EXPECT_EQ(ann.city, "");  // the book has no postal-address table

    // The book without labels: phones without label words; the smallest address with a city.
    EXPECT_EQ(cards[3].shownName(), "Cy Moss");
    EXPECT_EQ(cards[3].handles, Texts{"4065550111"});
    // The city is trimmed and "montana" becomes its two-letter code.
    EXPECT_EQ(cards[3].city, "Helena, MT");
    EXPECT_EQ(cards[3].phoneLabels, Labels{std::nullopt});
    EXPECT_EQ(cards[3].thumbnail, (Bytes{0x89, 'P', 'N', 'G', 0, 0, 0, 0}));
    EXPECT_EQ(cards[4].shownName(), "Di Fern");
    // The state column is null here; the code comes from the city text itself.
    EXPECT_EQ(cards[4].city, "Bozeman, MT");
    EXPECT_EQ(cards[4].thumbnail, std::nullopt);  // too large
    // A region that is not a known state is left off, so the city stands alone.
    EXPECT_EQ(cards[5].city, "Paris");
    EXPECT_EQ(cards[5].thumbnail, std::nullopt);  // a bad file name

    // The copies are gone and the source is untouched.
    EXPECT_FALSE(fs::exists(work / "people0"));
    EXPECT_FALSE(fs::exists(work / "people1"));
    EXPECT_EQ(testing::readText(first), firstBefore);
}

// Every book in place has the same file name: one that cannot be read is named by its folder
// under the address-book folder, so two damaged accounts are two causes and the user can tell
// which. The main book, and a prepared copy whose name carries its tag, keep their file name.
TEST(MacPeopleReader, AnUnreadBookIsNamedByItsFolder) {
    ScratchDir dir;
    const fs::path inPlace = dir / "Library" / "Application Support" / "AddressBook";
    makeFirstBook(inPlace);
    makeSecondBook(inPlace);
    // Plain text under the right file name makes a book that is found but can't be opened as a
    // database.
    for (const char* account : {"C", "D"}) {
        fs::create_directories(inPlace / "Sources" / account);
        testing::writeText(inPlace / "Sources" / account / "AddressBook-v22.abcddb", "no database at all");
    }
    std::vector<std::string> unread;
    // Damaged books don't stop the read. The two good ones still give their 6 cards, and each
    // failure adds one sentence to unread.
    EXPECT_EQ(
        MacPeopleReader::read(MacSources::locate(dir / "Library"), dir / "work", &keyForm, &unread).size(),
        6u);
    // The books are read in the order of their tags, which hash the folder's path.
    std::sort(unread.begin(), unread.end());
    EXPECT_EQ(unread,
              (std::vector<std::string>{"Sources/C/AddressBook-v22.abcddb is damaged or isn't a database",
                                        "Sources/D/AddressBook-v22.abcddb is damaged or isn't a database"}));
    // The 4 is the number of books tried, and the 2 in the sentence is the size of unread. An
    // empty result turns into "" so that the checks below fail with a message instead of an
    // exception.
    const std::string said = MacPeopleReader::noBookReadWords(4, unread).value_or("");
    EXPECT_TRUE(said.starts_with("Plimsy for Mac couldn't read 2 of your 4 address books: ")) << said;
    EXPECT_NE(said.find("Sources/C/AddressBook-v22.abcddb is damaged or isn't a database; "
                        "Sources/D/AddressBook-v22.abcddb is damaged or isn't a database."),
              std::string::npos)
        << said;

    // The second argument is a technical detail, and the words shown to the user leave it out.
    const MacSignalsError damaged =
        MacSignalsError::damaged("AddressBook-v22.abcddb", "file is not a database");
    EXPECT_EQ(MacPeopleReader::unreadBookWords(inPlace / "AddressBook-v22.abcddb", damaged),
              "AddressBook-v22.abcddb is damaged or isn't a database");
    EXPECT_EQ(MacPeopleReader::unreadBookWords(dir / "prepared" / "ab_c3_AddressBook-v22.abcddb", damaged),
              "ab_c3_AddressBook-v22.abcddb is damaged or isn't a database");
}

TEST(MacPeopleReader, NothingToReadGivesNothing) {
    ScratchDir dir;
    EXPECT_TRUE(MacPeopleReader::read(MacSources{}, dir / "work", &keyForm).empty());
    // With no books to copy, not even the work folder is created.
    EXPECT_FALSE(fs::exists(dir / "work"));
    MacSources missing;
    missing.addressBooks = {{dir / "nowhere" / "AddressBook-v22.abcddb", "x"}};
    // A path with no file behind it is skipped without an exception and leaves no copy behind.
    EXPECT_TRUE(MacPeopleReader::read(missing, dir / "work", &keyForm).empty());
    EXPECT_FALSE(fs::exists(dir / "work" / "people0"));
}

TEST(MacPeopleReader, OnlyItsStatementsAreAdmitted) {
    ScratchDir dir;
    fs::path book = makeFirstBook(dir.path());
    // The policy is set when the snapshot is opened, so the statements below are judged by the
    // connection and not by the reader.
    auto db = ReadOnlyDatabase::snapshot(book, dir / "copy", std::nullopt, ReadOnlyDatabase::Policy::people);
    for (const char* statement : MacPeopleReader::statements) {
        // This book has no postal-address table, so that statement would fail for a reason that
        // has nothing to do with admission.
        if (std::string(statement).find("POSTAL") != std::string::npos) continue;  // not in this book
        EXPECT_NO_THROW(db.each(statement, [](const auto&) {})) << statement;
    }
    // These cover a star, a count, columns that must stay unread and a condition on an unlisted
    // column. Being read-only is not enough to be admitted.
    for (const char* forbidden :
         {"select * from ZABCDRECORD", "select count(*) from ZABCDRECORD", "select ZNOTE from ZABCDRECORD",
          "select ZMIDDLENAME from ZABCDRECORD", "select Z_PK from ZABCDRECORD where ZNAME = 'x'"}) {
        try {
            db.each(forbidden, [](const auto&) {});
            // ADD_FAILURE records the failure and does not throw, so it can't land in the catch
            // below. An exception of another type would escape and fail the test too.
            ADD_FAILURE() << "admitted: " << forbidden;
        } catch (const MacSignalsError& error) {
            EXPECT_EQ(error.kind(), MacSignalsError::Kind::forbiddenRead) << forbidden;
        }
    }
    // A column the word check does not know is refused by the authorizer.
    try {
        // ZLABEL is a word the reader needs for phones, so a check on words lets it through.
        // Refusing it for emails takes the authorizer, which sees the table together with the
        // column.
        db.each("select ZLABEL from ZABCDEMAILADDRESS", [](const auto&) {});
        ADD_FAILURE() << "admitted an e-mail label";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(error.kind(), MacSignalsError::Kind::forbiddenRead);
    }
}

TEST(MacPeopleReader, PhotoForms) {
    ScratchDir dir;
    // No database is created at this path. The function needs it just to work out where external
    // photos would be.
    fs::path book = dir / "AddressBook-v22.abcddb";
    struct Case {
        const char* label;
        Bytes stored;
        bool image;
    };
    Bytes tooLong = external(std::string(65, 'a'));
    // The ftyp mark comes after four bytes of length, so a check that looked at the first bytes
    // alone would miss this format.
    Bytes heif{0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c'};
    for (const auto& c : {
             Case{"empty", {}, false},
             Case{"inline not an image", {1, 'h', 'e', 'l', 'l', 'o'}, false},
             Case{"raw TIFF", {'I', 'I', 42, 0}, true},
             Case{"raw HEIF", heif, true},
             Case{"three bytes", {0xFF, 0xD8, 0xFF}, false},
             Case{"external, name too long", tooLong, false},
             Case{"external, missing file", external("abc"), false},
         }) {
        // The three-byte case opens like a JPEG and is still refused, while the four TIFF bytes
        // pass, so length counts as well as the opening bytes.
        EXPECT_EQ(MacPeopleReader::thumbnail(c.stored, book).has_value(), c.image) << c.label;
    }
}

TEST(MacPhoneLabel, Words) {
    struct Case {
        std::optional<std::string> label;
        std::optional<std::string> word;
    };
    // A label can hold several words, so the order of the checks matters: iPhone wins over work,
    // work over home, and fax over the Home in HomeFAX. Case is ignored, as "My CELL" shows. Text
    // with no known word gives no label instead of being passed through.
    for (const auto& c : {
             Case{std::nullopt, std::nullopt}, Case{"", std::nullopt}, Case{"   ", std::nullopt},
             Case{"_$!<>!$_", std::nullopt}, Case{"_$!<Mobile>!$_", "mobile"}, Case{"_$!<Home>!$_", "home"},
             Case{"_$!<Work>!$_", "work"}, Case{"_$!<HomeFAX>!$_", "fax"}, Case{"_$!<Pager>!$_", "fax"},
             Case{"_$!<Main>!$_", "main"}, Case{"_$!<Other>!$_", std::nullopt}, Case{"My CELL", "mobile"},
             Case{"landline", "home"}, Case{"iPhone at work", "iPhone"}, Case{"home and work", "work"},
             Case{"_$!<Mobile>", "mobile"},  // one marker only: the whole text still says mobile
         }) {
        EXPECT_EQ(MacPhoneLabel::word(c.label), c.word) << c.label.value_or("(none)");
    }
    MacCard card;
    card.lastName = "Lark";
    // With no first name, the last name stands alone, without a leading space.
    EXPECT_EQ(card.shownName(), "Lark");
    card.phoneLabels = {std::nullopt, "home"};
    EXPECT_EQ(card.phoneLabel(0), std::nullopt);
    EXPECT_EQ(card.phoneLabel(1), "home");
    // An index past the end gives an empty label, so callers may ask for any phone even when there
    // are fewer labels.
    EXPECT_EQ(card.phoneLabel(2), std::nullopt);
    // Copied before the phones are set, so the two cards differ in nothing but the order of their
    // phones. Equality must notice that, because labels are matched by position.
    MacCard swapped = card;
    card.phones = {"1", "2"};
    swapped.phones = {"2", "1"};
    EXPECT_NE(card, swapped);
}

TEST(MacCityFold, WithState) {
    // A state without a city gives nothing, so a card never shows a bare "MT".
    EXPECT_EQ(MacCityFold::withState("  ", "MT"), "");
    EXPECT_EQ(MacCityFold::withState(" Helena ", "Montana"), "Helena, MT");
    EXPECT_EQ(MacCityFold::withState("Helena", "mt"), "Helena, MT");
    // A state already written in the city wins over the state column, so the result is MT and not
    // WY.
    EXPECT_EQ(MacCityFold::withState("Bozeman, mt", "Wyoming"), "Bozeman, MT");
    EXPECT_EQ(MacCityFold::withState("Paris", "Île-de-France"), "Paris");
    EXPECT_EQ(MacCityFold::withState("Paris", std::nullopt), "Paris");
}

}  // namespace mac_people_reader_test
}  // namespace plimsy
