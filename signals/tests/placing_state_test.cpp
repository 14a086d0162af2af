// The placing state over the preview sinks: line edits, the picker and kind question, commits
// with rollback, reload, undo, the dock, the keys and the card's edits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "placing_support.h"
#include "signals/placing/mac_card_edit.h"
#include "signals/placing/mac_placing.h"

using namespace plimsy;
using placing_support::FailingPreviewSink;
using placing_support::placingClock;
using placing_support::placingRow;

namespace placing_state_test {

using Sink = FailingPreviewSink;

// The sink is declared before placing because members are built in that order and placing's
// initialiser uses it. The shared pointer leaves the test a hold on the sink, so it can read the
// log, switch live off or choose the next failing call after placing has been built.
struct World {
    std::shared_ptr<Sink> sink;
    MacPlacing placing;

    // Both the sink and the placing state start from the same rows, so a test can compare a row's
    // lines with the sink's placements. A failOn of 0 matches no call, since the sink raises its
    // count to 1 before the first comparison.
    explicit World(std::vector<MacPersonRow> rows, int failOn = 0)
        : sink(std::make_shared<Sink>(rows, failOn)), placing(rows, sink, placingClock) {}

    // Dereferences the row unchecked, so pass an id that is among the rows. The lines come back as
    // a copy, which later edits can't change.
    std::vector<MacLine> lines(const std::string& id) const { return placing.row(id)->lines; }
    // No toast reads as an empty text, so a comparison with an expected label fails as an ordinary
    // mismatch instead of dereferencing nothing.
    std::string toastText() const { return placing.toast() ? placing.toast()->text : ""; }
};

// Three starting shapes: a has one line, b has two with a kind on the business one, and c has
// none. Many expectations below depend on these exact rings and pulls, for example a's friend line
// starting at second and leanIn.
std::vector<MacPersonRow> threePeople() {
    return {placingRow("a", "Ann Lee", {MacLine(Layer::friend_, Ring::second, Pull::leanIn)}),
            placingRow("b", "Bo Chan",
                       {MacLine(Layer::family, Ring::inner, Pull::hold),
                        MacLine(Layer::business, Ring::third, Pull::letDrift, BusinessKind::investor)}),
            placingRow("c", "Cy Dee")};
}

}  // namespace placing_state_test

using placing_state_test::threePeople;
using placing_state_test::World;

// Checks the sinks on their own, without the placing state, since the tests after this one read
// the preview sink's log and placements as their evidence.
TEST(MacPreviewSink, WritesAndRefusals) {
    MacReadOnlySink readOnly;
    EXPECT_FALSE(readOnly.canPlace());
    // A read-only sink answers each of the four writes with an exception, so a caller that skips
    // canPlace can't mistake a refused write for a saved one.
    EXPECT_THROW(readOnly.place({"k"}, Layer::family, Ring::inner, Pull::hold, placingClock()),
                 MacPlacementError);
    EXPECT_THROW(readOnly.setPull({"k"}, Layer::family, Pull::hold, placingClock()), MacPlacementError);
    EXPECT_THROW(readOnly.remove({"k"}, Layer::family, placingClock()), MacPlacementError);
    EXPECT_THROW(readOnly.setKind({"k"}, BusinessKind::boss, placingClock()), MacPlacementError);

    MacPreviewSink sink(threePeople(), placingClock());
    EXPECT_EQ(sink.placements().at("b|business").businessKind(), BusinessKind::investor);
    // The hold passed here is dropped: a providers line carries no pull, so both the placement and
    // the logged op show nullopt.
    sink.place({"c"}, Layer::providers, Ring::outer, Pull::hold, placingClock());
    // The smallest key names the placement: "b" sorts before "b-zz" whatever their order in the
    // list, so this rewrites b|business and makes no second entry. The call passes no kind, and
    // the investor already there has to survive it.
    sink.place({"b-zz", "b"}, Layer::business, Ring::inner, Pull::hold, placingClock());  // same smallest key
    // Removing something that was never placed is accepted and logged, unlike the two edits below,
    // which need an existing line.
    sink.remove({"nobody"}, Layer::social, placingClock());
    // c has just been placed in providers, so it has neither a family line to pull nor a business
    // line to hold a kind. Both calls throw.
    EXPECT_THROW(sink.setPull({"c"}, Layer::family, Pull::hold, placingClock()), MacPlacementError);
    EXPECT_THROW(sink.setKind({"c"}, BusinessKind::boss, placingClock()), MacPlacementError);
    EXPECT_EQ(sink.placements().at("c|providers").pull, std::nullopt);
    EXPECT_EQ(sink.placements().at("b|business").businessKind(), BusinessKind::investor);
    EXPECT_EQ(sink.placements().at("b|business").ring, Ring::inner);
    // Three ops for five calls: the two refused edits leave no trace in the log.
    std::vector<MacPreviewSink::Op> expected{
        MacPreviewSink::PlaceOp{"c", Layer::providers, Ring::outer, std::nullopt},
        MacPreviewSink::PlaceOp{"b", Layer::business, Ring::inner, Pull::hold},
        MacPreviewSink::RemoveOp{"nobody", Layer::social}};
    EXPECT_EQ(sink.log(), expected);
}

TEST(MacPlacing, FirstPlacingAndItsLabel) {
    struct Case {
        Layer layer;
        const char* label;
        std::optional<Pull> pull;
    };
    // The two cases differ in the pull a new line gets. Social starts at hold and its label ends
    // with it; providers has none, so its label stops after the ring. The escapes around the name
    // are Unicode isolates, which keep a right-to-left name from reordering the rest of the label.
    for (const Case& c :
         {Case{Layer::social, "\u2068Cy Dee\u2069 \u00b7 Social \u00b7 3rd \u00b7 Hold", Pull::hold},
          Case{Layer::providers, "\u2068Cy Dee\u2069 \u00b7 Providers \u00b7 3rd", std::nullopt}}) {
        World world(threePeople());
        world.placing.setRing("c", c.layer, Ring::third);  // no line yet: nothing
        EXPECT_EQ(world.placing.toast(), std::nullopt);
        world.placing.tapPlace("c");
        ASSERT_TRUE(world.placing.picker());
        // The title uses the first name, which placingRow cuts from the full name at the first
        // space: "Cy Dee" gives "Cy".
        EXPECT_EQ(world.placing.picker()->title, "Place \u2068Cy\u2069 \u00b7 which Type?");
        world.placing.pickType(c.layer);
        // Picking a Type adds a line without a ring to the row and writes nothing. The sink hears
        // of it once a ring is set, as a single place op.
        EXPECT_TRUE(world.sink->log().empty());
        world.placing.setRing("c", c.layer, Ring::third);
        EXPECT_EQ(world.toastText(), c.label);
        EXPECT_EQ(world.lines("c"), (std::vector<MacLine>{MacLine(c.layer, Ring::third, c.pull)}));
        EXPECT_EQ(
            world.sink->log(),
            (std::vector<MacPreviewSink::Op>{MacPreviewSink::PlaceOp{"c", c.layer, Ring::third, c.pull}}));
        world.placing.setRing("c", c.layer, Ring::third);  // the same ring: nothing
        // Still the one step from the first placing: a repeated ring must not add a step whose
        // undo would change nothing.
        EXPECT_EQ(world.placing.undoStack().size(), 1u);
    }
}

// Of all the calls here, the first cyclePull alone may write. The others meet an unchanged pull, a
// missing line, the picker, or a providers line.
TEST(MacPlacing, PullEditsSkipProvidersAndUnplacedLines) {
    World world(threePeople());
    world.placing.cyclePull("a", Layer::friend_);  // leanIn -> hold
    EXPECT_EQ(world.lines("a")[0].pull, Pull::hold);
    EXPECT_EQ(world.toastText(), "\u2068Ann Lee\u2069 \u00b7 Friend \u00b7 Hold");
    world.placing.setPull("a", Layer::friend_, Pull::hold);  // unchanged
    world.placing.setPull("a", Layer::family, Pull::hold);   // no line
    // Gives a second line, in providers and still without a ring, so the cyclePull that follows
    // has a line to find and must still leave it alone.
    world.placing.tapAddType("a");
    world.placing.pickType(Layer::providers);
    world.placing.cyclePull("a", Layer::providers);
    // One step and one write in total, both from the leanIn to hold edit at the top.
    EXPECT_EQ(world.placing.undoStack().size(), 1u);
    EXPECT_EQ(world.sink->log().size(), 1u);
}

TEST(MacPlacing, MoveLineKeepsTheTargetsPullAndKind) {
    World world(threePeople());
    // b already has a business line at third. The move takes the ring from the call, second, keeps
    // that line's letDrift and investor, and drops the family line with its hold, so two lines
    // become one.
    EXPECT_TRUE(world.placing.moveLine("b", Layer::family, Layer::business, Ring::second));
    EXPECT_EQ(world.lines("b"), (std::vector<MacLine>{MacLine(Layer::business, Ring::second, Pull::letDrift,
                                                              BusinessKind::investor)}));
    EXPECT_EQ(world.toastText(), "\u2068Bo Chan\u2069 \u00b7 Family \u2192 Business \u00b7 2nd");
    // Onto an empty Type: the moved pull goes along, its kind does not.
    EXPECT_TRUE(world.placing.moveLine("b", Layer::business, Layer::social, Ring::fourth));
    EXPECT_EQ(world.lines("b"), (std::vector<MacLine>{MacLine(Layer::social, Ring::fourth, Pull::letDrift)}));
    EXPECT_EQ(world.placing.sink()->canPlace(), true);
    // Three refusals, each reported as false: the same Type on both sides, a person without a line
    // in the source Type, and an id that isn't among the rows.
    EXPECT_FALSE(world.placing.moveLine("b", Layer::social, Layer::social, Ring::inner));
    EXPECT_FALSE(world.placing.moveLine("c", Layer::social, Layer::family, Ring::inner));
    EXPECT_FALSE(world.placing.moveLine("zz", Layer::social, Layer::family, Ring::inner));
}

TEST(MacPlacing, PickerAndKindQuestion) {
    // Both ways of answering the kind question before the line has a ring must end in the same
    // single undo step, with or without a kind.
    for (bool skip : {false, true}) {
        World world(threePeople());
        world.placing.tapPlace("c");
        world.placing.pickType(Layer::family);  // offered: closes the picker
        world.placing.tapAddType("c");
        // c got a family line two calls earlier, so family isn't on offer any more. The picker has
        // to stay open, as the business pick below relies on it.
        world.placing.pickType(Layer::family);  // no longer offered: stays open
        ASSERT_TRUE(world.placing.picker());
        world.placing.pickType(Layer::business);
        ASSERT_TRUE(world.placing.kindAsk());
        if (skip)
            world.placing.skipKind();
        else
            world.placing.setKind("c", BusinessKind::vendor);
        // The ring turns the picked line into a placement and carries the answer along. The row
        // and the sink must agree on the kind, and the size of the undo stack shows that answering
        // the question added no step of its own.
        world.placing.setRing("c", Layer::business, Ring::fourth);
        auto expectedKind = skip ? std::nullopt : std::optional(BusinessKind::vendor);
        EXPECT_EQ(world.placing.row("c")->line(Layer::business)->kind, expectedKind);
        EXPECT_EQ(world.sink->placements().at("c|business").businessKind(), expectedKind);
        EXPECT_EQ(world.placing.undoStack().size(), 1u);
    }
    // Skipping after placing with a kind clears it in a step of its own.
    World world(threePeople());
    // Takes away b's investor line first, so that business can be offered again and the new line
    // starts without the old kind.
    world.placing.remove("b", Layer::business);
    world.placing.tapAddType("b");
    world.placing.pickType(Layer::business);
    world.placing.setKind("b", BusinessKind::vendor);
    world.placing.setRing("b", Layer::business, Ring::fourth);
    // The question is still open although a kind was chosen and the line is placed. That is what
    // lets the skip below reach a kind that has already been written.
    ASSERT_TRUE(world.placing.kindAsk());
    ASSERT_EQ(world.placing.row("b")->line(Layer::business)->kind, BusinessKind::vendor);
    // The line is placed by now, so clearing vendor is an edit that gets its own toast, where the
    // skip in the loop above came before any write.
    world.placing.skipKind();
    EXPECT_EQ(world.toastText(), "\u2068Bo Chan\u2069 \u00b7 Business \u00b7 Not set");
    EXPECT_EQ(world.placing.row("b")->line(Layer::business)->kind, std::nullopt);
}

TEST(MacPlacing, RemovingLines) {
    World world(threePeople());
    world.placing.tapPlace("c");
    world.placing.pickType(Layer::social);
    // The line never had a ring, so there is nothing to write, announce or undo.
    world.placing.remove("c", Layer::social);  // unplaced: dropped quietly
    EXPECT_TRUE(world.lines("c").empty());
    // The focus stays on the person with no line, instead of pointing at a Type the row no longer
    // has.
    EXPECT_EQ(world.placing.focus(), (MacLineFocus{"c", std::nullopt}));
    EXPECT_EQ(world.placing.toast(), std::nullopt);
    EXPECT_TRUE(world.placing.undoStack().empty());
    // b's family line is placed, so this removal goes through to the sink and is announced, in
    // contrast to the one above.
    world.placing.remove("b", Layer::family);
    EXPECT_EQ(world.toastText(), "Removed Family from \u2068Bo Chan\u2069");
    EXPECT_FALSE(world.sink->placements().contains("b|family"));
}

TEST(MacPlacing, NotLiveGivesTheNotYetToast) {
    World world(threePeople());
    // Switched off after placing was built: canPlace is asked when an edit is tried, not
    // remembered from the start.
    world.sink->live = false;
    world.placing.tapPlace("c");
    ASSERT_TRUE(world.placing.toast());
    EXPECT_EQ(world.placing.toast()->kind, MacPlacingToast::Kind::notYet);
    EXPECT_EQ(world.toastText(), "Placing from this Mac isn't on yet");
    // The refusal comes before the picker opens, so nobody goes through choosing a Type for a
    // placement that can't be made.
    EXPECT_FALSE(world.placing.picker());
    // The friend line exists and inner differs from its second, so this would be a real edit; the
    // sink not being live is what stops it.
    world.placing.setRing("a", Layer::friend_, Ring::inner);
    EXPECT_EQ(world.placing.toast()->kind, MacPlacingToast::Kind::notYet);
    EXPECT_TRUE(world.sink->log().empty());
}

TEST(MacPlacing, FailedCommitRestoresWrittenRowsAndKeepsPeople) {
    // Sink calls in order: 1 places a in social, 2 throws for b, 3 removes a's social again. The
    // third call succeeds because the sink fails on the exact count and not from it onwards.
    World world(threePeople(), /*failOn=*/2);  // a's place succeeds, b's fails
    world.placing.select({"a", "b"});
    world.placing.dockPick(Layer::social);
    world.placing.dockPlace(Ring::outer);
    ASSERT_TRUE(world.placing.toast());
    EXPECT_EQ(world.placing.toast()->kind, MacPlacingToast::Kind::failed);
    EXPECT_EQ(world.toastText(), "That change didn't save. Try again.");
    // The failed edit added no step, so an Undo offered here would act on some earlier edit or on
    // nothing.
    EXPECT_FALSE(world.placing.toast()->canUndo);
    // Rollback covers both sides: a's row is back to its friend line alone, and below, the sink no
    // longer has a|social.
    EXPECT_EQ(world.lines("a").size(), 1u);
    EXPECT_FALSE(world.sink->placements().contains("a|social"));  // restored
    EXPECT_TRUE(world.placing.undoStack().empty());
    auto log = world.sink->log();
    // a's place and its removal. b's failed call isn't logged, since it throws before the preview
    // sink's own write runs.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], MacPreviewSink::Op(MacPreviewSink::RemoveOp{"a", Layer::social}));
}

TEST(MacPlacing, ReloadKeepsPickedLinesAndEmptiesUndo) {
    auto rows = threePeople();
    World world(rows);
    // A saved edit, made so the reload has a step to empty and a ring to overrule: the reloaded
    // rows still say second, and that is what a shows afterwards.
    world.placing.setRing("a", Layer::friend_, Ring::inner);
    world.placing.tapAddType("a");
    // Left without a ring on purpose. The sink knows nothing of this line, so the reloaded rows
    // can't contain it and the state has to carry it over itself.
    world.placing.pickType(Layer::community);
    world.placing.select({"a", "c"});
    auto token = world.placing.labelsToken();
    // Drops c from the end, then adds a second "a". The new list is a, b and the duplicate, so it
    // tests a vanished person and a repeated id at once.
    rows.pop_back();
    rows.push_back(placingRow("a", "Ann Dup"));  // a repeated id: the first row wins
    world.placing.replacePeople(rows);
    EXPECT_TRUE(world.placing.undoStack().empty());
    EXPECT_NE(world.placing.labelsToken(), token);
    EXPECT_EQ(world.placing.row("a")->name, "Ann Lee");
    // The friend line comes from the reloaded rows, and the picked community line is added after
    // it.
    EXPECT_EQ(world.lines("a"), (std::vector<MacLine>{MacLine(Layer::friend_, Ring::second, Pull::leanIn),
                                                      MacLine(Layer::community)}));
    // c is gone from the rows, so it must leave the selection too, or a later dock edit would
    // address a person who isn't there.
    EXPECT_EQ(world.placing.selection(), (std::set<std::string>{"a"}));
    auto log = world.sink->log().size();
    // With the steps emptied, undo must write nothing; otherwise it would put values from before
    // the reload over the fresh rows.
    world.placing.undo();
    EXPECT_EQ(world.sink->log().size(), log);
}

TEST(MacPlacing, AReloadTakesTheToastsUndoAwayWithTheSteps) {
    // A landed sync reloads the rows and empties the undo steps: the toast that still shows the
    // edit offers no Undo that would do nothing.
    auto rows = threePeople();
    World world(rows);
    world.placing.setRing("a", Layer::friend_, Ring::inner);
    ASSERT_TRUE(world.placing.toast() && world.placing.toast()->canUndo);
    const std::string shown = world.toastText();
    // The very same rows go back in: the steps and the toast's Undo go on any reload, even one
    // that brings nothing new.
    world.placing.replacePeople(rows);
    ASSERT_TRUE(world.placing.toast());
    EXPECT_EQ(world.toastText(), shown);
    EXPECT_FALSE(world.placing.toast()->canUndo);
}

TEST(MacPlacing, UndoWritesBackAndKeepsItsStepOnFailure) {
    World world(threePeople());
    world.placing.select({"a", "c"});
    world.placing.dockPick(Layer::family);
    // Two people placed in one go make one undo step, so a single undo has to take back both.
    world.placing.dockPlace(Ring::inner);
    EXPECT_EQ(world.toastText(), "Placed 2 \u00b7 Family \u00b7 Inner");
    // Aims the failure at the next write, counted from the calls made so far: two places have run,
    // so the third call, undo's first write, throws.
    world.sink->failOn = world.sink->calls + 1;
    world.placing.undo();
    // The step must outlast the failed undo, and the failed toast still offers Undo. Dropping
    // either would leave the two placements with no way back.
    EXPECT_EQ(world.placing.undoStack().size(), 1u);
    EXPECT_EQ(world.placing.toast()->kind, MacPlacingToast::Kind::failed);
    EXPECT_TRUE(world.placing.toast()->canUndo);
    // The same step again. The count has moved past failOn, so the writes go through and the step
    // is used up.
    world.placing.undo();
    EXPECT_TRUE(world.placing.undoStack().empty());
    EXPECT_EQ(world.toastText(), "Undone");
    EXPECT_FALSE(world.placing.toast()->canUndo);
    EXPECT_TRUE(world.lines("c").empty());
    // Neither person had a family line before the dock edit, so undoing it removes the placements
    // instead of writing older values.
    EXPECT_FALSE(world.sink->placements().contains("c|family"));
    EXPECT_FALSE(world.sink->placements().contains("a|family"));
}

TEST(MacPlacing, SelectionAndDock) {
    World world(threePeople());
    world.placing.toggleSelect("nobody");
    EXPECT_TRUE(world.placing.selection().empty());
    // An empty list counts as fully selected in the literal sense, so the toggle has to cope with
    // it without ticking anyone.
    world.placing.toggleSelectAll({});
    EXPECT_TRUE(world.placing.selection().empty());
    world.placing.toggleSelectAll({"a", "b", "c"});
    EXPECT_EQ(world.placing.dockLine(), "Place 3 \u00b7 pick a Type");
    world.placing.dockPick(Layer::providers);
    EXPECT_EQ(world.placing.dockLine(), "3 selected \u00b7 how close?");
    world.placing.toggleSelectAll({"a", "b"});  // fully selected: unticks exactly these
    EXPECT_EQ(world.placing.selection(), (std::set<std::string>{"c"}));
    // The dock's Type stays while anyone is selected and goes with the last one, so a Type chosen
    // for one group isn't waiting for the next.
    EXPECT_EQ(world.placing.dockType(), Layer::providers);
    world.placing.toggleSelect("c");
    EXPECT_EQ(world.placing.dockType(), std::nullopt);

    // Into business, the existing line keeps its kind; an unplaced picked line gets placed.
    world.placing.tapPlace("c");
    world.placing.pickType(Layer::business);
    world.placing.select({"b", "c"});
    world.placing.dockPick(Layer::business);
    world.placing.dockPlace(Ring::inner);
    // b moves from third to inner and keeps letDrift and investor; c's picked line had no pull yet
    // and gets hold. One dock edit must respect each person's existing line.
    EXPECT_EQ(world.placing.row("b")->line(Layer::business),
              MacLine(Layer::business, Ring::inner, Pull::letDrift, BusinessKind::investor));
    EXPECT_EQ(world.placing.row("c")->line(Layer::business),
              MacLine(Layer::business, Ring::inner, Pull::hold));
    // Placing clears the Type but not the people, so the same selection can go straight into
    // another Type.
    EXPECT_EQ(world.placing.dockType(), std::nullopt);
    EXPECT_EQ(world.placing.selection().size(), 2u);
    // Again at the same ring: nothing written, no toast change, dock back to choosing a Type.
    auto steps = world.placing.undoStack().size();
    // Clears the toast of the placing above, so the check for no toast below can tell that the
    // repeat raised none.
    world.placing.dismissToast();
    world.placing.dockPick(Layer::business);
    world.placing.dockPlace(Ring::inner);
    EXPECT_EQ(world.placing.undoStack().size(), steps);
    EXPECT_EQ(world.placing.toast(), std::nullopt);
    EXPECT_EQ(world.placing.dockType(), std::nullopt);
}

TEST(MacPlacingKey, FromCharacters) {
    using K = MacPlacingKey;
    struct Case {
        const char* characters;
        bool command;
        std::optional<K> key;
    };
    // Digits 1 to 5 run from inner to outer and 6 falls outside. Letters work in either case, as H
    // shows. Command switches digits and letters off, leaving those combinations to others, while
    // Return needs it. Escape works both ways, and more than one character at once is no key.
    const Case cases[] = {
        {"1", false, K{K::SetRing{Ring::inner}}},
        {"5", false, K{K::SetRing{Ring::outer}}},
        {"1", true, std::nullopt},
        {"H", false, K{K::SetPull{Pull::hold}}},
        {"l", true, std::nullopt},
        {"d", false, K{K::SetPull{Pull::letDrift}}},
        {"\t", false, K{K::NextLine{}}},
        {"\r", false, std::nullopt},
        {"\r", true, K{K::NextPerson{}}},
        {"\n", true, K{K::NextPerson{}}},
        {"\x1b", false, K{K::Escape{}}},
        {"\x1b", true, K{K::Escape{}}},
        {"6", false, std::nullopt},
        {"hl", false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(K::from(c.characters, c.command), c.key) << c.characters << c.command;
}

TEST(MacPlacing, KeysPlaceAndMoveFocus) {
    using K = MacPlacingKey;
    World world(threePeople());
    // Deliberately not the order of the rows, a, b, c, so a focus that followed the rows instead
    // of the order passed in would fail at the first step.
    const std::vector<std::string> order{"b", "c", "a"};
    // handle's result tells whether the key was used. A ring key needs a focused line, and without
    // one it must be reported as unused.
    EXPECT_FALSE(world.placing.handle(K{K::SetRing{Ring::inner}}, order));  // no focus
    EXPECT_TRUE(world.placing.handle(K{K::NextLine{}}, order));
    EXPECT_EQ(world.placing.focus(), (MacLineFocus{"b", Layer::family}));
    EXPECT_TRUE(world.placing.handle(K{K::NextLine{}}, order));
    EXPECT_EQ(world.placing.focus(), (MacLineFocus{"b", Layer::business}));
    // A person without lines is still a stop on the way: the focus rests on c with no Type instead
    // of jumping on to a.
    EXPECT_TRUE(world.placing.handle(K{K::NextLine{}}, order));  // c has no lines
    EXPECT_EQ(world.placing.focus(), (MacLineFocus{"c", std::nullopt}));
    EXPECT_FALSE(world.placing.handle(K{K::SetRing{Ring::inner}}, order));  // no line focused
    EXPECT_TRUE(world.placing.handle(K{K::NextLine{}}, order));
    EXPECT_EQ(world.placing.focus(), (MacLineFocus{"a", Layer::friend_}));
    EXPECT_TRUE(world.placing.handle(K{K::SetPull{Pull::letDrift}}, order));
    EXPECT_EQ(world.placing.row("a")->line(Layer::friend_)->pull, Pull::letDrift);
    EXPECT_TRUE(world.placing.handle(K{K::SetRing{Ring::fourth}}, order));
    EXPECT_EQ(world.placing.row("a")->line(Layer::friend_)->ring, Ring::fourth);
    // a is last in the order and friend is its last line, so neither the next line nor the next
    // person exists.
    EXPECT_FALSE(world.placing.handle(K{K::NextLine{}}, order));  // the end: no wrap
    EXPECT_FALSE(world.placing.handle(K{K::NextPerson{}}, order));
    world.placing.focusLine("zz-not-shown", std::nullopt);  // unknown: not set
    world.placing.focusLine("a", Layer::friend_);           // on a person the order no longer shows
    // a isn't in this shorter order, so there is no position to step from. The move starts over at
    // the first person shown, b, on its first line.
    EXPECT_TRUE(world.placing.handle(K{K::NextPerson{}}, {"b", "c"}));
    EXPECT_EQ(world.placing.focus(), (MacLineFocus{"b", Layer::family}));
    world.sink->live = false;
    // The key counts as used although nothing is written, because it was answered with the toast.
    EXPECT_TRUE(world.placing.handle(K{K::SetRing{Ring::outer}}, order));
    EXPECT_EQ(world.placing.toast()->kind, MacPlacingToast::Kind::notYet);
}

// Opens several things at once, then checks that each Escape closes exactly one: the kind
// question, the picker, the dock's Type, the focused line without a ring, and last the focus.
TEST(MacPlacing, EscapeBacksOutInOrder) {
    using K = MacPlacingKey;
    World world(threePeople());
    const std::vector<std::string> order{"a", "b", "c"};
    world.placing.tapPlace("c");
    world.placing.pickType(Layer::business);  // kind question open
    world.placing.tapAddType("c");            // and the picker
    world.placing.select({"a"});
    world.placing.dockPick(Layer::family);
    EXPECT_TRUE(world.placing.handle(K{K::Escape{}}, order));
    EXPECT_FALSE(world.placing.kindAsk());
    EXPECT_TRUE(world.placing.picker());
    EXPECT_TRUE(world.placing.handle(K{K::Escape{}}, order));
    EXPECT_FALSE(world.placing.picker());
    EXPECT_TRUE(world.placing.handle(K{K::Escape{}}, order));
    EXPECT_EQ(world.placing.dockType(), std::nullopt);
    // The unplaced business line is dropped and the focus goes to the first remaining line.
    world.placing.tapAddType("c");
    world.placing.pickType(Layer::family);
    world.placing.focusLine("c", Layer::business);
    EXPECT_TRUE(world.placing.handle(K{K::Escape{}}, order));
    EXPECT_FALSE(world.placing.row("c")->line(Layer::business));
    EXPECT_EQ(world.placing.focus(), (MacLineFocus{"c", Layer::family}));
    world.placing.focusLine("a", Layer::friend_);  // placed: only the focus goes
    EXPECT_TRUE(world.placing.handle(K{K::Escape{}}, order));
    EXPECT_EQ(world.placing.focus(), std::nullopt);
    // Nothing is left to back out of, so the key is reported as unused.
    EXPECT_FALSE(world.placing.handle(K{K::Escape{}}, order));
}

TEST(MacCardEdit, ApplyTellsWhetherTheEditTook) {
    using E = MacCardEdit;
    World world(threePeople());
    EXPECT_FALSE((E{E::SetRing{Layer::friend_, Ring::second}}).apply("a", world.placing));  // same ring
    EXPECT_FALSE((E{E::SetRing{Layer::family, Ring::second}}).apply("a", world.placing));   // no such Type
    EXPECT_TRUE((E{E::SetRing{Layer::friend_, Ring::inner}}).apply("a", world.placing));
    EXPECT_TRUE((E{E::CyclePull{Layer::friend_}}).apply("a", world.placing));
    // a is already in friend, so the edit is refused, and it must not leave a picker open behind
    // the card.
    EXPECT_FALSE((E{E::AddType{Layer::friend_}}).apply("a", world.placing));  // already in it
    EXPECT_FALSE(world.placing.picker());
    // Adding from the card uses the same tap and pick as the placing view, so the result is a line
    // without a ring and still no write.
    EXPECT_TRUE((E{E::AddType{Layer::social}}).apply("c", world.placing));  // the place flow
    EXPECT_EQ(world.placing.row("c")->line(Layer::social), MacLine(Layer::social));
    // Success can't be read from the undo stack alone: dropping a line without a ring adds no step
    // and still counts as done.
    EXPECT_TRUE((E{E::Remove{Layer::social}}).apply("c", world.placing));  // unringed: yes without a step
    // A kind needs a business line. c has none and is refused; b has one, so investor can become
    // boss.
    EXPECT_FALSE((E{E::SetKind{BusinessKind::boss}}).apply("c", world.placing));
    EXPECT_TRUE((E{E::SetKind{BusinessKind::boss}}).apply("b", world.placing));
    world.sink->failOn = world.sink->calls + 1;
    // The edit itself is valid, but the sink throws, so apply has to report the failed commit as
    // not taken.
    EXPECT_FALSE((E{E::Remove{Layer::family}}).apply("b", world.placing));  // refused by the sink

    // The first argument is the tapped kind, the second the one the line has now. Tapping the
    // current kind clears it; tapping any other sets the tapped one, so investor over vendor gives
    // investor.
    EXPECT_EQ(E::kindTap(BusinessKind::investor, BusinessKind::investor), (E{E::SetKind{std::nullopt}}));
    EXPECT_EQ(E::kindTap(BusinessKind::investor, std::nullopt), (E{E::SetKind{BusinessKind::investor}}));
    EXPECT_EQ(E::kindTap(BusinessKind::investor, BusinessKind::vendor),
              (E{E::SetKind{BusinessKind::investor}}));
    EXPECT_EQ(macChipLookOf(true), MacChipLook::selected);
}
