// The Composer's hand-off to the desktop and the page model over it: the copied road, how the
// watch of this application's activity ends a hand-off, outcomes held until the door, the
// countdown to the next queued message and the toast.
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/compose/compose_handoff.h"
#include "app/compose/compose_model.h"
#include "people/handoff/desktop_apps.h"
#include "tools/testsupport/qt_wait.h"

namespace plimsy {
namespace compose_handoff_test {

using namespace std::chrono_literals;
using Clock = ComposeHandoffPorts::Clock;
using testing::waitForQueued;
using testing::waitUntil;

// A fake desktop with one application that takes `sms` links and nothing else. `hasHandler`
// decides whether that application exists, `starts` whether opening it succeeds, so a test can
// choose between having no handler and having one that fails.
class SmsDesktop : public DesktopApps {
public:
    bool hasHandler = true;
    bool starts = true;
    // Each attempt is recorded before `starts` is returned, so a refused launch is listed here
    // too. `launch` writes the application, a space and the link; `openDefault` writes the link
    // alone.
    std::vector<std::string> opened;

    std::optional<std::string> defaultFor(std::string_view scheme) override {
        if (hasHandler && scheme == "sms") return "org.example.Texts";
        return std::nullopt;
    }
    // Agrees with `defaultFor` under the same switch, so the code under test finds the same
    // application whichever of the two it asks.
    std::set<std::string> allFor(std::string_view scheme) override {
        if (hasHandler && scheme == "sms") return {"org.example.Texts"};
        return {};
    }
    bool launch(const std::string& app, const Url& url) override {
        opened.push_back(app + " " + url.absoluteString());
        return starts;
    }
    bool openDefault(const Url& url) override {
        opened.push_back(url.absoluteString());
        return starts;
    }
};

// A hand-off over a fake desktop, clipboard, activity and clock; the look timer is left to the
// test, which looks by hand.
struct HandoffRig {
    SmsDesktop desktop;
    QString clipboard = QStringLiteral("before");
    bool active = true;
    // The clock stands still at 1000 h past its epoch until `at` moves it, so the looks see exact
    // times however slowly the machine runs.
    Clock::time_point start = Clock::time_point{} + 1000h;
    Clock::time_point now = start;
    // Declared after the desktop, clipboard, activity and clock, because `ports()` runs in this
    // initializer and hands out pointers to them. Members are built in the order they are
    // declared, so moving this line up would pass on members not yet initialized.
    ComposeHandoff handoff{ports(), false};

    ComposeHandoffPorts ports() {
        ComposeHandoffPorts p;
        p.desktop = &desktop;
        // The ports hold `this`, so they read and write the rig's members as they are at the time
        // of the call. It also means a rig has to stay where it was built: a copy's ports would
        // still point at the first rig.
        p.copy = [this](const QString& text) { clipboard = text; };
        p.isActive = [this] { return active; };
        p.now = [this] { return now; };
        p.lookIntervalMs = 60'000;  // looks come from the test
        return p;
    }

    std::optional<MacComposeDoor> door;
    std::vector<MacComposeOutcome> outcomes;

    void open(std::vector<std::string> to = {"+15551234567"}, std::string body = "Dinner at 8?") {
        handoff.open(
            to, body, [this](MacComposeDoor d) { door = d; },
            [this](MacComposeOutcome o) { outcomes.push_back(o); });
        // Waits for any value in `door` and does not empty it first. A second hand-off on the same
        // rig has to reset `door` itself, or the wait ends at once on the earlier answer.
        waitForDoor();
    }
    void waitForDoor() {
        // A failed ASSERT leaves only this helper, not the test that called it. Tests therefore
        // compare `door` with the value they expect afterwards; an empty optional equals none of
        // them.
        ASSERT_TRUE(waitUntil([&] { return door.has_value(); }));
    }
    // `since` counts from `start`, not from the previous look: `at(500ms, ...)` followed by
    // `at(1000ms, ...)` puts the second look half a second after the first. Clock and activity are
    // set before `look()`, which reads both through the ports.
    void at(std::chrono::milliseconds since, bool activeNow) {
        now = start + since;
        active = activeNow;
        handoff.look();
    }
};

TEST(ComposeHandoff, CopiesTheTextWhenNothingTakesTheLink) {
    for (bool hasHandler : {false, true}) {
        HandoffRig rig;
        rig.desktop.hasHandler = hasHandler;
        rig.desktop.starts = false;  // with a handler: it fails to start
        rig.open();
        EXPECT_EQ(rig.door, MacComposeDoor::copied);
        EXPECT_EQ(rig.clipboard, QStringLiteral("Dinner at 8?"));
        EXPECT_FALSE(rig.handoff.watching());
        // An opened hand-off never seen to leave this application ends with no answer at 10 s, so
        // an active look at 20 s would show up any watch left running.
        rig.at(20s, true);
        EXPECT_TRUE(rig.outcomes.empty()) << "a copied hand-off never reports";
        EXPECT_EQ(rig.handoff.counts(), MacComposeCallbackCounts());
    }
}

TEST(ComposeHandoff, OpensTheLinkWithTheTextAsItsBody) {
    HandoffRig rig;
    rig.open({"+15551234567", "ann@example.com"}, "Dinner & drinks?");
    EXPECT_EQ(rig.door, MacComposeDoor::opened);
    ASSERT_EQ(rig.desktop.opened.size(), 1u);
    // Searched for inside the entry, since `launch` puts the application's name in front of the
    // link. Recipients are joined by a comma, and in the body the space becomes %20, the ampersand
    // %26 and the question mark %3F.
    EXPECT_NE(rig.desktop.opened[0].find("sms:+15551234567,ann@example.com?body=Dinner%20%26%20drinks%3F"),
              std::string::npos)
        << rig.desktop.opened[0];
    EXPECT_EQ(rig.clipboard, QStringLiteral("before"));
    // An unescaped & would end the body and begin another query field, cutting the text to "a".
    // The number stays as given, with no country code added.
    EXPECT_EQ(ComposeHandoff::link({"5551234567"}, "a&b=c"), "sms:5551234567?body=a%26b%3Dc");
}

// Each road: the looks (time since opening, whether this application is active) and whether the
// hand-off has ended with no answer after each.
TEST(ComposeHandoff, NoAnswerAfterTheMessageIsGoneForTwoSeconds) {
    struct Look {
        std::chrono::milliseconds at;
        bool active;
        bool noAnswer;
    };
    // In the first road the application is back at 1000 ms, so 2900 ms is 1.9 s and too early,
    // while 3000 ms is 2.0 s and ends it. In the third, 8 s have long passed at 12500 ms, but that
    // is the first active look, so the end comes at 14500 ms. In the fourth, the 1.5 s from 1000
    // to 2500 ms are lost on leaving again, and 3000 ms starts a new count that ends at 5000 ms.
    const std::map<std::string, std::vector<Look>> roads{
        {"seen, then back for 2.0 s",
         {{500ms, false, false}, {1000ms, true, false}, {2900ms, true, false}, {3000ms, true, true}}},
        {"never seen: active 8 s, then 2.0 s more",
         {{500ms, true, false},
          {7900ms, true, false},
          {8000ms, true, false},
          {9900ms, true, false},
          {10000ms, true, true}}},
        {"never seen while another application is in front: nothing before it shows",
         {{9000ms, false, false}, {12000ms, false, false}, {12500ms, true, false}, {14500ms, true, true}}},
        {"back within the grace: the 2.0 s start again",
         {{500ms, false, false},
          {1000ms, true, false},
          {2500ms, false, false},
          {3000ms, true, false},
          {4500ms, true, false},
          {5000ms, true, true}}},
    };
    for (const auto& [name, looks] : roads) {
        HandoffRig rig;
        rig.open();
        ASSERT_EQ(rig.door, MacComposeDoor::opened) << name;
        for (const auto& look : looks) {
            rig.at(look.at, look.active);
            // `outcomes` gathers over the whole road, so this checks the total up to this look. An
            // outcome reported too early fails at the look that caused it, not only at the end.
            EXPECT_EQ(rig.outcomes.size(), look.noAnswer ? 1u : 0u)
                << name << " at " << look.at.count() << " ms";
        }
        ASSERT_EQ(rig.outcomes.size(), 1u) << name;
        EXPECT_EQ(rig.outcomes[0], MacComposeOutcome::noAnswer);
        EXPECT_EQ(rig.handoff.counts().noAnswer, 1);
        EXPECT_FALSE(rig.handoff.watching());
        rig.at(60s, true);
        EXPECT_EQ(rig.outcomes.size(), 1u) << name << ": a later look reports nothing";
    }
}

TEST(ComposeHandoff, ANewOpenEndsTheEarlierWithNotSent) {
    HandoffRig rig;
    rig.open();
    std::vector<MacComposeOutcome> second;
    // `door` still holds the first hand-off's answer; without the reset, `waitForDoor` below would
    // return before the second door had come.
    rig.door.reset();
    // Calls the hand-off directly instead of `rig.open`, to give the second its own list of
    // outcomes and to look at the first's before waiting for the new door.
    rig.handoff.open(
        {"+15550000000"}, "Hi", [&rig](MacComposeDoor d) { rig.door = d; },
        [&second](MacComposeOutcome o) { second.push_back(o); });
    EXPECT_EQ(rig.outcomes, std::vector{MacComposeOutcome::notSent}) << "told before the new one opens";
    rig.waitForDoor();
    EXPECT_TRUE(rig.handoff.watching());
    EXPECT_EQ(rig.handoff.counts().noAnswer, 0);
    // The clock has not moved since the first open, so both hand-offs began at `start`. The second
    // is active throughout: 8 s without being seen to leave, then 2 s more, ends it at 10 s.
    rig.at(8s, true);
    rig.at(10s, true);
    EXPECT_EQ(second, std::vector{MacComposeOutcome::noAnswer});
    EXPECT_EQ(rig.outcomes.size(), 1u);
}

// ---- The page model over a hand-off function the test controls ----------------------------

MacComposePerson person(const std::string& id, const std::string& address) {
    return MacComposePerson(id, id + " Example", address);
}

// The model's hand-off function only records the call and keeps its two callbacks. The test plays
// the desktop, calling `door` and `finished` when and in the order it wants, even for a hand-off
// that a later one has replaced.
struct ModelRig {
    struct Call {
        MacComposeHandoff record;
        std::function<void(MacComposeDoor)> door;
        std::function<void(MacComposeOutcome)> finished;
    };
    std::vector<Call> calls;
    // Run inside the hand-off function, before it returns.
    std::function<void(Call&)> during;
    ComposeModel model{[this](const MacComposeHandoff& record, std::function<void(MacComposeDoor)> door,
                              std::function<void(MacComposeOutcome)> finished) {
                           calls.push_back({record, std::move(door), std::move(finished)});
                           // The call is stored before `during` runs, so its callbacks can be used
                           // both here and later by the test. The reference points into `calls`
                           // and lasts only until another hand-off is pushed, which may move the
                           // vector's contents.
                           if (during) during(calls.back());
                       },
                       ComposeModel::Timing{20, 150}};

    // Gives each person their own id and address: p0 has +15550000000, p1 has +15550000001. One
    // person makes `send` hand the message off at once; three make it start a queue that waits for
    // `openNext`.
    void draftOf(int people) {
        model.editDraft([people](MacComposeDraft& draft) {
            for (int i = 0; i < people; ++i)
                draft.toggleOwn(person("p" + std::to_string(i), "+1555000000" + std::to_string(i)));
            draft.text = "See you Sunday";
        });
    }
};

TEST(ComposeModel, AnOutcomeDuringTheHandOffIsAppliedAfterTheDoor) {
    ModelRig rig;
    rig.draftOf(1);
    rig.during = [](ModelRig::Call& call) {
        call.finished(MacComposeOutcome::notSent);
        call.finished(MacComposeOutcome::sent);  // the last one wins
        call.door(MacComposeDoor::opened);
    };
    QSignalSpy toast(&rig.model, &ComposeModel::toastChanged);
    rig.model.send();
    ASSERT_EQ(rig.calls.size(), 1u);
    EXPECT_EQ(rig.calls[0].record.body, "See you Sunday");
    // Sent: the single hand-off is over, its row has left the draft, and the toast says so.
    EXPECT_FALSE(rig.model.session().one());
    EXPECT_TRUE(rig.model.draft().rows.empty());
    EXPECT_EQ(rig.model.toast(), QStringLiteral("Sent from Messages"));
    EXPECT_FALSE(rig.model.handing());
}

TEST(ComposeModel, ALaterDoorHoldsOutcomesUntilItComes) {
    ModelRig rig;
    rig.draftOf(1);
    rig.model.send();
    ASSERT_EQ(rig.calls.size(), 1u);
    EXPECT_TRUE(rig.model.handing());
    rig.calls[0].finished(MacComposeOutcome::noAnswer);
    // `one()` may be empty before the door comes, so it is tested before `isAsking()` is read. The
    // whole is false both with no single hand-off and with one that is not asking.
    EXPECT_FALSE(rig.model.session().one() && rig.model.session().one()->isAsking()) << "held, not applied";
    rig.calls[0].door(MacComposeDoor::opened);
    ASSERT_TRUE(rig.model.session().one());
    EXPECT_TRUE(rig.model.session().one()->isAsking());
    rig.model.confirm(false);
    EXPECT_FALSE(rig.model.session().one() && rig.model.session().one()->isAsking());
}

TEST(ComposeModel, APendingDoorHoldsSendAndOpenUntilItComes) {
    ModelRig rig;
    rig.draftOf(1);
    rig.model.send();
    ASSERT_EQ(rig.calls.size(), 1u);
    EXPECT_FALSE(rig.model.canSend()) << "the first message is still opening";
    rig.model.send();  // Send again, or Ctrl+Return repeating
    EXPECT_EQ(rig.calls.size(), 1u);
    rig.calls[0].door(MacComposeDoor::opened);
    rig.calls[0].finished(MacComposeOutcome::noAnswer);
    ASSERT_TRUE(rig.model.session().one());
    EXPECT_TRUE(rig.model.session().one()->isAsking()) << "the one hand-off asks whether it went";

    // The queue's next message, opened while its door is on its way.
    ModelRig queued;
    queued.draftOf(3);
    queued.model.send();
    ASSERT_TRUE(queued.model.canOpenNext());
    queued.model.openNext();
    EXPECT_FALSE(queued.model.canOpenNext());
    queued.model.openNext();
    // One call in all: `send` only set up the queue, the first `openNext` made the call, and the
    // second was ignored while the door was pending.
    EXPECT_EQ(queued.calls.size(), 1u);
    queued.calls[0].door(MacComposeDoor::opened);
    EXPECT_FALSE(queued.model.canOpenNext()) << "now waiting on Messages";
}

TEST(ComposeModel, AnEarlierHandOffsDoorAndOutcomeDoNotReachTheLaterOne) {
    ModelRig rig;
    rig.draftOf(1);
    rig.model.send();
    ASSERT_EQ(rig.calls.size(), 1u);
    // A second hand-off while the first is on its way, to other recipients: the same message again
    // would be the same act, held at the door until the first's door comes.
    MacComposeHandoff other = rig.calls[0].record;
    other.recipients = {"+15550199"};
    rig.model.hand(rig.calls[0].record);
    ASSERT_EQ(rig.calls.size(), 1u);
    rig.model.hand(other);
    ASSERT_EQ(rig.calls.size(), 2u);
    rig.calls[1].finished(MacComposeOutcome::noAnswer);  // held for the second door

    rig.calls[0].door(MacComposeDoor::opened);
    // The first hand-off's callbacks can still be called after the second has taken its place.
    // Neither its door nor its outcome may touch the model now, or the second's held outcome would
    // be let out by the wrong door.
    rig.calls[0].finished(MacComposeOutcome::notSent);
    EXPECT_TRUE(rig.model.handing()) << "the first door is not the second's";
    EXPECT_FALSE(rig.model.session().one());

    rig.calls[1].door(MacComposeDoor::opened);
    EXPECT_FALSE(rig.model.handing());
    ASSERT_TRUE(rig.model.session().one());
    EXPECT_TRUE(rig.model.session().one()->isAsking()) << "the held no-answer applied after its own door";
    // No answer leaves the person in the draft, unlike a sent message, whose row is removed.
    EXPECT_EQ(rig.model.draft().rows.size(), 1u);
}

TEST(ComposeModel, TheCountdownOpensTheNextQueuedMessageAndPauseHoldsIt) {
    ModelRig rig;
    rig.draftOf(3);
    // Answers each door at once, so the messages of this queue wait only for the outcome the test
    // gives them.
    rig.during = [](ModelRig::Call& call) { call.door(MacComposeDoor::opened); };
    rig.model.send();
    ASSERT_TRUE(rig.model.session().queue());
    EXPECT_TRUE(rig.calls.empty()) << "a queue waits for its first open";
    rig.model.openNext();
    ASSERT_EQ(rig.calls.size(), 1u);
    rig.calls.back().finished(MacComposeOutcome::sent);
    EXPECT_EQ(rig.model.session().autoNext().count, 3);
    EXPECT_TRUE(rig.model.tickerRunning());
    EXPECT_TRUE(waitUntil([&] { return rig.calls.size() == 2u; }));
    EXPECT_FALSE(rig.model.tickerRunning());

    rig.calls.back().finished(MacComposeOutcome::sent);
    EXPECT_TRUE(rig.model.tickerRunning());
    rig.model.pauseAutoNext();
    // The ticker is what opens the next message, so pausing has to stop it and not only set the
    // flag checked below.
    EXPECT_FALSE(rig.model.tickerRunning());
    EXPECT_TRUE(rig.model.session().autoNext().paused);
    EXPECT_TRUE(waitForQueued());
    EXPECT_EQ(rig.calls.size(), 2u) << "paused: nothing opens";
    rig.model.resumeAutoNext();
    EXPECT_TRUE(rig.model.tickerRunning());
    EXPECT_TRUE(waitUntil([&] { return rig.calls.size() == 3u; }));
}

TEST(ComposeModel, ToastsClearAfterTheirOwnTimeAndEqualWritesTellNobody) {
    ModelRig rig;
    // Timers fire in the order they are due however late the machine runs them: the second toast
    // is shown at least 100 ms after the first, so a clearing that kept the first toast's time
    // (150 ms) would be due before the mark set 100 ms after the second, and a clearing that starts
    // again with the second is due after it.
    const auto passMark = [] {
        // Shared with the timer's callback, so that a timer firing after the wait has given up
        // still writes to a live flag and not to a local that is gone.
        auto passed = std::make_shared<bool>(false);
        QTimer::singleShot(100, [passed] { *passed = true; });
        EXPECT_TRUE(waitUntil([passed] { return *passed; }));
    };
    rig.model.showToast(QStringLiteral("one"));
    passMark();
    rig.model.showToast(QStringLiteral("two"));
    passMark();
    // With the least delays, "one" is shown at 0 ms, "two" at 100 ms, and this check runs at 200
    // ms: after 150 ms, when the first clearing was due, and before 250 ms, when the second is.
    EXPECT_EQ(rig.model.toast(), QStringLiteral("two")) << "the first clearing does not clear the second";
    EXPECT_TRUE(waitUntil([&] { return !rig.model.toast().has_value(); }));

    QSignalSpy query(&rig.model, &ComposeModel::queryChanged);
    QSignalSpy open(&rig.model, &ComposeModel::pickOpenChanged);
    rig.model.setQuery(QStringLiteral("ann"));
    rig.model.setQuery(QStringLiteral("ann"));
    rig.model.setPickOpen({QStringLiteral("crew:1")});
    rig.model.setPickOpen({QStringLiteral("crew:1")});
    EXPECT_EQ(query.count(), 1);
    EXPECT_EQ(open.count(), 1);
    // Made only now, so that it counts nothing but what `keepDraft` emits. Unlike the two setters
    // above, which stay silent on an equal value, this call signals every time.
    QSignalSpy session(&rig.model, &ComposeModel::sessionChanged);
    rig.model.keepDraft();
    EXPECT_EQ(session.count(), 1) << "told once even when nothing changed";
}

}  // namespace compose_handoff_test
}  // namespace plimsy
