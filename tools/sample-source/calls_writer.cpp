// Writes the call-history store (a Core Data SQLite file): phone and FaceTime calls placed and received,
// numbers in the forms the phone records them, e-mail addresses for FaceTime, a withheld caller, a call
// without a date. The newest calls stay in the "-wal".
#include <algorithm>

#include "tools/sample-source/sample_sqlite.h"
#include "tools/sample-source/sample_writers.h"

namespace plimsy::sample_source {

// The two participant UUID columns are left out of the insert below and so stay NULL.
const char* const kCallsSchema = R"sql(
CREATE TABLE ZCALLRECORD (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZANSWERED INTEGER,
  ZCALL_CATEGORY INTEGER, ZCALLTYPE INTEGER, ZDISCONNECTED_CAUSE INTEGER, ZFACE_TIME_DATA INTEGER,
  ZHANDLE_TYPE INTEGER, ZNUMBER_AVAILABILITY INTEGER, ZORIGINATED INTEGER, ZREAD INTEGER,
  ZJUNKCONFIDENCE INTEGER, ZJUNKIDENTIFICATIONCATEGORY INTEGER, ZVERIFICATIONSTATUS INTEGER, ZDATE TIMESTAMP,
  ZDURATION FLOAT, ZADDRESS VARCHAR, ZDEVICE_ID VARCHAR, ZISO_COUNTRY_CODE VARCHAR, ZLOCATION VARCHAR,
  ZNAME VARCHAR, ZSERVICE_PROVIDER VARCHAR, ZUNIQUE_ID VARCHAR, ZLOCALPARTICIPANTUUID VARCHAR,
  ZPARTICIPANTGROUPUUID VARCHAR);
CREATE INDEX ZCALLRECORD_ZDATE_INDEX ON ZCALLRECORD (ZDATE);
CREATE TABLE Z_PRIMARYKEY (Z_ENT INTEGER PRIMARY KEY, Z_NAME VARCHAR, Z_SUPER INTEGER, Z_MAX INTEGER);
CREATE TABLE Z_METADATA (Z_VERSION INTEGER PRIMARY KEY, Z_UUID VARCHAR(255), Z_PLIST BLOB);
CREATE TABLE Z_MODELCACHE (Z_CONTENT BLOB);
)sql";

namespace {

// Points into the World, which must outlive the list. Entries are made only from real people and
// businesses, so person is set in each one that is used.
struct Caller {
    const Person* person = nullptr;
    bool spam = false;  // an unsaved business that only ever calls in
};

// Picked at random without regard to the caller's number. The empty entry is stored as an empty
// string, not as NULL.
const std::vector<std::string> kLocations = {
    "San Francisco, CA", "Oakland, CA", "San Jose, CA", "New York, NY",
    "United Kingdom",    "France",      "Chicago, IL",  ""};

}  // namespace

// Builds a weighted list of callers, then writes one row per call, choosing the time, the caller,
// the address and the outcome in that order. The summary is updated beside each row, so its counts
// describe what the store holds.
void writeCalls(const World& world, const std::filesystem::path& file, SampleSourceSummary& summary) {
    const SampleSourceOptions& o = world.options;
    SampleRandom random(o.seed, "calls");
    std::vector<Caller> callers;
    WeightedPick pick;
    for (const Person& p : world.people) {
        // A person needs a phone or an e-mail address and a business needs a phone; the address
        // choice further down relies on this when it reads phones[0].
        if (p.callWeight > 0 && (!p.phones.empty() || !p.emails.empty())) {
            callers.push_back({&p, false});
            // Added right after the caller, so an index returned by pick is also the index into
            // callers.
            pick.add(p.callWeight);
        }
    }
    for (const Person& b : world.businesses) {
        if (b.callWeight > 0 && !b.phones.empty()) {
            callers.push_back({&b, !b.saved});
            pick.add(b.callWeight);
        }
    }

    // The list size stands for "none found". The loop stops at the first person who has an e-mail
    // address but no phone.
    size_t faceTimeByEmail = callers.size();
    for (size_t k = 0; k < callers.size() && faceTimeByEmail == callers.size(); ++k) {
        if (callers[k].person->phones.empty() && !callers[k].person->emails.empty()) faceTimeByEmail = k;
    }

    SampleDatabase db(file);
    db.bulkMode();
    db.exec("BEGIN");
    db.exec(kCallsSchema);
    {
        SampleStatement meta(db.handle(),
                             "INSERT INTO Z_METADATA (Z_VERSION, Z_UUID, Z_PLIST) VALUES (1, ?, ?)");
        meta.bind(1, uuidText(random)).bindBlob(2, plistBlob(random, "NSStoreType", "SQLite")).run();
    }
    // Declared after db, so it is destroyed before the connection.
    SampleStatement insert(
        db.handle(),
        "INSERT INTO ZCALLRECORD (Z_PK, Z_ENT, Z_OPT, ZANSWERED, ZCALL_CATEGORY, ZCALLTYPE, "
        "ZDISCONNECTED_CAUSE, ZFACE_TIME_DATA, ZHANDLE_TYPE, ZNUMBER_AVAILABILITY, ZORIGINATED, "
        "ZREAD, ZJUNKCONFIDENCE, ZJUNKIDENTIFICATIONCATEGORY, ZVERIFICATIONSTATUS, ZDATE, "
        "ZDURATION, ZADDRESS, ZDEVICE_ID, ZISO_COUNTRY_CODE, ZLOCATION, ZNAME, "
        "ZSERVICE_PROVIDER, ZUNIQUE_ID) VALUES (?,?,1,?,1,?,0,NULL,?,?,?,1,0,0,0,?,?,?,NULL,?,?,?,?,?)");

    // Without callers there is nobody to pick, so no calls are written whatever the option says.
    const int n = callers.empty() ? 0 : std::max(0, o.calls);
    const int tail = walTail(n);
    const double start = historyStart(o);
    const double span = static_cast<double>(o.historyDays) * 86400.0;
    for (int i = 0; i < n; ++i) {
        if (i == n - tail) {
            db.exec("COMMIT");
            db.liveLogMode();
            db.exec("BEGIN");
        }
        const double t = rowTime(o, i, n, random.unit());
        size_t c = pick.pick(random);
        // f is the call's place in the history, 0.25 for day 90 of 360, and a person active only
        // from 0.5 is passed over. After four new picks the last one is kept even if it does not
        // fit, so the search always ends.
        for (int attempt = 0; attempt < 4; ++attempt) {
            const double f = (t - start) / span;
            const Person& p = *callers[c].person;
            if (f >= p.activeFrom && f <= p.activeTo) break;
            c = pick.pick(random);
        }
        // One FaceTime call to an e-mail address in every sample.
        if (i == n / 4 && faceTimeByEmail < callers.size()) c = faceTimeByEmail;
        const Caller& caller = callers[c];
        const Person& p = *caller.person;

        // FaceTime to an e-mail address for people reached that way, otherwise one of the numbers.
        std::string address;
        std::string key;
        int64_t callType = 1;
        int64_t handleType = 2;
        // When there are no phones this branch is always taken, so the other one can count on at
        // least one number.
        if (!p.emails.empty() && (p.phones.empty() || (p.viaEmail && random.chance(0.5)))) {
            address = p.emails[0];
            key = address;
            callType = random.chance(0.5) ? 16 : 8;
            handleType = 3;
        } else {
            // The first number is used most of the time. With three numbers, 30% of the calls go
            // to index 1 or 2.
            const size_t which =
                p.phones.size() > 1 && random.chance(0.3) ? 1 + random.below(p.phones.size() - 1) : 0;
            const PhoneNumber& number = p.phones[which].number;
            const double form = random.unit();
            // About 70% are in E.164 form. Other US calls split into 20% national digits and 10%
            // written style 1; foreign ones use style 0. The key stays E.164 in each case, so they
            // all count towards one handle.
            if (form < 0.7) {
                address = number.e164();
            } else if (number.country != Country::us) {
                address = number.written(0);
            } else {
                address = form < 0.9 ? number.national : number.written(1);
            }
            key = number.e164();
            if (random.chance(0.15)) callType = 16;  // FaceTime audio to a number
        }
        // Tying one call to a fixed position guarantees a withheld and an undated call in any
        // non-empty store. With 100 calls these are rows 33 and 50; with a single call it is both
        // at once.
        const bool withheld = i == n / 3 || random.chance(0.002);
        const bool noDate = i == n / 2 || random.chance(0.001);
        // Unsaved businesses and withheld callers only ring in. Otherwise half of the calls with
        // businesses and 40% of those with people are placed by the user.
        const bool originated = !caller.spam && !withheld && random.below(100) < (p.business ? 50u : 40u);
        // Placed calls count as answered. Of the incoming ones about 20% are answered for spam and
        // 80% for others; an unanswered call has duration 0.
        const bool answered = originated || (caller.spam ? random.chance(0.2) : random.chance(0.8));
        const double duration = answered ? static_cast<double>(random.range(8, 3600)) +
                                               0.25 * static_cast<double>(random.below(4))
                                         : 0.0;

        const int64_t pk = static_cast<int64_t>(i) + 1;
        insert.bind(1, pk).bind(2, kCallEntity).bind(3, int64_t{answered ? 1 : 0}).bind(4, callType);
        insert.bind(5, handleType).bind(6, int64_t{withheld ? 1 : 0}).bind(7, int64_t{originated ? 1 : 0});
        if (noDate) {
            insert.bindNull(8);
        } else {
            insert.bind(8, t);
        }
        insert.bind(9, duration);
        if (withheld) {
            insert.bindNull(10);
        } else if (random.chance(0.5)) {
            // SQLite does not treat a blob and a text with the same bytes as equal, so a reader
            // has to handle both types.
            insert.bindBlob(10, address);  // the store keeps many addresses as blobs
        } else {
            insert.bind(10, address);
        }
        // rfind with position 0 tests only the start of the key. Anything without these two
        // prefixes, e-mail addresses included, is given "us".
        insert.bind(11, std::string_view(key.rfind("+44", 0) == 0   ? "gb"
                                         : key.rfind("+33", 0) == 0 ? "fr"
                                                                    : "us"));
        insert.bind(12, random.pick(kLocations));
        const std::string name = p.business ? p.company : p.first + (p.last.empty() ? "" : " " + p.last);
        // Callers who are not saved, or are withheld, get no name, and saved ones have it on about
        // 60% of their calls.
        if (!withheld && p.saved && random.chance(0.6) && !name.empty()) {
            insert.bind(13, name);  // the caller's name as the phone showed it
        } else {
            insert.bindNull(13);
        }
        insert.bind(14, std::string_view(callType == 1 ? "com.apple.Telephony" : "com.apple.FaceTime"));
        insert.bind(15, uuidText(random));
        insert.run();

        ++summary.calls;
        summary.lastCallPk = pk;
        if (originated) ++summary.callsPlaced;
        if (noDate) ++summary.callsNoDate;
        if (withheld) ++summary.callsNoAddress;
        if (i >= n - tail) ++summary.callsInWal;
        // Calls without an address or a date are left out of the per-handle counts, so those can
        // add up to less than summary.calls.
        if (!withheld && !noDate) {
            SampleHandleTally& tally = summary.handles[key];
            ++tally.calls;
            if (originated) ++tally.callsPlaced;
        }
    }
    {
        SampleStatement keys(db.handle(),
                             "INSERT OR REPLACE INTO Z_PRIMARYKEY (Z_ENT, Z_NAME, Z_SUPER, Z_MAX) VALUES (?, "
                             "'CallRecord', 0, ?)");
        // Keys run from 1 to n, so n is also the highest one, and 0 for an empty store.
        keys.bind(1, kCallEntity).bind(2, static_cast<int64_t>(n)).run();
    }
    db.exec("COMMIT");
    // With no tail the loop did not switch the journal, so it happens here, after the commit.
    if (tail == 0) db.liveLogMode();
}

}  // namespace plimsy::sample_source
