/*
 * Drives edits made to all checked people at once, tags, cities and reasons, and checks the toast,
 * the undo stack and the writes that reach the label sink. An edit first narrows the checked
 * people to those it can reach, then writes them one by one through the sink, and then says how
 * many it changed. The fixture shares its sink with the placing, so a test can make writes fail
 * beforehand and read the log afterwards. The last test holds writes back in a runner, so that
 * something else can be said before they land.
 */
#include <gtest/gtest.h>

#include "placing_support.h"
#include "signals/grid/mac_grid_copy.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/synchost/mac_sync_status.h"

namespace placing_bulk_test {

using namespace placing_support;

// Takes reasons, and refuses them for the people named.
class BulkReasonSink : public FailingPreviewLabelSink {
public:
    std::vector<std::string> refused;
    std::vector<std::pair<std::string, std::optional<std::string>>> reasons;
    bool takes = true;

    bool takesReasons() override { return takes; }
    void setReason(const Keys& keys, const std::optional<std::string>& reason, Date) override {
        // Refusal goes by the person's first key and throws before anything is recorded, so
        // reasons lists accepted writes alone.
        if (std::find(refused.begin(), refused.end(), keys.front()) != refused.end())
            throw MacEditError(MacEditError::Kind::notOnPhone);
        reasons.emplace_back(keys.front(), reason);
    }
};

// The placing and its preview sink start from the same rows. The label sink is set separately and
// kept here as well, under its own type, so tests can reach refused, takes and the log.
struct BulkFixture {
    std::shared_ptr<BulkReasonSink> labels = std::make_shared<BulkReasonSink>();
    MacPlacing placing;

    explicit BulkFixture(std::vector<MacPersonRow> rows)
        : placing(rows, std::make_shared<FailingPreviewSink>(rows), &placingClock) {
        placing.setLabelSink(labels);
    }
    // Gives a readable word when there is no toast, so a failed check prints a difference where
    // reading through an empty toast would be undefined.
    std::string toastText() const { return placing.toast() ? placing.toast()->text : "(none)"; }
};

// The ring is what makes this person placed. A line with a layer alone, like Bob's below, is still
// pending.
const MacLine kPlaced{Layer::friend_, Ring::third};

TEST(PlacingBulk, ReachSkipLinesAndTheNonePlacedToast) {
    BulkFixture mixed({placingRow("a", "Ann", {kPlaced}), placingRow("b", "Bob", {{Layer::family}})});
    // The selection is emptied first, so the people checked are exactly those named next.
    mixed.placing.clearSelection();
    mixed.placing.select({"a", "b"});
    EXPECT_EQ(mixed.placing.checkedReached().size(), 1u);
    EXPECT_EQ(mixed.placing.checkedSkipped(), 1);
    EXPECT_EQ(mixed.placing.checkedSkippedLine(), "1 checked person isn't placed \u00b7 they are skipped");
    // Ann is placed and Bob is pending, so one of the two is tagged, and the toast counts the
    // person changed, not the two checked.
    mixed.placing.bulkToggleTag("Golf");
    EXPECT_EQ(mixed.toastText(), "1 person \u00b7 tagged Golf");
    EXPECT_EQ(mixed.placing.row("a")->tags, (std::vector<std::string>{"Golf"}));
    EXPECT_TRUE(mixed.placing.row("b")->tags.empty());

    // Neither having no line nor having a pending one is enough. With nobody to reach, the edit
    // fails in words and changes nothing.
    BulkFixture unplaced({placingRow("a", "Ann"), placingRow("b", "Bob", {{Layer::family}})});
    unplaced.placing.clearSelection();
    unplaced.placing.select({"a", "b"});
    unplaced.placing.bulkToggleTag("Golf");
    EXPECT_EQ(unplaced.placing.toast()->kind, MacPlacingToast::Kind::failed);
    EXPECT_EQ(unplaced.toastText(), MacGridCopy::nonePlaced);
    // Clears the failed toast, so the next check can't pass on the words left by the tag edit.
    unplaced.placing.dismissToast();
    unplaced.placing.bulkSetCity(std::string("Austin"));
    EXPECT_EQ(unplaced.toastText(), MacGridCopy::nonePlaced);

    MacPersonRow onPhone = placingRow("c", "Cy");
    onPhone.onIPhone = true;
    BulkFixture contacts({placingRow("a", "Ann"), placingRow("b", "Bob"), onPhone});
    // With this sink, reach depends on being in the iPhone's contacts and not on being placed. Cy
    // has no line but is reached, while Ann and Bob are skipped.
    contacts.placing.setLabelSink(std::make_shared<FailingPreviewLabelSink>(true));
    contacts.placing.clearSelection();
    contacts.placing.select({"a", "b", "c"});
    EXPECT_EQ(contacts.placing.tagReach(*contacts.placing.row("a")), MacTagReach::notOnIPhone);
    EXPECT_EQ(contacts.placing.checkedSkippedLine(),
              "2 checked people aren't in your iPhone's contacts \u00b7 they are skipped");
    contacts.placing.clearSelection();
    contacts.placing.select({"a"});
    // When nobody checked can be reached, the line is a fixed sentence and not a count.
    EXPECT_EQ(contacts.placing.checkedSkippedLine(), MacGridCopy::noneOnIPhone);
}

TEST(PlacingBulk, TagsAllSomeNone) {
    BulkFixture fixture({placingRow("a", "Ann", {kPlaced}, {"golf"}),
                         placingRow("b", "Bob", {kPlaced}, {"GOLF", "Chess"}),
                         placingRow("c", "Cy", {kPlaced}, {"Chess"})});
    fixture.placing.clearSelection();
    fixture.placing.select({"a", "b"});
    // Tags match without regard to case: "golf" and "GOLF" both count for "Golf", so all have it.
    // Chess is on Bob alone, which makes it some.
    EXPECT_EQ(fixture.placing.bulkTick("Golf"), MacBulkTick::all);
    EXPECT_EQ(fixture.placing.bulkTick("Chess"), MacBulkTick::some);
    EXPECT_EQ(fixture.placing.bulkTick("Tennis"), MacBulkTick::none);

    // Both already have the tag once the spaces are trimmed, so there is no write, no toast and no
    // step to undo.
    fixture.placing.bulkAddTag("  golf ");
    EXPECT_EQ(fixture.placing.toast(), std::nullopt);
    EXPECT_TRUE(fixture.labels->log().empty());

    // Since all of them have the tag, the toggle removes it, in whatever spelling each person
    // carries it.
    fixture.placing.bulkToggleTag("Golf");
    EXPECT_EQ(fixture.toastText(), "2 people \u00b7 untagged Golf");
    EXPECT_TRUE(fixture.placing.row("a")->tags.empty());
    EXPECT_EQ(fixture.placing.row("b")->tags, (std::vector<std::string>{"Chess"}));

    fixture.placing.bulkAddTag(" Board   games ");
    EXPECT_EQ(fixture.toastText(), "2 people \u00b7 tagged Board games");
    // One undo step per bulk edit, not per person. Two undos take back the added tag and then the
    // removed one, and the old spellings "golf" and "GOLF" return.
    ASSERT_EQ(fixture.placing.undoStack().size(), 2u);
    fixture.placing.undo();
    fixture.placing.undo();
    EXPECT_EQ(fixture.placing.row("a")->tags, (std::vector<std::string>{"golf"}));
    EXPECT_EQ(fixture.placing.row("b")->tags, (std::vector<std::string>{"GOLF", "Chess"}));
}

TEST(PlacingBulk, Cities) {
    BulkFixture fixture({placingRow("a", "Ann", {kPlaced}, {}, "São Paulo"),
                         placingRow("b", "Bob", {kPlaced}, {}, "sao paulo"),
                         placingRow("c", "Cy", {kPlaced})});
    fixture.placing.clearSelection();
    fixture.placing.select({"a", "b"});
    // Differs from both people's city by case and accent alone, so it counts as no change and
    // nothing is written.
    fixture.placing.bulkSetCity(std::string("SAO PAULO"));
    EXPECT_EQ(fixture.placing.toast(), std::nullopt);
    EXPECT_TRUE(fixture.labels->log().empty());

    // A blank city means clearing it, and the row then has no phone city at all, not an empty one.
    fixture.placing.bulkSetCity(std::string("  "));
    EXPECT_EQ(fixture.toastText(), "2 people \u00b7 city cleared");
    EXPECT_EQ(fixture.placing.row("a")->phoneCity, std::nullopt);

    fixture.placing.clearSelection();
    fixture.placing.select({"a", "b", "c"});
    // Runs of spaces are reduced to one in what is stored, "Austin, TX". The toast shows just the
    // part before the comma.
    fixture.placing.bulkSetCity(std::string("Austin,  TX"));
    EXPECT_EQ(fixture.toastText(), "3 people \u00b7 city \u2192 Austin");
    EXPECT_EQ(fixture.placing.row("c")->phoneCity, "Austin, TX");
}

TEST(PlacingBulk, AnErrorOnTheThirdOfFiveRestoresTheFirstTwo) {
    std::vector<MacPersonRow> rows;
    for (const char* id : {"a", "b", "c", "d", "e"}) rows.push_back(placingRow(id, id, {kPlaced}, {"Old"}));
    BulkFixture fixture(rows);
    fixture.placing.clearSelection();
    fixture.placing.select({"a", "b", "c", "d", "e"});
    // The third label write will throw. The writes that put the first two people back come after
    // it and must succeed.
    fixture.labels->failOn = 3;
    fixture.placing.bulkToggleTag("New");
    ASSERT_TRUE(fixture.placing.toast());
    EXPECT_EQ(fixture.placing.toast()->kind, MacPlacingToast::Kind::failed);
    // A batch that was rolled back leaves no undo step, and the rows are equal to those from
    // before the edit.
    EXPECT_TRUE(fixture.placing.undoStack().empty());
    EXPECT_EQ(fixture.placing.people(), rows);

    using Tags = MacPreviewLabelSink::TagsOp;
    // The first two people get the new tag, the third write fails and isn't logged, and then "b"
    // and "a" are put back in reverse order. "d" and "e" are never written.
    const std::vector<MacPreviewLabelSink::Op> expected{Tags{"a", {"Old", "New"}}, Tags{"b", {"Old", "New"}},
                                                        Tags{"b", {"Old"}}, Tags{"a", {"Old"}}};
    EXPECT_EQ(fixture.labels->log(), expected);
}

TEST(PlacingBulk, Reasons) {
    BulkFixture fixture(
        {placingRow("a", "Ann", {kPlaced}), placingRow("b", "Bob", {kPlaced}), placingRow("c", "Cy")});
    fixture.placing.clearSelection();
    fixture.placing.select({"a", "b", "c"});
    // Returns how many people took the reason. Cy isn't placed and is skipped, hence 2 of 3. The
    // text is trimmed and its spaces reduced before it reaches the sink.
    EXPECT_EQ(fixture.placing.bulkReason(std::string("  the   spring conference ")), 2);
    EXPECT_EQ(fixture.toastText(), "Reconnect about the spring conference \u00b7 2 people.");
    EXPECT_EQ(fixture.labels->reasons.front().second, "the spring conference");
    // A reason leaves no undo step, unlike a tag or a city.
    EXPECT_TRUE(fixture.placing.undoStack().empty());

    // No text clears the reason, which is still a write for both people.
    EXPECT_EQ(fixture.placing.bulkReason(std::nullopt), 2);
    EXPECT_EQ(fixture.toastText(), "Cleared the reason for 2 people.");

    // One refusal doesn't undo the batch, as a failed tag write does. Ann is left out, Bob still
    // gets the reason, and the count drops to 1.
    fixture.labels->refused = {"a"};
    EXPECT_EQ(fixture.placing.bulkReason(std::string("work")), 1);
    EXPECT_EQ(fixture.toastText(), "Reconnect about work \u00b7 1 person.");

    // When everyone is refused the count is 0, and the toast gives the words for the refusal.
    fixture.labels->refused = {"a", "b"};
    EXPECT_EQ(fixture.placing.bulkReason(std::string("work")), 0);
    EXPECT_EQ(fixture.placing.toast()->kind, MacPlacingToast::Kind::failed);
    EXPECT_EQ(fixture.toastText(), MacEditCopy::notOnIPhone);

    // Both people are still refused from the step above, yet the toast is now notYet: whether the
    // sink takes reasons at all is asked before anyone is written.
    fixture.labels->takes = false;
    EXPECT_EQ(fixture.placing.bulkReason(std::string("work")), 0);
    EXPECT_EQ(fixture.placing.toast()->kind, MacPlacingToast::Kind::notYet);
    EXPECT_EQ(fixture.toastText(), MacEditCopy::reasonNeedsNewerIPhone);

    // A sink that can't write explains itself with its own availability, and reasons and tags both
    // pass those words on.
    fixture.placing.setLabelSink(
        std::make_shared<MacReadOnlyLabelSink>(MacPlacingAvailability::phoneNeedsUpdate));
    EXPECT_EQ(fixture.placing.bulkReason(std::string("work")), 0);
    EXPECT_EQ(fixture.toastText(), MacEditCopy::phoneNeedsUpdate);
    fixture.placing.bulkToggleTag("Golf");
    EXPECT_EQ(fixture.toastText(), MacEditCopy::phoneNeedsUpdate);
}

// The edits whose words show once their write has landed (a reason for many, a new crew): when
// the page is told meanwhile that the mirror's write was refused (the change kept, not on disk
// yet), as the sync's status can tell it before the write hands back, the words of the landing
// must not say that away.
TEST(PlacingBulk, AChangeNotSavedWhileAWriteWaitedIsStillSaidOnceTheWriteLands) {
    // Each case pairs an edit with the words expected after an undisturbed write. The reason goes
    // to both checked people, the new crew to Ann alone.
    const struct {
        const char* edit;
        std::function<void(MacPlacing&)> make;
        const char* done;
    } cases[] = {
        {"a reason", [](MacPlacing& placing) { placing.bulkReason(std::string("work")); },
         "Reconnect about work \u00b7 2 people."},
        {"a new crew", [](MacPlacing& placing) { placing.newCrew("a", "Walk"); }, "Ann \u00b7 added to Walk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        for (const bool refusedMeanwhile : {false, true}) {
            BulkFixture fixture({placingRow("a", "Ann", {kPlaced}), placingRow("b", "Bob", {kPlaced})});
            // Keeps the write waiting until runAll, which opens the gap between making the edit
            // and its landing.
            auto runner = std::make_shared<HeldRunner>();
            fixture.placing.setRunner(runner);
            fixture.placing.clearSelection();
            fixture.placing.select({"a", "b"});
            c.make(fixture.placing);
            // Shows that the write is still waiting. If it had already run, the toast said next
            // would simply come last, and the test would prove nothing.
            ASSERT_EQ(runner->held(), 1u);
            const MacPlacingToast notSaved{MacPlacingToast::Kind::failed, MacSyncCopy::notSavedYet,
                                           std::string("The folder can't be written."), false};
            if (refusedMeanwhile) fixture.placing.say(notSaved);
            runner->runAll();
            // The pass without the refusal is the control: the same edit does say its words when
            // nothing was said meanwhile. With the refusal, the whole toast must stay as it was,
            // its kind and detail included.
            if (refusedMeanwhile)
                EXPECT_TRUE(fixture.placing.toast() == notSaved) << fixture.toastText();
            else
                EXPECT_EQ(fixture.toastText(), c.done);
        }
    }
}

}  // namespace placing_bulk_test
