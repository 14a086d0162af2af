// The questions the window's thread asks the mirror sink (can it place, can it edit, what waits,
// what the phone takes, the placements, a reason, the crews) never wait on the sync host's lock,
// which a worker holds while it reads or writes the sync files, and they answer what the host's
// own locked questions answer after each change: pairing, a sync, edits, unpair.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "people/base/atomic_file.h"
#include "people/base/window_thread.h"
#include "signals/placing/mac_mirror_sink.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/sample-source/sample_source.h"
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

}  // namespace mirror_questions_window_test
}  // namespace plimsy::testing
