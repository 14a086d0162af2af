// The in-memory LinkedIn store: upsert and answer merging, setters, saved lines, the defaults of
// a store that keeps only rows, and the tag operations every store gets.
#include <gtest/gtest.h>

#include "people/linkedin/linkedin_store.h"
#include "people/linkedin/linkedin_tags.h"

namespace plimsy {
namespace linkedin_store_test {

// Drives the in-memory store through re-imports, member answers, setters and saved lines, then
// uses two small LinkedInStoring subclasses to check what the base class does by itself. Most
// tests build rows with row(), give them to a store whose clock is a lambda, and read the result
// back through stored(). reimported() plays the competing import: its name, match, candidates and
// rank differ from row()'s defaults, so an assertion can tell which side won a field. Each test
// makes its own stores, so the tests share only this constant time.
const Date kNow = Date::since1970(1'700'000'000);

LinkedInRow row(const std::string& url, LinkedInMatch match, bool matchAuto = false,
                std::vector<std::string> candidates = {}) {
    LinkedInRow out;
    out.profileURL = url;
    // Differs from the name reimported() sets, so finding "New Name" later proves that the
    // import's value was taken.
    out.name = "Old Name";
    out.match = std::move(match);
    out.matchAuto = matchAuto;
    out.candidates = std::move(candidates);
    return out;
}

LinkedInRow reimported(const std::string& url) {
    // The automatic flag is set on a match that is merely likely, which lets the tests see that
    // the store does not keep the flag.
    LinkedInRow out = row(url, LinkedInMatch::likely("other"), true, {"other", "c2"});
    out.name = "New Name";
    out.company = "NewCo";
    out.matchRank = 3;
    return out;
}

// Returns a copy, so a row read before a later store call does not follow that call; read again
// after each change.
LinkedInRow stored(InMemoryLinkedInStore& store, const std::string& url) {
    for (const LinkedInRow& each : store.rows())
        if (each.profileURL == url) return each;
    // A missing row is a non-fatal failure: the test carries on with a default row, so checks
    // after this one may fail as well. The first message is the one to read.
    ADD_FAILURE() << "no row " << url;
    return {};
}

TEST(LinkedInStore, UpsertKeepsMemberDecisionsAndMovesOnlyLawfulMatches) {
    struct Case {
        const char* name;
        LinkedInRow before;
        std::optional<LinkedInAnswer> answered;  // given before the re-import
        LinkedInMatch after;
        bool matchAuto;
    };
    // All five cases meet the same import, likely "other". A confirmed "p1" stays when the member
    // made it but gives way when it was automatic, and the archive answer leaves the match free to
    // move.
    const Case cases[] = {
        {"member confirmation stays", row("u", LinkedInMatch::confirmed("p1")), std::nullopt,
         LinkedInMatch::confirmed("p1"), false},
        {"unanswered automatic confirmation moves", row("u", LinkedInMatch::confirmed("p1"), true),
         std::nullopt, LinkedInMatch::likely("other"), false},
        {"rejection stays", row("u", LinkedInMatch::rejected("p1")), std::nullopt,
         LinkedInMatch::rejected("p1"), false},
        {"not in phone stays", row("u", LinkedInMatch::likely("p1")), LinkedInAnswer::notInPhone(),
         LinkedInMatch::none(), false},
        {"archive does not pin the match", row("u", LinkedInMatch::likely("p1")), LinkedInAnswer::archive(),
         LinkedInMatch::likely("other"), false},
    };
    for (const Case& c : cases) {
        InMemoryLinkedInStore store({c.before}, [] { return kNow; });
        // The answer has to land before the upsert, because the case is about what the import may
        // still change afterwards.
        if (c.answered) store.answer(*c.answered, "u");
        store.upsert({reimported("u")});
        LinkedInRow after = stored(store, "u");
        EXPECT_EQ(after.match, c.after) << c.name;
        EXPECT_EQ(after.matchAuto, c.matchAuto) << c.name;
        EXPECT_EQ(after.name, "New Name") << c.name;
        EXPECT_EQ(after.matchRank, 3) << c.name;
        // True for the second and fifth cases, where the import's match wins.
        const bool moved = after.match == LinkedInMatch::likely("other");
        const std::vector<std::string> movedCandidates{"other", "c2"};
        // Candidates go with the match: a moved row takes {"other", "c2"} from the import, while a
        // row that kept its match keeps its earlier list, empty in these cases.
        EXPECT_EQ(after.candidates, moved ? movedCandidates : c.before.candidates) << c.name;
    }
}

TEST(LinkedInStore, UpsertCarriesTheRowsOwnDecisionsOver) {
    LinkedInRow before = row("u", LinkedInMatch::none());
    // The fields from here to matchMove are set away from their defaults, so an upsert that
    // dropped one would show up in the comparisons below.
    before.archived = true;
    before.tags = {"chess"};
    before.places = {LinkedInPlace(Layer::friend_, Ring::third, std::nullopt, std::nullopt)};
    before.reconnectReason = "Catch up";
    before.reasonAt = kNow;
    before.updateAsk = LinkedInUpdateAsk{{{"title", "leave"}}, kNow};
    before.updateDone = LinkedInUpdateDone{kNow, kNow, false};
    before.matchMove = LinkedInMatchMoveReceipt{"p", {}, {}, std::nullopt, std::nullopt, std::nullopt};
    InMemoryLinkedInStore store({before}, [] { return kNow; });
    LinkedInRow fresh = reimported("u");
    // These compete with the stored tags and reason. Without them the test could not tell keeping
    // the old value from merely skipping an empty one.
    fresh.tags = {"ignored"};
    fresh.reconnectReason = "ignored";
    // One call carries both an update and a first-time row, so the flag rule is checked on
    // insertion too.
    store.upsert({fresh, row("new", LinkedInMatch::likely("p"), true)});
    LinkedInRow after = stored(store, "u");
    EXPECT_TRUE(after.archived);
    EXPECT_EQ(after.tags, before.tags);
    EXPECT_EQ(after.places, before.places);
    EXPECT_EQ(after.reconnectReason, before.reconnectReason);
    EXPECT_EQ(after.reasonAt, before.reasonAt);
    EXPECT_EQ(after.updateAsk, before.updateAsk);
    EXPECT_EQ(after.updateDone, before.updateDone);
    EXPECT_EQ(after.matchMove, before.matchMove);
    EXPECT_FALSE(stored(store, "new").matchAuto);  // only a confirmed match is automatic

    // The same address twice in one list: the second merges with the first.
    LinkedInRow archivedTwin = reimported("twin");
    // Only the first twin is archived and only the second is named "Second". The final row must
    // show both, which rules out the second simply replacing the first.
    archivedTwin.archived = true;
    LinkedInRow plainTwin = reimported("twin");
    plainTwin.name = "Second";
    store.upsert({archivedTwin, plainTwin});
    EXPECT_TRUE(stored(store, "twin").archived);
    EXPECT_EQ(stored(store, "twin").name, "Second");
}

TEST(LinkedInStore, AnswersChangeTheMatchAndRecordTheMember) {
    struct Case {
        LinkedInAnswer answer;
        LinkedInRow before;
        LinkedInMatch match;
        bool pinsMatch;  // a later re-import keeps it
    };
    // The id in the answer counts, not the one on the row: samePerson("p9") confirms "p9" although
    // the row suggested "p1". The two undoAuto cases differ in whether there was an automatic
    // confirmation to undo; without one the match stays as it was and is not pinned.
    const Case cases[] = {
        {LinkedInAnswer::samePerson("p9"), row("u", LinkedInMatch::likely("p1"), false, {"p2"}),
         LinkedInMatch::confirmed("p9"), true},
        {LinkedInAnswer::linkTo("p3"), row("u", LinkedInMatch::none()), LinkedInMatch::confirmed("p3"), true},
        {LinkedInAnswer::notThem("p1"), row("u", LinkedInMatch::likely("p1")), LinkedInMatch::rejected("p1"),
         true},
        {LinkedInAnswer::undoAuto(), row("u", LinkedInMatch::confirmed("p1"), true, {"p2"}),
         LinkedInMatch::likely("p1"), true},
        {LinkedInAnswer::undoAuto(), row("u", LinkedInMatch::likely("p1"), false, {"p2"}),
         LinkedInMatch::likely("p1"), false},
    };
    for (const Case& c : cases) {
        InMemoryLinkedInStore store({c.before}, [] { return kNow; });
        store.answer(c.answer, "u");
        store.answer(c.answer, "missing");  // no row: nothing happens
        LinkedInRow after = stored(store, "u");
        EXPECT_EQ(after.match, c.match) << nlohmann::json(c.answer).dump();
        EXPECT_FALSE(after.matchAuto);
        if (c.pinsMatch) {
            EXPECT_TRUE(after.candidates.empty());
        }
        store.upsert({reimported("u")});
        // Compares two booleans, so an unpinned match is required to change. In the last case
        // likely "p1" becomes likely "other", giving false on both sides.
        EXPECT_EQ(stored(store, "u").match == c.match, c.pinsMatch) << nlohmann::json(c.answer).dump();
        // Still one row: the answer for "missing" created none, and the re-import merged into "u".
        EXPECT_EQ(store.rows().size(), 1u);
    }
}

TEST(LinkedInStore, SettersCleanAndSkipUnknownRows) {
    // The store's lambda captures this by reference, so assigning to it later moves the store's
    // time.
    Date clock = kNow;
    InMemoryLinkedInStore store({row("b", LinkedInMatch::none()), row("a", LinkedInMatch::none())},
                                [&clock] { return clock; });
    // The rows went in as "b", "a" and come back ordered by address.
    EXPECT_EQ(store.rows().front().profileURL, "a");

    store.setReconnectReason("  catch   up ", {"a", "zzz"});
    EXPECT_EQ(stored(store, "a").reconnectReason, "catch up");
    EXPECT_EQ(stored(store, "a").reasonAt, kNow);
    clock = kNow.adding(60);
    // Clearing the reason is a change as well and gets its own time, 60 seconds after the first.
    store.setReconnectReason(std::nullopt, {"a"});
    EXPECT_FALSE(stored(store, "a").reconnectReason);
    EXPECT_EQ(stored(store, "a").reasonAt, clock);

    // "chess" equals "Chess" when case is ignored, so the first spelling stays, and the blank tag
    // is dropped.
    store.setTags({"Chess", "chess", " "}, "a");
    EXPECT_EQ(stored(store, "a").tags, std::vector<std::string>{"Chess"});
    // Given with business first; the family place must come back at the front.
    store.setPlaces({LinkedInPlace(Layer::business, Ring::outer, std::nullopt, std::nullopt),
                     LinkedInPlace(Layer::family, Ring::inner, std::nullopt, std::nullopt)},
                    "a");
    EXPECT_EQ(stored(store, "a").places.front().layer, Layer::family);
    // The ask is not kept as given: with "nope" as its title value it reads back as a skip.
    store.setUpdateAsk(LinkedInUpdateAsk{{{"title", "nope"}}, kNow}, "a");
    EXPECT_TRUE(stored(store, "a").updateAsk->isSkip());
    store.setUpdateDone(LinkedInUpdateDone{kNow, kNow, true}, "a");
    EXPECT_TRUE(stored(store, "a").updateDone->undone);
    store.setMatchMove(std::nullopt, "a");
    store.setTags({"x"}, "missing");
    EXPECT_EQ(store.rows().size(), 2u);
    // Comparing the whole row shows that none of the setters aimed at "a" or at unknown addresses
    // touched "b".
    EXPECT_EQ(stored(store, "b"), row("b", LinkedInMatch::none()));
}

TEST(LinkedInStore, SavedLinesAreCheckedMergedAndListed) {
    LinkedInRow ada = row("a", LinkedInMatch::none());
    // Gives the store a name to look for: the line below is refused for holding "Ada", one word of
    // the full name.
    ada.name = "Ada Lane";
    Date clock = kNow;
    InMemoryLinkedInStore store({ada}, [&clock] { return clock; });
    store.saveLine("  Good to see you  ", 1);
    // Caught by hand instead of with EXPECT_THROW because the problem inside the error is checked
    // too; ADD_FAILURE covers the case where nothing is thrown.
    try {
        store.saveLine("Say hi to Ada", 2);
        ADD_FAILURE();
    } catch (const LinkedInSavedLineError& error) {
        EXPECT_EQ(error.problem(),
                  (LinkedInSavedLineProblem{LinkedInSavedLineProblem::Kind::holdsName, "Ada"}));
    }
    // The text is acceptable here, so the refusal comes from the slot number.
    EXPECT_THROW(store.saveLine("fine", 4), LinkedInSavedLineError);
    store.saveLine("Second line", 2);
    clock = kNow.adding(5);
    // A blank text clears slot 2, five seconds after it was filled.
    store.saveLine("   ", 2);
    EXPECT_EQ(store.savedLines(), (std::vector<LinkedInSavedLine>{{1, "Good to see you", kNow}}));
    // The cleared slot is gone from savedLines() but still counts as an entry, hence two here
    // against one above.
    EXPECT_EQ(store.savedLineEntries().size(), 2u);

    // Slot 1 is one second older than the stored line and loses, slot 3 was empty and is filled,
    // and slot 5 is ignored without an error.
    store.mergeSavedLines({{1, "older", kNow.adding(-1)}, {3, "from phone", kNow}, {5, "bad slot", kNow}});
    EXPECT_EQ(store.savedLines(),
              (std::vector<LinkedInSavedLine>{{1, "Good to see you", kNow}, {3, "from phone", kNow}}));
}

// A store that keeps rows only: the defaults.
class RowsOnlyStore : public LinkedInStoring {
public:
    std::vector<LinkedInRow> rows() override {
        // Counted so a test can show that an operation returned before reading any rows.
        ++reads;
        return held;
    }
    void upsert(const std::vector<LinkedInRow>&) override {}
    void answer(const LinkedInAnswer&, const std::string&) override {}
    void setTags(const std::vector<std::string>& tags, const std::string& url) override {
        // The write is logged but not applied to held, so later operations still start from the
        // original rows.
        writes.emplace_back(url, tags);
    }

    std::vector<LinkedInRow> held;
    int reads = 0;
    std::vector<std::pair<std::string, std::vector<std::string>>> writes;
};

TEST(LinkedInStore, DefaultsOfAStoreThatKeepsOnlyRows) {
    class Bare : public LinkedInStoring {
    public:
        std::vector<LinkedInRow> rows() override { return {}; }
        void upsert(const std::vector<LinkedInRow>&) override {}
        void answer(const LinkedInAnswer&, const std::string&) override {}
    } bare;
    EXPECT_TRUE(bare.savedLines().empty());
    EXPECT_TRUE(bare.savedLineEntries().empty());
    // Merging is accepted without effect or error, unlike the setters and saveLine below, which
    // throw.
    bare.mergeSavedLines({{1, "x", kNow}});
    EXPECT_THROW(bare.setReconnectReason("x", {"u"}), LinkedInStoreUnsupported);
    EXPECT_THROW(bare.saveLine("x", 1), LinkedInStoreUnsupported);
    EXPECT_THROW(bare.setUpdateAsk(std::nullopt, "u"), LinkedInStoreUnsupported);
    EXPECT_THROW(bare.setPlaces({}, "u"), LinkedInStoreUnsupported);
    EXPECT_THROW(bare.setUpdateDone(std::nullopt, "u"), LinkedInStoreUnsupported);
    EXPECT_THROW(bare.setTags({}, "u"), LinkedInStoreUnsupported);
    EXPECT_THROW(bare.setMatchMove(std::nullopt, "u"), LinkedInStoreUnsupported);
}

TEST(LinkedInStore, AddAndRemoveTagWriteOnlyChangedRows) {
    RowsOnlyStore store;
    LinkedInRow a = row("a", LinkedInMatch::none());
    a.tags = {"Chess"};
    LinkedInRow b = row("b", LinkedInMatch::none());
    b.tags = {"x", "X"};  // not clean: written back cleaned
    store.held = {a, b};

    store.addTag("   ", {"a"});
    // A blank tag is turned away before the rows are read.
    EXPECT_EQ(store.reads, 0);
    // "a" already has "Chess", the same tag ignoring case, so it is not written. For "b", {"x",
    // "X"} is cleaned to {"x"} and gains "chess"; "nobody" matches no row.
    store.addTag("chess", {"a", "b", "nobody"});
    EXPECT_EQ(store.writes, (decltype(store.writes){{"b", {"x", "chess"}}}));

    // Clears the log so that the next comparison covers the removals alone.
    store.writes.clear();
    store.removeTag("CHESS", "a");
    store.removeTag("absent", "b");
    store.removeTag("absent", "a");
    // Removing "absent" still writes "b", because cleaning alone changed its tags, but not "a",
    // whose {"Chess"} was clean and stayed the same.
    EXPECT_EQ(store.writes, (decltype(store.writes){{"a", {}}, {"b", {"x"}}}));
}

}  // namespace linkedin_store_test
}  // namespace plimsy
