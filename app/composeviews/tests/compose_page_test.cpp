// The Composer page offscreen over a started app model: the target list's search and sections,
// adding every kind of target, an open member list, the send button's enabled states, the ask
// after a single hand-off, and the queue sheet's keys and summary. Pictures of each state.
#include <QAccessible>
#include <QFontMetricsF>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "app/compose/group_actions.h"
#include "app/composeviews/compose_page_model.h"
#include "app/composeviews/compose_targets_model.h"
#include "app/composeviews/crews_page_model.h"
#include "app/composeviews/group_members_model.h"
#include "app/composeviews/tests/compose_fixture.h"
#include "app/core/act_door.h"
#include "app/core/qt_name.h"
#include "app/dailyviews/tests/page_host.h"

namespace plimsy::testing {
namespace compose_page_test {

const QString module = QStringLiteral("PlimsyComposeViews");

struct ComposeScreen {
    HandoffCalls calls;
    ComposeWindow window;
    ComposePageModel page;
    DailyPageHost host;

    ComposeScreen(MacModel* model, double scale = 1.0)
        : window(model, testParts(calls)),
          page(model, window.composer(), window.actions()),
          host(&page, "ComposePage", scale, {}, module) {
        host.window().resize(1100, 760);
        host.root()->setSize(host.window().size());
        EXPECT_TRUE(waitForFrames());
    }
    ComposeModel& composer() { return *window.composer(); }
    // Found anywhere in the window, the sheet's overlay included.
    QQuickItem* find(const QString& id) { return DailyPageHost::findIn(host.window().contentItem(), id); }
    bool shows(const QString& id) {
        auto* item = find(id);
        return item && item->isVisible() && item->width() > 0 && item->height() > 0;
    }
    QString text(const QString& id) {
        auto* item = find(id);
        EXPECT_NE(item, nullptr) << id.toStdString();
        return item ? item->property("text").toString() : QString();
    }
    void click(const QString& id) { host.clickItem(find(id), {}, id); }
    // The first shown target of a section, by its id prefix ("crew:", "tag:", "chat:", "person:").
    QString first(const QString& prefix) const {
        for (const auto& target : page.targets()->shown()) {
            const QString id = QString::fromStdString(target.id());
            if (id.startsWith(prefix) && target.canAdd()) return id;
        }
        return {};
    }
    // Scrolls the target list until the target's row exists.
    void showTarget(const QString& targetID) {
        auto* list = qobject_cast<QQuickItem*>(host.find("mac.compose.targets"));
        ASSERT_TRUE(list);
        int row = 0;
        for (const auto& target : page.targets()->shown()) {
            if (QString::fromStdString(target.id()) == targetID) break;
            ++row;
        }
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1));
        EXPECT_TRUE(waitForFrames());
    }
    // Scrolls the target list until the target's row exists, then clicks the element.
    void clickTarget(const QString& targetID, const QString& element) {
        showTarget(targetID);
        click(element + targetID);
    }
};

// The paired sample is made once for the tests that need the phone's crews and tags.
class OnThePairedSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared = std::make_unique<PairedSample>(); }
    static void TearDownTestSuite() { shared.reset(); }
    // The shared model's work is done before the next test starts: an act still running (a pin's
    // star written to the mirror) would hold the sync host's lock into it.
    void TearDown() override { settle(*sample.model); }
    static std::unique_ptr<PairedSample> shared;
    PairedSample& sample = *shared;
};
std::unique_ptr<PairedSample> OnThePairedSample::shared;

TEST_F(OnThePairedSample, ComposerPicksEveryKindOfTargetAndAsksAfterASingleHandOff) {
    ComposeScreen screen(sample.model.get());
    auto& page = screen.page;

    // Sections in order; a search that keeps nothing says so and shows no section.
    ASSERT_GT(page.targets()->rowCount(), 0);
    EXPECT_FALSE(screen.shows("mac.compose.nothing"));
    page.setQuery(QStringLiteral("zzzz qqqq"));
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(page.targets()->rowCount(), 0);
    EXPECT_TRUE(screen.shows("mac.compose.nothing"));
    page.setQuery({});
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(screen.shows("mac.compose.empty"));

    const QString crew = screen.first("crew:");
    const QString tag = screen.first("tag:");
    const QString chat = screen.first("chat:");
    ASSERT_FALSE(crew.isEmpty());
    ASSERT_FALSE(tag.isEmpty());
    ASSERT_FALSE(chat.isEmpty());
    std::vector<QString> people;
    for (const auto& target : page.targets()->shown())
        if (target.kind.isPerson && target.canAdd() && people.size() < 2)
            people.push_back(QString::fromStdString(target.id()));
    ASSERT_EQ(people.size(), 2u);

    screen.clickTarget(crew, "mac.compose.add.");
    EXPECT_TRUE(screen.shows("mac.compose.row.1"));
    EXPECT_EQ(screen.find("mac.compose.add." + crew)->property("text").toString(), QStringLiteral("Added"));
    // A screen reader hears whose chip it is, not a list of bare "Add"s.
    QAccessible::setActive(true);
    for (const auto& target : page.targets()->shown())
        if (QString::fromStdString(target.id()) == crew) {
            QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(screen.find("mac.compose.add." + crew));
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->text(QAccessible::Name), "Added " + QtText::drawnName(target.title));
        }
    screen.clickTarget(tag, "mac.compose.add.");
    screen.clickTarget(chat, "mac.compose.add.");
    screen.clickTarget(people[0], "mac.compose.just.");
    screen.clickTarget(people[1], "mac.compose.just.");
    // A row makes only its own kind's buttons: the round ones for a person, the chip for a group.
    EXPECT_EQ(screen.find("mac.compose.add." + people[1]), nullptr);
    QMetaObject::invokeMethod(screen.find("mac.compose.targets"), "positionViewAtBeginning");
    EXPECT_TRUE(waitForFrames());
    ASSERT_NE(screen.find("mac.compose.add." + crew), nullptr);
    EXPECT_EQ(screen.find("mac.compose.just." + crew), nullptr);
    EXPECT_EQ(screen.find("mac.compose.together." + crew), nullptr);
    EXPECT_EQ(screen.composer().draft().rows.size(), 5u);
    EXPECT_TRUE(screen.shows("mac.compose.row.5"));
    EXPECT_TRUE(screen.shows("mac.compose.needsWords"));
    EXPECT_FALSE(screen.find("mac.compose.send")->isEnabled()) << "no words yet";

    // The crew's member list, opened by its arrow.
    auto* list = qobject_cast<QQuickItem*>(screen.find("mac.compose.targets"));
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    EXPECT_TRUE(waitForFrames());
    page.togglePick(crew);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(screen.shows("mac.group.members"));
    EXPECT_TRUE(screen.composer().pickOpen().contains(crew));

    page.setText(QStringLiteral("Pizza at ours on Sunday, 6pm?"));
    EXPECT_TRUE(waitForFrames());
    EXPECT_FALSE(screen.shows("mac.compose.needsWords"));
    EXPECT_TRUE(screen.find("mac.compose.send")->isEnabled());
    screen.host.shoot("composer-draft");
    {
        ComposeScreen large(sample.model.get(), 1.5);
        large.composer().setDraft(screen.composer().draft());
        large.composer().setPickOpen(screen.composer().pickOpen());
        EXPECT_TRUE(waitForFrames());
        large.host.shoot("composer-draft-text-1.5");
    }

    // One row sent at once: no report comes, so the page asks.
    MacComposeDraft one;
    one.text = "Running late";
    one.toggleOwn(MacComposePerson("p-ann", "Ann Example", std::string("+15551230000")));
    screen.composer().setDraft(one);
    EXPECT_TRUE(waitForFrames());
    screen.click("mac.compose.send");
    ASSERT_EQ(screen.calls.calls.size(), 1u);
    screen.calls.calls[0].finished(MacComposeOutcome::noAnswer);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(screen.shows("mac.compose.ask"));
    EXPECT_NE(screen.find("mac.compose.ask")->property("visible"), QVariant());
    screen.host.shoot("composer-ask");
    screen.click("mac.compose.ask.saidSent");
    EXPECT_FALSE(screen.shows("mac.compose.ask"));
    EXPECT_TRUE(screen.composer().draft().rows.empty()) << "what went out leaves the draft";
}

TEST_F(OnThePairedSample, CrewsShowTheCrewsAndChatsOpenRowsAndTheStarPins) {
    HandoffCalls calls;
    ComposeWindow window(sample.model.get(), testParts(calls));
    CrewsPageModel page(sample.model.get(), window.actions());
    DailyPageHost host(&page, "CrewsPage", 1.0, {}, QStringLiteral("PlimsyComposeViews"));
    host.window().resize(900, 1400);
    host.root()->setSize(host.window().size());

    ASSERT_TRUE(waitUntil([&] { return !page.crewList().empty(); }));
    settle(*sample.model);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(host.shows("mac.crews.crew"));
    EXPECT_TRUE(host.shows("mac.crews.chat"));
    EXPECT_TRUE(host.shows("mac.crews.explainer"));
    EXPECT_FALSE(host.shows("mac.crews.find"));

    // Open the first crew and the first chat.
    const QVariantList crews = page.crews();
    const QVariantList chats = page.chats();
    ASSERT_FALSE(chats.isEmpty());
    page.toggleCrew(crews[0].toMap()["id"].toString());
    const QString chatID = chats[0].toMap()["id"].toString();
    page.toggleChat(chatID);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(host.shows("mac.group.members"));

    // The star pins the chat at once.
    auto* star = host.find("mac.crews.star");
    ASSERT_TRUE(star);
    host.clickItem(star);
    EXPECT_EQ(sample.model->threadList().pins.count(chatID.toLongLong()), 1u);
    EXPECT_TRUE(page.chats()[0].toMap()["pinned"].toBool());
    EXPECT_TRUE(waitForFrames());
    host.shoot("crews-open-starred");

    // "Add" puts a crew into the window's draft without leaving the page.
    std::optional<QString> key;
    for (const QVariant& crew : crews)
        if (window.actions()->canReach(crew.toMap()["key"].toString())) key = crew.toMap()["key"].toString();
    ASSERT_TRUE(key) << "the sample has a crew with an address on this computer";
    window.actions()->toggle(*key);
    EXPECT_TRUE(window.actions()->isAdded(*key));
    EXPECT_NE(sample.model->selection(), MacPage::compose);
}

// Coming back to Crews with nothing changed keeps the chats as built: no notice of a new order
// and no rebuild of the rows. An open row closes, and a chat starred meanwhile moves up, each
// with one notice.
TEST_F(OnThePairedSample, CrewsComingBackRebuildsOnlyWhatChanged) {
    HandoffCalls calls;
    ComposeWindow window(sample.model.get(), testParts(calls));
    CrewsPageModel page(sample.model.get(), window.actions());
    page.appear();
    settle(*sample.model);
    const QVariantList before = page.chats();
    ASSERT_GE(before.size(), 2);
    QSignalSpy threads(sample.model.get(), &MacModel::threadListChanged);
    QSignalSpy chats(&page, &CrewsPageModel::chatsChanged);

    page.appear();
    EXPECT_EQ(threads.count(), 0) << "the order stayed";
    EXPECT_EQ(chats.count(), 0) << "nothing the rows show changed";
    EXPECT_EQ(page.chats(), before);

    page.toggleChat(before[0].toMap()["id"].toString());
    EXPECT_TRUE(page.chats()[0].toMap()["open"].toBool());
    chats.clear();
    page.appear();
    EXPECT_EQ(chats.count(), 1);
    EXPECT_FALSE(page.chats()[0].toMap()["open"].toBool()) << "the open row closed";

    // The last chat not starred yet, starred on the page, moves up the next time it shows.
    QString starred;
    for (const QVariant& chat : before)
        if (!chat.toMap()["pinned"].toBool()) starred = chat.toMap()["id"].toString();
    ASSERT_FALSE(starred.isEmpty());
    ASSERT_NE(before.front().toMap()["id"].toString(), starred);
    page.toggleStar(starred);
    EXPECT_EQ(page.chats().back().toMap()["id"].toString(), before.back().toMap()["id"].toString())
        << "the star alone moves nothing";
    threads.clear();
    page.appear();
    EXPECT_EQ(threads.count(), 1);
    QStringList order;
    for (const QVariant& chat : page.chats()) order << chat.toMap()["id"].toString();
    EXPECT_LT(order.indexOf(starred), before.size() - 1) << order.join(",").toStdString();

    // The shared sample as it was, for the tests after this one.
    page.toggleStar(starred);
    page.appear();
}

// compose adds a group once and shows the Composer page, writing the page only when it is not
// shown; toggle adds and removes and stays; a group the index does not know changes nothing.
TEST_F(OnThePairedSample, GroupActionsComposeOnceAndToggleInPlace) {
    HandoffCalls calls;
    ComposeWindow window(sample.model.get(), testParts(calls));
    GroupActions& actions = *window.actions();
    std::optional<QString> key;
    for (const MacComposeTarget& target : sample.model->composeIndex()->targets())
        if (!target.kind.isPerson && target.kind.source.kind == MacComposeSource::Kind::crew &&
            actions.canReach(QString::fromStdString(target.id())))
            key = QString::fromStdString(target.id());
    ASSERT_TRUE(key);
    auto groupRows = [&] { return window.composer()->draft().rows.size(); };
    sample.model->go(MacNav::Place{MacPage::crews, std::nullopt});

    actions.toggle(*key);
    EXPECT_TRUE(actions.isAdded(*key));
    actions.toggle(*key);
    EXPECT_FALSE(actions.isAdded(*key));
    EXPECT_EQ(groupRows(), 0u);
    EXPECT_EQ(sample.model->selection(), MacPage::crews);

    actions.compose(*key);
    EXPECT_TRUE(actions.isAdded(*key));
    EXPECT_EQ(sample.model->selection(), MacPage::compose);
    QSignalSpy selection(sample.model.get(), &MacModel::selectionChanged);
    actions.compose(*key);
    EXPECT_EQ(groupRows(), 1u) << "added once";
    EXPECT_EQ(selection.count(), 0) << "the Composer page was already shown";

    sample.model->go(MacNav::Place{MacPage::crews, std::nullopt});
    for (const QString unknown : {"crew:no-such-crew", "chat:0", "person:p1"}) {
        actions.compose(unknown);
        actions.toggle(unknown);
        EXPECT_EQ(groupRows(), 1u) << unknown.toStdString();
        EXPECT_EQ(sample.model->selection(), MacPage::crews) << unknown.toStdString();
    }
}

// A member's own message, its place in the group message and its leaving the groups are acts of
// the draft like the Composer's own rows': each comes through the act door.
TEST_F(OnThePairedSample, EachEditOfAGroupsMemberComesThroughTheActDoor) {
    HandoffCalls calls;
    ComposeWindow window(sample.model.get(), testParts(calls));
    std::optional<QString> key;
    for (const MacComposeTarget& target : sample.model->composeIndex()->targets())
        if (!target.kind.isPerson && target.kind.source.kind == MacComposeSource::Kind::crew)
            key = QString::fromStdString(target.id());
    ASSERT_TRUE(key);
    GroupMembersModel members;
    members.setActions(window.actions());
    members.setKey(*key);
    ASSERT_GT(members.rowCount(), 0);
    QStringList entered;
    QObject::connect(&ActDoor::shared(), &ActDoor::entered, &members,
                     [&](const QString& act, const QString&) { entered << act; });
    members.toggleOwn(0);
    members.toggleTogether(0);
    members.removeFromGroups(0);
    EXPECT_EQ(entered.join(", ").toStdString(), "compose.own, compose.together, compose.removeMember");
}

// The first person whose tags can be edited here (one the phone placed).
std::optional<QString> firstWithEditableLabels(const MacOrbitModel& orbit) {
    for (const MacPersonRow& row : orbit.rows())
        if (orbit.labels()->canEditLabels(QString::fromStdString(row.id)))
            return QString::fromStdString(row.id);
    return std::nullopt;
}

TEST_F(OnThePairedSample, TheTargetsFollowATagAddedOnPeople) {
    MacOrbitModel* orbit = sample.model->orbitModel();
    const std::optional<QString> placed = firstWithEditableLabels(*orbit);
    ASSERT_TRUE(placed) << "the sample places people";
    auto hasTarget = [&](const std::string& id) {
        const auto& targets = sample.model->composeIndex()->targets();
        return std::any_of(targets.begin(), targets.end(),
                           [&](const MacComposeTarget& t) { return t.id() == id; });
    };
    ASSERT_FALSE(hasTarget("tag:Brunch club"));
    orbit->labels()->addTag(*placed, QStringLiteral("Brunch club"));
    EXPECT_TRUE(waitUntil([&] { return hasTarget("tag:Brunch club"); })) << "a new tag is a target";
}

// Each time the people land the Composer's index is made anew and the target rows with it: the
// keys on a row's button stay on that target's button, at its place in the view, whether the
// targets are the same or one was added above it.
TEST_F(OnThePairedSample, TheKeysStayOnTheirTargetWhenTheRowsAreMadeAfresh) {
    ComposeScreen screen(sample.model.get());
    ComposeTargetsModel* targets = screen.page.targets();
    QString person;
    int people = 0;
    for (const auto& target : targets->shown())
        if (target.kind.isPerson && target.canAdd() && ++people == 20)
            person = QString::fromStdString(target.id());
    ASSERT_FALSE(person.isEmpty()) << "the sample lists twenty people";
    screen.showTarget(person);
    const QString held = "mac.compose.just." + person;
    QQuickItem* button = screen.find(held);
    ASSERT_NE(button, nullptr);
    button->forceActiveFocus(Qt::TabFocusReason);
    auto* list = qobject_cast<QQuickItem*>(screen.host.find("mac.compose.targets"));
    ASSERT_NE(list, nullptr);
    auto placeInView = [&] {
        QQuickItem* at = screen.host.window().activeFocusItem();
        return at ? at->mapToItem(list, QPointF()).y() : -1.0;
    };
    const double place = placeInView();
    ASSERT_GT(place, 0.0);

    MacOrbitModel* orbit = sample.model->orbitModel();
    const std::optional<QString> placed = firstWithEditableLabels(*orbit);
    ASSERT_TRUE(placed) << "the sample places people";
    struct Remake {
        const char* what;
        std::function<void()> make;
    };
    const int rowBefore = targets->rowOf(person);
    const Remake remakes[] = {
        {"the same targets", [&] { Q_EMIT sample.model->composeIndexChanged(); }},
        {"a tag added above",
         [&] {
             orbit->labels()->addTag(*placed, QStringLiteral("Aardvark walks"));
             EXPECT_TRUE(waitUntil([&] { return targets->rowOf(person) == rowBefore + 1; }));
         }},
    };
    for (const Remake& remake : remakes) {
        SCOPED_TRACE(remake.what);
        QSignalSpy reset(targets, &QAbstractItemModel::modelReset);
        // Whatever has the keys meanwhile a screen reader hears: nothing but the button itself.
        QStringList keysWentTo;
        const auto watch =
            QObject::connect(&screen.host.window(), &QQuickWindow::activeFocusItemChanged, [&] {
                QQuickItem* at = screen.host.window().activeFocusItem();
                QAccessibleInterface* heard = at ? QAccessible::queryAccessibleInterface(at) : nullptr;
                if (heard) keysWentTo << at->objectName() + " (" + QString::number(heard->role()) + ")";
            });
        remake.make();
        ASSERT_TRUE(waitUntil([&] { return !reset.isEmpty(); }));
        EXPECT_TRUE(waitForFrames());
        QObject::disconnect(watch);
        QQuickItem* at = screen.host.window().activeFocusItem();
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->objectName().toStdString(), held.toStdString());
        EXPECT_NEAR(placeInView(), place, 1.0);
        keysWentTo.removeIf([&](const QString& name) { return name.startsWith(held + " "); });
        EXPECT_TRUE(keysWentTo.isEmpty()) << keysWentTo.join(", ").toStdString();
    }

    // Every member of an open crew has buttons of one name: the keys stay on the same member's.
    const QString crew = screen.first("crew:");
    screen.showTarget(crew);
    screen.page.togglePick(crew);
    EXPECT_TRUE(waitForFrames());
    std::vector<QQuickItem*> members;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->objectName() == QStringLiteral("mac.group.member") && item->isVisible())
            members.push_back(item);
        for (QQuickItem* child : item->childItems()) collect(child);
    };
    collect(screen.find("mac.compose.target." + crew));
    // The second member with a button shown, so that the first is one of the same name.
    QString member;
    QQuickItem* memberButton = nullptr;
    int withButtons = 0;
    for (QQuickItem* row : members)
        for (const char* name : {"mac.group.member.just", "mac.group.member.added"}) {
            QQuickItem* button = DailyPageHost::findIn(row, QString::fromLatin1(name));
            if (memberButton || !button || !button->isVisible() || !button->isEnabled()) continue;
            if (++withButtons == 2) {
                memberButton = button;
                member = row->property("name").toString();
            }
            break;
        }
    ASSERT_NE(memberButton, nullptr) << "the sample's first crew has two members with buttons";
    const QString memberHeld = memberButton->objectName();
    memberButton->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(memberButton->hasActiveFocus());
    QSignalSpy reset(targets, &QAbstractItemModel::modelReset);
    Q_EMIT sample.model->composeIndexChanged();
    ASSERT_TRUE(waitUntil([&] { return !reset.isEmpty(); }));
    EXPECT_TRUE(waitForFrames());
    QQuickItem* at = screen.host.window().activeFocusItem();
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->objectName().toStdString(), memberHeld.toStdString());
    QQuickItem* heldMember = at;
    while (heldMember && heldMember->objectName() != QStringLiteral("mac.group.member"))
        heldMember = heldMember->parentItem();
    ASSERT_NE(heldMember, nullptr);
    EXPECT_EQ(heldMember->property("name").toString().toStdString(), member.toStdString());
}

// prepare starts at most one read per call: the people load when none ran, then the thread scan
// (only with access), and the contact names only once the threads are scanned.
TEST(GroupActions, PrepareStartsOneReadAtATime) {
    for (bool access : {false, true}) {
        SCOPED_TRACE(access);
        ModelFixture fixture;
        if (!access) fixture.arguments += {"-PlimsyMacPretendNoAccess", "YES"};
        auto model = fixture.start();
        HandoffCalls calls;
        ComposeWindow window(model.get(), testParts(calls));
        ASSERT_FALSE(model->threadsScanned());
        window.actions()->prepare();
        ASSERT_TRUE(model->orbit());
        EXPECT_TRUE(model->orbit()->loading() || model->orbit()->ready()) << "the people load started";
        EXPECT_EQ(model->scanningThreads(), access);
        EXPECT_FALSE(model->loadingNames()) << "the names wait for the scan";
        if (!access) {
            window.actions()->prepare();
            EXPECT_FALSE(model->scanningThreads()) << "no scan without access";
            continue;
        }
        // The first read can hand over its group chats while the scan asked for above still waits
        // for its turn at the sources: wait until both have landed and the names are read.
        ASSERT_TRUE(waitUntil(
            [&] { return model->threadsScanned() && !model->scanningThreads() && !model->loadingNames(); }));
        const bool named = !model->localNames().byHandle.empty();
        window.actions()->prepare();
        EXPECT_EQ(model->loadingNames(), !named) << "names are read only while there are none";
        EXPECT_FALSE(model->scanningThreads()) << "scanned once";
    }
}

TEST(ComposePage, TheSendButtonsFollowTheDraft) {
    ModelFixture fixture;
    auto model = fixture.start();
    ComposeScreen screen(model.get());
    const MacComposePerson ann("p-ann", "Ann Example", std::string("+15551230000"));
    const MacComposePerson bo("p-bo", "Bo Example", std::string("bo@example.com"));

    struct Case {
        const char* name;
        bool rows;
        bool whatsApp;
        std::string text;
        bool sendEnabled;
        bool needsWords;
        bool separately;
    };
    const Case cases[] = {
        {"empty draft", false, false, "Hi", false, false, false},
        {"rows, no text", true, false, "", false, true, true},
        {"rows, a space", true, false, " ", false, true, true},
        {"rows and words", true, false, "Hi", true, false, true},
        {"all by WhatsApp", true, true, "Hi", false, false, false},
    };
    for (const auto& c : cases) {
        MacComposeDraft draft;
        draft.text = c.text;
        if (c.rows) {
            draft.toggleOwn(ann);
            draft.toggleOwn(bo);
            if (c.whatsApp)
                for (const auto& row : std::vector<MacComposeRow>(draft.rows))
                    draft.setApp(MacComposeApp::whatsApp, row.id);
        }
        screen.composer().setDraft(draft);
        EXPECT_TRUE(waitForFrames());
        EXPECT_EQ(screen.shows("mac.compose.send"), c.rows) << c.name;
        if (c.rows) {
            EXPECT_EQ(screen.find("mac.compose.send")->isEnabled(), c.sendEnabled) << c.name;
        }
        EXPECT_EQ(screen.shows("mac.compose.needsWords"), c.needsWords) << c.name;
        EXPECT_EQ(screen.shows("mac.compose.separately"), c.separately) << c.name;
        EXPECT_EQ(screen.shows("mac.compose.empty"), !c.rows) << c.name;
    }
}

// The text item anywhere under `item` that draws `text`.
QQuickItem* drawing(QQuickItem* item, const QString& text) {
    if (item->isVisible() && item->property("text").toString() == text) return item;
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
        if (QQuickItem* found = drawing(child, text)) return found;
    return nullptr;
}

// A name from outside with a vCard's line breaks, a control character and a direction override
// heads its message on one line, and stays isolated in every sentence that names it: the remove
// mark, the queue's next line and the question after a single hand-off.
TEST(ComposePage, ANameFromOutsideKeepsToItsLineAndStaysIsolated) {
    ModelFixture fixture;
    auto model = fixture.start();
    ComposeScreen screen(model.get());
    const MacComposePerson eve("p-eve", "Eve\r\nTEL:1\a\r\n\u202Eevil", std::string("+15551230000"));
    const MacComposePerson bo("p-bo", "Bo Example", std::string("+15551230001"));
    const QString drawn = QStringLiteral("\u2068Eve TEL:1 evil\u2069");
    MacComposeDraft draft;
    draft.text = "Hi";
    draft.toggleOwn(eve);
    draft.toggleOwn(bo);
    screen.composer().setDraft(draft);
    EXPECT_TRUE(waitForFrames());

    const QVariantMap row = screen.page.rows().front().toMap();
    EXPECT_EQ(row.value("name").toString(), drawn);
    const QVariantMap person = row.value("people").toList().front().toMap();
    EXPECT_EQ(person.value("name").toString(), drawn);
    EXPECT_EQ(person.value("removeLabel").toString(), "Remove " + drawn);
    QQuickItem* title = drawing(screen.host.window().contentItem(), drawn);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("lineCount").toInt(), 1);

    screen.page.send();
    ASSERT_TRUE(screen.page.hasQueue());
    EXPECT_EQ(screen.page.sheetTitle(), "Next: " + drawn);
    EXPECT_EQ(screen.page.items().front().toMap().value("title").toString(), drawn);
    screen.page.stop();
    EXPECT_TRUE(waitForFrames());

    MacComposeDraft one;
    one.text = "Hi";
    one.toggleOwn(eve);
    screen.composer().setDraft(one);
    screen.page.send();
    ASSERT_EQ(screen.calls.calls.size(), 1u);
    screen.calls.calls.back().finished(MacComposeOutcome::noAnswer);
    ASSERT_TRUE(waitUntil([&] { return screen.page.asksOne(); }));
    EXPECT_EQ(screen.page.askLine(), "Did your message to " + drawn + " go?");
}

// A chat's name from outside, hundreds of characters long, takes two lines of its target row at
// most, elided, as do the names under it, at the default and the largest text size.
TEST(ComposePage, ALongChatNameTakesTwoLinesOfItsRow) {
    ModelFixture fixture(false);
    SampleSourceOptions options = SampleSourceOptions::tiny();
    options.outsideNames = true;
    fixture.summary = generateSampleSource(fixture.source(), options);
    auto model = fixture.start();
    model->finishReading();
    settle(*model);
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        ComposeScreen screen(model.get(), scale);
        // A named chat: its name is the sample's outside one.
        const auto namedChat = [&] {
            for (const auto& target : screen.page.targets()->shown()) {
                const QString id = QString::fromStdString(target.id());
                if (id.startsWith("chat:") && target.title.size() > 250) return id;
            }
            return QString();
        };
        ASSERT_TRUE(waitUntil([&] { return !namedChat().isEmpty(); }));
        const QString chat = namedChat();
        screen.showTarget(chat);
        QQuickItem* row = screen.find("mac.compose.target." + chat);
        QQuickItem* title = screen.find("mac.compose.target.title." + chat);
        QQuickItem* line = screen.find("mac.compose.target.line." + chat);
        ASSERT_TRUE(row && title && line);
        ASSERT_GT(title->property("text").toString().size(), 250);
        EXPECT_EQ(title->property("lineCount").toInt(), 2);
        EXPECT_TRUE(title->property("truncated").toBool());
        EXPECT_LE(line->property("lineCount").toInt(), 2);
        const qreal titleLine = QFontMetricsF(title->property("font").value<QFont>()).lineSpacing();
        const qreal captionLine = QFontMetricsF(line->property("font").value<QFont>()).lineSpacing();
        EXPECT_LE(row->height(), 2 * titleLine + 2 * captionLine + 24);
        screen.host.shoot(scale == 1.0 ? "composer-long-chat-name" : "composer-long-chat-name-text-2");
    }
}

TEST(ComposeQueueSheet, EscapeStopsCtrlReturnOpensTheNextAndTheSummaryFollowsTheLast) {
    ModelFixture fixture;
    auto model = fixture.start();
    ComposeScreen screen(model.get());
    auto draftOfThree = [] {
        MacComposeDraft draft;
        draft.text = "Game night Friday?";
        for (int i = 0; i < 3; ++i)
            draft.toggleOwn(MacComposePerson("p" + std::to_string(i), "Friend " + std::to_string(i),
                                             "+1555000000" + std::to_string(i)));
        return draft;
    };
    screen.composer().setDraft(draftOfThree());
    EXPECT_TRUE(waitForFrames());
    screen.click("mac.compose.send");
    ASSERT_TRUE(screen.page.hasQueue());
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(screen.shows("mac.compose.sheet.content"));
    EXPECT_EQ(screen.text("mac.compose.sheet.kicker"), QStringLiteral("SEND IN MESSAGES \u00b7 1 OF 3"));

    QTest::keyClick(&screen.host.window(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(screen.calls.calls.size(), 1u) << "Ctrl+Return opens the next message";
    screen.calls.calls[0].finished(MacComposeOutcome::sent);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(screen.page.openLabel().startsWith(QStringLiteral("Next in ")));
    screen.page.pauseOrResume();  // hold the countdown for the picture
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(screen.page.kicker().endsWith(QStringLiteral(" \u00b7 paused")));
    screen.page.pauseOrResume();
    EXPECT_TRUE(waitForFrames());
    screen.host.shoot("queue-counting-down");

    QTest::keyClick(&screen.host.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitForFrames());
    EXPECT_FALSE(screen.page.hasQueue()) << "Escape is Stop";
    EXPECT_FALSE(screen.shows("mac.compose.sheet.content"));
    EXPECT_EQ(screen.composer().draft().rows.size(), 2u) << "the message that went out left the draft";

    // Again to the end: each sent, the next opened by hand, then the summary.
    screen.composer().setDraft(draftOfThree());
    screen.calls.calls.clear();
    screen.page.send();
    EXPECT_TRUE(waitForFrames());
    for (int i = 0; i < 3; ++i) {
        screen.page.openNext();
        ASSERT_EQ(screen.calls.calls.size(), static_cast<std::size_t>(i + 1));
        screen.calls.calls.back().finished(i == 1 ? MacComposeOutcome::noAnswer : MacComposeOutcome::sent);
        if (i == 1) {
            EXPECT_TRUE(waitForFrames());
            EXPECT_TRUE(screen.shows("mac.compose.sheet.item.1.saidSent"));
            screen.click("mac.compose.sheet.item.1.saidNotSent");
            screen.page.skip();
        }
        screen.page.pauseOrResume();
        if (!screen.page.paused()) screen.page.pauseOrResume();
    }
    EXPECT_TRUE(waitForFrames());
    ASSERT_TRUE(screen.page.queueDone());
    EXPECT_EQ(screen.text("mac.compose.sheet.doneTitle"), QStringLiteral("2 messages sent \u00b7 1 skipped"));
    screen.host.shoot("queue-summary");
    QTest::keyClick(&screen.host.window(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(waitForFrames());
    EXPECT_FALSE(screen.page.hasQueue());
    EXPECT_TRUE(screen.composer().draft().rows.empty()) << "Done empties the draft";
}

// The identifiers of the stops Tab reaches in the window from where the keys are, once round:
// each stop's own, or that of the control it is the keyboard stop of.
QStringList tabStops(QQuickWindow& window) {
    const auto identifier = [](QQuickItem* item) {
        for (QQuickItem* at = item; at; at = at->parentItem())
            if (!at->objectName().isEmpty()) return at->objectName();
        return QString();
    };
    QStringList seen;
    QList<QQuickItem*> stops;
    for (int step = 0; step < 40; ++step) {
        QQuickItem* at = window.activeFocusItem();
        if (!at || stops.contains(at)) break;
        stops << at;
        seen << identifier(at);
        QTest::keyClick(&window, Qt::Key_Tab);
    }
    return seen;
}

// Every button of the send queue is a Tab stop while it shows: Stop, Skip and the open button
// while it runs, Pause while it counts down to the next, "Keep the draft" and Done at its end.
TEST(ComposeQueueSheet, EachButtonIsReachedWithTab) {
    ModelFixture fixture;
    auto model = fixture.start();
    ComposeScreen screen(model.get());
    MacComposeDraft draft;
    draft.text = "Game night Friday?";
    for (int i = 0; i < 3; ++i)
        draft.toggleOwn(MacComposePerson("p" + std::to_string(i), "Friend " + std::to_string(i),
                                         "+1555000000" + std::to_string(i)));
    screen.composer().setDraft(draft);
    EXPECT_TRUE(waitForFrames());
    screen.page.send();
    ASSERT_TRUE(screen.page.hasQueue());
    EXPECT_TRUE(waitForFrames());
    QQuickWindow& window = screen.host.window();
    QQuickItem* sheet = screen.find("mac.compose.sheet.content");
    ASSERT_NE(sheet, nullptr);
    const auto keysInSheet = [&] {
        QQuickItem* at = window.activeFocusItem();
        return at && sheet->parentItem() && sheet->parentItem()->isAncestorOf(at) && at->activeFocusOnTab();
    };
    const auto expectStops = [&](const char* state, std::initializer_list<const char*> ids) {
        SCOPED_TRACE(state);
        // The window hands the keys from a sheet's frame to its first stop; this host has only
        // the frame's own Tab.
        if (!keysInSheet()) QTest::keyClick(&window, Qt::Key_Tab);
        ASSERT_TRUE(keysInSheet()) << "Tab does not reach the sheet's stops";
        const QStringList stops = tabStops(window);
        for (const char* id : ids)
            EXPECT_TRUE(stops.contains(id))
                << id << " is not reached; Tab reaches " << stops.join(", ").toStdString();
    };
    expectStops("running", {"mac.compose.sheet.stop", "mac.compose.sheet.skip", "mac.compose.sheet.open"});

    screen.page.openNext();
    ASSERT_EQ(screen.calls.calls.size(), 1u);
    screen.calls.calls[0].finished(MacComposeOutcome::sent);
    ASSERT_TRUE(waitUntil([&] { return screen.page.showsPause(); }));
    EXPECT_TRUE(waitForFrames());
    expectStops("counting down",
                {"mac.compose.sheet.pause", "mac.compose.sheet.skip", "mac.compose.sheet.open"});

    for (int left = 0; left < 2; ++left) screen.page.skip();
    ASSERT_TRUE(screen.page.queueDone());
    EXPECT_TRUE(waitForFrames());
    expectStops("summary", {"mac.compose.sheet.keep", "mac.compose.sheet.done"});
}

TEST(EqualButtons, GivesEveryButtonTheLargestSizeAndStacksWhenNarrow) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nimport PlimsyComposeViews\n"
        "EqualButtons { rowSpacing: 12; stackSpacing: 8\n"
        "  Item { implicitWidth: 140; implicitHeight: 20 }\n"
        "  Item { implicitWidth: 60; implicitHeight: 28 } }",
        QUrl());
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(item) << component.errorString().toStdString();
    const struct {
        qreal available;
        bool stacked;
        QSizeF size;
    } cases[] = {
        {-1, false, {292, 28}}, {292, false, {292, 28}}, {291, true, {140, 64}}, {100, true, {140, 64}}};
    for (const auto& c : cases) {
        item->setProperty("available", c.available);
        EXPECT_EQ(item->property("stacked").toBool(), c.stacked) << c.available;
        EXPECT_EQ(QSizeF(item->implicitWidth(), item->implicitHeight()), c.size) << c.available;
        for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
            EXPECT_EQ(child->size(), QSizeF(140, 28));
    }
    EXPECT_EQ(item->childItems()[1]->position(), QPointF(0, 36));
}

// The round add buttons keep their symbol inside the circle at every text size.
TEST(HeadButton, TheCircleHoldsItsSymbolAtEveryTextSize) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport PlimsyStyle\nimport PlimsyComposeViews\n"
                                         "Item { Plimsy.textScale: %1\n"
                                         "  HeadButton { symbol: \"person.fill\"; label: \"Add\" } }")
                              .arg(scale)
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QQuickItem> holder(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(holder) << component.errorString().toStdString();
        QQuickItem* button = holder->childItems().value(0);
        ASSERT_TRUE(button);
        const qreal symbolSize = 13 * scale;
        EXPECT_GE(button->width(), symbolSize + 9) << "the circle leaves room around the symbol";
        EXPECT_EQ(button->width(), button->height());
        if (scale == 1.0) EXPECT_EQ(button->width(), 22);
    }
}

// A crew's or chat's disclosure arrow grows with the text beside it: against the name's line it
// is as large at the largest text size as at the default, and its button holds it.
TEST(GroupDisclosure, TheArrowKeepsToTheTextSize) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const auto measured = [&](qreal scale) {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport PlimsyStyle\nimport PlimsyComposeViews\n"
                                         "Row { Plimsy.textScale: %1\n"
                                         "  GroupDisclosure { name: \"Climbers\" }\n"
                                         "  ComposeText { text: \"Climbers\"; weight: Font.DemiBold } }")
                              .arg(scale)
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QQuickItem> row(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(row) << component.errorString().toStdString();
        if (!row) return std::pair<qreal, bool>{0, false};
        QQuickItem* arrow = row->childItems().value(0);
        QQuickItem* words = row->childItems().value(1);
        QQuickItem* symbol = nullptr;
        for (auto* item : arrow->findChildren<QQuickItem*>())
            if (item->inherits("QQuickImage")) symbol = item;
        EXPECT_TRUE(symbol);
        if (!symbol) return std::pair<qreal, bool>{0, false};
        const bool held = symbol->width() <= arrow->width() && symbol->height() <= arrow->height();
        return std::pair<qreal, bool>{symbol->height() / words->height(), held};
    };
    const auto [atDefault, heldAtDefault] = measured(1.0);
    EXPECT_TRUE(heldAtDefault);
    for (const qreal scale : {1.5, 2.0}) {
        SCOPED_TRACE(scale);
        const auto [ratio, held] = measured(scale);
        EXPECT_NEAR(ratio, atDefault, 0.08) << "the arrow against the name's line";
        EXPECT_TRUE(held) << "the arrow's button holds it";
    }
}

// The search field's hint is never cut: in the 300-point pane at the largest text size it wraps,
// the field as tall as it; typed text hides it and the field keeps its height.
TEST(ComposeToPane, TheSearchHintWrapsInAFieldAsTallAsIt) {
    ModelFixture fixture;
    auto model = fixture.start();
    HandoffCalls calls;
    ComposeWindow window(model.get(), testParts(calls));
    ComposePageModel page(model.get(), window.composer(), window.actions());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    for (const qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport PlimsyStyle\nimport PlimsyComposeViews\n"
                                         "Item { id: holder; required property ComposePageModel page\n"
                                         "  Plimsy.textScale: %1\n"
                                         "  ComposeToPane { width: 300; height: 500; page: holder.page } }")
                              .arg(scale)
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QQuickItem> holder(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("page"), QVariant::fromValue(&page)}})));
        ASSERT_TRUE(holder) << component.errorString().toStdString();
        auto* field = holder->findChild<QQuickItem*>("mac.compose.search");
        ASSERT_TRUE(field);
        QQuickItem* hint = nullptr;
        for (auto* text : field->findChildren<QQuickItem*>())
            if (text->inherits("QQuickText") && text->isVisible() &&
                !text->property("text").toString().isEmpty())
                hint = text;
        ASSERT_TRUE(hint) << "no hint drawn";
        EXPECT_EQ(hint->property("text").toString(), "Search crews, tags, chats, people");
        EXPECT_FALSE(hint->property("truncated").toBool());
        EXPECT_EQ(hint->property("lineCount").toInt() == 1, scale == 1.0) << "wraps only at the larger size";
        EXPECT_LE(hint->y() + hint->height(), field->height());
        if (scale == 1.0) EXPECT_EQ(field->height(), field->implicitHeight()) << "one line as before";
        const qreal height = field->height();
        field->setProperty("text", "Ann");
        EXPECT_FALSE(hint->isVisible());
        EXPECT_EQ(field->height(), height);
        EXPECT_TRUE(field->property("placeholderText").toString().isEmpty())
            << "the field draws no second, cut hint";
    }
}

}  // namespace compose_page_test
}  // namespace plimsy::testing
