// The label and context-line edits of the placing state over the preview label sinks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "placing_support.h"
#include "signals/placing/mac_placing.h"

using namespace plimsy;
using placing_support::FailingPreviewLabelSink;
using placing_support::FailingPreviewSink;
using placing_support::placingClock;
using placing_support::placingRow;

namespace placing_labels_test {

// Drives a MacPlacing over preview sinks to check how tag, city, crew and context-line edits
// change the rows, the toast, the undo stack and the calls that reach the label sink. A test makes
// a fresh LabelWorld, edits through `placing`, then reads the row and toast back and compares the
// sink's log or call count. The world keeps its own pointer to the label sink, so a test can set
// `failOn` to the number of the call to refuse while `placing` uses the same object. The later
// tests hold writes back with a runner, or talk to a sink directly without a MacPlacing.
struct LabelWorld {
    std::shared_ptr<FailingPreviewLabelSink> labels;
    MacPlacing placing;

    // `unplaced` lets the sink take labels for people without a placement, and `context` lets it
    // take the line about how you know someone. The defaults give a sink that edits placed people,
    // context included.
    explicit LabelWorld(bool unplaced = false, bool context = true)
        : labels(std::make_shared<FailingPreviewLabelSink>(unplaced, context)),
          placing(rows(), std::make_shared<FailingPreviewSink>(rows()), placingClock) {
        placing.setLabelSink(labels);
        // Ann is the one person in c1, so taking her out would empty it. Book club counts 3
        // although Bo is its one member among the rows, so a toggle has to move the count by one
        // and not recount the rows. The true flag on s1 marks a crew that follows a filter.
        placing.setCrewChoices({MacCrewChoice{"c1", "Climbers", 1, false},
                                MacCrewChoice{"c2", "Book club", 3, false},
                                MacCrewChoice{"s1", "Nearby", 9, true}});
    }

    // Ann and Bo have a line, so they are placed; Uma and Vic have none. Uma alone is marked as on
    // the iPhone, which decides whether a sink that takes unplaced people can keep labels for her.
    static std::vector<MacPersonRow> rows() {
        auto unplaced = placingRow("u", "Uma Roe");
        unplaced.onIPhone = true;
        return {placingRow("a", "Ann Lee", {MacLine(Layer::friend_, Ring::second, Pull::hold)},
                           {"Caf\u00e9", "hiking"}, "Portland, OR", {"c1"}, {"Climbers"}),
                placingRow("b", "Bo Chan", {MacLine(Layer::family, Ring::inner, Pull::hold)}, {}, {}, {"c2"},
                           {"Book club"}),
                unplaced, placingRow("v", "Vic Sol")};
    }
    // Dereferences the lookup without a check, so the id must be one from rows(). It hands out a
    // reference to the row in `placing`; a test that needs the earlier state copies the row or its
    // tags before the next edit.
    const MacPersonRow& row(const std::string& id) const { return *placing.row(id); }
    // No toast reads as an empty string, so a case where nothing happens can expect "".
    std::string toastText() const { return placing.toast() ? placing.toast()->text : ""; }
};

}  // namespace placing_labels_test

using placing_labels_test::LabelWorld;
using Op = MacPreviewLabelSink::Op;

TEST(MacPlacingLabels, Tags) {
    LabelWorld world;
    // The typed tag is trimmed and its inner runs of spaces become one before it is stored and
    // shown in the toast.
    world.placing.addTag("a", "  Trail   running ");
    EXPECT_EQ(world.row("a").tags, (std::vector<std::string>{"Caf\u00e9", "hiking", "Trail running"}));
    EXPECT_EQ(world.toastText(), "Ann Lee \u00b7 tagged Trail running");
    // Clearing the toast first lets the check below prove that the two edits without effect raised
    // none of their own.
    world.placing.dismissToast();
    world.placing.addTag("a", "TRAIL RUNNING");  // already carried: nothing
    world.placing.addTag("a", "   ");
    EXPECT_EQ(world.placing.toast(), std::nullopt);
    // The fold key ignores case and accents, so CAFE finds the stored Café and removes it. The
    // toast repeats the text as typed, not the stored spelling.
    world.placing.toggleTag("a", "CAFE");  // by fold key
    EXPECT_EQ(world.row("a").tags, (std::vector<std::string>{"hiking", "Trail running"}));
    EXPECT_EQ(world.toastText(), "Ann Lee \u00b7 untagged CAFE");
    // One write for the add and one for the removal; the repeated and the blank tag never reached
    // the sink.
    EXPECT_EQ(world.labels->log().size(), 2u);
    world.placing.undo();
    // Undo puts the old list back whole, so Café returns to the front and is not appended at the
    // end.
    EXPECT_EQ(world.row("a").tags, (std::vector<std::string>{"Caf\u00e9", "hiking", "Trail running"}));
    EXPECT_EQ(world.toastText(), "Undone");
    // Undo took back the removal alone; the earlier add is still a step that can be undone.
    EXPECT_TRUE(world.placing.toast()->canUndo);
}

TEST(MacPlacingLabels, City) {
    struct Case {
        // Ann starts with "Portland, OR" and Bo with no city. An empty optional and a blank string
        // both ask for the city to be cleared.
        const char* id;
        std::optional<std::string> typed;
        const char* toast;  // "" when nothing happens
        std::optional<std::string> city;
    };
    const Case cases[] = {
        {"a", "portland,  or", "", "Portland, OR"},  // same in other letter case
        {"a", "Salem, OR", "Ann Lee \u00b7 city \u2192 Salem", "Salem, OR"},
        {"a", "   ", "Ann Lee \u00b7 city cleared", std::nullopt},
        {"b", std::nullopt, "", std::nullopt},  // no city to clear
        {"b", "Z\u00fcrich", "Bo Chan \u00b7 city \u2192 Z\u00fcrich", "Z\u00fcrich"},
    };
    for (const auto& c : cases) {
        // A new world for each case, so neither a toast nor a city carries over from the case
        // before.
        LabelWorld world;
        world.placing.setCity(c.id, c.typed);
        EXPECT_EQ(world.toastText(), c.toast) << c.id;
        EXPECT_EQ(world.row(c.id).phoneCity, c.city) << c.id;
    }
}

TEST(MacPlacingLabels, CrewsMoveCountsAndMacCrewsLeave) {
    LabelWorld world;
    // A crew that follows a filter can't be changed by hand; the toast says why and the row keeps
    // its crews.
    world.placing.toggleCrew("a", "s1");
    EXPECT_EQ(world.toastText(), "Follows its filter on your iPhone");
    world.placing.toggleCrew("a", "c1");  // the last person of a phone crew
    EXPECT_EQ(world.toastText(), "A crew needs at least one person. Change it on your iPhone.");
    // An id that is not among the choices changes nothing.
    world.placing.toggleCrew("a", "nope");
    EXPECT_EQ(world.row("a").crewIDs, (std::vector<std::string>{"c1"}));
    // The three toggles were turned down before the sink was asked, so its log is still empty.
    EXPECT_TRUE(world.labels->log().empty());

    world.placing.toggleCrew("a", "c2");
    EXPECT_EQ(world.toastText(), "Ann Lee \u00b7 added to Book club");
    // Book club goes from 3 to 4 when Ann joins and back to 3 when Bo leaves. He may leave because
    // others remain, unlike Ann in c1.
    EXPECT_EQ(world.placing.crewChoices()[1].people, 4);
    world.placing.toggleCrew("b", "c2");
    EXPECT_EQ(world.toastText(), "Bo Chan \u00b7 removed from Book club");
    EXPECT_EQ(world.placing.crewChoices()[1].people, 3);

    world.placing.newCrew("b", "  Board   games ");
    EXPECT_EQ(world.toastText(), "Bo Chan \u00b7 added to Board games");
    ASSERT_EQ(world.placing.crewChoices().size(), 4u);
    // The sink supplies the id, and the new crew joins the end of the choices with its maker as
    // the one member.
    EXPECT_EQ(world.placing.crewChoices()[3], (MacCrewChoice{"mac:preview-1", "Board games", 1, false}));
    // Bo left Book club just above, so the new crew is his only one.
    EXPECT_EQ(world.row("b").crews, (std::vector<std::string>{"Board games"}));
    EXPECT_EQ(world.labels->log().back(),
              Op(MacPreviewLabelSink::NewCrewOp{"b", "Board games", "mac:preview-1"}));
    // The undo is written as a crew list, here the empty one Bo had before. Unlike a phone crew, a
    // crew made here may lose its last person.
    world.placing.undo();  // takes b out again; the Mac crew leaves the choices
    EXPECT_EQ(world.labels->log().back(), Op(MacPreviewLabelSink::CrewsOp{"b", {}}));
    EXPECT_EQ(world.placing.crewChoices().size(), 3u);
    EXPECT_TRUE(world.row("b").crewIDs.empty());
}

TEST(MacPlacingLabels, GatesAndUnplacedPeople) {
    struct Case {
        MacPlacingAvailability editing;
        bool unplaced;
        const char* id;
        MacPlacingToast::Kind kind;
        const char* text;
    };
    // The sink's availability is asked about before the person. When it is live, an unplaced
    // person needs both a sink that takes unplaced people and a row that is on the iPhone: Uma
    // passes with both, Vic fails for lack of the second.
    const Case cases[] = {
        {MacPlacingAvailability::waitingForPhone, false, "a", MacPlacingToast::Kind::notYet,
         "Pair with your iPhone to edit tags here."},
        {MacPlacingAvailability::phoneNeedsUpdate, false, "a", MacPlacingToast::Kind::notYet,
         "Update Plimsy on your iPhone to edit tags here."},
        {MacPlacingAvailability::live, false, "u", MacPlacingToast::Kind::failed,
         "Place them first. Tags, city and crews are for placed people."},
        {MacPlacingAvailability::live, true, "v", MacPlacingToast::Kind::failed,
         "Not in your iPhone's contacts, so Plimsy can't keep tags for them."},
        {MacPlacingAvailability::live, true, "u", MacPlacingToast::Kind::done, "Uma Roe \u00b7 tagged x"},
    };
    for (const auto& c : cases) {
        LabelWorld world;
        world.placing.setLabelSink(std::make_shared<MacPreviewLabelSink>(c.editing, c.unplaced, false));
        // canEdit has to agree with what the edit then does, so a control is never offered for an
        // edit that would be refused.
        EXPECT_EQ(world.placing.canEdit(c.id), c.kind == MacPlacingToast::Kind::done);
        world.placing.addTag(c.id, "x");
        ASSERT_TRUE(world.placing.toast());
        EXPECT_EQ(world.placing.toast()->kind, c.kind);
        EXPECT_EQ(world.placing.toast()->text, c.text);
        EXPECT_EQ(world.placing.toast()->canUndo, c.kind == MacPlacingToast::Kind::done);
    }
    MacReadOnlyLabelSink readOnly(MacPlacingAvailability::live);
    // A read-only sink never reports live, even when made with it, since it refuses the writes
    // that live would promise.
    EXPECT_EQ(readOnly.editing(), MacPlacingAvailability::notPaired);
    EXPECT_EQ(readOnly.canEditContext(), false);
    // EXPECT_THROW checks the type alone; catching the error lets its value be compared too.
    // FAIL() ends the test if nothing was thrown.
    try {
        readOnly.setTags({"k"}, {"t"}, placingClock());
        FAIL();
    } catch (const MacEditError& error) {
        EXPECT_EQ(error, MacEditError::unavailable(MacPlacingAvailability::notPaired));
    }
    EXPECT_THROW(readOnly.setContext({"k"}, "x", placingClock()), MacEditError);
    EXPECT_THROW(readOnly.setReason({"k"}, "x", placingClock()), MacEditError);
}

TEST(MacPlacingLabels, SinkFailuresAndUndoOfTwoPeople) {
    LabelWorld world;
    // `failOn` counts calls from 1 and hits that one call, so the writes further down go through
    // without a reset.
    world.labels->failOn = 1;
    world.placing.addTag("a", "new");
    EXPECT_EQ(world.placing.toast()->kind, MacPlacingToast::Kind::failed);
    EXPECT_EQ(world.toastText(), "That change didn't save. Try again.");
    EXPECT_EQ(world.row("a").tags.size(), 2u);
    // A refused edit leaves no step, else Undo would offer to take back something that was never
    // saved.
    EXPECT_TRUE(world.placing.undoStack().empty());

    // A step over two people whose second write fails: neither is undone (the first is written
    // back), the step stays.
    const MacPersonRow a = world.row("a");
    const MacPersonRow b = world.row("b");
    // Ann's tags and city change and Bo's tags change; crews, and Bo's city, are passed as they
    // were. Both people share one undo step.
    ASSERT_TRUE(world.placing.applyBulk(
        {{"a", {"x"}, "Elsewhere", a.crewIDs}, {"b", {"y"}, b.phoneCity, b.crewIDs}}, "both"));
    ASSERT_EQ(world.placing.undoStack().size(), 1u);
    // Unchanged fields are not written, so undoing takes two calls for Ann and one for Bo. The
    // third fails after Ann's are through, and the later calls that write her back succeed.
    world.labels->failOn = world.labels->calls + 3;  // a: tags, city; b: tags fails
    const std::vector<std::string> shownA = world.row("a").tags;
    const std::vector<std::string> shownB = world.row("b").tags;
    world.placing.undo();
    // Both rows still show the bulk edit, so screen and sink agree and the same step can be tried
    // again.
    EXPECT_EQ(world.row("a").tags, shownA);
    EXPECT_EQ(world.row("b").tags, shownB);
    EXPECT_EQ(world.placing.undoStack().size(), 1u);
    EXPECT_EQ(world.placing.toast()->kind, MacPlacingToast::Kind::failed);
}

TEST(MacPlacingContext, SaveClearAndWhy) {
    LabelWorld world;
    const std::string long600(600, 'w');
    EXPECT_TRUE(world.placing.canEditContext("a"));
    // False means nothing was saved. Bo has no line, so clearing it is no change.
    EXPECT_FALSE(world.placing.setContext("b", "   "));  // no line to clear
    EXPECT_TRUE(world.placing.setContext("a", "met  at   the gym "));
    EXPECT_EQ(world.row("a").context, "met at the gym");
    EXPECT_EQ(world.toastText(), "Saved how you know Ann");
    // A context line is saved outside the undo stack, so its toast offers no Undo and the stack
    // stays empty through the saves and the clear.
    EXPECT_FALSE(world.placing.toast()->canUndo);
    world.placing.dismissToast();
    EXPECT_FALSE(world.placing.setContext("a", " met at the  gym"));  // the same once cleaned
    EXPECT_EQ(world.placing.toast(), std::nullopt);
    EXPECT_TRUE(world.placing.setContext("a", long600));
    // Longer text is cut to 500 characters and still saved, not refused.
    EXPECT_EQ(world.row("a").context->size(), 500u);
    EXPECT_TRUE(world.placing.setContext("a", std::nullopt));
    EXPECT_EQ(world.row("a").context, std::nullopt);
    EXPECT_TRUE(world.placing.undoStack().empty());
    // An unknown id returns false and does not crash the lookup.
    EXPECT_FALSE(world.placing.setContext("zz", "x"));

    LabelWorld old(false, /*context=*/false);
    EXPECT_FALSE(old.placing.canEditContext("a"));
    EXPECT_EQ(old.placing.contextWhy("a"),
              "Update Plimsy on your iPhone to add how you know them from this Mac.");
    EXPECT_FALSE(old.placing.setContext("a", "x"));
    EXPECT_EQ(old.toastText(), "Update Plimsy on your iPhone to add how you know them from this Mac.");
    // With a live sink that lacks context, the phone update is the reason given even for Uma, who
    // isn't placed. Under the unpaired sink below, "Place them first" comes ahead of pairing for
    // her.
    EXPECT_EQ(old.placing.contextWhy("u"),
              "Update Plimsy on your iPhone to add how you know them from this Mac.");
    old.placing.setLabelSink(std::make_shared<MacReadOnlyLabelSink>(MacPlacingAvailability::notPaired));
    EXPECT_EQ(old.placing.contextWhy("a"), "Pair with your iPhone to edit tags here.");
    EXPECT_EQ(old.placing.contextWhy("u"), "Place them first. Tags, city and crews are for placed people.");
}

TEST(MacPreviewLabelSink, MakesNumberedCrews) {
    MacPreviewLabelSink sink(MacPlacingAvailability::live, false, false);
    // Of the two keys the log keeps k1, and an empty set of keys is logged as an empty id. The
    // crew number goes up by one per crew within a sink.
    EXPECT_EQ(sink.newCrew({"k2", "k1"}, "A", placingClock()), "mac:preview-1");
    EXPECT_EQ(sink.newCrew({}, "B", placingClock()), "mac:preview-2");
    EXPECT_EQ(sink.log(), (std::vector<Op>{MacPreviewLabelSink::NewCrewOp{"k1", "A", "mac:preview-1"},
                                           MacPreviewLabelSink::NewCrewOp{"", "B", "mac:preview-2"}}));
    // Being live is not enough for a context line: this sink was made without context. The next
    // one has context but is waiting for the phone, so it refuses tags.
    EXPECT_THROW(sink.setContext({"k"}, "x", placingClock()), MacEditError);
    MacPreviewLabelSink waiting(MacPlacingAvailability::waitingForPhone, false, true);
    EXPECT_THROW(waiting.setTags({"k"}, {}, placingClock()), MacEditError);
}

// Edits whose writes land later show at once; a refused one rolls back with every edit made after
// it before the refusal came back (those are never written), newest first, and the toast says so.
TEST(MacPlacingLabels, WritesThatLandLaterRollBackFromARefusalOn) {
    LabelWorld world;
    auto runner = std::make_shared<placing_support::HeldRunner>();
    // The held runner keeps the writes until runAll(), so the test can look at the rows between an
    // edit and its write.
    world.placing.setRunner(runner);
    // A copy of Ann before the edits, to compare with once the writes have come back.
    const MacPersonRow annBefore = world.row("a");

    world.placing.addTag("a", "new");
    world.placing.addTag("b", "first");
    world.placing.setCity("a", std::string("Salem"));
    EXPECT_EQ(world.row("a").phoneCity, "Salem");
    EXPECT_EQ(world.row("b").tags, (std::vector<std::string>{"first"}));
    // Rows and undo steps move ahead of the sink: three edits, three steps, three writes waiting
    // and nothing logged.
    EXPECT_EQ(world.placing.undoStack().size(), 3u);
    EXPECT_EQ(world.placing.writesWaiting(), 3u);
    EXPECT_TRUE(world.labels->log().empty());

    world.labels->failOn = 2;  // Bo's tags
    runner->runAll();
    EXPECT_EQ(world.placing.writesWaiting(), 0u);
    // Call 1 is Ann's tag, call 2 is Bo's refused tag. Ann's city would be call 3 but is dropped,
    // although it concerns another person.
    EXPECT_EQ(world.labels->calls, 2);                                 // Ann's city never reached the sink
    EXPECT_EQ(world.row("a").tags.size(), annBefore.tags.size() + 1);  // Ann's tag landed
    EXPECT_EQ(world.row("a").phoneCity, annBefore.phoneCity);
    EXPECT_TRUE(world.row("b").tags.empty());
    // The steps of the refused and the dropped edit go with them; Ann's saved tag keeps its step.
    EXPECT_EQ(world.placing.undoStack().size(), 1u);
    EXPECT_EQ(world.placing.toast()->kind, MacPlacingToast::Kind::failed);
    EXPECT_EQ(world.toastText(), "That change didn't save. Try again.");

    // An edit made once the refusal was seen is written; its undo, refused, shows it again.
    world.placing.addTag("b", "again");
    runner->runAll();
    EXPECT_EQ(world.labels->calls, 3);
    EXPECT_EQ(world.row("b").tags, (std::vector<std::string>{"again"}));
    // The add above was call 3, so the undo's own write is call 4. The tag vanishes at once and
    // comes back when that write is refused.
    world.labels->failOn = 4;
    world.placing.undo();
    EXPECT_TRUE(world.row("b").tags.empty());
    runner->runAll();
    EXPECT_EQ(world.row("b").tags, (std::vector<std::string>{"again"}));
    // The refused undo puts its step back, so Ann's tag and Bo's "again" can both still be undone.
    EXPECT_EQ(world.placing.undoStack().size(), 2u);
    EXPECT_EQ(world.placing.toast()->kind, MacPlacingToast::Kind::failed);
}
