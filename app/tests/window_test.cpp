// The main window offscreen on a scratch state folder: the sidebar's rows and the page switch,
// the sync foot opening the Sync page, the page and text-size commands with their enabled states,
// the sidebar counts, the pairing link's question, and the pane divider with its file.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QQmlComponent>
#include <QThread>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "app/PlimsyWindow/window_context.h"
#include "app/card/person_card_model.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/orbit/orbit_page_model.h"
#include "app/syncviews/sync_foot_model.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/window_fixture.h"
#include "design-tokens/PlimsyStyle/token_colors.h"
#include "people/base/atomic_file.h"
#include "people/sync/sync_secrets.h"
#include "signals/navigation/mac_sidebar.h"
#include "signals/shell/mac_copy.h"
#include "signals/synchost/pairing_record.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/testsupport/shown_tooltip.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace window_test {

QString raw(MacSidebarItem item) {
    return QString::fromLatin1(MacSidebar::rawValue(item).data());
}

// The built pages carry identifiers of their own; the others show in a titled frame. No phone is
// paired: Home is the first read's sheet, People and Orbit the list A to Z.
QString pageIdentifier(MacSidebarItem item) {
    switch (item) {
        case MacSidebarItem::home:
            return "mac.first.reading";
        case MacSidebarItem::people:
        case MacSidebarItem::orbit:
            return "mac.orbit.alone";
        case MacSidebarItem::plans:
            return "mac.plans";
        case MacSidebarItem::linkedIn:
            return "mac.linkedin.guide";
        case MacSidebarItem::guide:
            return "mac.guide";
        case MacSidebarItem::me:
            return "mac.me";
        case MacSidebarItem::setup:
            return "mac.setup";
        case MacSidebarItem::compose:
            return "mac.compose";
        case MacSidebarItem::crews:
            return "mac.crews";
        case MacSidebarItem::reconnect:
            return "mac.reconnect";
        default:
            return "mac.page." + raw(item);
    }
}

TEST(MainWindow, SidebarRowsSwitchPages) {
    WindowFixture w;
    EXPECT_EQ(w.window()->title(), "Plimsy for Mac");
    EXPECT_GE(w.window()->minimumWidth(), 1024);
    EXPECT_TRUE(w.shows("mac.first.reading"));

    for (const auto& group : MacSidebar::listGroups()) {
        for (const auto item : group) {
            auto* row = w.find("mac.sidebar." + raw(item));
            ASSERT_NE(row, nullptr) << raw(item).toStdString();
            w.click(row);
            EXPECT_EQ(w.model->selection(), pageOf(item));
            // People and Orbit show the placeholder until the orbit model exists, then the page.
            const QString frame = pageIdentifier(item);
            EXPECT_TRUE(waitUntil([&] { return w.shows(frame); })) << frame.toStdString();
        }
    }
    // Selecting the page already shown tells no one.
    int changes = 0;
    QObject::connect(w.model.get(), &MacModel::selectionChanged, [&] { ++changes; });
    w.click(w.find("mac.sidebar.setup"));
    EXPECT_EQ(changes, 0);
    // The Me row at the foot: one change however often it is clicked, and its fill while shown.
    auto* me = w.find("mac.sidebar.me");
    ASSERT_NE(me, nullptr);
    EXPECT_FALSE(me->property("selected").toBool());
    EXPECT_EQ(me->property("color").value<QColor>().alpha(), 0);
    w.click(me);
    w.click(me);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(w.model->selection(), MacPage::me);
    EXPECT_TRUE(w.shows("mac.me"));
    EXPECT_TRUE(me->property("selected").toBool());
    EXPECT_GT(me->property("color").value<QColor>().alpha(), 0);
}

// A window that opens under a pointer that does not move shows no tooltip over the sidebar; one
// that moves over a row shows its help.
TEST(MainWindow, SidebarTooltipsWaitForThePointerToMove) {
    WindowFixture w;
    const auto first = MacSidebar::listGroups().front().front();
    auto* row = w.find("mac.sidebar." + raw(first));
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->property("help").toString().isEmpty());
    // The pointer rests on the first row's corner, as where a window opens under a still
    // pointer (offscreen the pointer starts at the window's corner, now over the menu bar): the
    // row is hovered, but nobody pointed at it. Its tooltip shows only once the pointer has moved
    // over it, so while that has not happened none can follow after the tooltip's delay.
    QTest::mouseMove(w.window(), row->mapToScene(QPointF(2, 2)).toPoint());
    EXPECT_TRUE(waitForFrame(*w.window()));
    EXPECT_TRUE(waitForFrame(*w.window()));  // hover is delivered with the frames
    QObject* hover = nullptr;
    for (QObject* child : row->children())
        if (child->property("moved").isValid()) hover = child;
    ASSERT_NE(hover, nullptr);
    EXPECT_FALSE(hover->property("moved").toBool()) << "a tooltip no pointer asked for";
    EXPECT_EQ(shownToolTip(w.window()->contentItem()), "") << "a tooltip no pointer asked for";
    const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    QTest::mouseMove(w.window(), centre);
    EXPECT_TRUE(waitUntil(
        [&] { return shownToolTip(w.window()->contentItem()) == row->property("help").toString(); }));
    // In the style's box, as every tooltip.
    EXPECT_EQ(shownToolTipFill(w.window()->contentItem()),
              PlimsyStyle::Color::token(PlimsyStyle::Color::Token::toast));
}

TEST(MainWindow, SyncFootInTheSidebarOpensTheSyncPage) {
    // Paired, past the first run: the foot is the sync card.
    WindowFixture w({}, pairPastFirstRun);
    auto* sidebar = w.find("mac.sidebar");
    ASSERT_NE(sidebar, nullptr);
    auto* foot = WindowFixture::findIn(sidebar, "mac.status");
    ASSERT_NE(foot, nullptr);
    EXPECT_FALSE(w.shows("mac.sync.page"));

    w.click(WindowFixture::findIn(foot, "mac.status.open"));
    EXPECT_EQ(w.model->selection(), MacPage::setup);
    EXPECT_EQ(w.model->setupRow(), NavSetupRow::sync);
    EXPECT_TRUE(waitUntil([&] { return w.shows("mac.sync.page"); }));
    EXPECT_TRUE(w.shows("mac.setup"));  // beside the Setup rows
    EXPECT_FALSE(w.shows("mac.setup.features"));

    // Another page replaces it; the foot stays.
    w.click(w.find("mac.sidebar.home"));
    EXPECT_TRUE(waitUntil([&] { return w.shows("mac.home"); }));
    EXPECT_EQ(w.find("mac.sync.page"), nullptr);
    EXPECT_TRUE(w.shows("mac.status"));
}

// The unpair question dims the whole window, the sidebar too, as the other sheets do; Cancel
// and the unpair button answer the pointer and the keys (the keys start on Cancel).
TEST(MainWindow, TheUnpairQuestionDimsTheWindowAndItsButtonsAnswerPointerAndKeys) {
    for (const bool keys : {false, true}) {
        SCOPED_TRACE(keys ? "keys" : "pointer");
        WindowFixture w(
            {},
            [](MacModel& model) {
                model.finishReading();
                settle(model);
            },
            [](ModelFixture& fixture) {
                SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow));
            });
        ASSERT_TRUE(waitUntil([&] {
            settle(*w.model);
            return w.model->sync()->status().paired;
        }));
        w.context()->syncFoot()->openSyncPage();
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.page"); }));
        const auto ask = [&] {
            if (!w.shows("mac.sync.unpair")) w.click(w.find("mac.sync.more"));
            ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.unpair"); }));
            w.click(w.find("mac.sync.unpair"));
            ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.unpairConfirm"); }));
            EXPECT_TRUE(waitForFrames());
        };
        const auto press = [&](const char* button) {
            QQuickItem* item = w.find(QString::fromLatin1(button));
            ASSERT_NE(item, nullptr) << button;
            if (!keys) return w.click(item);
            if (!item->hasActiveFocus()) QTest::keyClick(w.window(), Qt::Key_Tab);
            ASSERT_TRUE(item->hasActiveFocus()) << button;
            QTest::keyClick(w.window(), Qt::Key_Space);
        };

        ask();
        if (const QString shots = qEnvironmentVariable("PLIMSY_SHOTS_DIR"); !shots.isEmpty() && !keys)
            w.window()->grabWindow().save(shots + "/unpair-question.png");
        QQuickItem* scrim = w.find("mac.sync.unpairConfirm");
        EXPECT_EQ(scrim->mapRectToScene(QRectF(0, 0, scrim->width(), scrim->height())),
                  QRectF(0, 0, w.window()->width(), w.window()->height()));
        press("mac.sync.unpair.cancel");
        EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.sync.unpairConfirm"); }));
        EXPECT_TRUE(w.model->sync()->status().paired);
        if (keys) {
            ask();
            QTest::keyClick(w.window(), Qt::Key_Escape);
            EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.sync.unpairConfirm"); }));
        }

        ask();
        press("mac.sync.unpair.confirm");
        EXPECT_TRUE(waitUntil([&] {
            settle(*w.model);
            return !w.model->sync()->status().paired;
        }));
    }
}

TEST(MainWindow, OrbitPlaceholderAsksForTheModelThenThePageShows) {
    // Opened on Plans: Home, which makes the orbit model as it shows, never showed.
    WindowFixture w({}, [](MacModel& model) { model.go({MacPage::plans, std::nullopt}); });
    ASSERT_EQ(w.model->orbit(), nullptr);
    w.context()->selectItem("people");
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.find("mac.orbit") != nullptr || w.shows("mac.orbit.alone"));
    // Before a phone is paired the page is the list A to Z.
    EXPECT_TRUE(waitUntil([&] { return w.model->orbit() != nullptr && w.shows("mac.orbit.alone"); }));
}

// Paired, People's page is made on its first visit and kept while another page shows: out of the
// window, its menu closed and without the keys, and the same page again on the next visit, its
// grid with the keys.
TEST(MainWindow, PeoplesPageIsKeptOutOfTheWindowWhileAnotherPageShows) {
    WindowFixture w;
    w.model->finishReading();
    w.model->adoptSyncPairing(SyncSecrets::fresh(std::nullopt, fixtureNow));
    settle(*w.model);
    ASSERT_EQ(w.model->firstScreen(), MacFirstScreen::today);
    w.ctrl(Qt::Key_5);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid"); }));
    QQuickItem* page = w.find("mac.page.people");
    QQuickItem* grid = w.find("mac.orbit.grid");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(waitUntil([&] { return grid->hasActiveFocus(); }));
    w.click(w.find("mac.orbit.sort"));
    const QString entry = w.model->orbit()->toolbar()->sortMenu().value(0).toMap()["key"].toString();
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.sort." + entry); }));

    // Not from the keys, which the open menu holds: as a link or a notification shows another page.
    w.model->go({MacPage::home, std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.home"); }));
    EXPECT_EQ(page->window(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.sort." + entry); }))
        << "the menu stayed over Home";
    EXPECT_FALSE(grid->hasActiveFocus());

    w.ctrl(Qt::Key_5);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid"); }));
    EXPECT_EQ(w.find("mac.page.people"), page);
    EXPECT_EQ(w.find("mac.orbit.grid"), grid);
    EXPECT_TRUE(waitUntil([&] { return grid->hasActiveFocus(); }));
}

// The kept People page makes its card ahead, closed: made out of sight with one of the page's
// people, in slices over several turns of the loop, then emptied. Here the test takes the steps
// itself and presses Return on a row after each, also while the card is still being made and
// after leaving the page and coming back: the card opens at once with that row, a step taken
// while it is open or after it closed changes nothing, and the keys go into the card and back to
// the grid. A window closed mid-way leaves nothing behind.
TEST(MainWindow, PeoplesCardMadeAheadOpensAtOnceWhateverStepItHasReached) {
    enum Step { notBegun, making, filled, made };
    enum Then { opens, leavesThenOpens, quits };
    const struct {
        int steps;
        Then then;
        const char* what;
    } cases[] = {
        {notBegun, opens, "before the making"},
        {making, opens, "while it is being made"},
        {filled, opens, "while it shows a person out of sight"},
        {made, opens, "once made"},
        {making, leavesThenOpens, "after leaving the page while it is being made"},
        {filled, leavesThenOpens, "after leaving the page while it shows a person out of sight"},
        {making, quits, "the window closing while the card is being made"},
        {filled, quits, "the window closing while it shows a person out of sight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture w;
        w.context()->setMakesCardAhead(false);
        w.model->finishReading();
        w.model->adoptSyncPairing(SyncSecrets::fresh(std::nullopt, fixtureNow));
        settle(*w.model);
        w.ctrl(Qt::Key_5);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid"); }));
        MacOrbitModel* orbit = w.model->orbit();
        QQuickItem* page = w.find("mac.orbit");
        QQuickItem* grid = w.find("mac.orbit.grid");
        // A load still to land may give the same people other ids: the keys go to a row of the last.
        ASSERT_TRUE(waitUntil([&] {
            return grid->hasActiveFocus() && orbit->ready() && !orbit->loading() &&
                   !orbitReloadDue(*w.model) && orbit->shownCount() > 0;
        }));
        const auto step = [&] { QMetaObject::invokeMethod(page, "makeCardAheadStep"); };
        const auto drawer = [&]() -> QQuickItem* {
            const auto found = page->findChildren<QQuickItem*>("mac.orbit.drawer");
            return found.size() == 1 ? found.front() : nullptr;
        };
        const auto cardOf = [](QQuickItem* item) { return item->property("card").value<PersonCardModel*>(); };

        const auto reached = [&] { return page->property("cardAheadStep").toInt(); };
        // That case's step comes just before the Return, in the same turn of the loop.
        const bool returnWhileMaking = c.steps == making && c.then == opens;
        for (int taken = making; taken <= c.steps && !returnWhileMaking; ++taken) {
            step();
            if (taken == filled) {
                // The card is filled once its last slice is made, not by a step.
                EXPECT_EQ(reached(), making) << "a step while the card was being made";
                ASSERT_TRUE(waitUntil([&] { return reached() == filled; }));
            }
            ASSERT_EQ(reached(), taken);
            if (taken == making) {
                EXPECT_EQ(drawer(), nullptr) << "the card was made in one turn";
            } else {
                ASSERT_NE(drawer(), nullptr);
                EXPECT_FALSE(drawer()->isVisible());
                const QString shown =
                    taken == filled ? QString::fromStdString(orbit->rows().front().id) : QString();
                EXPECT_EQ(cardOf(drawer())->rowId(), shown) << "after step " << taken;
            }
            EXPECT_TRUE(orbit->openPersonText().isEmpty());
            EXPECT_TRUE(grid->hasActiveFocus()) << "the card made ahead took the keys";
        }
        QQuickItem* madeAhead = drawer();
        if (c.then == quits) {
            w.main.reset();
            EXPECT_TRUE(waitForQueued());
            continue;
        }
        if (c.then == leavesThenOpens) {
            w.model->go({MacPage::home, std::nullopt});
            ASSERT_TRUE(waitUntil([&] { return w.shows("mac.home"); }));
            EXPECT_EQ(page->window(), nullptr);
            w.ctrl(Qt::Key_5);
            ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid") && grid->hasActiveFocus(); }));
            EXPECT_EQ(w.find("mac.orbit"), page);
        }

        QTest::keyClick(w.window(), Qt::Key_Tab);
        ASSERT_FALSE(orbit->focusedRow().isEmpty());
        if (returnWhileMaking) {
            step();
            ASSERT_EQ(reached(), making);
            ASSERT_EQ(drawer(), nullptr) << "the card was made in one turn";
        }
        QTest::keyClick(w.window(), Qt::Key_Return);
        const QString person = orbit->openPersonText();
        ASSERT_FALSE(person.isEmpty()) << "Return opened no card";
        // At once: in the turn of the Return, with its row.
        ASSERT_TRUE(w.shows("mac.orbit.drawer")) << "Return opened no card";
        QQuickItem* open = drawer();
        ASSERT_EQ(w.find("mac.orbit.drawer"), open);
        if (madeAhead) EXPECT_EQ(open, madeAhead) << "the card was made again";
        PersonCardModel* card = cardOf(open);
        EXPECT_EQ(card->rowId(), person);
        EXPECT_EQ(page->property("cardAheadStep").toInt(), made);
        step();  // a step due as the card opened
        EXPECT_TRUE(open->isVisible());
        EXPECT_EQ(card->rowId(), person);
        const auto inCard = [&] {
            QQuickItem* at = w.window()->activeFocusItem();
            for (; at; at = at->parentItem())
                if (at == open) return true;
            return false;
        };
        EXPECT_TRUE(waitUntil(inCard)) << "the keys did not go into the card";

        QTest::keyClick(w.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return orbit->openPersonText().isEmpty(); }))
            << "Escape left the card open";
        EXPECT_TRUE(waitUntil([&] { return grid->hasActiveFocus(); }))
            << "the keys did not come back to the grid";
        step();
        EXPECT_TRUE(card->rowId().isEmpty());
        EXPECT_FALSE(open->isVisible());
    }
}

// Paired, Orbit's map is made ahead of the page's first Orbit visit, out of sight, a moment after
// People shows: over several turns of the loop, leaving the keys on the grid and drawing nothing;
// the visit then shows that map, with the keys. A visit while it is being made finishes it at once.
TEST(MainWindow, OrbitsMapIsMadeAheadWhilePeopleShows) {
    const struct {
        bool visitsWhileMaking;
        const char* what;
    } cases[] = {{false, "a visit once the map is made"}, {true, "a visit while the map is being made"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture w;
        w.context()->setMakesCardAhead(false);
        w.model->finishReading();
        w.model->adoptSyncPairing(SyncSecrets::fresh(std::nullopt, fixtureNow));
        settle(*w.model);
        w.ctrl(Qt::Key_5);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid"); }));
        QQuickItem* page = w.find("mac.orbit");
        QQuickItem* grid = w.find("mac.orbit.grid");
        ASSERT_TRUE(waitUntil([&] { return grid->hasActiveFocus(); }));
        auto* slot = page->findChild<QQuickItem*>(QStringLiteral("mac.orbit.mapSlot"));
        ASSERT_NE(slot, nullptr);
        const auto status = [&] { return slot->property("status").toInt(); };
        constexpr int loading = 2;  // Loader.Loading
        constexpr int ready = 1;    // Loader.Ready
        // One pass of the loop at a time, so that a making spread over turns is seen while it runs.
        const auto oneTurn = [] {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        };
        const auto until = std::chrono::steady_clock::now() + waitDeadline();
        while (status() == 0 && std::chrono::steady_clock::now() < until) oneTurn();
        ASSERT_NE(status(), 0) << "the map was not made ahead";
        // Made in slices of the loop's turns: a small map may be made whole within the first
        // slice (which may run in the same pass of the loop as the timer that began it), so what
        // is checked is that a map still being made is not drawn, and that a visit finishes it.
        ASSERT_TRUE(status() == loading || status() == ready) << "the map was not made";
        int turnsMaking = 0;
        while (!c.visitsWhileMaking && status() == loading && std::chrono::steady_clock::now() < until) {
            ++turnsMaking;
            EXPECT_FALSE(w.shows("mac.orbit.map")) << "the map was drawn while it was being made";
            oneTurn();
        }
        if (c.visitsWhileMaking) {
            w.model->go({MacPage::orbit, std::nullopt});
            EXPECT_EQ(status(), ready) << "the visit did not finish the map at once";
        } else {
            ASSERT_EQ(status(), ready);
            EXPECT_TRUE(waitForQueued());
            EXPECT_TRUE(grid->hasActiveFocus()) << "the map made ahead took the keys";
        }
        const auto maps = page->findChildren<QQuickItem*>(QStringLiteral("mac.orbit.map"));
        ASSERT_EQ(maps.size(), 1);
        QQuickItem* map = maps.front();
        if (!c.visitsWhileMaking) {
            EXPECT_EQ(map->window(), nullptr) << "the map made ahead is in the window";
            w.model->go({MacPage::orbit, std::nullopt});
        }
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.map"); }));
        EXPECT_EQ(w.find("mac.orbit.map"), map) << "the map was made again";
        EXPECT_TRUE(waitUntil([&] { return map->hasActiveFocus(); })) << "the map shown has no keys";
    }
}

// With connections, the LinkedIn table page is made ahead of its first visit, out of the window,
// while another page shows; the visit shows that page, and the table fills its view then.
TEST(MainWindow, LinkedInTablePageIsMadeAheadOfItsFirstVisit) {
    auto w = openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
    ASSERT_NE(w->model->selection(), MacPage::linkedIn);
    // Out of the window, the page is found as an object of the window's items.
    const auto madeAhead = [&]() -> QQuickItem* {
        for (QQuickItem* top : w->window()->contentItem()->childItems())
            for (auto* page : top->findChildren<QQuickItem*>(QStringLiteral("mac.linkedin.page")))
                if (!page->window()) return page;
        return nullptr;
    };
    // Made over several turns of the loop, not in one.
    QQuickItem* kept = w->find("mac.linkedin.kept");
    ASSERT_NE(kept, nullptr);
    const auto status = [&] { return kept->property("status").toInt(); };
    constexpr int loading = 2;  // Loader.Loading
    constexpr int ready = 1;    // Loader.Ready
    // One pass of the loop at a time, so that a making spread over turns is seen while it runs.
    const auto oneTurn = [] {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (status() == 0 && std::chrono::steady_clock::now() < until) oneTurn();
    ASSERT_NE(status(), 0) << "the page was never made";
    int turnsMaking = 0;
    while (status() == loading && std::chrono::steady_clock::now() < until) {
        ++turnsMaking;
        oneTurn();
    }
    EXPECT_EQ(status(), ready);
    EXPECT_GT(turnsMaking, 1) << "the page was made in one turn";
    ASSERT_TRUE(waitUntil([&] { return madeAhead() != nullptr; })) << "no page was made ahead";
    QQuickItem* page = madeAhead();
    QQuickItem* list = WindowFixture::findIn(page, QStringLiteral("mac.linkedin.list"));
    ASSERT_NE(list, nullptr);
    // Out of sight it makes no more than the rows of the table's first step.
    EXPECT_FALSE(list->property("filled").toBool());

    w->model->go({MacPage::linkedIn, std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return w->shows("mac.linkedin.row") && list->property("filled").toBool(); }));
    EXPECT_EQ(w->find("mac.linkedin.page"), page);
    EXPECT_EQ(w->find("mac.linkedin.list"), list);
}

// With connections, the LinkedIn table page is made ahead of its first visit (or on it) and kept
// while another page shows: out of the window, its menu closed, its rows taking in no change; on the next
// visit the same page and row items, at the top of the list, showing what changed meanwhile.
TEST(MainWindow, LinkedInTablePageIsKeptOutOfTheWindowWhileAnotherPageShows) {
    auto w = openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
    LinkedInMacModel& linkedIn = *w->model->linkedIn();
    LinkedInListFilter everyone;
    everyone.showEveryone = true;
    linkedIn.setFilter(everyone);
    for (int i = 0; i < 4; ++i) {
        linkedIn.waitForWork();
        QCoreApplication::processEvents();
    }
    ASSERT_GT(linkedIn.list().rows.size(), 3u);
    const int listed = static_cast<int>(linkedIn.list().rows.size());

    w->model->go({MacPage::linkedIn, std::nullopt});
    QQuickItem* list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        list = w->find("mac.linkedin.list");
        return list && list->property("filled").toBool() && list->property("count").toInt() == listed;
    })) << (list ? list->property("count").toInt() : -1)
        << " of " << listed << " filled " << (list && list->property("filled").toBool());
    QQuickItem* page = w->find("mac.linkedin.page");
    const std::set<QQuickItem*> rows = [&] {
        std::set<QQuickItem*> made;
        for (QQuickItem* child : list->property("contentItem").value<QQuickItem*>()->childItems())
            if (child->objectName() == QLatin1String("mac.linkedin.row")) made.insert(child);
        return made;
    }();
    ASSERT_FALSE(rows.empty());
    const std::string first = linkedIn.list().rows.front().id();
    const QVariantList actions =
        w->context()->linkedInTableObject()->rowActions(QString::fromStdString(first));
    ASSERT_FALSE(actions.empty());
    const QString menuItem = "mac.linkedin.row.action." + actions.front().toMap()["item"].toString();
    w->click(w->find("mac.linkedin.row.actions"));
    ASSERT_TRUE(waitUntil([&] { return w->shows(menuItem); }));
    list->setProperty("contentY", list->property("contentY").toDouble() + 40);

    w->model->go({MacPage::home, std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return w->shows("mac.home"); }));
    EXPECT_EQ(page->window(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return !w->shows(menuItem); })) << "the menu stayed over Home";
    // A search while the page is away: the rows take it in as the page shows again.
    LinkedInListFilter one = everyone;
    one.search = linkedIn.list().rows.back().row().name;
    linkedIn.setFilter(one);
    for (int i = 0; i < 4; ++i) {
        linkedIn.waitForWork();
        QCoreApplication::processEvents();
    }
    ASSERT_LT(static_cast<int>(linkedIn.list().rows.size()), listed);
    EXPECT_EQ(list->property("count").toInt(), listed);

    w->model->go({MacPage::linkedIn, std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return w->shows("mac.linkedin.list"); }));
    EXPECT_EQ(w->find("mac.linkedin.page"), page);
    EXPECT_EQ(w->find("mac.linkedin.list"), list);
    EXPECT_EQ(list->property("count").toInt(), static_cast<int>(linkedIn.list().rows.size()));
    EXPECT_TRUE(list->property("atYBeginning").toBool());
    QQuickItem* shownRow = w->find("mac.linkedin.row");
    ASSERT_NE(shownRow, nullptr);
    EXPECT_TRUE(rows.contains(shownRow)) << "the row items were made again";
    EXPECT_EQ(shownRow->property("rowId").toString().toStdString(), linkedIn.list().rows.front().id());
}

TEST(MainWindow, PageCommandsAndTextSize) {
    WindowFixture w;
    const std::vector<std::pair<Qt::Key, MacPage>> keys{
        {Qt::Key_1, MacPage::home},  {Qt::Key_2, MacPage::reconnect}, {Qt::Key_3, MacPage::compose},
        {Qt::Key_4, MacPage::plans}, {Qt::Key_5, MacPage::people},    {Qt::Key_6, MacPage::orbit},
        {Qt::Key_7, MacPage::crews}, {Qt::Key_8, MacPage::linkedIn},  {Qt::Key_9, MacPage::guide},
    };
    for (const auto& [key, page] : keys) {
        w.ctrl(key);
        EXPECT_EQ(w.model->selection(), page) << rawValue(page);
    }
    // Ctrl+comma opens Setup at its features row, whatever row was shown before.
    w.model->go({MacPage::setup, NavSetupRow::privacy});
    w.model->go({MacPage::home, std::nullopt});
    w.ctrl(Qt::Key_Comma);
    EXPECT_EQ(w.model->selection(), MacPage::setup);
    EXPECT_EQ(w.model->setupRow(), NavSetupRow::features);

    auto& zoom = *w.zoom;
    auto* body = w.find("mac.sidebar.home");
    ASSERT_NE(body, nullptr);
    const qreal normalHeight = body->height();
    auto* footTitle = w.find("mac.status.title");
    ASSERT_NE(footTitle, nullptr);
    const qreal normalFoot = footTitle->property("font").value<QFont>().pointSizeF();
    EXPECT_TRUE(zoom.isNormal());
    std::vector<double> seen;
    for (int i = 0; i < 7; ++i) {
        w.ctrl(Qt::Key_Equal);  // Ctrl with "=" enlarges like Ctrl with "+"
        seen.push_back(zoom.scale());
    }
    EXPECT_EQ(seen, (std::vector<double>{1.15, 1.3, 1.5, 1.75, 2.0, 2.0, 2.0}));
    EXPECT_FALSE(zoom.canMakeBigger());
    EXPECT_GT(body->height(), normalHeight);  // the rows follow the text
    EXPECT_GT(footTitle->property("font").value<QFont>().pointSizeF(), normalFoot);  // so does the sync card
    EXPECT_EQ(w.fixture.env.settings->number("PlimsyMacTextScale"), 2.0);

    w.ctrl(Qt::Key_0);
    EXPECT_TRUE(zoom.isNormal());
    EXPECT_FALSE(w.fixture.env.settings->contains("PlimsyMacTextScale"));  // normal is not stored
    w.ctrl(Qt::Key_Minus);
    w.ctrl(Qt::Key_Minus);
    EXPECT_EQ(zoom.scale(), 0.85);
    EXPECT_FALSE(zoom.canMakeSmaller());

    // A new zoom reads the stored step back, snapped.
    w.fixture.env.settings->set("PlimsyMacTextScale", 1.36);
    EXPECT_EQ(TextZoom(w.fixture.env.settings).scale(), 1.3);
}

TEST(MainWindow, SidebarCountsFollowTheModels) {
    WindowFixture w;
    // No count before its model has its numbers (the model may get there on its own while the
    // window opens; the flags and the window change only as events are handled, as here).
    if (!w.model->orbit() || !w.model->orbit()->ready()) {
        EXPECT_FALSE(w.shows("mac.sidebar.people.count"));
    }
    if (!w.model->threadsScanned()) {
        EXPECT_FALSE(w.shows("mac.sidebar.crews.count"));
    }

    // The people count shows once the orbit model is loaded, while the Mac has no phone.
    w.context()->requestOrbit();
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit() && w.model->orbit()->ready(); }));
    QCoreApplication::processEvents();
    const auto screen = w.model->firstScreen();
    if (screen == MacFirstScreen::access || screen == MacFirstScreen::reading ||
        screen == MacFirstScreen::alone) {
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sidebar.people.count"); }));
        EXPECT_EQ(w.find("mac.sidebar.people.count")->property("text").toString(),
                  QLocale().toString(static_cast<qlonglong>(w.model->orbit()->people())));
    }

    // A finished group-chat scan shows the crews count, even when it found none.
    w.model->setThreadsScanned(true);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sidebar.crews.count"); }));
    EXPECT_EQ(w.find("mac.sidebar.crews.count")->property("text").toString(),
              QString::number(w.model->threadList().shown.size()));

    // The Composer's count: nothing at 0, the locale's grouping above.
    w.context()->setComposerPeople(1);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sidebar.compose.count"); }));
    EXPECT_EQ(w.find("mac.sidebar.compose.count")->property("text").toString(), "1");
    EXPECT_EQ(w.context()->composerCountLabel(), "1 person");
    w.context()->setComposerPeople(1234);
    EXPECT_EQ(w.context()->composerCountLabel(), QLocale().toString(1234) + " people");
    w.context()->setComposerPeople(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.shows("mac.sidebar.compose.count"));

    w.context()->setReconnectDueToday(12);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sidebar.reconnect.count"); }));
    EXPECT_EQ(w.context()->reconnectCountLabel(), "12 due today");
}

TEST(MainWindow, PairingLinkAsksFirstAndKeepingChangesNothing) {
    WindowFixture w;
    EXPECT_FALSE(w.shows("mac.pairLink.question"));
    // A link opened before the window's start task waits for it, then is handled once.
    AppDelegate early;
    early.open({"plimsy://pair?c=ABCDEF"});
    EXPECT_EQ(early.waiting().size(), 1);
    early.attach(w.model.get());
    EXPECT_TRUE(early.waiting().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pairLink.question"); }));
    EXPECT_FALSE(w.model->airDropPaired());

    w.click(w.find("mac.pairLink.keep"));
    EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.pairLink.question"); }));
    settle(*w.model);
    EXPECT_FALSE(w.model->airDropPaired());

    w.model->handleUrl("plimsy://pair?c=ABCDEF");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pairLink.question"); }));
    w.click(w.find("mac.pairLink.replace"));
    EXPECT_TRUE(waitUntil([&] { return w.model->airDropPaired(); }));
}

// The question says what confirming does: pair (or replace the pairing) and, while the Wi-Fi sync
// has no phone and waits for no typed code, sync with whoever made the link.
TEST(MainWindow, PairingLinkQuestionAsksToPairOrToReplaceAsThePairingStands) {
    struct Case {
        const char* name;
        std::function<void(ModelFixture&)> beforeStart;
        std::function<void(MacModel&)> beforeLink;
        bool replaces;
        bool syncs;  // the Wi-Fi sync takes the link's code
    };
    const std::vector<Case> cases = {
        {"nothing paired", {}, {}, false, true},
        {"paired by code only",
         [](ModelFixture& f) {
             PairingKeychain(f.secretService).save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
         },
         {},
         true,
         true},
        {"paired over Wi-Fi",
         [](ModelFixture& f) {
             const SyncSecrets secrets = SyncSecrets::fresh(std::nullopt, fixtureNow);
             SyncKeychain(f.secretService).save(secrets);
             PairingKeychain(f.secretService).save(PairingRecord{secrets.handleSalt, secrets.bundleNonce});
         },
         [](MacModel& model) { ASSERT_TRUE(waitUntil([&] { return model.sync()->status().paired; })); }, true,
         false},
        {"a code typed for the Wi-Fi sync",
         {},
         [](MacModel& model) {
             ASSERT_TRUE(model.sync()->setCode("ABCD2345"));
             ASSERT_TRUE(waitUntil([&] { return model.sync()->status().waitingForPhone; }));
         },
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture w({}, c.beforeLink, c.beforeStart);
        w.model->handleUrl("plimsy://pair?c=ABCDEF");
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pairLink.question"); }));
        EXPECT_EQ(w.context()->linkQuestionTitle(),
                  c.replaces ? MacCopy::pairLinkReplaceTitle : MacCopy::pairLinkPairTitle);
        const char* accept = c.replaces ? MacCopy::pairLinkReplace : MacCopy::pairButton;
        const char* drop = c.replaces ? MacCopy::pairLinkKeep : MacCopy::pairLinkNotNow;
        EXPECT_EQ(w.find("mac.pairLink.replace")->property("text").toString(), accept);
        EXPECT_EQ(w.find("mac.pairLink.keep")->property("text").toString(), drop);
        std::string expected =
            c.replaces ? MacCopy::pairLinkReplaceDetail(w.model->pairing()->fingerprint(), "ABCDEF")
                       : MacCopy::pairLinkPairDetail("ABCDEF");
        if (c.syncs) expected += " " + MacCopy::pairLinkSyncDetail(drop);
        const QString detail = w.find("mac.pairLink.detail")->property("text").toString();
        EXPECT_EQ(detail, QString::fromStdString(expected));
        // The question names the link's code, so the user can hold it against their iPhone's.
        EXPECT_TRUE(detail.contains("The link's code is ABCDEF: "));
        EXPECT_EQ(detail.contains("This Mac will also sync over Wi-Fi with the device that made this link"),
                  c.syncs);
        if (const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR"); !dir.isEmpty() && c.syncs) {
            QDir().mkpath(dir);
            for (const double scale : {1.0, 2.0}) {
                while (w.zoom->scale() < scale) w.zoom->bigger();
                EXPECT_TRUE(waitForFrame(*w.window()));
                EXPECT_TRUE(w.window()->grabWindow().save(
                    dir + QStringLiteral("/pair-link-question-%1-%2.png").arg(c.replaces).arg(scale)));
            }
            w.zoom->reset();
        }
    }
    // The words a person refuses on, whole.
    EXPECT_EQ(MacCopy::pairLinkSyncDetail(MacCopy::pairLinkNotNow),
              "This Mac will also sync over Wi-Fi with the device that made this link, which then gets its "
              "head start, phone numbers included. If you didn't make this link on your own iPhone, choose "
              "\u201cNot now\u201d.");
}

// A pairing store whose loads wait until the test lets them go (at most the shared deadline): a
// slow secret service.
class SlowPairingStore : public MemoryPairingStore {
public:
    std::atomic<bool> released = false;
    std::atomic<int> loadsAsked = 0;
    std::optional<PairingRecord> load() override {
        ++loadsAsked;
        pollUntil([&] { return released.load(); });
        return MemoryPairingStore::load();
    }
};

TEST(MainWindow, LinksOpenedAtLaunchWaitForThePairingRecord) {
    ModelFixture fixture;
    auto store = std::make_shared<SlowPairingStore>();
    store->save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
    fixture.env.keychainPairingStore = [store] { return store; };
    fixture.env.settings =
        std::make_shared<AppSettings>(fixture.stored, QStringList{"plimsy"} + fixture.arguments);
    auto model = std::make_unique<MacModel>(fixture.env);
    AppDelegate delegate;
    delegate.open({"plimsy://pair?c=ABCDEF"});
    TextZoom zoom(fixture.env.settings);
    PaneState panes(MacPaneStore::inStateDir(model->stateDir()));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto main = std::make_unique<MainWindow>(
        MainWindow::Parts{model.get(), fixture.env.settings, &delegate, &zoom, &panes, &engine, {}});
    ASSERT_TRUE(main->open());

    // Before the record has loaded the link waits, undecided.
    ASSERT_TRUE(waitUntil([&] { return store->loadsAsked > 0; }));
    EXPECT_TRUE(waitForQueued());
    EXPECT_FALSE(model->started());
    EXPECT_EQ(delegate.waiting().size(), 1);
    EXPECT_FALSE(model->pendingLinkCode());

    store->released = true;
    ASSERT_TRUE(waitUntil([&] { return model->started(); }));
    EXPECT_TRUE(delegate.waiting().isEmpty());
    EXPECT_EQ(model->pendingLinkCode(), "ABCDEF");
    EXPECT_EQ(main->context()->linkQuestionTitle(), MacCopy::pairLinkReplaceTitle);
    EXPECT_FALSE(model->pairFlowOpen());
    main.reset();
}

TEST(MainWindow, PaneDividerDragsClampsSavesAndFits) {
    WindowFixture w;
    auto& panes = *w.panes;
    QQmlComponent component(w.engine.get());
    component.setData(R"(
        import QtQuick
        import PlimsyWindow
        Item {
            id: scene
            required property PaneState panes
            width: 1000; height: 400
            PaneDivider { x: 300; height: 400; panes: scene.panes; pane: "composerTo";
                          current: scene.panes.kept, scene.panes.width("composerTo") }
            PaneDivider { x: 600; height: 400; panes: scene.panes; pane: "card";
                          current: scene.panes.kept, scene.panes.width("card") }
            PaneDivider { x: 800; height: 400; panes: scene.panes; pane: "mapList";
                          current: scene.panes.kept, scene.panes.width("mapList", 150)
                          fit: function() { scene.panes.saveResetting("mapList") } }
        })",
                      QUrl("qrc:/pane-test.qml"));
    std::unique_ptr<QObject> made(
        component.createWithInitialProperties({{"panes", QVariant::fromValue(&panes)}}));
    ASSERT_TRUE(made) << component.errorString().toStdString();
    auto* scene = qobject_cast<QQuickItem*>(made.get());
    scene->setParentItem(w.window()->contentItem());
    QCoreApplication::processEvents();

    const auto file = w.model->stateDir() / "pane-widths.json";
    const auto drag = [&](const QString& id, std::vector<int> moves) {
        auto* divider = scene->findChild<QQuickItem*>(id);
        EXPECT_NE(divider, nullptr);
        QPoint at = divider->mapToScene(QPointF(4, 200)).toPoint();
        QTest::mousePress(w.window(), Qt::LeftButton, {}, at);
        for (const int dx : moves) {
            at.rx() += dx;
            QTest::mouseMove(w.window(), at);
        }
        // Nothing is written while the divider moves.
        EXPECT_FALSE(readFileIfPresent(file).has_value() && moves.size() > 1 && id == "mac.pane.composerTo");
        QTest::mouseRelease(w.window(), Qt::LeftButton, {}, at);
    };

    // Every change is measured from the width at the start: right 50 then back 20 is 30 wider.
    drag("mac.pane.composerTo", {25, 25, -20});
    EXPECT_EQ(panes.widths().composerTo, 330);
    panes.waitForSaves();
    EXPECT_EQ(readFileIfPresent(file), R"({"main":{"composerTo":330}})");
    drag("mac.pane.composerTo", {-600});
    EXPECT_EQ(panes.widths().composerTo, 240);
    drag("mac.pane.composerTo", {300});
    EXPECT_EQ(panes.widths().composerTo, 540);
    drag("mac.pane.composerTo", {100});
    EXPECT_EQ(panes.widths().composerTo, 560);

    drag("mac.pane.card", {40});  // the card grows leftward: dragging right narrows it
    EXPECT_EQ(panes.widths().card, 260);

    drag("mac.pane.mapList", {500});
    EXPECT_EQ(panes.widths().mapList, 360);
    auto* mapList = scene->findChild<QQuickItem*>("mac.pane.mapList");
    QTest::mouseDClick(w.window(), Qt::LeftButton, {}, mapList->mapToScene(QPointF(4, 200)).toPoint());
    EXPECT_EQ(panes.widths().mapList, std::nullopt);
    EXPECT_EQ(panes.width("mapList", 150), 150);  // back to the fitted width
    panes.waitForSaves();
    EXPECT_EQ(readFileIfPresent(file), R"({"main":{"card":260,"composerTo":560}})");

    // The widths come back at the next launch; a corrupt file gives empty ones.
    EXPECT_EQ(PaneState(MacPaneStore::inStateDir(w.model->stateDir())).widths(),
              (MacPaneWidths{std::nullopt, 260, 560}));
    writeFileAtomically(file, "{\"main\": [");
    EXPECT_EQ(PaneState(MacPaneStore::inStateDir(w.model->stateDir())).widths(), MacPaneWidths{});
}

// The card's divider follows the pointer from where it is drawn, at the default and the largest
// text size: the card, drawn wider with larger text while no width is kept, neither runs ahead
// of the pointer nor stands still under it.
TEST(MainWindow, TheCardsDividerFollowsThePointerAtEveryTextSize) {
    WindowFixture w({}, pairPastFirstRun);
    w.context()->selectItem("people");
    MacOrbitModel* orbit = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        orbit = w.model->orbit();
        return orbit && orbit->ready() && !orbit->rows().empty();
    }));
    orbit->setOpenPersonText(QString::fromStdString(orbit->rows().front().id));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pane.card"); }));
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE("text size " + std::to_string(scale));
        w.panes->setWidths(MacPaneWidths{});
        while (w.zoom->scale() < scale) w.zoom->bigger();
        EXPECT_TRUE(waitForFrame(*w.window()));
        QQuickItem* divider = w.find("mac.pane.card");
        ASSERT_NE(divider, nullptr);
        const qreal drawnAt = divider->mapToScene(QPointF(0, 0)).x();
        QPoint at = divider->mapToScene(QPointF(4, divider->height() / 2)).toPoint();
        QTest::mousePress(w.window(), Qt::LeftButton, {}, at);
        for (const int dx : {10, 10, 10, -5}) {  // the card grows leftward: right narrows it
            at.rx() += dx;
            QTest::mouseMove(w.window(), at);
        }
        EXPECT_TRUE(waitForFrame(*w.window()));
        EXPECT_NEAR(divider->mapToScene(QPointF(0, 0)).x() - drawnAt, 25, 1);
        QTest::mouseRelease(w.window(), Qt::LeftButton, {}, at);
    }
    w.zoom->reset();
}

// In the Composer at the default and the largest text sizes the search hint keeps to one line:
// the target pane, with no width kept, widens with the text, and a drag of its divider starts
// from the width drawn. A width the user keeps holds at any size.
TEST(MainWindow, TheComposersSearchHintKeepsToOneLineAtEveryTextSize) {
    WindowFixture w({}, pairPastFirstRun);
    w.context()->selectItem("compose");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.compose.search"); }));
    // With its targets, as the pictures show it.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* targets = w.find("mac.compose.targets");
        return targets && targets->property("count").toInt() > 0;
    }));
    const auto hintOf = [&]() -> QQuickItem* {
        QQuickItem* field = w.find("mac.compose.search");
        for (QQuickItem* child : field ? field->childItems() : QList<QQuickItem*>())
            if (child->inherits("QQuickText") && child->isVisible() &&
                !child->property("text").toString().isEmpty())
                return child;
        return nullptr;
    };
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE("text size " + std::to_string(scale));
        while (w.zoom->scale() < scale) w.zoom->bigger();
        EXPECT_TRUE(waitForFrame(*w.window()));
        QQuickItem* hint = hintOf();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->property("text").toString(), "Search crews, tags, chats, people");
        EXPECT_EQ(hint->property("lineCount").toInt(), 1);
        QQuickItem* field = w.find("mac.compose.search");
        QQuickItem* divider = w.find("mac.pane.composerTo");
        ASSERT_NE(divider, nullptr);
        EXPECT_EQ(divider->property("current").toReal(), field->width());
        // The draft pane keeps room of its own.
        QQuickItem* page = w.find("mac.compose");
        EXPECT_LE(field->width(), page->width() / 2);
        const QImage picture = w.window()->grabWindow();
        if (const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR"); !dir.isEmpty())
            EXPECT_TRUE(picture.save(dir + QStringLiteral("/composer-hint-%1.png").arg(scale)));
    }
    w.panes->setWidth("composerTo", 260);
    EXPECT_TRUE(waitForFrame(*w.window()));
    EXPECT_EQ(w.find("mac.compose.search")->width(), 260);
    w.zoom->reset();
}

TEST(MainWindow, ForcedSizeRemembersNothingAndTheFrameComesBack) {
    {
        WindowFixture w({"-PlimsyMacWindowSize", "1400x900"});
        EXPECT_EQ(w.window()->size(), QSize(1400, 900));
        EXPECT_EQ(w.window()->minimumSize(), QSize(1024, 680));
        w.main.reset();
        EXPECT_FALSE(w.fixture.env.settings->contains("PlimsyMacMainWindow"));
    }
    // Without a forced size the frame is kept at close and used at the next opening.
    WindowFixture w({"-PlimsyMacWindowSize", "1400 x 900"});
    EXPECT_EQ(w.window()->size(), QSize(1280, 800));
    w.window()->resize(1100, 700);
    QCoreApplication::processEvents();
    w.window()->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.fixture.env.settings->contains("PlimsyMacMainWindow"));
    MainWindow again(MainWindow::Parts{
        w.model.get(), w.fixture.env.settings, &w.delegate, w.zoom.get(), w.panes.get(), w.engine.get(), {}});
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.window()->size(), QSize(1100, 700));
}

TEST(MainWindow, SnapshotDelayIsAtLeastOneSecond) {
    for (const auto& [setting, ms] : std::vector<std::pair<std::optional<double>, int>>{
             {std::nullopt, 1000}, {0.2, 1000}, {-3, 1000}, {1, 1000}, {5, 5000}})
        EXPECT_EQ(MainWindow::snapshotDelayMs(setting), ms);
}

}  // namespace window_test
