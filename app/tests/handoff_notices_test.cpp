// What a hand-off that nothing on this computer opens says, as a screen reader's user hears it and
// as anyone sees it: on a desktop with no handler for any link, every hand-off act of the person
// card is pressed in every state a card opens in (the list A to Z before pairing, the People grid,
// the Orbit map and the LinkedIn page), and so are those of the Reconnect card, the LinkedIn
// page's rows, the Composer and a crew's Message, and every hand-off to the browser (a web page, a
// LinkedIn profile, a reach-out) from each page that makes one, before pairing and paired; each
// refusal reaches the accessibility bus from the window's one notice, which is drawn over the
// panes and the popovers, not under them. A desktop whose browser opens the link is told nothing.
#include <gtest/gtest.h>

#include <QtQuick/private/qquickitem_p.h>
#include <QAccessible>
#include <QDir>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "app/compose/compose_handoff.h"
#include "app/compose/compose_model.h"
#include "app/compose/compose_window.h"
#include "app/compose/group_actions.h"
#include "app/composeviews/compose_page_model.h"
#include "app/composeviews/compose_targets_model.h"
#include "app/core/act_door.h"
#include "app/core/act_names.h"
#include "app/core/act_tally.h"
#include "app/linkedin-page/linkedin_card_block.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/reconnectviews/reconnect_page_view.h"
#include "app/tests/alerts_shown.h"
#include "app/tests/bus/screen_reader_on_bus.h"
#include "app/tests/desktop_with_no_handlers.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/window_fixture.h"
#include "people/handoff/desktop_apps.h"
#include "signals/cards/mac_person_card.h"
#include "signals/compose/compose_copy.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"
#include "tools/testsupport/noting_desktop.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace handoff_notices_test {

// The card's hand-off buttons, each with the act the door names for it and the scheme of its link.
struct CardHandoff {
    const char* button;  // after "mac.orbit.drawer."
    const char* act;
    const char* scheme;
};
constexpr CardHandoff cardHandoffs[] = {{"call", "handoff.call", "tel"},
                                        {"message", "handoff.message", "sms"},
                                        {"email", "handoff.mail", "mailto"},
                                        {"faceTime", "handoff.facetime", "facetime"}};

// The hand-off acts the door names that no card makes, each with where it is pressed and its
// refusal told.
const std::set<std::string> pagesHandoffs{
    "handoff.compose",   // the Composer's send: pressed below, said by the window's notice
    "handoff.url",       // a web page from the beta card, Me, LinkedIn's guide and Setup: below
    "handoff.profile",   // a LinkedIn profile from the LinkedIn page's row and the card: below
    "handoff.linkedIn",  // a reach-out from the LinkedIn page and from Reconnect: below
};
// The browser's hand-off acts, each pressed on both sides: nothing opens the link, or a browser does.
const std::set<std::string> browserHandoffs{"handoff.url", "handoff.profile", "handoff.linkedIn"};
const std::set<std::string> handoffsElsewhere{
    "handoff.folder",  // the read and send's folder and the read-access help: said on their sheets
};

// A person whose card has every hand-off on.
QString personWithEveryHandoff(MacOrbitModel& orbit) {
    for (const MacPersonRow& row : orbit.rows()) {
        const auto handoffs = MacPersonCard::handoffs(row);
        if (std::all_of(handoffs.begin(), handoffs.end(),
                        [](const auto& pair) { return pair.second.has_value(); }))
            return QString::fromStdString(row.id);
    }
    return {};
}

// Opens the card of a person with every hand-off on, in the page shown (`open`: the People and
// Orbit pages' own card without one), and presses each of its hand-offs by the mouse: each act
// comes to the door, and its refusal is heard.
void pressEveryCardHandoff(WindowFixture& w, AlertsShown& alerts, const QString& state,
                           const std::function<void(const QString&)>& open = {}) {
    SCOPED_TRACE(state.toStdString());
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_NE(orbit, nullptr);
    QString person;
    ASSERT_TRUE(waitUntil([&] { return !(person = personWithEveryHandoff(*orbit)).isEmpty(); }))
        << "no one with every hand-off";
    if (open)
        open(person);
    else
        orbit->setOpenPersonText(person);
    for (const CardHandoff& handoff : cardHandoffs) {
        SCOPED_TRACE(handoff.button);
        const QString button = QStringLiteral("mac.orbit.drawer.") + handoff.button;
        ASSERT_TRUE(waitUntil([&] { return w.shows(button) && w.find(button)->isEnabled(); }))
            << "the card shows no " << handoff.button;
        EXPECT_TRUE(waitForFrames());
        QStringList entered;
        const QMetaObject::Connection counting =
            QObject::connect(&ActDoor::shared(), &ActDoor::entered,
                             [&](const QString& act, const QString&) { entered << act; });
        alerts.mark();
        w.click(w.find(button));
        const QString words = QString::fromUtf8(MacOrbitMapCopy::handoffNotOpened(handoff.scheme).data());
        EXPECT_TRUE(waitUntil([&] { return entered.contains(QLatin1String(handoff.act)); }))
            << "the press made no " << handoff.act << "; entered: " << entered.join(", ").toStdString();
        EXPECT_TRUE(alerts.heardSince(words))
            << "\"" << words.toStdString() << "\" was not heard" << (alerts.onTheBus() ? " on the bus" : "")
            << "; heard: " << alerts.summary();
        QObject::disconnect(counting);
        // Said once, it goes, so that the next one is shown afresh.
        orbit->notice()->dismiss();
        EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.toast"); }));
    }
    if (open)
        open({});
    else
        orbit->setOpenPersonText({});
}

std::unique_ptr<WindowFixture> unpairedWindow(std::shared_ptr<DesktopApps> desktop = nullptr) {
    if (!desktop) desktop = std::make_shared<DesktopWithNoHandlers>();
    return std::make_unique<WindowFixture>(
        QStringList{},
        [](MacModel& model) {
            model.finishReading();
            settle(model);
        },
        [desktop](ModelFixture& fixture) { fixture.env.desktop = desktop; });
}

// Every hand-off act the door names is either a card's, pressed here in each state, or said by the
// page that makes it.
TEST(HandoffNotices, EveryHandoffActIsSweptSomewhere) {
    for (const std::string& act : browserHandoffs)
        EXPECT_TRUE(pagesHandoffs.count(act)) << act << " is a browser's hand-off the sweep presses";
    std::set<std::string> card;
    for (const CardHandoff& handoff : cardHandoffs) card.insert(handoff.act);
    for (const std::string_view act : act_names::all()) {
        if (!act.starts_with("handoff.")) continue;
        const std::string name(act);
        EXPECT_TRUE(card.count(name) + pagesHandoffs.count(name) + handoffsElsewhere.count(name) == 1)
            << act << " is neither a card's hand-off, nor a page's pressed here, nor said elsewhere";
    }
}

// Before pairing, a card opened from the list A to Z says that nothing could open its hand-off,
// as a paired card does, on the People and the Orbit page.
TEST(HandoffNotices, ACardBeforePairingSaysWhatCouldNotOpen) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = unpairedWindow();
    WindowFixture& w = *window;
    AlertsShown alerts(AlertsShown::Bus::whenThere);
    for (const char* page : {"people", "orbit"}) {
        w.context()->selectItem(page);
        ASSERT_TRUE(waitUntil([&] { return w.model->orbit() && w.shows("mac.orbit.alone"); }));
        pressEveryCardHandoff(w, alerts, QStringLiteral("before pairing, ") + page);
    }
}

// Paired, the card of the grid, of the map and of the LinkedIn page says the same.
TEST(HandoffNotices, APairedCardSaysWhatCouldNotOpenOnEveryPage) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window =
        openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny(), {}, nullptr,
                             [](ModelFixture& fixture, const SamplePhoneSide&) {
                                 fixture.env.desktop = std::make_shared<DesktopWithNoHandlers>();
                             });
    WindowFixture& w = *window;
    AlertsShown alerts(AlertsShown::Bus::whenThere);
    for (const char* page : {"people", "orbit"}) {
        w.context()->selectItem(page);
        ASSERT_TRUE(waitUntil(
            [&] { return w.shows(page == std::string("people") ? "mac.orbit.grid" : "mac.orbit.map"); }));
        pressEveryCardHandoff(w, alerts, QStringLiteral("paired, ") + page);
    }
    w.context()->selectItem("linkedIn");
    LinkedInPageView* table = w.context()->linkedInTableObject();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.grid"); }));
    pressEveryCardHandoff(w, alerts, "paired, the LinkedIn page",
                          [&](const QString& id) { table->setCard(id); });
}

// The topmost drawn item at a point of the window, as the scene graph paints it: the window's
// overlay (its popups) over the content, and within each item its children in paint order.
QQuickItem* drawnAt(QQuickItem* item, const QPointF& scene) {
    if (!item->isVisible() || item->opacity() <= 0) return nullptr;
    const QList<QQuickItem*> children = QQuickItemPrivate::get(item)->paintOrderChildItems();
    for (auto at = children.crbegin(); at != children.crend(); ++at)
        if (QQuickItem* found = drawnAt(*at, scene)) return found;
    const bool draws = item->flags().testFlag(QQuickItem::ItemHasContents);
    return draws && item->contains(item->mapFromScene(scene)) ? item : nullptr;
}

bool holds(const QQuickItem* holder, const QQuickItem* item) {
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (at == holder) return true;
    return false;
}

// Whether the notice's words are drawn over everything else, from their first letter to their last.
::testing::AssertionResult noticeOnTop(WindowFixture& w,
                                       const QString& id = QStringLiteral("mac.orbit.toast"),
                                       const QString& wordsID = QStringLiteral("mac.orbit.toast.text")) {
    QQuickItem* notice = w.find(id);
    QQuickItem* words = w.find(wordsID);
    if (!notice || !words || !w.shows(id)) return ::testing::AssertionFailure() << "no notice shows";
    if (!holds(w.find(QStringLiteral("mac.notice")), notice))
        return ::testing::AssertionFailure() << "the page draws its notice itself, not the window";
    for (const double across : {0.02, 0.25, 0.5, 0.75, 0.98}) {
        const QPointF at = words->mapToScene(QPointF(words->width() * across, words->height() / 2));
        QQuickItem* top = drawnAt(w.window()->contentItem(), at);
        if (!holds(notice, top))
            return ::testing::AssertionFailure()
                   << "the notice's words are under " << (top ? top->metaObject()->className() : "nothing")
                   << " " << (top ? top->objectName().toStdString() : std::string()) << " at " << across * 100
                   << " % of their width";
    }
    return ::testing::AssertionSuccess();
}

// The window as drawn, where the test command keeps its pictures.
void shoot(WindowFixture& w, const QString& name) {
    const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(w.window()->grabWindow().save(dir + "/" + name + ".png"));
}

// A refusal said while the card floats over the page's foot, or while the dock's Tag popover is
// open, is drawn over them.
TEST(HandoffNotices, TheNoticeIsDrawnOverTheCardAndThePopovers) {
    const std::unique_ptr<WindowFixture> window =
        openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny(), {}, nullptr,
                             [](ModelFixture& fixture, const SamplePhoneSide&) {
                                 fixture.env.desktop = std::make_shared<DesktopWithNoHandlers>();
                             });
    WindowFixture& w = *window;
    MacOrbitModel* orbit = w.model->orbit();
    w.context()->selectItem("people");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid"); }));
    // The narrowest window: the card floats over the page rather than beside it.
    w.window()->resize(w.window()->minimumSize());
    QString person;
    ASSERT_TRUE(waitUntil([&] { return !(person = personWithEveryHandoff(*orbit)).isEmpty(); }));
    orbit->setOpenPersonText(person);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer.message"); }));
    EXPECT_TRUE(waitForFrames());
    w.click(w.find("mac.orbit.drawer.message"));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.toast"); }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(noticeOnTop(w)) << "with the card open";
    shoot(w, "notice-over-the-card");
    orbit->notice()->dismiss();
    orbit->setOpenPersonText({});

    // The dock's Tag popover, open over the page's foot.
    const std::vector<MacPersonRow>& rows = orbit->rows();
    ASSERT_GE(rows.size(), 3u);
    for (std::size_t at = 0; at < 3; ++at) orbit->toggleSelect(QString::fromStdString(rows[at].id));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock.tag"); }));
    EXPECT_TRUE(waitForFrames());
    w.click(w.find("mac.orbit.dock.tag"));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock.tagOtherChip"); }));
    orbit->notice()->reportNotOpened(QStringLiteral("sms:+15550100"));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.toast"); }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(noticeOnTop(w)) << "with the Tag popover open";
    shoot(w, "notice-over-the-tag-popover");
}

// A page's own refusal, as the window says it: heard as an alert (on the bus when the test runs
// there), from the window's one notice, drawn over everything from its first letter to its last.
void saidByTheWindow(WindowFixture& w, AlertsShown& alerts, const QString& words, const QString& id,
                     const QString& wordsID) {
    EXPECT_TRUE(alerts.heardSince(words))
        << "\"" << words.toStdString() << "\" was not heard" << (alerts.onTheBus() ? " on the bus" : "")
        << "; heard: " << alerts.summary();
    EXPECT_TRUE(waitUntil([&] { return w.shows(id); })) << id.toStdString() << " does not show";
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(noticeOnTop(w, id, wordsID));
    shoot(w, "window-" + id);
}

// Presses the button by the mouse once it shows, and waits for the act it makes at the door.
void pressAct(WindowFixture& w, const QString& button, const QString& act) {
    ASSERT_TRUE(waitUntil([&] { return w.shows(button) && w.find(button)->isEnabled(); }))
        << button.toStdString() << " does not show";
    EXPECT_TRUE(waitForFrames());
    QStringList entered;
    const QMetaObject::Connection counting = QObject::connect(
        &ActDoor::shared(), &ActDoor::entered, [&](const QString& name, const QString&) { entered << name; });
    w.click(w.find(button));
    EXPECT_TRUE(waitUntil([&] { return entered.contains(act); }))
        << "the press made no " << act.toStdString() << "; entered: " << entered.join(", ").toStdString();
    QObject::disconnect(counting);
}

// Shows the Reconnect page with the first of its people for whom `has` holds selected; false when
// nobody on it does.
bool showReconnectOnSomeone(WindowFixture& w, const std::function<bool(ReconnectPageView&)>& has) {
    MacReconnectModel* reconnect = w.model->reconnect();
    ReconnectPageView* reconnectPage = w.context()->reconnectObject();
    w.context()->selectItem("reconnect");
    if (!waitUntil([&] { return w.shows("mac.reconnect") && reconnect->page(); })) return false;
    if (!waitUntil([&] { return !reconnect->page()->list.rows().empty(); })) return false;
    for (const ReconnectRow& row : reconnect->page()->list.rows()) {
        reconnect->setSelected(row.subject);
        if (has(*reconnectPage)) return true;
    }
    return false;
}

// The Reconnect card's Message and Call, and the LinkedIn page's row actions Call and Message, on
// a desktop with no handlers: each refusal is the window's notice. So is a Reconnect act with its
// Undo, which Ctrl+Z runs, and what the undo did is heard.
TEST(HandoffNotices, ReconnectAndLinkedInSayWhatCouldNotOpenThroughTheWindow) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = openPairedWithExport(
        SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny(), {}, nullptr,
        [](ModelFixture& fixture, const SamplePhoneSide& phone) {
            fixture.env.desktop = std::make_shared<DesktopWithNoHandlers>();
            LinkedInMacStore(fixture.state())
                .mergeOutreachBook(phone.push.reconnect->book, fixture.now, Calendar::inZone("UTC"));
        });
    WindowFixture& w = *window;
    AlertsShown alerts(AlertsShown::Bus::whenThere);

    MacReconnectModel* reconnect = w.model->reconnect();
    ReconnectPageView* reconnectPage = w.context()->reconnectObject();
    ASSERT_TRUE(showReconnectOnSomeone(w, [](ReconnectPageView& page) { return page.hasPhone(); }))
        << "no one on the Reconnect page has a phone";
    for (const auto& [button, act, scheme] :
         {std::tuple{"mac.reconnect.send.message", "handoff.message", "sms"},
          std::tuple{"mac.reconnect.send.call", "handoff.call", "tel"}}) {
        SCOPED_TRACE(button);
        alerts.mark();
        pressAct(w, QString::fromLatin1(button), QString::fromLatin1(act));
        saidByTheWindow(w, alerts, QString::fromUtf8(MacOrbitMapCopy::handoffNotOpened(scheme).data()),
                        "mac.reconnect.toast", "mac.reconnect.toast.text");
        reconnectPage->closeToast();
        EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.reconnect.toast"); }));
    }
    {
        SCOPED_TRACE("an act the toast can undo");
        std::optional<ReconnectSubject> onTopic;
        for (const ReconnectRow& row : reconnect->page()->list.rows())
            for (const auto& [id, member] : reconnect->page()->book.members)
                if (!onTopic && member.subject == row.subject.key() && member.on && !member.done)
                    onTopic = row.subject;
        ASSERT_TRUE(onTopic) << "the sample's book has someone of the list on a topic";
        reconnect->setSelected(*onTopic);
        alerts.mark();
        pressAct(w, "mac.reconnect.box.done", "reconnect.done");
        ASSERT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
        ASSERT_TRUE(waitUntil([&] { return reconnect->toast() && reconnect->toast()->undo; }))
            << "no Undo offered";
        saidByTheWindow(w, alerts, QString::fromStdString(reconnect->toast()->text), "mac.reconnect.toast",
                        "mac.reconnect.toast.text");
        EXPECT_TRUE(waitUntil([&] { return w.shows("mac.reconnect.toast.undo"); }));
        EXPECT_TRUE(holds(w.find("mac.notice"), w.find("mac.reconnect.toast.undo")));
        // Ctrl+Z undoes it, and what the undo did is heard.
        EXPECT_TRUE(waitForFrames());
        alerts.mark();
        pressKey(w.window(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(alerts.heardSince(QString::fromLatin1(MacReconnectModel::undoneText)))
            << "the undo was not heard; heard: " << alerts.summary()
            << "; the toast: " << (reconnect->toast() ? reconnect->toast()->text : std::string("none"))
            << (reconnectPage->toastUndo() ? " with Undo" : "");
        reconnectPage->closeToast();
    }

    w.context()->selectItem("linkedIn");
    LinkedInPageView* table = w.context()->linkedInTableObject();
    LinkedInMacModel* linkedIn = w.model->linkedIn();
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.grid"); }));
    LinkedInListFilter everyone;
    everyone.showEveryone = true;
    linkedIn->setFilter(everyone);
    std::optional<std::string> callable;
    ASSERT_TRUE(waitUntil([&] {
        for (const LinkedInListRow& row : linkedIn->list().rows)
            if (linkedIn->canPerform(LinkedInActionItem::call, row) &&
                linkedIn->canPerform(LinkedInActionItem::message, row))
                callable = row.id();
        return callable.has_value();
    })) << "no LinkedIn row to call";
    for (const auto& [item, act, scheme] :
         {std::tuple{"call", "handoff.call", "tel"}, std::tuple{"message", "handoff.message", "sms"}}) {
        SCOPED_TRACE(item);
        alerts.mark();
        table->perform(QString::fromStdString(*callable), QString::fromLatin1(item));
        saidByTheWindow(w, alerts, QString::fromUtf8(MacOrbitMapCopy::handoffNotOpened(scheme).data()),
                        "mac.linkedin.toast", "mac.linkedin.toast.text");
        table->closeToast();
        EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.linkedin.toast"); }));
    }
}

// The Composer's parts on a desktop with no handlers: its hand-off copies the words in place of a
// message, and a crew's Message copies the addresses.
ComposeWindow::Parts composerWithNoHandlers() {
    static DesktopWithNoHandlers desktop;
    ComposeHandoffPorts ports = ComposeHandoffPorts::standard(desktop);
    ports.isActive = [] { return true; };
    auto handoff = std::make_shared<ComposeHandoff>(std::move(ports), false);
    ComposeWindow::Parts parts = ComposeWindow::standard();
    parts.desktop = &desktop;
    parts.handoff = [handoff](const MacComposeHandoff& record, std::function<void(MacComposeDoor)> door,
                              std::function<void(MacComposeOutcome)> finished) {
        ComposeModel::through (*handoff)(record, std::move(door), std::move(finished));
    };
    return parts;
}

// The Composer's Send and a crew's Message, with nothing to open a message: each says so, and
// the window says it.
TEST(HandoffNotices, TheComposerAndCrewsSayWhatCouldNotOpenThroughTheWindow) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window =
        openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny(), {}, nullptr,
                             [](ModelFixture& fixture, const SamplePhoneSide&) {
                                 fixture.env.desktop = std::make_shared<DesktopWithNoHandlers>();
                                 fixture.composer = composerWithNoHandlers();
                             });
    WindowFixture& w = *window;
    AlertsShown alerts(AlertsShown::Bus::whenThere);

    SCOPED_TRACE("the Composer");
    ComposePageModel* compose = w.context()->composePage();
    w.context()->selectItem("compose");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.compose"); }));
    ComposeTargetsModel* targets = compose->targets();
    QString person;
    ASSERT_TRUE(waitUntil([&] {
        for (int row = 0; row < targets->rowCount() && person.isEmpty(); ++row) {
            const QModelIndex at = targets->index(row);
            if (at.data(ComposeTargetsModel::PersonRole).toBool() &&
                at.data(ComposeTargetsModel::CanAddRole).toBool())
                person = at.data(ComposeTargetsModel::TargetIDRole).toString();
        }
        return !person.isEmpty();
    })) << "no one to write to";
    compose->toggleOwn(person);
    compose->setText(QStringLiteral("See you soon"));
    ASSERT_TRUE(waitUntil([&] { return compose->canSend(); }));
    alerts.mark();
    pressAct(w, "mac.compose.send", "handoff.compose");
    saidByTheWindow(w, alerts, QString::fromUtf8(MacComposeCopy::copiedInstead), "mac.compose.toast",
                    "mac.compose.toast.text");

    SCOPED_TRACE("Crews");
    GroupActions* groups = w.context()->groupActionsObject();
    w.context()->selectItem("crews");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.crews"); }));
    QQuickItem* message = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* crew = w.find("mac.crews.crew");
        message = crew ? WindowFixture::findIn(crew, "mac.group.messages") : nullptr;
        return message && message->isVisible() && message->isEnabled();
    })) << "no crew to message";
    EXPECT_TRUE(waitForFrames());
    alerts.mark();
    w.click(message);
    ASSERT_TRUE(waitUntil([&] { return !groups->notice().isEmpty(); })) << "the Message copied nothing";
    saidByTheWindow(w, alerts, groups->notice(), "mac.group.notice", "mac.group.notice.text");
    // Said again, it is heard again.
    groups->dismissNotice();
    EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.group.notice"); }));
    alerts.mark();
    w.click(message);
    ASSERT_TRUE(waitUntil([&] { return !groups->notice().isEmpty(); }))
        << "the second Message copied nothing";
    saidByTheWindow(w, alerts, groups->notice(), "mac.group.notice", "mac.group.notice.text");
}

// ---- Hand-offs to the browser.

// One side of the table: a desktop with no handler for any link, or one whose browser opens every
// link and notes it.
struct BrowserSide {
    std::string name;
    std::shared_ptr<DesktopApps> desktop;
    std::shared_ptr<NotingDesktop> browser;  // none: nothing opens the link
};
std::vector<BrowserSide> browserSides() {
    auto browser = std::make_shared<NotingDesktop>();
    return {{"with no handler", std::make_shared<DesktopWithNoHandlers>(), nullptr},
            {"with a browser that opens the link", browser, browser}};
}

// The window's notice that says a refusal: the notice, its words and its own Close.
struct NoticeIDs {
    const char* notice;
    const char* words;
    const char* close;
};
constexpr NoticeIDs webPageNotice{"mac.web.notice", "mac.web.notice.text", "mac.web.notice.dismiss"};
constexpr NoticeIDs linkedInNotice{"mac.linkedin.toast", "mac.linkedin.toast.text",
                                   "mac.linkedin.toast.close"};

// The deepest drawn item of that name: a card and its button may share one, and a page kept out
// of sight keeps its own.
QQuickItem* drawnControl(QQuickItem* item, const QString& id) {
    if (!item->isVisible()) return nullptr;
    for (const QList<QQuickItem*> children = item->childItems(); QQuickItem * child : children)
        if (QQuickItem* found = drawnControl(child, id)) return found;
    return item->objectName() == id && item->width() > 0 && item->height() > 0 ? item : nullptr;
}

// Presses the control by the mouse once it is drawn, as a user does, and waits for its act at
// the door. With nothing to open the link, the refusal is heard from the window's notice, drawn
// over everything, and closed by its own Close; with a browser, the browser has the link and no
// refusal is said.
void pressBrowserHandoff(WindowFixture& w, AlertsShown& alerts, const BrowserSide& side,
                         const QString& control, const QString& act, const NoticeIDs& ids,
                         std::set<std::string>& pressed) {
    SCOPED_TRACE(control.toStdString());
    QQuickItem* item = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        item = drawnControl(w.window()->contentItem(), control);
        return item && item->isEnabled();
    })) << control.toStdString()
        << " is not drawn";
    EXPECT_TRUE(waitForFrames());
    const std::size_t asked = side.browser ? side.browser->opened.size() : 0;
    const qsizetype heard = AlertsShown::said().size();
    QStringList entered;
    const QMetaObject::Connection counting = QObject::connect(
        &ActDoor::shared(), &ActDoor::entered, [&](const QString& name, const QString&) { entered << name; });
    alerts.mark();
    w.click(item);
    EXPECT_TRUE(waitUntil([&] { return entered.contains(act); }))
        << "the press made no " << act.toStdString() << "; entered: " << entered.join(", ").toStdString();
    QObject::disconnect(counting);
    pressed.insert(act.toStdString());
    const QString words = QString::fromUtf8(MacOrbitMapCopy::handoffNotOpened("https").data());
    if (!side.browser) {
        saidByTheWindow(w, alerts, words, ids.notice, ids.words);
        QQuickItem* close = drawnControl(w.window()->contentItem(), ids.close);
        ASSERT_NE(close, nullptr) << "the notice has no Close";
        w.click(close);
        EXPECT_TRUE(waitUntil([&] { return !w.shows(ids.notice); }));
        return;
    }
    EXPECT_TRUE(waitUntil([&] { return side.browser->opened.size() > asked; }))
        << "the browser was not asked";
    EXPECT_TRUE(waitForFrames());
    EXPECT_FALSE(AlertsShown::said().mid(heard).contains(words))
        << "a link the browser opened was said refused";
    EXPECT_FALSE(w.shows(ids.notice)) << "a notice shows for a link the browser opened";
}

// Before pairing: the beta card on the People page, the Me page's beta request, the LinkedIn
// page's guide to the export and Setup's LinkedIn section each open a web page; nothing to open
// it, the window says so, and a browser that opens it is told nothing.
TEST(HandoffNotices, ABrowserHandoffBeforePairingSaysWhatCouldNotOpen) {
    QAccessible::setActive(true);
    for (const BrowserSide& side : browserSides()) {
        SCOPED_TRACE(side.name);
        const std::unique_ptr<WindowFixture> window = unpairedWindow(side.desktop);
        WindowFixture& w = *window;
        AlertsShown alerts(AlertsShown::Bus::whenThere);
        std::set<std::string> pressed;

        w.context()->selectItem("people");
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.alone"); }));
        pressBrowserHandoff(w, alerts, side, "mac.first.card.request", "handoff.url", webPageNotice, pressed);

        w.context()->selectItem("me");
        pressBrowserHandoff(w, alerts, side, "mac.me.requestBeta", "handoff.url", webPageNotice, pressed);

        w.context()->selectItem("linkedIn");
        pressBrowserHandoff(w, alerts, side, "mac.linkedin.openPage", "handoff.url", webPageNotice, pressed);

        w.context()->selectItem("setup");
        QQuickItem* row = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return (row = drawnControl(w.window()->contentItem(), "mac.setup.row.linkedIn")); }));
        EXPECT_TRUE(waitForFrames());
        w.click(row);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.me.linkedIn"); }));
        pressBrowserHandoff(w, alerts, side, "mac.linkedin.openPage", "handoff.url", linkedInNotice, pressed);
        EXPECT_TRUE(pressed.count("handoff.url"));
    }
}

// The LinkedIn page's row, its action menu and its reach-out, then the person card's LinkedIn
// block on the People page (`peopleList`: the list it shows), each pressed by the mouse.
void pressLinkedInBrowserHandoffs(WindowFixture& w, AlertsShown& alerts, const BrowserSide& side,
                                  const QString& peopleList, std::set<std::string>& pressed) {
    SCOPED_TRACE("the LinkedIn page");
    w.context()->selectItem("linkedIn");
    LinkedInPageView* table = w.context()->linkedInTableObject();
    LinkedInMacModel* linkedIn = w.model->linkedIn();
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.grid"); }));
    LinkedInListFilter everyone;
    everyone.showEveryone = true;
    linkedIn->setFilter(everyone);
    pressBrowserHandoff(w, alerts, side, "mac.linkedin.row.profile", "handoff.profile", linkedInNotice,
                        pressed);
    // The row's action menu, opened by the mouse, and its Open on LinkedIn.
    QQuickItem* actions = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (actions = drawnControl(w.window()->contentItem(), "mac.linkedin.row.actions")); }));
    EXPECT_TRUE(waitForFrames());
    w.click(actions);
    pressBrowserHandoff(w, alerts, side, "mac.linkedin.row.action.openOnLinkedIn", "handoff.profile",
                        linkedInNotice, pressed);
    ASSERT_FALSE(linkedIn->list().rows.empty());
    table->perform(QString::fromStdString(linkedIn->list().rows.front().id()), QStringLiteral("reachOut"));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.reachOut"); })) << "no reach-out sheet";
    pressBrowserHandoff(w, alerts, side, "mac.linkedin.reachOut.send", "handoff.linkedIn", linkedInNotice,
                        pressed);
    EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.linkedin.reachOut"); }));

    SCOPED_TRACE("the person card's LinkedIn block");
    w.context()->selectItem("people");
    ASSERT_TRUE(waitUntil([&] { return w.shows(peopleList); }));
    MacOrbitModel* orbit = w.model->orbit();
    LinkedInCardBlock* cardBlock = w.context()->linkedInCardObject();
    QString person;
    for (const MacPersonRow& row : orbit->rows()) {
        QStringList keys;
        for (const std::string& key : row.keys) keys << QString::fromStdString(key);
        if (person.isEmpty() && cardBlock->connection(keys).value("state").toString() == "confirmed")
            person = QString::fromStdString(row.id);
    }
    ASSERT_FALSE(person.isEmpty()) << "no one on the People page is a confirmed LinkedIn connection";
    orbit->setOpenPersonText(person);
    pressBrowserHandoff(w, alerts, side, "mac.orbit.drawer.linkedin.box", "handoff.profile", linkedInNotice,
                        pressed);
    orbit->setOpenPersonText({});
}

// Before pairing, with the LinkedIn export read: a profile opened from the LinkedIn page's row,
// its action menu and the card of the list A to Z, and a reach-out sent from the LinkedIn page.
TEST(HandoffNotices, ABrowserHandoffBeforePairingWithTheExportSaysWhatCouldNotOpen) {
    QAccessible::setActive(true);
    for (const BrowserSide& side : browserSides()) {
        SCOPED_TRACE(side.name);
        const std::unique_ptr<WindowFixture> window = std::make_unique<WindowFixture>(
            QStringList{},
            [](MacModel& model) {
                model.finishReading();
                settle(model);
            },
            [desktop = side.desktop](ModelFixture& fixture) {
                fixture.env.desktop = desktop;
                fixture.summary = copyOfSampleSource(fixture.source(), SampleSourceOptions::tiny());
            });
        WindowFixture& w = *window;
        const std::filesystem::path file = w.fixture.source() / "linkedin.zip";
        writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
        LinkedInMacModel* linkedIn = w.model->linkedIn();
        linkedIn->importArchive(file);
        ASSERT_TRUE(waitUntil([&] { return !linkedIn->step() && !linkedIn->snapshot().rows.empty(); }))
            << "the export was not imported";
        AlertsShown alerts(AlertsShown::Bus::whenThere);
        std::set<std::string> pressed;
        pressLinkedInBrowserHandoffs(w, alerts, side, "mac.orbit.alone", pressed);
        for (const std::string& act : browserHandoffs)
            if (act != "handoff.url") EXPECT_TRUE(pressed.count(act)) << act << " was not pressed";
    }
}

// Paired, with the export read: the same from the People grid's card, and a reach-out sent from
// Reconnect.
TEST(HandoffNotices, ABrowserHandoffPairedSaysWhatCouldNotOpen) {
    QAccessible::setActive(true);
    for (const BrowserSide& side : browserSides()) {
        SCOPED_TRACE(side.name);
        const std::unique_ptr<WindowFixture> window = openPairedWithExport(
            SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny(), {}, nullptr,
            [desktop = side.desktop](ModelFixture& fixture, const SamplePhoneSide& phone) {
                fixture.env.desktop = desktop;
                LinkedInMacStore(fixture.state())
                    .mergeOutreachBook(phone.push.reconnect->book, fixture.now, Calendar::inZone("UTC"));
            });
        WindowFixture& w = *window;
        AlertsShown alerts(AlertsShown::Bus::whenThere);
        std::set<std::string> pressed;

        pressLinkedInBrowserHandoffs(w, alerts, side, "mac.orbit.grid", pressed);
        if (::testing::Test::HasFatalFailure()) return;

        SCOPED_TRACE("Reconnect");
        ASSERT_TRUE(showReconnectOnSomeone(w, [](ReconnectPageView& page) { return page.hasProfile(); }))
            << "no one on the Reconnect page has a LinkedIn profile";
        // The card's LinkedIn opens the reach-out over the page; its Send hands the profile over.
        pressAct(w, "mac.reconnect.send.linkedIn", "handoff.linkedIn");
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.reachOut"); })) << "no reach-out sheet";
        pressBrowserHandoff(w, alerts, side, "mac.linkedin.reachOut.send", "handoff.linkedIn", linkedInNotice,
                            pressed);

        for (const std::string& act : browserHandoffs)
            if (act != "handoff.url") EXPECT_TRUE(pressed.count(act)) << act << " was not pressed";
    }
}

}  // namespace handoff_notices_test
