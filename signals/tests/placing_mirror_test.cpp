// The mirror-backed sinks on a real sync host in a scratch state folder with in-memory secrets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "people/base/atomic_file.h"
#include "placing_support.h"
#include "signals/placing/mac_mirror_sink.h"
#include "signals/placing/mac_placing.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

using namespace plimsy;
using placing_support::placingRow;
namespace fs = std::filesystem;

namespace placing_mirror_test {

// Runs the mirror sink, alone and under a MacPlacing, against a sync host that keeps real files in
// a scratch folder, with a fixed clock and secrets in memory. A test pairs the host with a phone
// version, edits through the sink, and compares the host's view in memory with what a second host
// reads from disk. Edits are normally written behind, so flushMirror() comes before a look at the
// file and its result tells whether the write landed. Failing writes are made by putting a folder
// in the file's place or by injecting write faults, to see which edits are kept, refused or rolled
// back.
const Date mirrorSampleNow = Date::since1970(978'307'200.0 + 770'472'000.0);

// The host's callbacks hold `this`, so a world must stay in place while its host lives. `dir` is
// declared first and so destroyed last, after the host has had its chance to write what waits.
struct MirrorWorld {
    plimsy::testing::ScratchDir dir;
    Date now = mirrorSampleNow;
    std::shared_ptr<MacSyncHost> host;
    std::shared_ptr<MacMirrorSink> sink;
    std::shared_ptr<MemorySyncSecretsStore> secrets = std::make_shared<MemorySyncSecretsStore>();
    int notified = 0;
    bool lockWasFree = true;

    // The host is made in the body, once `secrets` and the other members have their values.
    // Without a source the lookup still points at the same `src` folder, just with nothing
    // generated in it.
    explicit MirrorWorld(bool withSource = false) {
        if (withSource) generateSampleSource(dir / "src", SampleSourceOptions::tiny());
        host = std::make_shared<MacSyncHost>(
            dir / "state", secrets, [this] { return MacSources::locate(dir / "src"); }, dir / "work",
            ThreadPinStore(dir / "state" / "thread-pins.json"), [this] { return now; },
            [] { return FullDiskAccess::State::granted; });
        host->onStatusChanged = [this] {
            ++notified;
            // The mirror's background writer may hold the lock for a moment; a lock still held by
            // the notifying thread would never come free.
            std::unique_lock taken(host->lock(), std::defer_lock);
            // The result is carried along, so one notification with the lock held keeps the flag
            // false for the rest of the test. `taken` gives the lock back when the callback ends.
            lockWasFree = lockWasFree && plimsy::testing::pollUntil([&] { return taken.try_lock(); });
        };
        sink = std::make_shared<MacMirrorSink>(host);
    }
    fs::path mirrorFile() const { return dir / "state" / MacSyncHost::mirrorFile; }
    // What the host holds in memory, including edits not yet on disk. It dereferences the snapshot
    // unchecked, so pair the host first.
    std::map<std::string, SyncPlacement> view() { return host->mirrorSnapshot()->macView(); }
    // The Mac's view of the mirror file as a newly started host reads it.
    std::map<std::string, SyncPlacement> viewOnDisk() {
        // The reader shares the state folder and the secrets but none of the first host's memory,
        // so an edit shows up here once it is in the file. No mirror reads as an empty map.
        MacSyncHost reader(
            dir / "state", secrets, [] { return MacSources{}; }, dir / "work",
            ThreadPinStore(dir / "state" / "thread-pins.json"), [this] { return now; },
            [] { return FullDiskAccess::State::granted; });
        auto mirror = reader.mirrorSnapshot();
        return mirror ? mirror->macView() : std::map<std::string, SyncPlacement>{};
    }
    // Drops the file's contents as well. The host still has the mirror in memory, so a later write
    // can bring everything back.
    void breakFile() const {
        fs::remove(mirrorFile());
        fs::create_directory(mirrorFile());  // an atomic write cannot replace a folder
    }
    // Takes the empty folder away and leaves no file; the next successful write has to create it
    // in full.
    void mendFile() const { fs::remove(mirrorFile()); }
};

// Breaks the mirror file in the first place call, so its background write fails; the second
// call then writes at once and fails; the file is mended right after it.
class BreakingMirrorSink : public MacMirrorSink {
public:
    // Keeps a reference to the world, which must outlive the sink.
    BreakingMirrorSink(std::shared_ptr<MacSyncHost> host, const MirrorWorld& world)
        : MacMirrorSink(std::move(host)), world_(world) {}
    void place(const MacPlacementSink::Keys& keys, Layer layer, Ring ring, std::optional<Pull> pull,
               Date at) override {
        ++calls_;
        if (calls_ == 1) {
            world_.breakFile();
            return MacMirrorSink::place(keys, layer, ring, pull, at);
        }
        // From the third call on it is a plain mirror sink, so the same object can serve the rest
        // of the test.
        if (calls_ != 2) return MacMirrorSink::place(keys, layer, ring, pull, at);
        // Waits for the background write and its failure. Without this the second call could be
        // queued behind as well and succeed.
        EXPECT_FALSE(host()->flushMirror());  // the first call's write did not land
        // The file is mended whether or not the call throws, so the roll-back that follows can be
        // saved. The rethrow is what tells MacPlacing that the gesture failed.
        try {
            MacMirrorSink::place(keys, layer, ring, pull, at);
        } catch (...) {
            world_.mendFile();
            throw;
        }
        world_.mendFile();
    }

private:
    const MirrorWorld& world_;
    int calls_ = 0;
};

}  // namespace placing_mirror_test

using placing_mirror_test::MirrorWorld;

TEST(MacMirrorSink, AvailabilityFollowsThePhonesVersion) {
    MirrorWorld unpaired;
    EXPECT_FALSE(unpaired.sink->canPlace());
    EXPECT_EQ(unpaired.sink->availability(), MacPlacingAvailability::notPaired);
    EXPECT_EQ(unpaired.sink->editing(), MacPlacingAvailability::notPaired);
    EXPECT_TRUE(unpaired.sink->placements().empty());
    EXPECT_EQ(unpaired.sink->waiting(), 0);
    // Placements and labels report trouble with different error types, so a caller has to handle
    // both.
    EXPECT_THROW(unpaired.sink->place({"k1"}, Layer::family, Ring::inner, Pull::hold, unpaired.now),
                 MacPlacingError);
    EXPECT_THROW(unpaired.sink->setTags({"k1"}, {"x"}, unpaired.now), MacEditError);

    struct Case {
        std::optional<std::int64_t> version;
        MacPlacingAvailability placing;
        MacPlacingAvailability editing;
    };
    // An unknown version means paired but not yet heard from. Version 3 is enough for placements,
    // while labels need 4, so at 3 the two answers differ.
    const Case cases[] = {
        {std::nullopt, MacPlacingAvailability::waitingForPhone, MacPlacingAvailability::waitingForPhone},
        {2, MacPlacingAvailability::phoneNeedsUpdate, MacPlacingAvailability::phoneNeedsUpdate},
        {3, MacPlacingAvailability::live, MacPlacingAvailability::phoneNeedsUpdate},
        {4, MacPlacingAvailability::live, MacPlacingAvailability::live},
    };
    for (const auto& c : cases) {
        MirrorWorld world;
        world.host->completePairing(world.now, c.version);
        EXPECT_EQ(world.sink->availability(), c.placing);
        EXPECT_EQ(world.sink->canPlace(), c.placing == MacPlacingAvailability::live);
        EXPECT_EQ(world.sink->editing(), c.editing);
    }
    // Zero gives an empty text, so there is nothing to show; 1 and 3 check the singular and plural
    // wording.
    EXPECT_EQ(MacPlacingSyncCopy::phoneWon(0), "");
    EXPECT_EQ(MacPlacingSyncCopy::phoneWon(1),
              "1 change from this Mac wasn't used: that person was changed on your iPhone too.");
    EXPECT_EQ(MacPlacingSyncCopy::phoneWon(3),
              "3 changes from this Mac weren't used: those people were changed on your iPhone too.");
}

TEST(MacMirrorSink, WritesOnlyRealChangesAndNotifiesAfterTheLock) {
    MirrorWorld world;
    world.host->completePairing(world.now, 4);
    // Pairing may notify as well, so the count starts again here.
    world.notified = 0;
    world.sink->place({"k1"}, Layer::friend_, Ring::second, Pull::hold, world.now);
    EXPECT_EQ(world.notified, 1);
    EXPECT_TRUE(world.lockWasFree);
    EXPECT_EQ(world.sink->waiting(), 1);
    ASSERT_EQ(world.sink->placements().size(), 1u);
    // The file is read once the first write has landed; otherwise a late write could look like a
    // change made by the repeated place.
    ASSERT_TRUE(world.host->flushMirror());
    auto before = readFileIfPresent(world.mirrorFile());
    // Repeating a placement is no change: the bytes on disk stay the same and no notification goes
    // out.
    world.sink->place({"k1"}, Layer::friend_, Ring::second, Pull::hold, world.now);  // the same again
    ASSERT_TRUE(world.host->flushMirror());
    EXPECT_EQ(readFileIfPresent(world.mirrorFile()), before);
    EXPECT_EQ(world.notified, 1);
    try {
        // k1 has a friend line but no family line, and a pull can be set on an existing line only.
        // The refusal leaves the file as it was.
        world.sink->setPull({"k1"}, Layer::family, Pull::leanIn, world.now);
        FAIL();
    } catch (const MacPlacingError& error) {
        EXPECT_EQ(error.kind(), MacPlacingError::Kind::notPlaced);
    }
    EXPECT_EQ(readFileIfPresent(world.mirrorFile()), before);
    // A label write saves and notifies even when it repeats what is queued.
    world.sink->setTags({"k1"}, {"climbing"}, world.now);
    world.sink->setTags({"k1"}, {"climbing"}, world.now);
    // One for the placement and two for the tag writes, of which the second repeats the first.
    EXPECT_EQ(world.notified, 3);
    EXPECT_TRUE(world.lockWasFree);
    auto crew = world.sink->newCrew({"k1"}, "Board games", world.now);
    // A crew made on the Mac carries the "mac:" prefix and counts the person it was made for.
    EXPECT_TRUE(crew.starts_with("mac:"));
    auto choices = world.sink->crewChoices();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].people, 1);
    try {
        // The sink refuses a blank city, whereas MacPlacing::setCity takes blank text as a request
        // to clear.
        world.sink->setCity({"k1"}, "   ", world.now);
        FAIL();
    } catch (const MacEditError& error) {
        EXPECT_EQ(error.kind(), MacEditError::Kind::blank);
    }
}

TEST(MacMirrorSink, AFileThatCannotBeWrittenRollsTheGestureBack) {
    MirrorWorld world;
    world.host->completePairing(world.now, 4);
    // One object serves as both placement and label sink, so the edits below meet the same file
    // and the same failure.
    auto sink = std::make_shared<placing_mirror_test::BreakingMirrorSink>(world.host, world);
    std::vector<MacPersonRow> rows{placingRow("ka", "Ann Lee"), placingRow("kb", "Bo Chan")};
    MacPlacing placing(rows, sink, [&] { return world.now; });
    placing.setLabelSink(sink);
    // Placing two selected people from the dock is one gesture with two place calls. The first is
    // accepted and its write fails behind; the second throws, so both people must go back.
    placing.select({"ka", "kb"});
    placing.dockPick(Layer::social);
    placing.dockPlace(Ring::outer);
    ASSERT_TRUE(placing.toast());
    EXPECT_EQ(placing.toast()->text, "That change didn't save. Try again.");
    EXPECT_TRUE(placing.row("ka")->lines.empty());
    EXPECT_FALSE(world.view().contains("ka|social"));  // the first row was written back
    EXPECT_FALSE(world.view().contains("kb|social"));
    // The roll-back has to reach the file too, or a restarted host would send the phone a
    // placement the user was told had failed.
    ASSERT_TRUE(world.host->flushMirror());
    EXPECT_TRUE(world.viewOnDisk().empty());

    // A label write on a broken file shows the failed toast and changes no row.
    placing.tapPlace("ka");
    placing.pickType(Layer::social);
    placing.setRing("ka", Layer::social, Ring::outer);
    ASSERT_TRUE(placing.row("ka")->line(Layer::social));
    // Saves the new line before the file is broken, so the failure below comes from the pull
    // alone.
    ASSERT_TRUE(world.host->flushMirror());
    world.breakFile();
    placing.setPull("ka", Layer::social, Pull::leanIn);  // shown as done; its write fails behind
    // Makes the host notice the failed write. From then on an edit is written at once, which is
    // why the tag below is refused on the spot and not queued.
    EXPECT_FALSE(world.host->flushMirror());
    placing.addTag("ka", "climbing");
    EXPECT_EQ(placing.toast()->kind, MacPlacingToast::Kind::failed);
    EXPECT_EQ(placing.toast()->text, "That change didn't save. Try again.");
    EXPECT_TRUE(placing.row("ka")->tags.empty());
}

// An edit refused while the one before it is still held (its write behind failed) names the
// folder and the cause, as the held edit's toast names the folder, for each way the folder
// refuses; the failed toast keeps Undo for the edits that were saved.
TEST(MacMirrorSink, AnEditRefusedWhileAnotherIsHeldNamesTheFolderAndTheCause) {
    const std::pair<faults::WriteFault, SaveFailure::Cause> causes[] = {
        {faults::WriteFault::diskFull, SaveFailure::Cause::diskFull},
        {faults::WriteFault::readOnly, SaveFailure::Cause::readOnly},
        {faults::WriteFault::permissionDenied, SaveFailure::Cause::notAllowed},
    };
    for (const auto& [fault, cause] : causes) {
        SCOPED_TRACE(faults::nameOf(fault));
        MirrorWorld world;
        world.host->completePairing(world.now, 4);
        std::vector<MacPersonRow> rows{placingRow("ka", "Ann Lee"), placingRow("kb", "Bo Chan")};
        MacPlacing placing(rows, world.sink, [&] { return world.now; });
        placing.setLabelSink(world.sink);
        placing.tapPlace("ka");
        placing.pickType(Layer::social);
        placing.setRing("ka", Layer::social, Ring::outer);
        // This edit is safely on disk before the fault starts; it is what Undo can still take back
        // later.
        ASSERT_TRUE(world.host->flushMirror());
        // The expected words are built from the folder and cause, so the test checks that both
        // reach the toast without repeating the sentence.
        const std::string words =
            SaveFailureCopy::cantBeWritten(SaveFailure{(world.dir / "state").string(), cause});

        // Writes under the state folder are refused from here to the end of this round.
        faults::WriteFaults refused(world.dir / "state", fault);
        placing.setPull("ka", Layer::social, Pull::leanIn);  // shown as done; held, its write fails behind
        // The failure has to be known before Bo is placed; otherwise his edit would be queued and
        // shown as done.
        EXPECT_FALSE(world.host->flushMirror());
        placing.tapPlace("kb");
        placing.pickType(Layer::social);
        placing.setRing("kb", Layer::social, Ring::outer);
        ASSERT_TRUE(placing.toast());
        EXPECT_EQ(placing.toast()->kind, MacPlacingToast::Kind::failed);
        EXPECT_EQ(placing.toast()->text, "That change didn't save. Try again.");
        EXPECT_EQ(placing.toast()->detail, std::optional(words));
        EXPECT_TRUE(placing.toast()->canUndo);
        // Picking a type may leave a line without a ring on the row, so the test accepts either no
        // line or one with no ring.
        EXPECT_FALSE(placing.row("kb")->line(Layer::social) && placing.row("kb")->line(Layer::social)->ring);

        // The label path must carry the same detail as the placement path.
        placing.addTag("ka", "climbing");
        ASSERT_TRUE(placing.toast());
        EXPECT_EQ(placing.toast()->kind, MacPlacingToast::Kind::failed);
        EXPECT_EQ(placing.toast()->detail, std::optional(words));
        EXPECT_TRUE(placing.row("ka")->tags.empty());
    }
}

TEST(MacMirrorSink, EditsReadTheSecretsTheHostLastKnew) {
    // Counts the reads of the secrets and otherwise behaves like the memory store.
    struct CountingStore : MemorySyncSecretsStore {
        int loads = 0;
        std::optional<SyncSecrets> load() override {
            ++loads;
            return MemorySyncSecretsStore::load();
        }
    };
    MirrorWorld world;
    auto store = std::make_shared<CountingStore>();
    // Replaces the world's host with one over the counting store, in a state folder of its own.
    // `world.sink` still belongs to the first host, hence the separate sink below.
    world.host = std::make_shared<MacSyncHost>(
        world.dir / "state2", store, [] { return MacSources{}; }, world.dir / "work",
        ThreadPinStore(world.dir / "pins.json"), [&] { return world.now; },
        [] { return FullDiskAccess::State::granted; });
    MacMirrorSink sink(world.host);
    world.host->completePairing(world.now, 4);
    // Taken after pairing, so reads made while pairing don't count. The checks and edits that
    // follow must add none.
    const int loads = store->loads;
    EXPECT_TRUE(sink.canPlace());
    sink.place({"k1"}, Layer::family, Ring::inner, Pull::hold, world.now);
    sink.setTags({"k1"}, {"x"}, world.now);
    EXPECT_EQ(sink.editing(), MacPlacingAvailability::live);
    EXPECT_EQ(store->loads, loads);
    world.host->unpair();
    // Unpairing updates what the host knows, so the sink stops at once without a new read from the
    // store.
    EXPECT_FALSE(sink.canPlace());
    EXPECT_EQ(sink.editing(), MacPlacingAvailability::notPaired);
}

TEST(MacMirrorSink, EditsTravelInTheNextDelta) {
    // This test asks the host for a delta, so it gets a generated sample source to read from.
    MirrorWorld world(/*withSource=*/true);
    world.host->completePairing(world.now, 7);
    world.sink->place({"kz"}, Layer::family, Ring::inner, Pull::hold, world.now);
    world.sink->setTags({"kz"}, {"climbing"}, world.now);
    // The hello names the same version the host was paired with.
    SyncHello hello(7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, SyncWants::app(), world.now);
    SyncDelta delta = world.host->delta(hello, world.now);
    ASSERT_TRUE(delta.macChanges);
    ASSERT_EQ(delta.macChanges->placements.size(), 1u);
    // A placement's id joins the person's key and the layer, so one person can have a placement in
    // more than one layer.
    EXPECT_EQ(delta.macChanges->placements[0].id, "kz|family");
    ASSERT_TRUE(delta.macChanges->labels);
    ASSERT_EQ(delta.macChanges->labels->size(), 1u);
    // The label change carries the tag list as it stands after the edit.
    EXPECT_EQ(delta.macChanges->labels->front().after, (std::vector<std::string>{"climbing"}));
}

TEST(MacMirrorSink, AFailedBackgroundWriteIsReportedByTheNextEditAndNothingIsLost) {
    MirrorWorld world;
    world.host->completePairing(world.now, 4);
    world.sink->place({"k1"}, Layer::family, Ring::inner, Pull::hold, world.now);
    // Gets k1 onto the disk first, so that the break below catches k2 alone.
    ASSERT_TRUE(world.host->flushMirror());

    world.breakFile();
    world.sink->place({"k2"}, Layer::family, Ring::inner, Pull::hold, world.now);  // kept, written behind
    EXPECT_FALSE(world.host->flushMirror());
    EXPECT_TRUE(world.view().contains("k2|family"));  // still queued for the phone
    // After a failed write an edit is tried against the disk at once. It throws and is not kept,
    // so k3 must not show up even in memory, while k2, accepted earlier, stays.
    EXPECT_THROW(world.sink->place({"k3"}, Layer::family, Ring::inner, Pull::hold, world.now),
                 MacMirrorSaveError);
    EXPECT_THROW(world.sink->setTags({"k1"}, {"climbing"}, world.now), MacMirrorSaveError);
    EXPECT_FALSE(world.view().contains("k3|family"));

    world.mendFile();
    world.sink->place({"k4"}, Layer::family, Ring::inner, Pull::hold, world.now);  // written at once
    // Read without a flush, because this edit was written before the call returned. Mending left
    // no file, so k1 and k2 being there shows that the whole mirror was written and not just k4.
    auto onDisk = world.viewOnDisk();
    for (const char* id : {"k1|family", "k2|family", "k4|family"}) EXPECT_TRUE(onDisk.contains(id)) << id;
    EXPECT_FALSE(onDisk.contains("k3|family"));

    // Back to writing behind; the edits of a burst all land.
    for (int n = 0; n < 20; ++n) world.sink->setTags({"k1"}, {"tag " + std::to_string(n)}, world.now);
    world.sink->place({"k5"}, Layer::friend_, Ring::outer, Pull::hold, world.now);
    ASSERT_TRUE(world.host->flushMirror());
    EXPECT_TRUE(world.viewOnDisk().contains("k5|friend"));
}

TEST(MacMirrorSink, AHostThatGoesAwayWritesWhatWaits) {
    MirrorWorld world;
    world.host->completePairing(world.now, 4);
    world.sink->place({"k1"}, Layer::family, Ring::inner, Pull::hold, world.now);
    // The sink shares ownership of the host, so it must go first; otherwise the reset below would
    // not destroy the host.
    world.sink.reset();
    world.host.reset();
    // No flush was asked for, so k1 can be on disk only if the host wrote it by itself, at the
    // latest while going away.
    EXPECT_TRUE(world.viewOnDisk().contains("k1|family"));
}
