// What a hand-off that nothing on this computer opens says, as a screen reader's user hears it and
// as anyone sees it: on a desktop with no handler for any link, every hand-off act of the person
// card is pressed in every state a card opens in (the list A to Z before pairing, the People grid,
// the Orbit map and the LinkedIn page), and its refusal reaches the accessibility bus; and the
// window's notice is drawn over the card pane and the dock's popovers, not under them.
#include <gtest/gtest.h>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QAccessible>
#include <QDir>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "app/core/act_door.h"
#include "app/core/act_names.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/bus/screen_reader_on_bus.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/window_fixture.h"
#include "people/handoff/desktop_apps.h"
#include "signals/cards/mac_person_card.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace handoff_notices_test {

// A desktop with no application for any kind of link: every hand-off is refused.
class DesktopWithNoHandlers : public DesktopApps {
public:
    std::optional<std::string> defaultFor(std::string_view) override { return std::nullopt; }
    std::set<std::string> allFor(std::string_view) override { return {}; }
    bool launch(const std::string&, const Url&) override { return false; }
    bool openDefault(const Url&) override { return false; }
};

// The alerts the window shows, as a screen reader hears them: on the accessibility bus when the
// test runs there (the listener told to hear alerts as they show), else from the window's own
// accessibility events on their way to the bridge.
class AlertsHeard {
public:
    AlertsHeard() : wasActive_(platform()->isActive()) {
        shown().clear();
        earlier() = QAccessible::installUpdateHandler(&hear);
        platform()->setActive(true);
        if (ScreenReaderOnBus::unavailable().isEmpty()) {
            qputenv("PLIMSY_BUS_HEARS_ALERTS", "1");
            bus_.emplace();
            qunsetenv("PLIMSY_BUS_HEARS_ALERTS");
        } else if (ScreenReaderOnBus::asked()) {
            ADD_FAILURE() << "the bus cannot be listened on: "
                          << ScreenReaderOnBus::unavailable().toStdString();
        }
    }
    ~AlertsHeard() {
        bus_.reset();
        platform()->setActive(wasActive_);
        QAccessible::setActive(true);
        QAccessible::installUpdateHandler(earlier());
    }
    AlertsHeard(const AlertsHeard&) = delete;
    AlertsHeard& operator=(const AlertsHeard&) = delete;

    bool onTheBus() const { return bus_.has_value(); }
    // Marks what has been heard so far, so that `heardSince` looks only at what comes after.
    void mark() {
        fromShown_ = static_cast<int>(shown().size());
        fromBus_ = bus_ ? static_cast<int>(bus_->heard().size()) : 0;
    }
    // Waits until an alert with these words has shown since the mark.
    bool heardSince(const QString& words) {
        if (bus_)
            return bus_->waitFor(
                       [&](const BusHeard& heard) {
                           return !heard.key && heard.type == "object:state-changed:showing" &&
                                  heard.detail == 1 && heard.name == words;
                       },
                       fromBus_) >= 0;
        return waitUntil([&] { return shown().indexOf(words, fromShown_) >= 0; });
    }
    std::string summary() const {
        if (bus_) return bus_->summary(fromBus_);
        return shown().mid(fromShown_).join(" | ").toStdString();
    }

private:
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static QStringList& shown() {
        static QStringList heard;
        return heard;
    }
    static QAccessible::UpdateHandler& earlier() {
        static QAccessible::UpdateHandler handler = nullptr;
        return handler;
    }
    static void hear(QAccessibleEvent* event) {
        if (event->type() == QAccessible::ObjectShow)
            if (QAccessibleInterface* face = event->accessibleInterface();
                face && face->role() == QAccessible::AlertMessage)
                shown() << face->text(QAccessible::Name);
        if (earlier()) earlier()(event);
    }

    const bool wasActive_;
    std::optional<ScreenReaderOnBus> bus_;
    int fromShown_ = 0;
    int fromBus_ = 0;
};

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

// The hand-off acts the door names that no card makes: where each is pressed and its refusal told
// (each page's own words, swept by that page's tests).
const std::set<std::string> handoffsElsewhere{
    "handoff.compose",   // the Composer's send: its queue sheet says the messages app did not open
    "handoff.folder",    // the read and send's folder and the read-access help: said on their sheets
    "handoff.linkedIn",  // LinkedIn's reach-out: said in the LinkedIn page's toast
    "handoff.profile",   // a LinkedIn profile: the same
    "handoff.url",       // a web page from Setup, Me and the first-run sheets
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
void pressEveryCardHandoff(WindowFixture& w, AlertsHeard& alerts, const QString& state,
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
        orbit->dismissToast();
        EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.toast"); }));
    }
    if (open)
        open({});
    else
        orbit->setOpenPersonText({});
}

std::unique_ptr<WindowFixture> unpairedWindow() {
    return std::make_unique<WindowFixture>(
        QStringList{},
        [](MacModel& model) {
            model.finishReading();
            settle(model);
        },
        [](ModelFixture& fixture) { fixture.env.desktop = std::make_shared<DesktopWithNoHandlers>(); });
}

// Every hand-off act the door names is either a card's, pressed here in each state, or said by the
// page that makes it.
TEST(HandoffNotices, EveryHandoffActIsSweptSomewhere) {
    std::set<std::string> card;
    for (const CardHandoff& handoff : cardHandoffs) card.insert(handoff.act);
    for (const std::string_view act : act_names::all()) {
        if (!act.starts_with("handoff.")) continue;
        EXPECT_TRUE(card.count(std::string(act)) + handoffsElsewhere.count(std::string(act)) == 1)
            << act << " is neither a card's hand-off nor said elsewhere";
    }
}

// Before pairing, a card opened from the list A to Z says that nothing could open its hand-off,
// as a paired card does, on the People and the Orbit page.
TEST(HandoffNotices, ACardBeforePairingSaysWhatCouldNotOpen) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = unpairedWindow();
    WindowFixture& w = *window;
    AlertsHeard alerts;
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
    AlertsHeard alerts;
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
::testing::AssertionResult noticeOnTop(WindowFixture& w) {
    QQuickItem* notice = w.find("mac.orbit.toast");
    QQuickItem* words = w.find("mac.orbit.toast.text");
    if (!notice || !words || !w.shows("mac.orbit.toast"))
        return ::testing::AssertionFailure() << "no notice shows";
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
    orbit->dismissToast();
    orbit->setOpenPersonText({});

    // The dock's Tag popover, open over the page's foot.
    const std::vector<MacPersonRow>& rows = orbit->rows();
    ASSERT_GE(rows.size(), 3u);
    for (std::size_t at = 0; at < 3; ++at) orbit->toggleSelect(QString::fromStdString(rows[at].id));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock.tag"); }));
    EXPECT_TRUE(waitForFrames());
    w.click(w.find("mac.orbit.dock.tag"));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock.tagOtherChip"); }));
    orbit->reportNotOpened(QStringLiteral("sms:+15550100"));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.toast"); }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(noticeOnTop(w)) << "with the Tag popover open";
    shoot(w, "notice-over-the-tag-popover");
}

}  // namespace handoff_notices_test
