/*
 * Follows a message from the draft to the point where Messages reports back, or fails to. A send
 * with one row hands over a record at once; with more rows it starts a queue that is worked
 * through item by item. In both cases handedOff() must report an opened door before an outcome
 * counts, and an outcome of no answer leads to a question that confirm() settles. What was sent is
 * then taken out of the draft. The session tests run the whole path with its countdown, while the
 * queue, single-send and panel watch tests check one part each.
 */
#include "signals/compose/compose_session.h"

#include <gtest/gtest.h>

#include "signals/compose/compose_copy.h"
#include "signals/compose/panel_watch.h"

namespace plimsy {
namespace compose_send_test {

using State = MacComposeQueue::State;
using Door = MacComposeDoor;
using Outcome = MacComposeOutcome;

MacComposePerson reachable(const std::string& id) {
    return {id, "Name " + id, "+1406555" + id};
}
MacComposePerson unreachable(const std::string& id) {
    return {id, "Name " + id, std::nullopt};
}

// The total of 0 is below the people given, so the row falls back on the number of people.
MacComposeTarget group(const std::string& id, std::vector<MacComposePerson> people) {
    return {MacComposeTarget::Kind::group(MacComposeSource::crew(id)),
            MacComposeSection::crews,
            "Crew " + id,
            "",
            std::move(people),
            0};
}

std::vector<State> statesOf(const MacComposeQueue& queue) {
    std::vector<State> states;
    for (const auto& item : queue.items) states.push_back(item.state);
    return states;
}

// Three Messages rows, one without an address, and a WhatsApp row added first.
MacComposeDraft mixedDraft() {
    // Row ids are fixed by the order of these calls, and the tests below rely on them: 1 is the
    // WhatsApp row, 2 group a, 3 the group without an address and 4 group b. Group "none" needs
    // person 4 to be accepted, and removing them afterwards leaves only someone who cannot be
    // reached. Person 1 is in both a and b, and the text has spaces around it to be trimmed.
    MacComposeDraft draft;
    draft.toggleOwn(reachable("w"));
    draft.setApp(MacComposeApp::whatsApp, 1);
    draft.toggle(group("a", {reachable("1"), reachable("2")}));
    draft.toggle(group("none", {unreachable("3"), reachable("4")}));
    draft.removeMember("4", 3);
    draft.toggle(group("b", {reachable("5"), reachable("1")}));
    draft.text = "  See you Sunday \n";
    return draft;
}

TEST(ComposeQueueTest, BuildsMessagesFirstThenThePhonesPart) {
    auto queue = MacComposeQueue::fromRows(mixedDraft());
    // The items stand for rows 2, 4, 3 and 1. Only the first two can go out from Messages, so
    // total() is 2, and the other two are left for the phone.
    EXPECT_EQ(statesOf(queue),
              (std::vector<State>{State::next, State::waiting, State::iPhone, State::iPhone}));
    EXPECT_EQ(queue.items[2].rowID, 3) << "the row without an address before the WhatsApp row";
    EXPECT_EQ(queue.items[3].rowID, 1);
    EXPECT_EQ(queue.items[1].id, 1);
    EXPECT_EQ(queue.total(), 2);
    EXPECT_EQ(queue.position(), 1);
    EXPECT_EQ(queue.handoff(), (MacComposeHandoff{{"+14065551", "+14065552"}, "See you Sunday"}));

    MacComposeDraft whatsApp;
    whatsApp.toggleOwn(reachable("1"));
    whatsApp.setApp(MacComposeApp::whatsApp, 1);
    auto phoneOnly = MacComposeQueue::fromRows(whatsApp);
    // With nothing for Messages the queue is done from the start, so its position is 0 and not 1.
    EXPECT_TRUE(phoneOnly.isDone());
    EXPECT_EQ(phoneOnly.total(), 0);
    EXPECT_EQ(phoneOnly.position(), 0);
    EXPECT_TRUE(phoneOnly.bars().empty());
    EXPECT_EQ(phoneOnly.handoff(), std::nullopt);

    auto blank = mixedDraft();
    blank.text = " ";
    EXPECT_EQ(MacComposeQueue::fromRows(blank).handoff(), std::nullopt);
}

TEST(ComposeQueueTest, TransitionsIgnoreEventsInTheWrongState) {
    struct Step {
        const char* event;
        std::vector<State> after;
    };
    // One queue runs through all the steps, so each expected state also depends on the steps
    // before it, and a new step has to fit in at its place. The iPhone items never change. An
    // event that comes in the wrong state must leave the queue as it was: skip() works on an item
    // that is next, not on one that is in Messages or waiting for an answer.
    auto queue = MacComposeQueue::fromRows(mixedDraft());
    const std::vector<Step> steps{
        {"finished before opened", {State::next, State::waiting, State::iPhone, State::iPhone}},
        {"copied", {State::next, State::waiting, State::iPhone, State::iPhone}},
        {"opened", {State::inMessages, State::waiting, State::iPhone, State::iPhone}},
        {"skip while in Messages", {State::inMessages, State::waiting, State::iPhone, State::iPhone}},
        {"not sent", {State::next, State::waiting, State::iPhone, State::iPhone}},
        {"opened", {State::inMessages, State::waiting, State::iPhone, State::iPhone}},
        {"no answer", {State::askIfSent, State::waiting, State::iPhone, State::iPhone}},
        {"skip while asking", {State::askIfSent, State::waiting, State::iPhone, State::iPhone}},
        {"said not sent", {State::next, State::waiting, State::iPhone, State::iPhone}},
        {"opened", {State::inMessages, State::waiting, State::iPhone, State::iPhone}},
        {"no answer", {State::askIfSent, State::waiting, State::iPhone, State::iPhone}},
        {"said sent", {State::sent, State::next, State::iPhone, State::iPhone}},
        {"confirm with nothing asking", {State::sent, State::next, State::iPhone, State::iPhone}},
        {"skip", {State::sent, State::skipped, State::iPhone, State::iPhone}},
    };
    for (const auto& step : steps) {
        const std::string event = step.event;
        if (event == "finished before opened") queue.finished(Outcome::sent);
        if (event == "copied") queue.handedOff(Door::copied);
        if (event == "opened") queue.handedOff(Door::opened);
        // Three event names lead to the same call, so the table can tell apart the states in which
        // it is made.
        if (event == "skip while in Messages" || event == "skip while asking" || event == "skip")
            queue.skip();
        if (event == "not sent") queue.finished(Outcome::notSent);
        if (event == "no answer") queue.finished(Outcome::noAnswer);
        if (event == "said not sent") queue.confirm(false);
        if (event == "said sent" || event == "confirm with nothing asking") queue.confirm(true);
        EXPECT_EQ(statesOf(queue), step.after) << event;
    }
    EXPECT_TRUE(queue.isDone());
    EXPECT_EQ(queue.position(), queue.total()) << "never past the total";
    EXPECT_EQ(queue.bars(), (std::vector<bool>{true, true}));
    auto draft = mixedDraft();
    // Row 2 was sent and goes. Row 4 was skipped, so it stays with rows 1 and 3.
    queue.applySent(draft);
    EXPECT_EQ(draft.rows.size(), 3u) << "only the sent row goes";
    EXPECT_EQ(draft.row(2), nullptr);
}

TEST(ComposeQueueTest, SeparatelyGivesEachReachablePersonOneItem) {
    auto draft = mixedDraft();
    auto queue = MacComposeQueue::fromPeople(draft);
    // Rows are read in the order 2, 3, 4 and then the WhatsApp row. Person 1 comes up again in row
    // 4 and gets no second item.
    ASSERT_EQ(queue.items.size(), 4u) << "1, 2 and 5 once each, then the WhatsApp row; 3 has no address";
    EXPECT_EQ(queue.items[0].personID, "1");
    EXPECT_EQ(queue.items[0].line, MacComposeCopy::onePersonLine);
    EXPECT_EQ(queue.items[2].personID, "5");
    EXPECT_EQ(queue.items[3].state, State::iPhone);
    queue.handedOff(Door::opened);
    queue.finished(Outcome::sent);
    // Person 1 was sent to once but sat in two rows, so they are taken out of both and each row
    // keeps its other member.
    queue.applySent(draft);
    EXPECT_EQ(draft.row(2)->people, std::vector<MacComposePerson>{reachable("2")});
    EXPECT_EQ(draft.row(4)->people, std::vector<MacComposePerson>{reachable("5")});
}

TEST(ComposeOneTest, PhasesAndToasts) {
    MacComposeOne one(MacComposeOne::Target::row(1));
    // An outcome before the door has opened is ignored, and so is a confirm() while the message is
    // in Messages, since no question has been asked yet.
    one.finished(Outcome::sent);
    EXPECT_EQ(one.phase, MacComposeOne::Phase::handing);
    one.handedOff(Door::opened);
    one.confirm(true);
    EXPECT_EQ(one.phase, MacComposeOne::Phase::inMessages);
    one.finished(Outcome::sent);
    EXPECT_EQ(one.toast(), std::string(MacComposeCopy::toastSent));

    MacComposeDraft draft;
    draft.toggleOwn(reachable("1"));
    draft.toggleOwn(reachable("2"));
    draft.text = "Hi";
    one.applySent(draft);
    EXPECT_EQ(draft.rows.size(), 1u);
    EXPECT_EQ(draft.text, "Hi") << "rows are left";
    // This target names a person and not a row. No answer turns into a question first, and only
    // the yes from confirm() lets applySent() remove them.
    MacComposeOne last(MacComposeOne::Target::person("2"));
    last.handedOff(Door::opened);
    last.finished(Outcome::noAnswer);
    last.confirm(true);
    last.applySent(draft);
    EXPECT_TRUE(draft.isEmpty());
    EXPECT_EQ(draft.text, "") << "the last row took the text with it";
}

TEST(ComposeSessionTest, OneRowOpensAtOnce) {
    MacComposeSession session;
    session.compose({reachable("1")});
    session.draft.text = "Hi ";
    auto record = session.send();
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, (MacComposeHandoff{{"+14065551"}, "Hi"}));
    EXPECT_FALSE(session.queue());
    EXPECT_EQ(session.answer(Outcome::sent), std::nullopt) << "an outcome before the door changes nothing";
    EXPECT_EQ(session.handedOff(Door::opened), std::nullopt);
    EXPECT_FALSE(session.canSend());
    EXPECT_TRUE(session.isWaitingForMessages());
    EXPECT_EQ(session.answer(Outcome::sent), std::string(MacComposeCopy::toastSent));
    EXPECT_TRUE(session.draft.isEmpty());
    EXPECT_EQ(session.draft.text, "");

    session.compose({reachable("2")});
    session.draft.text = "Again";
    session.send();
    // A copied record ends the single send without an outcome, so the same draft can be sent again
    // right below.
    EXPECT_EQ(session.handedOff(Door::copied), std::string(MacComposeCopy::copiedInstead));
    EXPECT_EQ(session.draft.rows.size(), 1u) << "copied leaves the draft";
    EXPECT_FALSE(session.one());

    session.send();
    session.handedOff(Door::opened);
    session.answer(Outcome::noAnswer);
    EXPECT_TRUE(session.isAsking());
    EXPECT_TRUE(session.canSend()) << "asking does not block a new send";
    session.confirm(true);
    EXPECT_TRUE(session.draft.isEmpty());
    EXPECT_FALSE(session.isAsking());
}

TEST(ComposeSessionTest, QueueWithCountdownPauseAndStop) {
    MacComposeSession session;
    session.draft = mixedDraft();
    EXPECT_EQ(session.send(), std::nullopt);
    ASSERT_TRUE(session.queue());
    auto record = session.openNext();
    ASSERT_TRUE(record);
    // Copying is not sending: the item stays next and the sheet shows a note. Opening the same
    // item later clears the note.
    session.handedOff(Door::copied);
    EXPECT_EQ(session.sheetNote(), std::string(MacComposeCopy::copiedInstead));
    EXPECT_EQ(session.queue()->current()->state, State::next);
    session.handedOff(Door::opened);
    EXPECT_EQ(session.sheetNote(), std::nullopt);
    EXPECT_EQ(session.openNext(), std::nullopt) << "nothing opens while one is in Messages";
    session.answer(Outcome::sent);
    // A sent item starts the countdown for the next one. The ticks go from 3 to 2 to 1, and the
    // third returns true, which tells the caller to open the item. The count is then gone, so a
    // further tick cannot ask for it again.
    EXPECT_EQ(session.autoNext().count, 3);
    EXPECT_FALSE(session.autoNextTick());
    EXPECT_FALSE(session.autoNextTick());
    EXPECT_TRUE(session.autoNextTick());
    EXPECT_FALSE(session.autoNextTick()) << "the page did not open it: no more ticks";
    EXPECT_EQ(session.autoNext().count, std::nullopt);

    session.pauseAutoNext();
    session.handedOff(Door::opened);
    session.answer(Outcome::noAnswer);
    EXPECT_FALSE(session.isAsking()) << "a queue item's question is the queue's";
    EXPECT_TRUE(session.queue()->isAsking());
    session.confirm(true);
    EXPECT_EQ(session.autoNext().count, std::nullopt) << "paused";
    EXPECT_TRUE(session.queue()->isDone());
    // stop() removes the sent rows 2 and 4 and leaves 1 and 3. As rows remain, the text stays too,
    // with the spaces that only the handed-over copy loses.
    session.stop();
    EXPECT_FALSE(session.queue());
    EXPECT_EQ(session.autoNext(), MacAutoNext{}) << "ending the queue resets the countdown";
    EXPECT_EQ(session.draft.rows.size(), 2u) << "the sent rows are gone";
    EXPECT_EQ(session.draft.text, "  See you Sunday \n");
}

TEST(ComposeSessionTest, SeparatelyAndTheWaysAQueueEnds) {
    MacComposeSession session;
    session.compose({reachable("1")});
    session.draft.text = "Hi";
    ASSERT_TRUE(session.sendSeparately()) << "one person alone is handed at once";
    session.handedOff(Door::opened);
    session.answer(Outcome::notSent);
    EXPECT_FALSE(session.one());
    EXPECT_EQ(session.draft.rows.size(), 1u);

    session.draft.toggleOwn(reachable("w"));
    session.draft.setApp(MacComposeApp::whatsApp, session.draft.rows.back().id);
    // The WhatsApp row is enough to need a queue, though only one person can be reached from
    // Messages.
    EXPECT_EQ(session.sendSeparately(), std::nullopt);
    ASSERT_TRUE(session.queue());
    EXPECT_EQ(session.queue()->items.size(), 2u);
    session.handedOff(Door::opened);
    session.answer(Outcome::sent);
    session.resumeAutoNext();
    EXPECT_EQ(session.autoNext().count, std::nullopt) << "nothing is up next";
    // Unlike stop(), this leaves even the row that was sent, so both are still there.
    session.keepDraft();
    EXPECT_EQ(session.draft.rows.size(), 2u) << "keeping the draft keeps what went";

    session.draft = mixedDraft();
    session.send();
    session.pauseAutoNext();
    session.resumeAutoNext();
    EXPECT_EQ(session.autoNext().count, 3);
    // Skipping drops the countdown although row 4 is still waiting, and done() then empties the
    // draft whether or not its rows were sent.
    session.skip();
    EXPECT_EQ(session.autoNext().count, std::nullopt);
    session.done();
    EXPECT_TRUE(session.draft.isEmpty());
    session.compose({reachable("z")});
    EXPECT_EQ(session.draft.rows[0].id, 5) << "the mixed draft handed out 1 to 4; done() keeps the counter";
}

TEST(ComposePanelWatchTest, NoAnswerAfterTheGraceFromTheFirstGoneSighting) {
    using Clock = MacComposePanelWatch::Clock;
    // The start lies away from the clock's zero, so a time in this test cannot be mistaken for a
    // default time point.
    const auto t0 = Clock::time_point{} + std::chrono::seconds(100);
    auto at = [&](double seconds) {
        return t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    MacComposePanelWatch watch;
    EXPECT_FALSE(watch.isNoAnswer(at(10)));
    watch.opened();
    EXPECT_FALSE(watch.isNoAnswer(at(10)));
    // The second sighting does not restart the wait: counted from 0 the two seconds are over at
    // 2.0, counted from 1 they would end at 3. A panel that shows again clears the sighting, so
    // the next wait runs from 5 to 7.
    watch.panelGone(at(0));
    watch.panelGone(at(1));
    EXPECT_FALSE(watch.isNoAnswer(at(1.9)));
    EXPECT_TRUE(watch.isNoAnswer(at(2.0)));
    watch.panelShowing();
    watch.panelGone(at(5));
    EXPECT_FALSE(watch.isNoAnswer(at(6.9)));
    EXPECT_TRUE(watch.isNoAnswer(at(7)));
    // answered() returns true once for an opened panel and puts the watch back to idle.
    EXPECT_TRUE(watch.answered());
    EXPECT_FALSE(watch.answered());
    watch.panelGone(at(20));
    EXPECT_EQ(watch, MacComposePanelWatch{}) << "a gone panel while idle changes nothing";

    // Start and end are in nanoseconds: 3.5 billion - 1 billion = 2.5 seconds. An end before the
    // start gives 0 and not a negative time.
    EXPECT_EQ(MacStallClock::seconds(1'000'000'000, 3'500'000'000), 2.5);
    EXPECT_EQ(MacStallClock::milliseconds(1'000'000'000, 3'500'000'000), 2500.0);
    EXPECT_EQ(MacStallClock::seconds(5, 5), 0.0);
    EXPECT_EQ(MacStallClock::milliseconds(9, 5), 0.0);
}

}  // namespace compose_send_test
}  // namespace plimsy
