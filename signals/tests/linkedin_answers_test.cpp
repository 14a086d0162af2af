// Answers and edits made on the Mac: each kind's change with the time guard, the queue they
// leave for the phone, transactions rolled back whole, contact updates and saved lines.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "signals/linkedin/linkedin_mac_store.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace linkedin_answers_test {

using testing::ScratchDir;
using Kind = SyncLinkedInAnswer::Kind;

const std::string kAnswersURL = "https://www.linkedin.com/in/ann-lee";

// Rank 2 is set on each record so that a test can see whether an answer clears it.
LinkedInRecord answersRecord(const std::string& url, LinkedInMatch match) {
    LinkedInRow row;
    row.profileURL = url;
    row.name = "Ann Lee";
    row.match = std::move(match);
    row.matchRank = 2;
    LinkedInRecord record = LinkedInRecord::make(std::move(row), {}, {}, false, 1, 1, std::nullopt);
    // The match is read back from the record because the parameter was moved into the row. Only a
    // matched record gets the key "k-ann", which a later "not in phone" answer turns into a
    // rejected key.
    if (record.row.match.kind != LinkedInMatch::Kind::none) record.matchKeys = {"k-ann"};
    return record;
}

// A store holding the given records, written as an import would.
struct AnswersStore {
    // dir must stand before store: the store's path is built from it, and since members are
    // destroyed in reverse order the store is gone before its folder is.
    ScratchDir dir;
    LinkedInMacStore store{dir / "state"};

    explicit AnswersStore(const std::vector<LinkedInRecord>& records) { store.replace(records); }

    // Reads the queue straight from the table, in the order the entries were added. As this
    // bypasses the store's public methods, it has to take the lock and open the database itself.
    std::vector<std::string> queue() {
        std::vector<std::string> bodies;
        IoMutexLock held(store.lock());
        store.openIfNeeded();
        store.query("SELECT body FROM linkedin_answer ORDER BY id", {}, [&bodies](sqlite3_stmt* s) {
            bodies.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        });
        return bodies;
    }
    // A missing record is noted as a failure and an empty record is returned, so the test goes on
    // and its later checks may fail as well.
    LinkedInRecord at(const std::string& url) {
        for (const LinkedInRecord& record : store.records())
            if (record.row.profileURL == url) return record;
        ADD_FAILURE() << "no record " << url;
        return {};
    }
    // Returns -1 when no row has this address.
    std::int64_t rev(const std::string& url) {
        IoMutexLock held(store.lock());
        store.openIfNeeded();
        std::int64_t out = -1;
        store.query("SELECT rev FROM linkedin_person WHERE url = ?", {LinkedInMacStore::SQLValue{url}},
                    [&out](sqlite3_stmt* s) { out = sqlite3_column_int64(s, 0); });
        return out;
    }
};

TEST(LinkedInMacAnswers, EachKindChangesTheRecordAndIsQueued) {
    const Date now = Date::since1970(1'700'000'000);
    // stored is the match before the answer, and keys is what the answer carries. The fields from
    // match on are what the record should hold afterwards.
    struct Case {
        const char* name;
        LinkedInMatch stored;
        Kind kind;
        std::optional<std::vector<std::string>> keys;
        LinkedInMatch match;
        std::vector<std::string> rejected;
        bool keepLinkedInOnly;
        bool archived;
        bool answered;  // answeredAt moved to now
    };
    // The larger key is put first on purpose: the expected matches all use "k-bob1", so the choice
    // goes by the smallest key and not by the first one.
    const std::vector<std::string> bobKeys{"k-bob2", "k-bob1"};
    // "Same person" also takes the key off the rejected list, while "not them" puts it there. "Not
    // in phone" rejects the record's own "k-ann" and keeps the person on LinkedIn only. "Same
    // person" without keys and "undo auto" on a match that is only likely change nothing, not even
    // answeredAt.
    const std::vector<Case> cases{
        {"same person from rejected",
         LinkedInMatch::rejected("k-bob1"),
         Kind::samePerson,
         bobKeys,
         LinkedInMatch::confirmed("k-bob1"),
         {},
         false,
         false,
         true},
        {"link to",
         LinkedInMatch::none(),
         Kind::linkTo,
         bobKeys,
         LinkedInMatch::confirmed("k-bob1"),
         {},
         false,
         false,
         true},
        {"same person without keys",
         LinkedInMatch::likely("k-ann"),
         Kind::samePerson,
         std::nullopt,
         LinkedInMatch::likely("k-ann"),
         {},
         false,
         false,
         false},
        {"not them",
         LinkedInMatch::likely("k-ann"),
         Kind::notThem,
         bobKeys,
         LinkedInMatch::rejected("k-bob1"),
         {"k-bob1"},
         false,
         false,
         true},
        {"not in phone",
         LinkedInMatch::likely("k-ann"),
         Kind::notInPhone,
         std::nullopt,
         LinkedInMatch::none(),
         {"k-ann"},
         true,
         false,
         true},
        {"archive",
         LinkedInMatch::none(),
         Kind::archive,
         std::nullopt,
         LinkedInMatch::none(),
         {},
         false,
         true,
         true},
        {"undo auto on likely",
         LinkedInMatch::likely("k-ann"),
         Kind::undoAuto,
         std::nullopt,
         LinkedInMatch::likely("k-ann"),
         {},
         false,
         false,
         false},
        {"undo auto on confirmed",
         LinkedInMatch::confirmed("k-ann"),
         Kind::undoAuto,
         std::nullopt,
         LinkedInMatch::likely("k-ann"),
         {},
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedInRecord record = answersRecord(kAnswersURL, c.stored);
        // A record with a rejected match also lists that key as rejected, so the first case can
        // show the key being taken off.
        if (c.stored.kind == LinkedInMatch::Kind::rejected) record.rejected = {"k-bob1"};
        AnswersStore s({record});
        const std::int64_t rev = s.rev(kAnswersURL);
        // The call returns true even for the cases that leave the record as it was; it is false
        // only in the check below, where no record has the address.
        ASSERT_TRUE(s.store.answerOnMac(c.kind, kAnswersURL, c.keys, now));
        const LinkedInRecord after = s.at(kAnswersURL);
        EXPECT_EQ(after.row.match, c.match);
        EXPECT_EQ(after.rejected, c.rejected);
        EXPECT_EQ(after.keepLinkedInOnly, c.keepLinkedInOnly);
        EXPECT_EQ(after.row.archived, c.archived);
        EXPECT_EQ(after.answeredAt.has_value(), c.answered);
        const bool movesMatch = c.kind == Kind::samePerson || c.kind == Kind::linkTo ||
                                c.kind == Kind::notThem || c.kind == Kind::notInPhone;
        // The rank is cleared only when an answer took effect and is one of the four kinds that
        // settle the match. Archive and "undo auto" leave it at 2, and so does "same person"
        // without keys.
        EXPECT_EQ(after.row.matchRank.has_value(), !(c.answered && movesMatch));
        EXPECT_EQ(s.rev(kAnswersURL), rev);  // the revision is kept
        EXPECT_EQ(s.queue().size(), 1u);     // queued whether or not it changed the record
    }
    // With no record for the address the answer is refused and nothing reaches the queue.
    AnswersStore s({});
    EXPECT_FALSE(s.store.answerOnMac(Kind::archive, kAnswersURL, std::nullopt, now));
    EXPECT_TRUE(s.queue().empty());
}

TEST(LinkedInMacAnswers, TheTimeGuardLetsAPhoneAnswerAtTheSameInstantThrough) {
    const Date stored = Date::since1970(1'700'000'000);
    struct Case {
        const char* name;
        // Seconds relative to the answer already stored on the record: 0 is the same instant and
        // -1 is a second before it.
        double actedAt;
        SyncDevice device;
        Kind kind;
        bool applies;
    };
    // An older answer loses whichever device it came from, and a newer one wins. Only a tie
    // depends on the device: the phone's answer is taken and the Mac's is not.
    const std::vector<Case> cases{
        {"phone, same instant", 0, SyncDevice::phone, Kind::archive, true},
        {"mac, same instant", 0, SyncDevice::mac, Kind::archive, false},
        {"mac, earlier", -1, SyncDevice::mac, Kind::archive, false},
        {"phone, earlier", -1, SyncDevice::phone, Kind::archive, false},
        {"mac, later", 1, SyncDevice::mac, Kind::archive, true},
        // a reason goes by its own time, whatever the answer time says
        {"reason earlier than the answer", -5, SyncDevice::mac, Kind::reason, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedInRecord record = answersRecord(kAnswersURL, LinkedInMatch::none());
        record.answeredAt = stored;
        AnswersStore s({record});
        // applyAnswer is called directly here, without the public method around it, so the test
        // takes the lock and opens the database first.
        IoMutexLock held(s.store.lock());
        s.store.openIfNeeded();
        SyncLinkedInAnswer answer{kAnswersURL, c.kind,      std::nullopt, stored.adding(c.actedAt),
                                  c.device,    "call back", std::nullopt};
        // A record comes back even when the time guard turns the answer down; it is then simply
        // unchanged.
        const auto after = s.store.applyAnswer(answer);
        ASSERT_TRUE(after);
        if (c.kind == Kind::reason)
            EXPECT_EQ(after->row.reconnectReason.has_value(), c.applies);
        else
            EXPECT_EQ(after->row.archived, c.applies);
    }
}

TEST(LinkedInMacAnswers, ReasonsAndTagsRollBackWholeOnAFailure) {
    const Date now = Date::since1970(1'700'000'000);
    const std::string other = "https://www.linkedin.com/in/bo";
    AnswersStore s(
        {answersRecord(kAnswersURL, LinkedInMatch::none()), answersRecord(other, LinkedInMatch::none())});
    // The unknown address in the middle is skipped without failing the others, so the count is 2.
    // The reason is trimmed and its inner spaces are reduced to one.
    EXPECT_EQ(s.store.reasonOnMac("  old   friend ",
                                  {kAnswersURL, "https://www.linkedin.com/in/nobody", other}, now),
              2);
    EXPECT_EQ(s.at(other).row.reconnectReason, "old friend");
    // A tag that is blank after cleaning is no tag at all, whereas a blank reason, at the end of
    // this test, clears the stored one.
    EXPECT_EQ(s.store.tagOnMac("   ", {kAnswersURL}, now), 0);
    EXPECT_EQ(s.store.tagOnMac("Climbing", {kAnswersURL, other}, now), 2);
    EXPECT_EQ(s.store.tagOnMac("climbing", {kAnswersURL}, now), 0);  // already there after cleaning
    const std::size_t queued = s.queue().size();
    // Two reasons and two tags. The blank tag, the repeated tag and the unknown address added
    // nothing.
    EXPECT_EQ(queued, 4u);

    // A queue that refuses inserts fails the second record's write: nothing of either call stays.
    {
        // The queue holds 4 entries. The first record's insert still sees 4 and passes; the second
        // sees 5 and is aborted. So each call fails after it has already written one record, which
        // is the case a rollback has to undo. The block ends the lock before the store's own
        // methods are called again.
        IoMutexLock held(s.store.lock());
        s.store.execute(
            "CREATE TRIGGER refuse_queue BEFORE INSERT ON linkedin_answer WHEN "
            "(SELECT COUNT(*) FROM linkedin_answer) >= 5 BEGIN SELECT RAISE(ABORT, 'queue full'); END");
    }
    EXPECT_THROW(s.store.reasonOnMac("new", {kAnswersURL, other}, now.adding(10)), LinkedInStoreError);
    EXPECT_THROW(s.store.tagOnMac("hiking", {kAnswersURL, other}, now.adding(10)), LinkedInStoreError);
    EXPECT_EQ(s.at(kAnswersURL).row.reconnectReason, "old friend");
    EXPECT_EQ(s.at(kAnswersURL).row.tags, std::vector<std::string>{"Climbing"});
    // Back at 4 entries, which is also why the second call met the trigger at the same point as
    // the first.
    EXPECT_EQ(s.queue().size(), queued);
    // The trigger is still in place, but a single insert at 4 entries gets through.
    EXPECT_EQ(s.store.reasonOnMac("  ", {kAnswersURL}, now.adding(20)), 1);  // blank clears
    EXPECT_FALSE(s.at(kAnswersURL).row.reconnectReason);
}

TEST(LinkedInMacAnswers, UpdatesPlacesAndTagLists) {
    const Date now = Date::since1970(1'700'000'000);
    AnswersStore s({answersRecord(kAnswersURL, LinkedInMatch::confirmed("k-ann"))});
    // The time asked is rounded to whole milliseconds: 12.3456 becomes 12.346 and 12.3454 becomes
    // 12.345.
    for (const auto& [asked, sent] :
         std::vector<std::pair<double, double>>{{12.3456, 12.346}, {12.3454, 12.345}}) {
        LinkedInUpdateAsk ask;
        ask.choices = {{"company", "replace"}};
        ask.askedAt = Date::since1970(asked);
        s.store.updateOnMac(ask, kAnswersURL, now);
        EXPECT_EQ(s.at(kAnswersURL).updateSentAt, Date::since1970(sent)) << asked;
    }
    LinkedInUpdateAsk unlawful;
    unlawful.choices = {{"birthday", "replace"}};
    s.store.updateOnMac(unlawful, kAnswersURL, now);
    // An ask whose choice is not accepted clears the time that the earlier asks had set. The
    // address still counts as asked and the entry is still queued.
    EXPECT_FALSE(s.at(kAnswersURL).updateSentAt);
    EXPECT_EQ(s.store.updateAsked(), std::set<std::string>{kAnswersURL});
    s.store.updateOnMac(unlawful, "https://www.linkedin.com/in/nobody", now);
    EXPECT_EQ(s.store.updateAsked(), std::set<std::string>{kAnswersURL});
    // Two rounded asks and the birthday one; the ask for an unknown address left nothing.
    EXPECT_EQ(s.queue().size(), 3u);

    const std::vector<LinkedInPlace> places{
        LinkedInPlace{Layer::friend_, Ring::inner, std::nullopt, std::nullopt}};
    EXPECT_FALSE(s.store.placeOnMac(places, kAnswersURL, now));  // still matched to a phone person
    // This takes the match away, and only then may the person be given places.
    s.store.answerOnMac(Kind::notInPhone, kAnswersURL, std::nullopt, now.adding(1));
    EXPECT_TRUE(s.store.placeOnMac(places, kAnswersURL, now));
    // The same places a second time are no change, so the answer is false.
    EXPECT_FALSE(s.store.placeOnMac(places, kAnswersURL, now));
    EXPECT_EQ(s.at(kAnswersURL).row.places, places);

    // Tags are trimmed and compared without regard to case, and the first spelling wins: "B" is
    // dropped as a repeat of "b". The given order is kept.
    s.store.setTagsOnMac({"b", " a ", "B"}, kAnswersURL, now);
    EXPECT_EQ(s.at(kAnswersURL).row.tags, (std::vector<std::string>{"b", "a"}));
    s.store.setTagsOnMac({"b", "a"}, kAnswersURL, now);  // unchanged: nothing queued
    // Three updates, one "not in phone", one set of places and one tag list.
    EXPECT_EQ(s.queue().size(), 6u);

    IoMutexLock held(s.store.lock());
    // The six entries share one table, and each of these reads picks out its own sort: the three
    // updates and "not in phone" count as answers, which with one place entry and one tag entry
    // makes six.
    EXPECT_EQ(s.store.queuedAnswers(0).size(), 4u);
    EXPECT_EQ(s.store.queuedPlaces(0).size(), 1u);
    EXPECT_EQ(s.store.queuedTags(0).size(), 1u);
}

TEST(LinkedInMacAnswers, SavedLines) {
    const Date now = Date::since1970(1'700'000'000);
    AnswersStore s({answersRecord(kAnswersURL, LinkedInMatch::none())});
    struct Case {
        std::string text;
        std::int64_t slot;
        std::optional<LinkedInSavedLineProblem::Kind> problem;
    };
    // Slots run from 1 to 3, so 0 and 4 are refused. The long line is still 281 characters after
    // its spaces and line break are trimmed, which is over the limit. The last one is refused
    // because "Ann" is the name of a person in the store.
    const std::vector<Case> cases{
        {"hello", 0, LinkedInSavedLineProblem::Kind::badSlot},
        {"hello", 4, LinkedInSavedLineProblem::Kind::badSlot},
        {"  " + std::string(281, 'x') + "\n", 1, LinkedInSavedLineProblem::Kind::tooLong},
        {"Good to see you, Ann!", 1, LinkedInSavedLineProblem::Kind::holdsName},
    };
    for (const Case& c : cases) {
        try {
            s.store.saveLine(c.text, c.slot, now);
            ADD_FAILURE() << c.text;
        } catch (const LinkedInSavedLineError& error) {
            EXPECT_EQ(error.problem().kind, c.problem) << c.text;
        }
    }
    // A refused line leaves no entry behind.
    EXPECT_TRUE(s.store.savedLineEntries().empty());
    // Saved out of order on purpose: the entries come back by slot.
    s.store.saveLine("three", 3, now);
    s.store.saveLine(" one ", 1, now);
    s.store.saveLine("two", 2, now);
    // Emptying slot 2 does not remove its entry. It stays with empty text and the later time, so
    // there are still three entries.
    s.store.saveLine("", 2, now.adding(1));
    const auto lines = s.store.savedLineEntries();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "one");
    EXPECT_EQ(lines[1], (LinkedInSavedLine{2, "", now.adding(1)}));
    EXPECT_EQ(lines[2].slot, 3);
}

}  // namespace linkedin_answers_test
}  // namespace plimsy
