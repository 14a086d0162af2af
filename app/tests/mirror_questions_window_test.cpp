// The questions the window's thread asks the mirror sink (can it place, can it edit, what waits,
// what the phone takes, the placements, a reason, the crews) never wait on the sync host's lock,
// which a worker holds while it reads or writes the sync files, and they answer what the host's
// own locked questions answer after each change: pairing, a sync, edits, unpair. The People and
// Orbit pages' edits, which take that lock, return at once on the window's thread while a worker
// holds it, and land after it is let go, in the order made; one the host refuses rolls back with
// the edits made after it, and the toast says so.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/orbit/orbit_page_model.h"
#include "app/orbit/tests/orbit_rows.h"
#include "people/base/atomic_file.h"
#include "people/base/window_thread.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/placing/mac_mirror_sink.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/qt_wait.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy::testing {
namespace mirror_questions_window_test {

const std::vector<std::string> keys = {"k1"};

// What the window asks, each answer in one field.
struct Answers {
    MacPlacingAvailability placing = MacPlacingAvailability::notPaired;
    bool canPlace = false;
    MacPlacingAvailability editing = MacPlacingAvailability::notPaired;
    std::int64_t waiting = 0;
    std::vector<SyncPlacement> placements;
    bool editsUnplaced = false;
    bool takesReasons = false;
    bool takesContext = false;
    std::optional<std::string> reason;
    std::vector<MacCrewChoice> crewChoices;
};

struct Question {
    const char* name;
    std::function<void(MacMirrorSink&, Answers&)> ask;
};

const Question questions[] = {
    {"availability", [](MacMirrorSink& sink, Answers& a) { a.placing = sink.availability(); }},
    {"canPlace", [](MacMirrorSink& sink, Answers& a) { a.canPlace = sink.canPlace(); }},
    {"editing", [](MacMirrorSink& sink, Answers& a) { a.editing = sink.editing(); }},
    {"waiting", [](MacMirrorSink& sink, Answers& a) { a.waiting = sink.waiting(); }},
    {"placements", [](MacMirrorSink& sink, Answers& a) { a.placements = sink.placements(); }},
    {"editsUnplaced", [](MacMirrorSink& sink, Answers& a) { a.editsUnplaced = sink.editsUnplaced(); }},
    {"takesReasons", [](MacMirrorSink& sink, Answers& a) { a.takesReasons = sink.takesReasons(); }},
    {"takesContext", [](MacMirrorSink& sink, Answers& a) { a.takesContext = sink.takesContext(); }},
    {"reason", [](MacMirrorSink& sink, Answers& a) { a.reason = sink.reason(keys); }},
    {"crewChoices", [](MacMirrorSink& sink, Answers& a) { a.crewChoices = sink.crewChoices(); }},
};

// The host's own answers, each under its lock.
Answers lockedAnswers(MacSyncHost& host) {
    Answers a;
    a.placing = host.macPlacingAvailability();
    a.canPlace = a.placing == MacPlacingAvailability::live;
    a.editing = host.macEditingAvailability();
    a.waiting = host.status().macChangesWaiting;
    a.placements = host.macPlacements();
    a.editsUnplaced = host.macEditsUnplaced();
    a.takesReasons = host.macTakesReasons();
    a.takesContext = host.macTakesContext();
    a.reason = host.macReason(keys);
    a.crewChoices = host.macCrewChoices();
    return a;
}

// Runs `work` on a worker and waits for it: what the application runs off the window's thread.
template <typename Work>
void onAWorker(Work&& work) {
    std::thread worker(std::forward<Work>(work));
    worker.join();
}

// Holds the sync host's lock on a worker while it writes a file, until it is let go or the
// window's thread waits for the lock (which the guard then reports).
class LockHeldDuringAWrite {
public:
    LockHeldDuringAWrite(MacSyncHost& host, const std::filesystem::path& file) {
        std::promise<void> held;
        auto taken = held.get_future();
        holder_ = std::thread([this, &host, &held, file] {
            IoMutexLock guard(host.lock());
            writeFileAtomically(file, "{}");
            held.set_value();
            pollUntil([&] { return letGo_.load() || host.lock().waiting() > 0; });
        });
        taken.wait();
    }
    ~LockHeldDuringAWrite() {
        letGo_ = true;
        holder_.join();
    }

private:
    std::atomic<bool> letGo_{false};
    std::thread holder_;
};

// Holds the sync host's lock on a worker, after writing a file under it, until let go: a phone's
// pull that seals and writes the sync files. A wait on it on the window's thread fails the test
// (the guard), and then lets it go, so that such a fault fails rather than hangs.
class LockHeldUntilLetGo {
public:
    LockHeldUntilLetGo(MacSyncHost& host, const std::filesystem::path& file) {
        std::promise<void> held;
        auto taken = held.get_future();
        holder_ = std::thread([this, &host, &held, file] {
            IoMutexLock guard(host.lock());
            writeFileAtomically(file, "{}");
            held.set_value();
            pollUntil([&] { return letGo_.load() || ::testing::Test::HasFailure(); });
        });
        taken.wait();
    }
    ~LockHeldUntilLetGo() { letGo(); }
    void letGo() {
        letGo_ = true;
        if (holder_.joinable()) holder_.join();
    }

private:
    std::atomic<bool> letGo_{false};
    std::thread holder_;
};

struct World {
    ScratchDir dir;
    Date now = Date::since1970(978'307'200.0 + 770'472'000.0);
    std::shared_ptr<MacSyncHost> host;
    std::shared_ptr<MacMirrorSink> sink;

    World() {
        window_thread::Allowed setUp;
        generateSampleSource(dir / "src", SampleSourceOptions::tiny());
        host = std::make_shared<MacSyncHost>(
            dir / "state", std::make_shared<MemorySyncSecretsStore>(),
            [this] { return MacSources::locate(dir / "src"); }, dir / "work",
            ThreadPinStore(dir / "state" / "thread-pins.json"), [this] { return now; },
            [] { return FullDiskAccess::State::granted; });
        sink = std::make_shared<MacMirrorSink>(host);
    }

    // Asks every question on the window's thread while a worker holds the lock: none waits.
    Answers askWhileTheLockIsHeld() {
        Answers answers;
        for (const Question& question : questions) {
            SCOPED_TRACE(question.name);
            LockHeldDuringAWrite holder(*host, dir / "written.json");
            question.ask(*sink, answers);
        }
        return answers;
    }

    void expectTheLockedAnswers(const char* after) {
        SCOPED_TRACE(after);
        Answers locked;
        onAWorker([&] { locked = lockedAnswers(*host); });
        const Answers asked = askWhileTheLockIsHeld();
        EXPECT_EQ(asked.placing, locked.placing);
        EXPECT_EQ(asked.canPlace, locked.canPlace);
        EXPECT_EQ(asked.editing, locked.editing);
        EXPECT_EQ(asked.waiting, locked.waiting);
        EXPECT_EQ(asked.placements, locked.placements);
        EXPECT_EQ(asked.editsUnplaced, locked.editsUnplaced);
        EXPECT_EQ(asked.takesReasons, locked.takesReasons);
        EXPECT_EQ(asked.takesContext, locked.takesContext);
        EXPECT_EQ(asked.reason, locked.reason);
        EXPECT_EQ(asked.crewChoices, locked.crewChoices);
    }
};

TEST(MirrorQuestions, TheWindowsQuestionsNeverWaitOnTheHostLockAndAnswerAsTheLockedPath) {
    World world;
    world.expectTheLockedAnswers("before pairing");

    onAWorker([&] { world.host->completePairing(world.now, 3); });
    world.expectTheLockedAnswers("a pairing with a phone that places only");

    onAWorker([&] {
        SyncHello hello(7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, SyncWants::app(),
                        world.now);
        hello.unplaced = true;
        hello.reasons = true;
        hello.context = true;
        world.host->delta(hello, world.now);
        SyncPush push("e", 1,
                      SyncItems{{SyncPlacement(keys, Layer::friend_, Ring::third, Pull::hold,
                                               world.now.adding(-60), SyncDevice::phone)},
                                {},
                                {},
                                {},
                                {},
                                {}},
                      {}, {});
        world.host->applyPush(push, world.now);
    });
    const Answers synced = world.askWhileTheLockIsHeld();
    EXPECT_EQ(synced.editing, MacPlacingAvailability::live);
    EXPECT_TRUE(synced.takesReasons);
    EXPECT_EQ(synced.placements.size(), 1u);
    world.expectTheLockedAnswers("a sync with a phone that takes every edit");

    onAWorker([&] {
        world.sink->place(keys, Layer::family, Ring::inner, Pull::leanIn, world.now);
        world.sink->setTags(keys, {"climbing"}, world.now);
        world.sink->setReason(keys, std::string("We climb on Sundays"), world.now);
        world.sink->newCrew(keys, "Climbers", world.now);
    });
    const Answers edited = world.askWhileTheLockIsHeld();
    EXPECT_GT(edited.waiting, 0);
    EXPECT_EQ(edited.reason, "We climb on Sundays");
    EXPECT_FALSE(edited.crewChoices.empty());
    world.expectTheLockedAnswers("the Mac's edits");

    onAWorker([&] {
        world.host->unpair();
        world.host->flushMirror();
    });
    const Answers unpaired = world.askWhileTheLockIsHeld();
    EXPECT_EQ(unpaired.placing, MacPlacingAvailability::notPaired);
    EXPECT_TRUE(unpaired.placements.empty());
    world.expectTheLockedAnswers("unpair");
}

// The ring the host holds for the person's friend line, asked off the window's thread.
std::optional<Ring> friendRingInTheHost(MacSyncHost& host, const std::string& key) {
    std::optional<Ring> ring;
    onAWorker([&] {
        for (const SyncPlacement& placement : host.macPlacements())
            if (placement.keys == std::vector<std::string>{key} && placement.layer == Layer::friend_)
                ring = placement.ring;
    });
    return ring;
}

TEST(MirrorEdits, EditsReturnWhileTheLockIsHeldLandInOrderAndARefusalRollsBackAndIsSaid) {
    World world;
    onAWorker([&] {
        world.host->completePairing(world.now, 4);
        SyncHello hello(7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, SyncWants::app(),
                        world.now);
        world.host->delta(hello, world.now);
        SyncPush push("e", 1,
                      SyncItems{{SyncPlacement({"p"}, Layer::friend_, Ring::third, Pull::hold,
                                               world.now.adding(-60), SyncDevice::phone)},
                                {},
                                {},
                                {},
                                {},
                                {}},
                      {}, {});
        world.host->applyPush(push, world.now);
    });
    MacOrbitLoad load;
    MacPersonRow::Made keyless;  // no keys: the host refuses every edit of Quinn
    keyless.id = "q";
    keyless.name = "Quinn Roe";
    keyless.firstName = "Quinn";
    keyless.lines = {placed(Layer::friend_, Ring::third)};
    load.people = {orbitRow("p", "Pat Lee", {placed(Layer::friend_, Ring::third)}),
                   MacPersonRow(std::move(keyless))};
    load.sink = world.sink;
    load.labelSink = world.sink;
    MacOrbitModel model([load] { return load; });
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.ready(); }));
    const auto friendRingShown = [&](const char* id) {
        const MacPersonRow* row = model.placing().row(id);
        for (const MacLine& line : row->lines)
            if (line.layer == Layer::friend_) return line.ring;
        return std::optional<Ring>();
    };

    // Two edits of one person while the phone's pull holds the lock: each returns at once (a wait
    // on the lock here fails the test with both stacks), shown at once, written once let go.
    {
        LockHeldUntilLetGo pull(*world.host, world.dir / "written.json");
        model.setRing("p", "friend", static_cast<int>(Ring::inner));
        model.setRing("p", "friend", static_cast<int>(Ring::second));
        EXPECT_EQ(friendRingShown("p"), Ring::second);
        EXPECT_EQ(model.placing().writesWaiting(), 2u);
        EXPECT_EQ(world.sink->placements().front().ring, Ring::third);  // nothing written yet
    }
    ASSERT_TRUE(waitUntil([&] { return model.placing().writesWaiting() == 0; }));
    EXPECT_EQ(friendRingInTheHost(*world.host, "p"), Ring::second);  // the later edit landed last
    ASSERT_TRUE(model.placing().toast().has_value());
    EXPECT_EQ(model.placing().toast()->kind, MacPlacingToast::Kind::done);

    // A refused edit, and one made after it before its refusal came back: both roll back, newest
    // first, the second unwritten; the toast says the change did not save, with no Undo for them.
    const std::size_t undoSteps = model.placing().undoStack().size();
    {
        LockHeldUntilLetGo pull(*world.host, world.dir / "written.json");
        model.setRing("q", "friend", static_cast<int>(Ring::inner));
        model.setRing("p", "friend", static_cast<int>(Ring::outer));
        EXPECT_EQ(friendRingShown("q"), Ring::inner);
        EXPECT_EQ(friendRingShown("p"), Ring::outer);
    }
    ASSERT_TRUE(waitUntil([&] { return model.placing().writesWaiting() == 0; }));
    EXPECT_EQ(friendRingShown("q"), Ring::third);
    EXPECT_EQ(friendRingShown("p"), Ring::second);
    EXPECT_EQ(friendRingInTheHost(*world.host, "p"), Ring::second);
    EXPECT_EQ(model.placing().undoStack().size(), undoSteps);
    EXPECT_EQ(model.notice()->text(), QString::fromStdString(MacPeopleCopy::couldNotSave));

    // An edit after the refusal was seen is written again.
    model.setRing("p", "friend", static_cast<int>(Ring::fourth));
    ASSERT_TRUE(waitUntil([&] { return model.placing().writesWaiting() == 0; }));
    EXPECT_EQ(friendRingInTheHost(*world.host, "p"), Ring::fourth);
}

}  // namespace mirror_questions_window_test
}  // namespace plimsy::testing
