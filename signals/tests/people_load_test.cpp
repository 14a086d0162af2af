// The people load over a generated sample: salts, reading signals or not, a failing read,
// supplied cards, books found and the progress reports.
#include <gtest/gtest.h>

#include <cerrno>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "people/handles/handle_key.h"
#include "signals/cards/mac_people_load.h"
#include "signals/cards/mac_people_reader.h"
#include "signals/reading/copy_room.h"
#include "signals/reading/read_only_database.h"
#include "signals/synchost/read_failure_words.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;
namespace fs = std::filesystem;

namespace people_load_test {

// The generated sample is shared by the whole suite through static pointers, while work_ is an
// ordinary member, so gtest gives each test a new, empty one. Tests that need other sources change
// their own copy of the arguments, never the sample, or later tests would read something else.
class PeopleLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder has to exist before the sample, which is generated beneath its path.
        dir_ = new plimsy::testing::ScratchDir();
        summary_ = new SampleSourceSummary(
            generateSampleSource(dir_->path() / "tiny", SampleSourceOptions::tiny(7)));
    }
    static void TearDownTestSuite() {
        delete summary_;
        delete dir_;
    }

    // Gives a full set of arguments by value, which each test then adjusts. The clock is the
    // sample's own, so counts tied to the present don't depend on the day the tests run. The fixed
    // salt makes two loads produce the same keys, which is what allows whole rows to be compared
    // below.
    MacPeopleLoad::Arguments arguments(bool readsSignals) const {
        MacPeopleLoad::Arguments a;
        a.sources = MacSources::locate(summary_->root);
        a.workDir = work_.path();
        a.salt = "load-salt";
        a.now = Date::sinceReferenceDate(static_cast<double>(summary_->nowAppleSeconds));
        a.readsSignals = readsSignals;
        return a;
    }

    // What the card reader itself finds in the books.
    static std::int64_t cardsInBooks() {
        // A scratch folder of its own, so this read leaves nothing in work_, whose contents the
        // tests check. The count is the expected value for stats.cards, so no test has to write
        // the sample's size down.
        plimsy::testing::ScratchDir work;
        return static_cast<std::int64_t>(
            MacPeopleReader::read(MacSources::locate(summary_->root), work.path(), [](std::string_view raw) {
                return HandleKey::normalize(raw);
            }).size());
    }

    static plimsy::testing::ScratchDir* dir_;
    static SampleSourceSummary* summary_;
    plimsy::testing::ScratchDir work_;
};

plimsy::testing::ScratchDir* PeopleLoad::dir_ = nullptr;
SampleSourceSummary* PeopleLoad::summary_ = nullptr;

struct Recorder {
    std::vector<MacFirstReadEvent> events;
    // The callback holds a pointer to this recorder, so the recorder must stay where it is, and
    // alive, until the load has returned.
    MacPeopleLoad::Progress progress() {
        return [this](const MacFirstReadEvent& event) { events.push_back(event); };
    }
};

}  // namespace people_load_test

using people_load_test::PeopleLoad;
using people_load_test::Recorder;

TEST_F(PeopleLoad, ReadsCardsAndSignalsAndReportsProgress) {
    auto a = arguments(true);
    Recorder recorder;
    a.progress = recorder.progress();
    const auto loaded = MacPeopleLoad::live(a);
    EXPECT_GT(loaded.rows.size(), 3u);
    EXPECT_EQ(loaded.stats.cards, cardsInBooks());
    EXPECT_EQ(loaded.stats.booksFound, static_cast<std::int64_t>(summary_->books.size()));
    // At least one entry per listed book, not exactly one: the list may be longer than the
    // sample's own count of books.
    EXPECT_GE(loaded.stats.cardsPerBook.size(), summary_->books.size());
    EXPECT_TRUE(std::ranges::any_of(loaded.rows, [](const MacPersonRow& row) { return row.msgsTotal > 0; }));

    // Reports come in a fixed order: contacts, group chats, texted this year. This is an ASSERT
    // because the lines below index into the events.
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0].kind, MacFirstReadEvent::Kind::contacts);
    EXPECT_EQ(recorder.events[0].count, static_cast<std::int64_t>(loaded.rows.size()));
    EXPECT_EQ(recorder.events[1].kind, MacFirstReadEvent::Kind::groupChats);
    EXPECT_FALSE(recorder.events[1].threads.empty());
    EXPECT_EQ(recorder.events[2].kind, MacFirstReadEvent::Kind::textedThisYear);
    EXPECT_EQ(recorder.events[2].count, loaded.stats.textedThisYear);
    // The load's own subfolder for signals is gone once it returns, after a good read here and
    // after a failed one in the next test.
    EXPECT_FALSE(fs::exists(work_.path() / "signals"));

    // Without a callback: no preliminary join, the same result.
    auto quiet = arguments(true);
    EXPECT_EQ(MacPeopleLoad::live(quiet).rows, loaded.rows);
}

TEST_F(PeopleLoad, WithoutSignalsOrWhenTheReadFails) {
    auto off = arguments(false);
    Recorder recorder;
    off.progress = recorder.progress();
    off.signalRead = [](auto&&...) -> MacRead { throw std::runtime_error("must not read"); };
    const auto withoutSignals = MacPeopleLoad::live(off);
    EXPECT_FALSE(fs::exists(work_.path() / "signals"));
    // Turning signals off doesn't shorten the reports. All three still come, and the group chats
    // one carries no threads.
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_TRUE(recorder.events[1].threads.empty());
    EXPECT_TRUE(
        std::ranges::all_of(withoutSignals.rows, [](const MacPersonRow& row) { return row.msgsTotal == 0; }));

    auto failing = arguments(true);
    bool asked = false;
    // The flag proves the read was really tried, so the equal rows and stats below come from
    // falling back to the cards and not from skipping the read.
    failing.signalRead = [&asked](auto&&...) -> MacRead {
        asked = true;
        throw std::runtime_error("disk gone");
    };
    const auto failed = MacPeopleLoad::live(failing);
    EXPECT_TRUE(asked);
    // An exception from the signal read doesn't leave live(). The result is the same as a load
    // with signals off, down to the stats.
    EXPECT_EQ(failed.rows, withoutSignals.rows);
    EXPECT_EQ(failed.stats, withoutSignals.stats);
    EXPECT_FALSE(fs::exists(work_.path() / "signals"));

    // Address books but no Messages or call history: cards only, nothing read.
    auto booksOnly = arguments(true);
    // readsSignals stays true here. Both signal sources are taken away instead, and the cards are
    // still counted in full.
    booksOnly.sources.messages.reset();
    booksOnly.sources.calls.reset();
    booksOnly.signalRead = off.signalRead;
    EXPECT_EQ(MacPeopleLoad::live(booksOnly).stats.cards, cardsInBooks());
}

TEST_F(PeopleLoad, SaltsAndSuppliedCards) {
    auto a = arguments(false);
    // With no salt given, each load uses a different one, so the same person gets other keys in
    // the second load. Keys from two such loads can't be matched.
    a.salt.reset();
    const auto first = MacPeopleLoad::live(a);
    const auto second = MacPeopleLoad::live(a);
    ASSERT_FALSE(first.rows.empty());
    EXPECT_EQ(first.rows[0].keys.at(0).size(), 32u);
    EXPECT_NE(first.rows[0].keys, second.rows[0].keys);

    struct Case {
        std::vector<MacCard> cards;
        std::int64_t booksFound;
        std::vector<std::int64_t> perBook;
    };
    MacCard ann;
    ann.id = "0:1";
    ann.firstName = "Ann";
    ann.handles = {"5550100001"};
    MacCard bo = ann;
    bo.id = "1:1";
    bo.firstName = "Bo";
    bo.handles = {"5550100002"};
    // Supplied cards stand in for the books. Any number of them counts as one book found, yet the
    // per-book list follows the ids: "0:1" and "1:1" differ before the colon, so Ann and Bo give
    // {1, 1} with booksFound still 1.
    const Case cases[] = {{{}, 0, {}}, {{ann}, 1, {1}}, {{ann, bo}, 1, {1, 1}}};
    for (const auto& c : cases) {
        auto supplied = arguments(false);
        // An empty list is still a supply: the first case finds 0 books and does not turn to the
        // sample's address books.
        supplied.cards = c.cards;
        const auto loaded = MacPeopleLoad::live(supplied);
        EXPECT_EQ(loaded.stats.booksFound, c.booksFound);
        EXPECT_EQ(loaded.stats.cardsPerBook, c.perBook);
    }

    // The books' entries padded to the number of books found; an unreadable book adds none.
    auto padded = arguments(false);
    // Adds two default entries that lead to no readable book. With n books in the sample, n + 2
    // are found and the counts have n + 2 entries, the last of them 0.
    padded.sources.addressBooks.resize(padded.sources.addressBooks.size() + 2);
    const auto fromBooks = MacPeopleLoad::live(padded);
    EXPECT_EQ(fromBooks.stats.booksFound, static_cast<std::int64_t>(padded.sources.addressBooks.size()));
    EXPECT_EQ(fromBooks.stats.cardsPerBook.size(), padded.sources.addressBooks.size());
    EXPECT_EQ(fromBooks.stats.cardsPerBook.back(), 0);
}

// A folder without room for one of the load's copies, in the card read or the signal read, asks
// for the room all of the load's copies take, as the sync does, and names what it did not read.
TEST_F(PeopleLoad, AFolderWithoutRoomAsksForTheRoomOfAllTheLoadsCopies) {
    struct Case {
        std::vector<std::string> full;  // the copies refused for room
        std::string unread;
    };
    const Case cases[] = {
        {{"chat.db"}, "Messages or calls"},
        // The signal read copies the books too: without them neither read reads.
        {{".abcddb"}, "Contacts, Messages or calls"},
        {{""}, "Contacts, Messages or calls"},  // a work disk with no room for any copy
    };
    for (const Case& c : cases) {
        // The copier is set for the whole process, not for one load. The lambda keeps its own copy
        // of the names. It matches them anywhere in the file name, so "chat.db" would also refuse
        // "chat.db-wal", and it really copies all other files.
        ReadOnlyDatabase::setPartCopier([full = c.full](const fs::path& from, const fs::path& to) {
            for (const std::string& name : full)
                if (from.filename().string().find(name) != std::string::npos)
                    return std::optional<CopyFailure>(CopyFailure{ENOSPC, false});
            return copyRegularFile(from, to);
        });
        // Takes the copier away at the end of each pass. A destructor does it because a failing
        // ASSERT below returns from the test at once, and later tests would otherwise still be
        // refused room.
        struct Restore {
            ~Restore() { ReadOnlyDatabase::setPartCopier(nullptr); }
        } restore;
        auto a = arguments(true);
        const auto loaded = MacPeopleLoad::live(a);
        ASSERT_TRUE(loaded.readFailure) << c.unread;
        // The size is worked out from all the sources, not from the refused file, so it is the
        // same in the three cases.
        const std::string room = MacReadFailureWords::sizeText(CopyRoom::of(a.sources));
        // The words name the parent of the work folder, not the work folder itself.
        EXPECT_EQ(*loaded.readFailure, "Plimsy for Mac can't read " + c.unread + ": the folder " +
                                           work_.path().parent_path().string() +
                                           " is out of space. It needs " + room +
                                           " free there. What was read before is kept.");
    }
}
