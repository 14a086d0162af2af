// The act door and the acts that pass it: a key is held from the act's start until its result
// has been shown, and the placing and label acts of the People and Orbit pages and the hand-offs
// are each one act for two requests while the first waits, another person's act being let in
// meanwhile and the same request after the first has landed being an act again.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/card/person_card_model.h"
#include "app/core/act_door.h"
#include "app/core/act_tally.h"
#include "app/handoff/group_message_action.h"
#include "app/handoff/handoff_opener.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "app/tests/door_count.h"
#include "signals/placing/mac_label_sink.h"
#include "signals/placing/mac_placement_sink.h"
#include "tools/testsupport/noting_desktop.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace act_door_test {

using testing::DoorCount;
using testing::waitUntil;

// Lets the copy go on a thread of its own, as a worker frees a closure it ran.
void dropOnAWorker(ActDoor::Ticket copy) {
    std::thread([copy = std::move(copy)]() mutable { const ActDoor::Ticket gone = std::move(copy); }).join();
}

TEST(ActDoor, AKeyIsHeldUntilItsActIsEndedWhereItsOutcomeIsShown) {
    ActDoor& door = ActDoor::shared();
    QSignalSpy left(&door, &ActDoor::left);
    QSignalSpy strayed(&door, &ActDoor::strayed);
    const int running = ActTally::shared().running();
    const int strays = door.strays();

    std::optional<ActDoor::Ticket> ticket = door.enter("reconnect.note", "ava");
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ActTally::shared().running(), running + 1) << "the press gate sees the act run";
    EXPECT_FALSE(door.enter("reconnect.note", "ava")) << "the same act on the same subject";
    EXPECT_TRUE(door.enter("reconnect.note", "wren")) << "another subject (let go at once)";
    EXPECT_TRUE(door.enter("labels.tag", "ava")) << "another act (let go at once)";
    EXPECT_TRUE(door.outstanding("reconnect.note", "ava"));

    // Ended on the window's thread where its outcome is shown, while a closure that carried it
    // still holds a copy (a worker's or the courier's, freed later): the key is free at once, the
    // act is over for the press gate at once, and the copy's going later changes nothing.
    std::optional<ActDoor::Ticket> carried = *ticket;
    ticket->end();
    EXPECT_FALSE(door.outstanding("reconnect.note", "ava"));
    EXPECT_FALSE(carried->holds());
    EXPECT_EQ(ActTally::shared().running(), running);
    std::optional<ActDoor::Ticket> again = door.enter("reconnect.note", "ava");
    EXPECT_TRUE(again) << "a press right after the outcome showed is let in";
    dropOnAWorker(std::move(*carried));
    carried.reset();
    EXPECT_TRUE(door.outstanding("reconnect.note", "ava")) << "the old copy ends nothing of the new act";
    again->end();
    EXPECT_EQ(door.strays(), strays);

    // The other side: an act whose last copy goes on a worker, with no end, ended by a stand-in.
    // Its key is free (no act is held for ever), and the door tells it as a fault.
    std::optional<ActDoor::Ticket> dropped = door.enter("reconnect.note", "ava");
    ASSERT_TRUE(dropped);
    dropOnAWorker(std::move(*dropped));
    dropped.reset();
    EXPECT_FALSE(door.outstanding("reconnect.note", "ava"));
    EXPECT_EQ(door.strays(), strays + 1);
    ASSERT_TRUE(waitUntil([&] { return ActTally::shared().running() == running; }));
    EXPECT_TRUE(waitUntil([&] { return strayed.size() == 1; }));
    EXPECT_EQ(strayed.value(0).value(0).toString(), "reconnect.note");
    EXPECT_TRUE(waitUntil([&] {
        int told = 0;
        for (const QList<QVariant>& each : left)
            if (each.at(0).toString() == "reconnect.note" && each.at(1).toString() == "ava") ++told;
        return told == 3;
    }));
}

// ---- The People and Orbit pages' placing and label acts.

// Where the writes wait until the test lets them through, as the mirror's wait on the host's lock.
struct Gate {
    std::mutex lock;
    std::atomic<int> writes = 0;  // counted as each write arrives, before it waits
    void pass() {
        ++writes;
        const std::lock_guard wait(lock);
    }
};

class GatedSink : public MacPreviewSink {
public:
    explicit GatedSink(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    bool mayWait() override { return true; }
    void place(const Keys& keys, Layer layer, Ring ring, std::optional<Pull> pull, Date at) override {
        gate_->pass();
        MacPreviewSink::place(keys, layer, ring, pull, at);
    }
    void setPull(const Keys& keys, Layer layer, std::optional<Pull> pull, Date at) override {
        gate_->pass();
        MacPreviewSink::setPull(keys, layer, pull, at);
    }
    void remove(const Keys& keys, Layer layer, Date at) override {
        gate_->pass();
        MacPreviewSink::remove(keys, layer, at);
    }

private:
    std::shared_ptr<Gate> gate_;
};

class GatedLabelSink : public MacPreviewLabelSink {
public:
    explicit GatedLabelSink(std::shared_ptr<Gate> gate)
        : MacPreviewLabelSink(MacPlacingAvailability::live, true, true), gate_(std::move(gate)) {}
    bool mayWait() override { return true; }
    void setTags(const Keys& keys, const std::vector<std::string>& tags, Date at) override {
        gate_->pass();
        MacPreviewLabelSink::setTags(keys, tags, at);
    }
    void setCity(const Keys& keys, const std::optional<std::string>& city, Date at) override {
        gate_->pass();
        MacPreviewLabelSink::setCity(keys, city, at);
    }

private:
    std::shared_ptr<Gate> gate_;
};

MacPersonRow friendOnTheThirdRing(const std::string& id, const std::string& name) {
    MacPersonRow::Made made;
    made.id = id;
    made.keys = {"key-" + id};
    made.name = name;
    made.firstName = name;
    made.lines = {MacLine(Layer::friend_, Ring::third)};
    MacPersonRow row(made);
    row.onIPhone = true;
    return row;
}

struct PeopleWorld {
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::unique_ptr<MacOrbitModel> model;

    PeopleWorld() {
        model = std::make_unique<MacOrbitModel>([gate = gate] {
            MacOrbitLoad load;
            load.people = {friendOnTheThirdRing("ava", "Ava"), friendOnTheThirdRing("wren", "Wren")};
            load.sink = std::make_shared<GatedSink>(gate);
            load.labelSink = std::make_shared<GatedLabelSink>(gate);
            return load;
        });
        model->reload();
        EXPECT_TRUE(waitUntil([&] { return model->ready() && model->canPlace(); }));
    }
    // Lets every write land and its outcome be shown.
    void landed() const {
        EXPECT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
    }
};

// A double click on a ring stop, a pull chip, a Type's ×, a tag, a city, a digit key, and a second
// undo: each the same act on the same person while its write waits, from the grid, the map or
// the card (they share the act's key), is let in once and written once.
TEST(ActDoor, EachPlacingAndLabelActIsOneActForTwoRequestsWhileItsWriteWaits) {
    struct Case {
        const char* act;
        std::function<void(MacOrbitModel&, const QString& row)> request;
        bool onePerPage = false;  // no other person's: the act is the page's
    } cases[] = {
        {"placing.ring", [](MacOrbitModel& m, const QString& row) { m.setRing(row, "friend", 1); }},
        {"placing.pull", [](MacOrbitModel& m, const QString& row) { m.cyclePull(row, "friend"); }},
        {"placing.removeType", [](MacOrbitModel& m, const QString& row) { m.removeLine(row, "friend"); }},
        {"labels.tag", [](MacOrbitModel& m, const QString& row) { m.labels()->toggleTag(row, "climbing"); }},
        {"labels.city", [](MacOrbitModel& m, const QString& row) { m.labels()->setCity(row, "Denver"); }},
        {"placing.ring",
         [](MacOrbitModel& m, const QString& row) {
             m.focusLine(row, "friend");
             m.handleKey("4", false);
         }},
        {"placing.undo", [](MacOrbitModel& m, const QString&) { m.undo(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        PeopleWorld world;
        MacOrbitModel& model = *world.model;
        // An edit to undo, landed, for the undo's case.
        model.setRing("wren", "friend", 0);
        model.setRing("ava", "friend", 0);
        world.landed();
        world.gate->writes = 0;

        DoorCount door(QString::fromUtf8(c.act));
        {
            std::unique_lock held(world.gate->lock);
            c.request(model, "ava");
            ASSERT_TRUE(waitUntil([&] { return world.gate->writes.load() == 1; })) << "the first waits";
            c.request(model, "ava");
            EXPECT_EQ(door.entered, 1);
            EXPECT_EQ(door.refused, 1);
            if (!c.onePerPage) {
                c.request(model, "wren");
                EXPECT_EQ(door.entered, 2) << "another person's act waits for nobody";
            }
        }
        world.landed();
        EXPECT_EQ(world.gate->writes.load(), c.onePerPage ? 1 : 2);

        const int before = door.entered;
        c.request(model, "ava");
        EXPECT_EQ(door.entered, before + 1) << "landed: the same request is a new act";
        world.landed();
    }
}

// The card and the grid make the same act: the card's pull chip pressed while the grid's pull of
// the same line waits does nothing.
TEST(ActDoor, TheCardAndTheGridShareTheirActs) {
    PeopleWorld world;
    PersonCardModel card;
    card.setPage(world.model.get());
    card.setRowId("ava");
    DoorCount door(QStringLiteral("placing.pull"));
    {
        std::unique_lock held(world.gate->lock);
        world.model->cyclePull("ava", "friend");
        ASSERT_TRUE(waitUntil([&] { return world.gate->writes.load() == 1; }));
        card.cyclePull("friend");
        EXPECT_EQ(door.entered, 1);
        EXPECT_EQ(door.refused, 1);
    }
    world.landed();
    EXPECT_EQ(world.gate->writes.load(), 1);
}

// ---- Hand-offs.

// A desktop that opens only once the test lets it, as a slow desktop does.
class GatedDesktop : public testing::NotingDesktop {
public:
    std::mutex gate;
    std::atomic<int> asked = 0;
    bool openDefault(const Url& url) override {
        ++asked;
        const std::lock_guard wait(gate);
        return NotingDesktop::openDefault(url);
    }
};

// A hand-off is held only while it is handed over: the same link asked for again meanwhile (a
// second press on the card's Message, or a screen reader's Press said twice) opens nothing more;
// asked for once it has been handed over, it is a new message.
TEST(ActDoor, AHandOffIsOneActUntilItHasBeenHandedOver) {
    auto desktop = std::make_shared<GatedDesktop>();
    HandoffOpener opener(desktop);
    QSignalSpy finished(&opener, &HandoffOpener::finished);
    DoorCount door(QStringLiteral("handoff.message"));
    {
        std::unique_lock held(desktop->gate);
        EXPECT_TRUE(opener.open("sms:+15550100"));
        ASSERT_TRUE(waitUntil([&] { return desktop->asked.load() == 1; }));
        EXPECT_TRUE(opener.open("sms:+15550100")) << "taken, as nothing";
        EXPECT_TRUE(opener.open("sms:+15550101")) << "another person's";
        EXPECT_EQ(door.entered, 2);
        EXPECT_EQ(door.refused, 1);
    }
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 2; }));
    EXPECT_EQ(desktop->opened.size(), 2u);
    EXPECT_TRUE(opener.open("sms:+15550100"));
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 3; }));
    EXPECT_EQ(door.entered, 3);
    EXPECT_EQ(desktop->opened.size(), 3u) << "a later message to the same person is a message";

    // A crew's message: the same, over the crew's addresses.
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard);
    GroupMessageAction group(*desktop, *clipboard);
    QSignalSpy started(&group, &GroupMessageAction::finished);
    DoorCount crews(QStringLiteral("crews.message"));
    desktop->asked = 0;
    {
        std::unique_lock held(desktop->gate);
        group.start({"+15550100", "+15550101"});
        ASSERT_TRUE(waitUntil([&] { return desktop->asked.load() == 1; }));
        group.start({"+15550100", "+15550101"});
        EXPECT_EQ(crews.entered, 1);
        EXPECT_EQ(crews.refused, 1);
    }
    ASSERT_TRUE(waitUntil([&] { return started.count() == 1; }));
    group.start({"+15550100", "+15550101"});
    ASSERT_TRUE(waitUntil([&] { return started.count() == 2; }));
    EXPECT_EQ(crews.entered, 2);
}

}  // namespace act_door_test
}  // namespace plimsy
