// Writes the AddressBook databases (Core Data SQLite files): the main book directly in the AddressBook
// folder and one per account under Sources/<UUID>/. Cards carry several numbers in the ways people type
// them, labels in the book's marker form, mixed-case addresses, notes, nicknames, organisations,
// photos in the three stored forms, postal addresses and creation dates (some missing, some from one
// import day). A person may have a second card, in the same book or another. The newest cards of each
// book stay in its "-wal".
#include <algorithm>
#include <cctype>
#include <fstream>

#include "tools/sample-source/sample_outside_names.h"
#include "tools/sample-source/sample_png.h"
#include "tools/sample-source/sample_sqlite.h"
#include "tools/sample-source/sample_writers.h"

namespace plimsy::sample_source {

// Phone, e-mail and postal rows point at their card through ZOWNER, notes through ZCONTACT, both
// holding the card's Z_PK. No foreign keys are declared, so SQLite does not check these links and
// the writer alone keeps them right.
const char* const kAddressBookSchema = R"sql(
CREATE TABLE ZABCDRECORD (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZCONTACTINDEX INTEGER,
  ZDISPLAYFLAGS INTEGER, ZPRIVACYFLAGS INTEGER, ZCONTAINER1 INTEGER, ZCREATIONDATE TIMESTAMP,
  ZMODIFICATIONDATE TIMESTAMP, ZBIRTHDAY TIMESTAMP, ZFIRSTNAME VARCHAR, ZLASTNAME VARCHAR, ZMIDDLENAME VARCHAR,
  ZNICKNAME VARCHAR, ZORGANIZATION VARCHAR, ZDEPARTMENT VARCHAR, ZJOBTITLE VARCHAR, ZNAME VARCHAR,
  ZNOTE INTEGER, ZSORTINGFIRSTNAME VARCHAR, ZSORTINGLASTNAME VARCHAR, ZUNIQUEID VARCHAR,
  ZTHUMBNAILIMAGEDATA BLOB, ZIMAGEREFERENCE BLOB);
CREATE TABLE ZABCDNOTE (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZCONTACT INTEGER,
  ZTEXT VARCHAR, ZRICHTEXT BLOB);
CREATE TABLE ZABCDPHONENUMBER (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZISPRIMARY INTEGER,
  ZISPRIVATE INTEGER, ZORDERINGINDEX INTEGER, ZOWNER INTEGER, ZAREACODE VARCHAR, ZCOUNTRYCODE VARCHAR,
  ZEXTENSION VARCHAR, ZFULLNUMBER VARCHAR, ZLABEL VARCHAR, ZLASTFOURDIGITS VARCHAR, ZLOCALNUMBER VARCHAR,
  ZUNIQUEID VARCHAR);
CREATE TABLE ZABCDEMAILADDRESS (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZISPRIMARY INTEGER,
  ZISPRIVATE INTEGER, ZORDERINGINDEX INTEGER, ZOWNER INTEGER, ZADDRESS VARCHAR, ZADDRESSNORMALIZED VARCHAR,
  ZLABEL VARCHAR, ZUNIQUEID VARCHAR);
CREATE TABLE ZABCDPOSTALADDRESS (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZISPRIMARY INTEGER,
  ZISPRIVATE INTEGER, ZORDERINGINDEX INTEGER, ZOWNER INTEGER, ZCITY VARCHAR, ZCOUNTRYCODE VARCHAR,
  ZCOUNTRYNAME VARCHAR, ZLABEL VARCHAR, ZSTATE VARCHAR, ZSTREET VARCHAR, ZZIPCODE VARCHAR, ZUNIQUEID VARCHAR);
CREATE INDEX ZABCDPHONENUMBER_ZOWNER_INDEX ON ZABCDPHONENUMBER (ZOWNER);
CREATE INDEX ZABCDEMAILADDRESS_ZOWNER_INDEX ON ZABCDEMAILADDRESS (ZOWNER);
CREATE INDEX ZABCDPOSTALADDRESS_ZOWNER_INDEX ON ZABCDPOSTALADDRESS (ZOWNER);
CREATE INDEX ZABCDNOTE_ZCONTACT_INDEX ON ZABCDNOTE (ZCONTACT);
CREATE TABLE Z_PRIMARYKEY (Z_ENT INTEGER PRIMARY KEY, Z_NAME VARCHAR, Z_SUPER INTEGER, Z_MAX INTEGER);
CREATE TABLE Z_METADATA (Z_VERSION INTEGER PRIMARY KEY, Z_UUID VARCHAR(255), Z_PLIST BLOB);
CREATE TABLE Z_MODELCACHE (Z_CONTENT BLOB);
)sql";

namespace {

// Written into Z_ENT of each row and again into Z_PRIMARYKEY, so both places must go on using the
// same constants.
constexpr int64_t kPhoneEntity = 28;
constexpr int64_t kEmailEntity = 26;
constexpr int64_t kPostalEntity = 31;
constexpr int64_t kNoteEntity = 27;

// One row to be written to ZABCDRECORD. The person is borrowed from the World, which must outlive
// the entry; groupName is read only when person is null.
struct CardEntry {
    const Person* person = nullptr;  // absent for a group record
    bool duplicate = false;
    std::string groupName;
};

struct City {
    const char* city;
    const char* state;
    const char* zip;
};

const std::vector<City> kCities = {{"San Francisco", "CA", "94110"}, {"Oakland", "CA", "94612"},
                                   {"Berkeley", "CA", "94704"},      {"Brooklyn", "NY", "11215"},
                                   {"Portland", "OR", "97214"},      {"Austin", "TX", "78704"},
                                   {"Chicago", "IL", "60622"},       {"London", "", "N1 9GU"},
                                   {"Paris", "", "75011"},           {"St. Louis", "MO", "63104"}};

const std::vector<std::string> kNotes = {"Met at the climbing gym", "Kids at the same school",
                                         "Allergic to peanuts",     "From the Lisbon trip",
                                         "Former colleague",        "Ask about the garden"};

// Draws from the book's random stream once per phone, and a second time in the one case in twenty
// that gets a plain label instead of the marker form.
std::string label(PhoneKind kind, SampleRandom& random) {
    if (random.chance(0.05)) return random.chance(0.5) ? "cell" : "Landline";
    switch (kind) {
        case PhoneKind::mobile:
            return "_$!<Mobile>!$_";
        case PhoneKind::iPhone:
            return "iPhone";
        case PhoneKind::home:
            return "_$!<Home>!$_";
        case PhoneKind::work:
            return "_$!<Work>!$_";
        case PhoneKind::main:
            return "_$!<Main>!$_";
        case PhoneKind::fax:
            return "_$!<WorkFAX>!$_";
    }
    return "_$!<Other>!$_";
}

std::string mixedCase(const std::string& address) {
    std::string out = address;
    bool start = true;
    for (char& c : out) {
        if (start && std::isalpha(static_cast<unsigned char>(c)))
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        start = c == '.' || c == '@';
    }
    return out;
}

// Works byte by byte, so in the C locale only ASCII letters change and the bytes of a UTF-8
// accented letter stay whole.
std::string lowerText(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Only the header and the end marker are real; the middle is random filler. The length 20 is
// passed because the header holds zero bytes, which would otherwise cut the string short. With
// size 200 the result is 20 + 178 + 2 bytes. The size must be at least 2, since size - 2 is
// unsigned and would wrap.
std::string fakeJpeg(SampleRandom& random, size_t size) {
    std::string bytes =
        std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    while (bytes.size() < size - 2) bytes += static_cast<char>(random.below(256));
    bytes += "\xff\xd9";
    return bytes;
}

// Has a PNG signature and the start of its first chunk, then random bytes, so it can be recognised
// as PNG but holds no real picture. The length 16 again keeps the zero bytes.
std::string fakePng(SampleRandom& random, size_t size) {
    std::string bytes = std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16);
    while (bytes.size() < size) bytes += static_cast<char>(random.below(256));
    return bytes;
}

class BookWriter {
public:
    // Both streams are named after the book number, so the draws made for one book do not shift
    // another's. Members are initialised in declaration order, and o_ has to come before the
    // streams that read its seed.
    BookWriter(const World& world, SampleSourceSummary& summary, int book)
        : world_(world),
          o_(world.options),
          summary_(summary),
          book_(book),
          random_(o_.seed, "address book " + std::to_string(book)),
          photos_(o_.seed, "address book photos " + std::to_string(book)) {}

    // Gathers this book's entries, writes most of them in bulk and commits, then switches the
    // journal and writes the last few. Meant to be called once per object: the key counters carry
    // on from where they stand, and the totals at the end are read from them.
    void write(const std::filesystem::path& file) {
        file_ = file;
        std::vector<CardEntry> entries;
        // Each person can give two entries, both in this book if cardBook and duplicateBook name
        // the same one. Businesses below have a single card at most.
        for (const Person& p : world_.people) {
            if (p.saved && p.cardBook == book_) entries.push_back({&p, false, {}});
            if (p.saved && p.duplicateBook == book_) entries.push_back({&p, true, {}});
        }
        for (const Person& b : world_.businesses) {
            if (b.saved && b.cardBook == book_) entries.push_back({&b, false, {}});
        }
        // Picks one book for the group: the first account's, or the main book when there are no
        // accounts. A book with fewer than five entries gets none.
        if (book_ == std::min(1, o_.sourceBooks) && entries.size() >= 5) {
            entries.push_back({nullptr, false, "Family"});  // a group record among the cards
        }
        // The shuffle mixes people, second cards, businesses and the group, so the tail left in
        // the log is not just the businesses. The user's card goes in afterwards, which keeps it
        // first in the main book with key 1.
        random_.shuffle(entries);
        if (book_ == 0 && world_.me.saved) entries.insert(entries.begin(), CardEntry{&world_.me, false, {}});

        SampleBookSummary bookSummary;
        bookSummary.file = file;
        SampleDatabase db(file);
        db.bulkMode();
        db.exec("BEGIN");
        db.exec(kAddressBookSchema);
        {
            SampleStatement meta(db.handle(),
                                 "INSERT INTO Z_METADATA (Z_VERSION, Z_UUID, Z_PLIST) VALUES (1, ?, ?)");
            // Chained calls evaluate left to right since C++17, so the UUID is drawn from the
            // stream before the plist.
            meta.bind(1, uuidText(random_)).bindBlob(2, plistBlob(random_, "NSStoreType", "SQLite")).run();
        }
        // Has to follow the schema, because SQLite cannot prepare an INSERT for a table that does
        // not exist yet.
        prepare(db);
        const int n = static_cast<int>(entries.size());
        // About one entry in fifty, at least 1 and at most 200: 30 entries leave 1, 500 leave 10
        // and 20000 leave 200. With fewer than two entries the tail is 0, so a switch inside the
        // loop comes only after at least one entry is written.
        const int tail = n >= 2 ? std::min(std::max(1, n / 50), 200) : 0;
        for (int i = 0; i < n; ++i) {
            if (i == n - tail) {
                // SQLite cannot change to write-ahead logging inside a transaction, so the bulk
                // part is committed first and a new transaction opened after the switch.
                db.exec("COMMIT");
                db.liveLogMode();
                db.exec("BEGIN");
            }
            const bool inWal = i >= n - tail;
            writeEntry(entries[static_cast<size_t>(i)], inWal, bookSummary);
            // The group record is left out here, as it is from the card count.
            if (inWal && entries[static_cast<size_t>(i)].person != nullptr) ++bookSummary.cardsInWal;
        }
        {
            SampleStatement keys(
                db.handle(),
                "INSERT OR REPLACE INTO Z_PRIMARYKEY (Z_ENT, Z_NAME, Z_SUPER, Z_MAX) VALUES (?,?,?,?)");
            // Filled in after the loop, when each counter holds the last key used. Contacts and
            // groups share one table and one key sequence, so both get recordPk_.
            const std::vector<std::tuple<int64_t, const char*, int64_t, int64_t>> rows = {
                {kContactEntity, "ABCDContact", 0, recordPk_},
                {kGroupEntity, "ABCDGroup", 0, recordPk_},
                {kPhoneEntity, "ABCDPhoneNumber", 0, phonePk_},
                {kEmailEntity, "ABCDEmailAddress", 0, emailPk_},
                {kPostalEntity, "ABCDPostalAddress", 0, postalPk_},
                {kNoteEntity, "ABCDNote", 0, notePk_}};
            for (const auto& [ent, name, super, max] : rows) {
                keys.bind(1, ent).bind(2, std::string_view(name)).bind(3, super).bind(4, max).run();
            }
        }
        db.exec("COMMIT");
        // With no tail the loop did not switch the journal, so it is done here and books of zero
        // or one entry end in the same mode as the others.
        if (tail == 0) db.liveLogMode();
        // The statements are members and would outlive db, which is local to this method. They are
        // released here so that none is left when the connection closes.
        record_.reset();
        phone_.reset();
        email_.reset();
        postal_.reset();
        note_.reset();

        // The last key equals the number of rows, group included, so records can be one higher
        // than cards.
        bookSummary.records = static_cast<int>(recordPk_);
        summary_.records += bookSummary.records;
        summary_.cards += bookSummary.cards;
        summary_.books.push_back(bookSummary);
    }

private:
    // Parameter numbers count only the question marks, not the columns. In the card insert the
    // fixed 0 and NULL after ZDISPLAYFLAGS are skipped, so ZCREATIONDATE is 6, and ZDEPARTMENT is
    // skipped too, so ZJOBTITLE is 14. Turning a constant into a parameter renumbers each bind
    // after it.
    void prepare(SampleDatabase& db) {
        record_ = std::make_unique<SampleStatement>(
            db.handle(),
            "INSERT INTO ZABCDRECORD (Z_PK, Z_ENT, Z_OPT, ZCONTACTINDEX, ZDISPLAYFLAGS, ZPRIVACYFLAGS, "
            "ZCONTAINER1, "
            "ZCREATIONDATE, ZMODIFICATIONDATE, ZBIRTHDAY, ZFIRSTNAME, ZLASTNAME, ZMIDDLENAME, ZNICKNAME, "
            "ZORGANIZATION, ZDEPARTMENT, ZJOBTITLE, ZNAME, ZNOTE, ZSORTINGFIRSTNAME, ZSORTINGLASTNAME, "
            "ZUNIQUEID, "
            "ZTHUMBNAILIMAGEDATA) VALUES (?,?,?,?,?,0,NULL,?,?,?,?,?,?,?,?,NULL,?,?,?,?,?,?,?)");
        phone_ = std::make_unique<SampleStatement>(db.handle(),
                                                   "INSERT INTO ZABCDPHONENUMBER (Z_PK, Z_ENT, Z_OPT, "
                                                   "ZISPRIMARY, ZISPRIVATE, ZORDERINGINDEX, ZOWNER, "
                                                   "ZAREACODE, ZCOUNTRYCODE, ZEXTENSION, ZFULLNUMBER, "
                                                   "ZLABEL, ZLASTFOURDIGITS, ZLOCALNUMBER, ZUNIQUEID) "
                                                   "VALUES (?,?,1,?,0,?,?,?,?,?,?,?,?,?,?)");
        email_ = std::make_unique<SampleStatement>(
            db.handle(),
            "INSERT INTO ZABCDEMAILADDRESS (Z_PK, Z_ENT, Z_OPT, ZISPRIMARY, ZISPRIVATE, ZORDERINGINDEX, "
            "ZOWNER, "
            "ZADDRESS, ZADDRESSNORMALIZED, ZLABEL, ZUNIQUEID) VALUES (?,?,1,?,0,?,?,?,?,?,?)");
        postal_ = std::make_unique<SampleStatement>(
            db.handle(),
            "INSERT INTO ZABCDPOSTALADDRESS (Z_PK, Z_ENT, Z_OPT, ZISPRIMARY, ZISPRIVATE, ZORDERINGINDEX, "
            "ZOWNER, "
            "ZCITY, ZCOUNTRYCODE, ZCOUNTRYNAME, ZLABEL, ZSTATE, ZSTREET, ZZIPCODE, ZUNIQUEID) "
            "VALUES (?,?,1,?,0,?,?,?,?,?,?,?,?,?,?)");
        note_ = std::make_unique<SampleStatement>(
            db.handle(),
            "INSERT INTO ZABCDNOTE (Z_PK, Z_ENT, Z_OPT, ZCONTACT, ZTEXT, ZRICHTEXT) VALUES (?,?,1,?,?,?)");
    }

    // Gives a date in seconds on the Apple scale, or nothing. Entries in the log get one from the
    // last 30 days or so. Of the rest about 10% have none, 15% share the import day and 75% are
    // spread from three years before the history starts to one day before now.
    std::optional<double> creationDate(bool inWal) {
        const double now = static_cast<double>(o_.nowAppleSeconds);
        const double start = historyStart(o_);
        const double fraction = static_cast<double>(random_.below(1000000)) / 1000000.0;
        if (inWal) return now - 86400.0 * 30.0 * random_.unit() - fraction;  // added lately
        const double r = random_.unit();
        if (r < 0.10) return std::nullopt;  // cards from old imports carry no date
        if (r < 0.25) {
            // One import day: the cards arrived within an hour of each other, late in the morning.
            const double day = start + 0.3 * (now - start);
            // Dividing by 86400 and dropping the fraction gives midnight UTC, and 36000 seconds
            // more is 10:00. If the history runs from day 100 to day 200, the import falls on day
            // 130 between 10:00 and 11:00. It depends only on the options, so all books share it.
            const double midnight = static_cast<double>(static_cast<int64_t>(day / 86400.0)) * 86400.0;
            return midnight + 36000.0 + static_cast<double>(random_.below(3600)) + fraction;
        }
        const double from = start - 3.0 * 365.0 * 86400.0;
        return from + (now - 86400.0 - from) * random_.unit();
    }

    // A positive argument fixes the form; otherwise 40% are inline, 30% a reference and 30% a bare
    // PNG. The draw is made even when the form is fixed, so this choice takes one number from the
    // stream either way.
    std::string thumbnail(int chosen) {
        const double draw = random_.unit();
        const int form = chosen > 0 ? chosen : draw < 0.4 ? 1 : draw < 0.7 ? 2 : 3;
        std::string stored(1, static_cast<char>(form));  // the first byte tells the form
        if (form == 1)
            return stored.append(
                samplePhoto(photos_, fakeJpeg(random_, 200 + random_.below(400))));  // inline
        // The stored value is the form byte, the file name and a closing zero byte.
        if (form == 2) {
            // A reference to a file kept beside the database.
            const std::string name = uuidText(random_);
            std::string support(1, '.');
            // For a database called Book.db the folder is .Book_SUPPORT/_EXTERNAL_DATA next to it,
            // which is why write() sets file_ before any entry is written.
            support.append(file_.stem().string()).append("_SUPPORT");
            const std::filesystem::path folder = file_.parent_path() / support / "_EXTERNAL_DATA";
            std::filesystem::create_directories(folder);
            std::ofstream out(folder / name, std::ios::binary);
            const std::string bytes = samplePhoto(photos_, fakeJpeg(random_, 600 + random_.below(600)));
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return stored.append(name).append(1, '\0');
        }
        return samplePhoto(photos_,
                           fakePng(random_, 150 + random_.below(300)));  // stored as is, no form byte
    }

    // Stores an absent value as NULL rather than as an empty string, so callers can pass "" for a
    // field the card lacks.
    void bindText(SampleStatement& s, int index, const std::string& text) {
        if (text.empty()) {
            s.bindNull(index);
        } else {
            s.bind(index, text);
        }
    }

    // Writes the card row first, then its note, phones, e-mails and postal addresses with the
    // card's key as owner. The prepared statements are shared by all entries and SQLite keeps
    // bound values across a reset, so each path has to bind all of a row's parameters, with NULL
    // where there is no value.
    void writeEntry(const CardEntry& entry, bool inWal, SampleBookSummary& bookSummary) {
        const int64_t pk = ++recordPk_;
        SampleStatement& r = *record_;
        std::optional<double> created = creationDate(inWal);
        // The date is drawn first and dropped afterwards, so an undated person uses the same draws
        // as any other. A second card keeps its own date.
        if (entry.person != nullptr && entry.person->undatedCard && !entry.duplicate) created.reset();
        r.bind(1, pk).bind(3, static_cast<int64_t>(1 + random_.below(9))).bind(4, pk);
        if (created) {
            r.bind(6, *created).bind(7, *created + static_cast<double>(random_.below(86400 * 200)));
        } else {
            // An undated card still gets a modification date, somewhere in the 900 days before
            // now.
            r.bindNull(6).bind(
                7, static_cast<double>(o_.nowAppleSeconds) - static_cast<double>(random_.below(86400 * 900)));
        }
        if (entry.person == nullptr) {  // a group record: only its name
            // Parameters 1, 3, 4, 6 and 7 are bound above; this branch fills the rest up to 20 and
            // returns before the person is used.
            r.bind(2, kGroupEntity).bind(5, int64_t{0}).bindNull(8);
            for (int k = 9; k <= 14; ++k) r.bindNull(k);
            r.bind(15, entry.groupName).bindNull(16).bindNull(17).bindNull(18);
            r.bind(19, uuidText(random_) + ":ABGroup").bindNull(20);
            r.run();
            return;
        }
        const Person& p = *entry.person;
        // Only the first card is nameless; a second card of the same person does carry the name.
        const bool nameless = p.namelessCard && !entry.duplicate;
        std::string first = nameless || p.business ? "" : p.first;
        std::string last = nameless || p.business ? "" : p.last;
        if (entry.duplicate && random_.chance(0.5)) last.clear();  // saved again under the first name only
        r.bind(2, kContactEntity).bind(5, int64_t{p.business ? 1 : 0});
        if (!p.business && random_.chance(0.05)) {
            // A birthday 19 to 68 years back.
            r.bind(8, static_cast<double>(o_.nowAppleSeconds) -
                          86400.0 * static_cast<double>(random_.range(7000, 25000)));
        } else {
            r.bindNull(8);
        }
        bindText(r, 9, first);
        bindText(r, 10, last);
        bindText(r, 11, entry.duplicate ? "" : p.middle);
        bindText(r, 12, entry.duplicate ? "" : p.nickname);
        bindText(r, 13, p.company);
        bindText(r, 14, p.business ? "" : p.jobTitle);
        r.bindNull(15);  // ZNAME belongs to group records
        int64_t notePk = 0;
        // The key is reserved before the card is written because the card and the note point at
        // each other. The note row itself follows once the card is in. The user's own card and
        // second cards get no note.
        if (!entry.duplicate && random_.chance(p.me ? 0.0 : 0.12)) notePk = ++notePk_;
        if (notePk != 0) {
            r.bind(16, notePk);
        } else {
            r.bindNull(16);
        }
        // "Ann" and "Lee" give "ann lee" and "lee ann". A card with neither name sorts by its
        // company in both columns, and if that is empty too, both become NULL.
        const std::string sortFirst = lowerText(first.empty() ? p.company : first + " " + last);
        const std::string sortLast =
            lowerText(last.empty() ? (first.empty() ? p.company : first) : last + " " + first);
        bindText(r, 17, sortFirst);
        bindText(r, 18, sortLast);
        r.bind(19, uuidText(random_) + ":ABPerson");
        // Below zero leaves it to the configured share, zero means no picture, and above zero is
        // also the form passed to thumbnail(). The draw happens for businesses and second cards as
        // well, though they get no picture.
        const bool photo = p.photo < 0 ? random_.chance(o_.photoShare) : p.photo > 0;
        if (!entry.duplicate && !p.business && photo) {
            r.bindBlob(20, thumbnail(p.photo));
        } else {
            r.bindNull(20);
        }
        r.run();
        ++bookSummary.cards;

        if (notePk != 0) {
            const std::string& text = kNotes[random_.below(kNotes.size())];
            // The text is stored twice, plain in ZTEXT and inside a property list in ZRICHTEXT.
            note_->bind(1, notePk).bind(2, kNoteEntity).bind(3, pk).bind(4, text);
            note_->bindBlob(5, plistBlob(random_, "NSString", text)).run();
        }

        for (size_t i = 0; i < p.phones.size(); ++i) {
            const Phone& ph = p.phones[i];
            // A second card moves two styles on, wrapping at the end, so the same number can be
            // written differently on the two cards.
            const int style = entry.duplicate ? (ph.cardStyle + 2) % PhoneNumber::styles : ph.cardStyle;
            std::string full = ph.number.written(style);
            if (!ph.extension.empty()) full += " ext. " + ph.extension;
            const std::string& nat = ph.number.national;
            SampleStatement& s = *phone_;
            s.bind(1, ++phonePk_).bind(2, kPhoneEntity).bind(3, int64_t{i == 0 ? 1 : 0});
            s.bind(4, static_cast<int64_t>(i)).bind(5, pk);
            // For US numbers the first three digits are the area code and the rest is the local
            // number: 4155550123 splits into 415 and 5550123. For other countries the area code is
            // NULL and the local number is the whole national one.
            bindText(s, 6, ph.number.country == Country::us ? nat.substr(0, 3) : "");
            s.bind(7, std::string_view(ph.number.country == Country::us   ? "us"
                                       : ph.number.country == Country::uk ? "gb"
                                                                          : "fr"));
            bindText(s, 8, ph.extension);
            s.bind(9, full);
            s.bind(10, label(ph.kind, random_));
            // Needs at least four digits; with fewer the unsigned subtraction wraps and substr
            // throws std::out_of_range.
            s.bind(11, nat.substr(nat.size() - 4));
            s.bind(12, ph.number.country == Country::us ? nat.substr(3) : nat);
            s.bind(13, uuidText(random_) + ":ABPhone");
            s.run();
            ++bookSummary.phones;
            // Keyed by the E.164 form rather than the text on the card, so every written style of
            // a number lands in the same tally, the one the calls writer also uses.
            summary_.handles[ph.number.e164()].onCard = true;
        }
        for (size_t i = 0; i < p.emails.size(); ++i) {
            // A second card carries just the first address.
            if (entry.duplicate && i > 0) break;
            const std::string& address = p.emails[i];
            SampleStatement& s = *email_;
            s.bind(1, ++emailPk_).bind(2, kEmailEntity).bind(3, int64_t{i == 0 ? 1 : 0});
            s.bind(4, static_cast<int64_t>(i)).bind(5, pk);
            // Only this column gets the capitals. The normalised column and the tally keep the
            // plain address, so lookups by it still match.
            s.bind(6, p.emailMixedCaseOnCard && !entry.duplicate ? mixedCase(address) : address);
            s.bind(7, address);
            s.bind(8, std::string_view(i == 0 ? "_$!<Home>!$_" : "_$!<Work>!$_"));
            s.bind(9, uuidText(random_) + ":ABEmail");
            s.run();
            ++bookSummary.emails;
            summary_.handles[address].onCard = true;
        }
        // Below zero means a 40% chance, zero none, 1 a single address, 2 two of them and 3 one
        // with a blank city.
        const bool postal = p.postal < 0 ? random_.chance(0.4) : p.postal > 0;
        if (!entry.duplicate && postal) {
            const int addresses = p.postal == 2 || (p.postal < 0 && random_.chance(0.1)) ? 2 : 1;
            for (int a = 0; a < addresses; ++a) {
                const City& c = kCities[random_.below(kCities.size())];
                const bool blank = p.postal == 3 || (p.postal < 0 && random_.chance(0.03));
                SampleStatement& s = *postal_;
                s.bind(1, ++postalPk_).bind(2, kPostalEntity).bind(3, int64_t{a == 0 ? 1 : 0});
                s.bind(4, static_cast<int64_t>(a)).bind(5, pk);
                const std::string city = o_.outsideNames ? outsideName(c.city) : std::string(c.city);
                // A blank city is two spaces, not NULL, so a reader has to trim it to see that it
                // is empty.
                s.bind(6, std::string_view(blank ? "  " : city));
                s.bind(7, std::string_view(c.state[0] != '\0' ? "us" : "gb"));
                s.bind(8, std::string_view(c.state[0] != '\0' ? "United States" : "United Kingdom"));
                s.bind(9, std::string_view(a == 0 ? "_$!<Home>!$_" : "_$!<Work>!$_"));
                bindText(s, 10, c.state);
                s.bind(11, std::to_string(10 + random_.below(2900)) + " Elm Street");
                s.bind(12, std::string_view(c.zip));
                s.bind(13, uuidText(random_) + ":ABAddress");
                s.run();
            }
        }
    }

    // These references are borrowed from the caller, so the writer must not outlive the world or
    // the summary.
    const World& world_;
    const SampleSourceOptions& o_;
    SampleSourceSummary& summary_;
    int book_;
    // Nearly every choice in the book comes from this one stream in order; adding, removing or
    // moving a draw changes everything written after it.
    SampleRandom random_;
    // The pictures' own stream, so the rest of the book stays as it was.
    SampleRandom photos_;
    std::filesystem::path file_;
    std::unique_ptr<SampleStatement> record_, phone_, email_, postal_, note_;
    // The last key used in each table. They are raised before use, so keys start at 1 and 0 means
    // no rows.
    int64_t recordPk_ = 0, phonePk_ = 0, emailPk_ = 0, postalPk_ = 0, notePk_ = 0;
};

}  // namespace

void writeAddressBooks(const World& world, const std::filesystem::path& folder,
                       SampleSourceSummary& summary) {
    // The main book plus one per account; a negative count is taken as zero.
    const int books = 1 + std::max(0, world.options.sourceBooks);
    for (int b = 0; b < books; ++b) {
        std::filesystem::path file;
        if (b == 0) {
            file = folder / SampleSourcePaths::addressBookName;
        } else {
            // Book 1 uses the first UUID, so bookUuids must hold at least sourceBooks entries.
            file = folder / "Sources" / world.bookUuids[static_cast<size_t>(b - 1)] /
                   SampleSourcePaths::addressBookName;
        }
        // SQLite creates a missing database file but not the folders above it.
        std::filesystem::create_directories(file.parent_path());
        BookWriter(world, summary, b).write(file);
    }
}

}  // namespace plimsy::sample_source
