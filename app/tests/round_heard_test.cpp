// The LinkedIn match-and-update round as a screen reader hears it on the accessibility bus: each
// next question is heard where the keys go, saying where the round stands and whose card it is,
// a pill drawn as a sign is heard in words, and the linking panel that "Not them" opens takes the
// keys without passing an unnamed control.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStyleHints>

#include <optional>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/linkedinviews/linkedin_round_view.h"
#include "app/linkedinviews/linkedin_sheets_view.h"
#include "app/tests/app_test_support.h"
#include "app/tests/bus/screen_reader_on_bus.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/settled_frame.h"
#include "app/tests/window_fixture.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {
namespace round_heard_test {

bool within(QQuickItem* item, const QString& ancestor) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (at->objectName() == ancestor) return true;
    return false;
}

// An item as a failure names it: its type, and the nearest identifier at or above it.
std::string describe(QQuickItem* item) {
    if (!item) return "nothing";
    QString at;
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (!up->objectName().isEmpty()) {
            at = up->objectName();
            break;
        }
    return QStringLiteral("%1 (in %2)")
        .arg(QString::fromLatin1(item->metaObject()->className()), at)
        .toStdString();
}

std::optional<BusHeard> lastFocus(const ScreenReaderOnBus& bus, int from) {
    std::optional<BusHeard> focus;
    for (int at = from; at < bus.heard().size(); ++at)
        if (const BusHeard& heard = bus.heard()[at]; !heard.key && heard.type == "focus:") focus = heard;
    return focus;
}

// The tiny sample paired and its export imported, the people matched, the LinkedIn page shown
// and its round open on its first card with the keys in it.
std::unique_ptr<WindowFixture> openRound() {
    std::unique_ptr<WindowFixture> w =
        openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
    LinkedInMacModel* linkedIn = w->model->linkedIn();
    linkedIn->refreshPeople();
    EXPECT_TRUE(waitUntil([&] {
        linkedIn->waitForWork();
        return linkedIn->roundCards().size() >= 3;
    })) << "too few cards to match";
    w->context()->selectItem("linkedIn");
    EXPECT_TRUE(waitUntil([&] { return w->shows("mac.linkedin.grid"); }));
    linkedIn->openMatchUpdateRound();
    EXPECT_TRUE(waitUntil([&] { return w->shows("mac.linkedin.round.progress"); }));
    EXPECT_TRUE(waitUntil([&] { return within(w->window()->activeFocusItem(), "mac.linkedin.round"); }));
    return w;
}

LinkedInRoundView* roundOf(const WindowFixture& w) {
    LinkedInPageView* page = w.context()->linkedInTableObject();
    return page && page->sheets() ? page->sheets()->roundView() : nullptr;
}

// Presses the key some time after the last press, as a person reading each card presses: apart
// by more than a double press, so that it is not taken for a held key.
class Presser {
public:
    explicit Presser(QWindow* window) : window_(window) { since_.start(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        const int doublePress = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        EXPECT_TRUE(waitUntil([&] { return since_.elapsed() > 2 * doublePress; }));
        pressKey(window_, key, modifiers);
        since_.restart();
    }

private:
    QWindow* window_;
    QElapsedTimer since_;
};

// The round open on its first card, a screen reader listening on the bus, and keys pressed at a
// reader's pace; skipped where no bus can be listened on (failed where one was asked for).
class RoundOnTheBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString why = ScreenReaderOnBus::unavailable(); !why.isEmpty()) {
            if (ScreenReaderOnBus::asked()) FAIL() << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
        window_ = openRound();
        ASSERT_FALSE(HasFailure());
        round = roundOf(*window_);
        ASSERT_TRUE(round);
        bus.emplace();
        ASSERT_TRUE(bus->ready());
        keys.emplace(window_->window());
    }
    WindowFixture& w() { return *window_; }

    LinkedInRoundView* round = nullptr;
    std::optional<ScreenReaderOnBus> bus;
    std::optional<Presser> keys;

private:
    std::unique_ptr<WindowFixture> window_;
};

// Opened, the round gives the keys to its first card's first stop, which says whom it asks, not
// to the dialog around it or to the buttons above the card.
TEST(RoundFirstCard, TheRoundOpensWithTheKeysOnWhomItsFirstCardAsks) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> w = openRound();
    ASSERT_FALSE(::testing::Test::HasFailure());
    LinkedInRoundView* round = roundOf(*w);
    ASSERT_TRUE(round);
    EXPECT_TRUE(waitUntil([&] { return within(w->window()->activeFocusItem(), "mac.linkedin.round.who"); }))
        << "the keys are on "
        << (w->window()->activeFocusItem() ? w->window()->activeFocusItem()->metaObject()->className()
                                           : "nothing");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w->window()->activeFocusItem());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(),
              (round->progress() + ": " + round->name()).toStdString());
}

// Three answers by Y, the keys on the card's first stop or on the pill after it: each next card's
// focus is heard as "i of n: name", and Tab from there reaches the pills, the message count heard
// as "3 messages" rather than its arrow.
TEST_F(RoundOnTheBus, EachNextQuestionSaysWhomAndThePillsAreWords) {
    const QRegularExpression messages(QStringLiteral("^\\d[\\d,.\\x{a0}]* messages?$"));
    int pillsHeard = 0;
    for (int answer = 1; answer <= 3; ++answer) {
        const QString asked = round->progress();
        const int from = bus->mark();
        keys->press(Qt::Key_Y);
        ASSERT_TRUE(waitUntil([&] { return round->progress() != asked || !round->hasCard(); }))
            << "Y did not answer " << asked.toStdString();
        if (!round->hasCard()) break;
        SCOPED_TRACE(round->progress().toStdString());
        const QString whom = round->progress() + ": " + round->name();
        bus->settle();
        EXPECT_GE(bus->waitFor(
                      [&](const BusHeard& heard) {
                          return !heard.key && heard.type == "focus:" && heard.name == whom;
                      },
                      from),
                  0)
            << "the next question is not heard as \"" << whom.toStdString() << "\"; heard:\n"
            << bus->summary(from);
        const QStringList pills = round->pills();
        if (pills.isEmpty()) continue;
        const int tabbed = bus->mark();
        keys->press(Qt::Key_Tab);
        bus->settle();
        const std::optional<BusHeard> pill = lastFocus(*bus, tabbed);
        ASSERT_TRUE(pill) << "Tab from the card's first stop is not heard";
        ++pillsHeard;
        EXPECT_FALSE(pill->name.contains(QChar(0x2194)) || pill->name.contains(QChar(0x2709)))
            << "a pill is heard as its sign: " << pill->said().toStdString();
        if (pills.front().startsWith(QChar(0x2194)))
            EXPECT_TRUE(messages.match(pill->name).hasMatch()) << pill->said().toStdString();
    }
    EXPECT_GT(pillsHeard, 0) << "no card had a pill to hear";
}

// "Not them" by N opens the linking panel, whose first stop takes the keys: every focus heard on
// the way has a name, and the last is in the panel.
TEST_F(RoundOnTheBus, NotThemTakesTheKeysToThePanelByNamedStopsAlone) {
    ASSERT_TRUE(round->isMatch());
    const int from = bus->mark();
    keys->press(Qt::Key_N);
    ASSERT_TRUE(waitUntil([&] { return round->panelOpen(); })) << "N did not open the linking panel";
    EXPECT_TRUE(waitForFrames());
    // The panel's first stop takes the keys once it is laid out, which on a busy machine is after
    // the frames above: what the bus heard is read once the keys are there and it has heard it.
    // The keys are in the round before N too, on the card's first stop, so the wait names the
    // panel: the one that holds its "Link to a contact".
    QQuickItem* link = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (link = w().find("mac.linkedin.round.link")) && link->parentItem(); }));
    QQuickItem* panel = link->parentItem();
    EXPECT_TRUE(waitUntil([&] {
        for (QQuickItem* at = w().window()->activeFocusItem(); at; at = at->parentItem())
            if (at == panel) return true;
        return false;
    })) << "the keys are on "
        << describe(w().window()->activeFocusItem()) << ", not in the panel";
    bus->settle();
    // Heard after the keys moved, as the listener reads each focus from the window as it comes.
    EXPECT_GE(bus->waitFor([](const BusHeard& heard) { return !heard.key && heard.type == "focus:"; }, from),
              0)
        << "no focus heard since N; heard:\n"
        << bus->summary(from);
    QStringList unnamed;
    for (int at = from; at < bus->heard().size(); ++at)
        if (const BusHeard& heard = bus->heard()[at];
            !heard.key && heard.type == "focus:" && heard.name.isEmpty())
            unnamed << heard.said();
    EXPECT_TRUE(unnamed.isEmpty()) << "the keys passed " << unnamed.join(", ").toStdString() << "; heard:\n"
                                   << bus->summary(from);
    const std::optional<BusHeard> last = lastFocus(*bus, from);
    ASSERT_TRUE(last) << "the panel's first stop is not heard; heard:\n" << bus->summary(from);
    EXPECT_FALSE(last->name.isEmpty()) << last->said().toStdString();
}

// Every focus the bus told from `from` on that a reader should not hear on the round's way: one
// outside its dialog (the page behind it, the dialog's own panel), or its "Done" passed by on the
// way to the question. Each in a line.
QStringList toldAside(const ScreenReaderOnBus& bus, int from, const QString& dialog) {
    QStringList aside;
    for (int at = from; at < bus.heard().size(); ++at) {
        const BusHeard& heard = bus.heard()[at];
        if (heard.key || heard.type != "focus:") continue;
        bool inside = false;
        for (const BusHeard::Holder& holder : heard.holders)
            inside = inside || (holder.role == "dialog" && holder.name == dialog);
        if (!inside || heard.name == "Done") aside << heard.said();
    }
    return aside;
}

// Opened by the keys, the round is heard on whom its first card asks, and "Not them" by N, then
// the linking panel's Skip, each take the keys on through its own stops alone: the panel's first
// stop, then the next card's whom. No focus on the way is told outside the dialog or on "Done".
TEST(RoundOpenedOnTheBus, IsHeardOnWhomItAsksAndNothingOutsideIt) {
    if (const QString why = ScreenReaderOnBus::unavailable(); !why.isEmpty()) {
        if (ScreenReaderOnBus::asked()) FAIL() << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    std::unique_ptr<WindowFixture> window =
        openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
    WindowFixture& w = *window;
    LinkedInMacModel* linkedIn = w.model->linkedIn();
    linkedIn->refreshPeople();
    ASSERT_TRUE(waitUntil([&] {
        linkedIn->waitForWork();
        return linkedIn->roundCards().size() >= 3;
    })) << "too few cards to match";
    w.context()->selectItem("linkedIn");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.grid"); }));
    ScreenReaderOnBus bus;
    ASSERT_TRUE(bus.ready());
    Presser keys(w.window());
    const auto keysOn = [&](const QString& id) {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && within(at, id);
    };
    for (int step = 0; step < 200 && !keysOn("mac.linkedin.matchUpdate"); ++step)
        pressKey(w.window(), Qt::Key_Tab);
    ASSERT_TRUE(keysOn("mac.linkedin.matchUpdate"));

    int from = bus.mark();
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.round.progress"); }));
    LinkedInRoundView* round = roundOf(w);
    ASSERT_TRUE(round);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.find("mac.linkedin.round"));
    ASSERT_NE(face, nullptr);
    const QString dialog = face->text(QAccessible::Name);
    ASSERT_FALSE(dialog.isEmpty());
    const auto heardAsWhom = [&](int since) {
        const QString whom = round->progress() + ": " + round->name();
        return bus.waitFor(
                   [&](const BusHeard& heard) {
                       return !heard.key && heard.type == "focus:" && heard.name == whom;
                   },
                   since) >= 0;
    };
    EXPECT_TRUE(heardAsWhom(from)) << "the first card is not heard by whom it asks; heard:\n"
                                   << bus.summary(from);
    bus.settle();
    EXPECT_EQ(toldAside(bus, from, dialog).join("\n").toStdString(), "") << "opening the round; heard:\n"
                                                                         << bus.summary(from);

    ASSERT_TRUE(round->isMatch());
    from = bus.mark();
    keys.press(Qt::Key_N);
    ASSERT_TRUE(waitUntil([&] { return round->panelOpen(); })) << "N did not open the linking panel";
    EXPECT_TRUE(
        waitUntil([&] { return keysOn("mac.linkedin.round") && !keysOn("mac.linkedin.round.done"); }));
    EXPECT_TRUE(waitForFrames());
    bus.settle();
    EXPECT_EQ(toldAside(bus, from, dialog).join("\n").toStdString(), "") << "N";
    const std::optional<BusHeard> first = lastFocus(bus, from);
    EXPECT_TRUE(first && !first->name.isEmpty() && first->name != "Done")
        << "the panel's first stop is not heard; heard:\n"
        << bus.summary(from);

    // Tab along the panel to its Skip, and Space.
    const auto onSkip = [&] {
        QAccessibleInterface* on = QAccessible::queryAccessibleInterface(w.window()->activeFocusItem());
        return on && on->text(QAccessible::Name) == "Skip";
    };
    for (int step = 0; step < 20 && round->panelOpen() && !onSkip(); ++step) keys.press(Qt::Key_Tab);
    ASSERT_TRUE(onSkip()) << "Tab does not reach the panel's Skip";
    ASSERT_TRUE(round->panelOpen());
    const QString asked = round->progress();
    from = bus.mark();
    keys.press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !round->panelOpen() && round->progress() != asked; }))
        << "the panel's Skip did not move the round on";
    ASSERT_TRUE(round->hasCard());
    EXPECT_TRUE(heardAsWhom(from)) << "the next card is not heard by whom it asks; heard:\n"
                                   << bus.summary(from);
    EXPECT_TRUE(waitForFrames());
    bus.settle();
    EXPECT_EQ(toldAside(bus, from, dialog).join("\n").toStdString(), "") << "the panel's Skip";
}

}  // namespace round_heard_test
}  // namespace plimsy::testing
