// The window's menu bar offscreen: every item's words, shortcut and enabled state against the text
// size and the first screen, its keys firing each command once with the menus closed and none
// while disabled, a menu opened and chosen from the keyboard, Close Window and Quit, the names a
// screen reader hears, the one item the keys come to as a menu opens; and pictures of the View
// menu open at the default and largest text sizes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QSignalSpy>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/orbit/orbit_page_model.h"
#include "app/tests/window_fixture.h"
#include "people/sync/sync_secrets.h"
#include "signals/navigation/mac_sidebar.h"
#include "tools/testsupport/qml_warnings.h"

using namespace plimsy;
using namespace plimsy::testing;
namespace fs = std::filesystem;

namespace window_menu_test {

enum class When { always, pages, bigger, smaller, notNormal };

struct Item {
    const char* id;
    const char* words;
    const char* keys;
    When enabled;
};

// Both menus, top to bottom.
const std::vector<Item> fileMenu{
    {"mac.command.setup", "Setup", "Ctrl+,", When::pages},
    {"mac.command.closeWindow", "Close Window", "Ctrl+W", When::always},
    {"mac.command.quit", "Quit", "Ctrl+Q", When::always},
};
const std::vector<Item> viewMenu{
    {"mac.command.page.home", "Home", "Ctrl+1", When::pages},
    {"mac.command.page.reconnect", "Reconnect", "Ctrl+2", When::pages},
    {"mac.command.page.compose", "Composer", "Ctrl+3", When::pages},
    {"mac.command.page.plans", "Plans", "Ctrl+4", When::pages},
    {"mac.command.page.people", "People", "Ctrl+5", When::pages},
    {"mac.command.page.orbit", "Orbit", "Ctrl+6", When::pages},
    {"mac.command.page.crews", "Crews", "Ctrl+7", When::pages},
    {"mac.command.page.linkedIn", "LinkedIn", "Ctrl+8", When::pages},
    {"mac.command.page.guide", "Guide", "Ctrl+9", When::pages},
    {"mac.command.textBigger", "Make Text Bigger", "Ctrl++", When::bigger},
    {"mac.command.textSmaller", "Make Text Smaller", "Ctrl+-", When::smaller},
    {"mac.command.textNormal", "Make Text Normal Size", "Ctrl+0", When::notNormal},
};

// A paired phone that never synced: the first-open walk-through fills the window.
void pairedNeverSynced(ModelFixture& fixture) {
    PairingKeychain(fixture.secretService).save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
}

fs::path shotsDir() {
    const char* dir = std::getenv("PLIMSY_SHOTS_DIR");
    fs::path path = dir ? fs::path(dir) : fs::current_path() / "app-shots";
    fs::create_directories(path);
    return path;
}

bool menuOpen(const WindowFixture& w, const QString& menu) {
    auto* first = w.find(menu == "mac.menu.file" ? "mac.command.setup" : "mac.command.page.home");
    return first && first->isVisible() && first->width() > 0;
}

// Opens a menu with a click on its title, as the pointer does.
void openMenu(const WindowFixture& w, const QString& menu) {
    if (menuOpen(w, menu)) return;
    auto* title = w.find(menu + ".title");
    ASSERT_NE(title, nullptr) << menu.toStdString();
    w.click(title);
    ASSERT_TRUE(waitUntil([&] { return menuOpen(w, menu); })) << menu.toStdString();
}

void closeMenus(const WindowFixture& w) {
    QTest::keyClick(w.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !menuOpen(w, "mac.menu.file") && !menuOpen(w, "mac.menu.view"); }));
}

void expectMenu(const WindowFixture& w, const QString& menu, const std::vector<Item>& items,
                const std::string& state) {
    openMenu(w, menu);
    const TextZoom& zoom = *w.zoom;
    double lastY = -1;
    for (const Item& item : items) {
        SCOPED_TRACE(state + " " + item.id);
        auto* shown = w.find(item.id);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->property("text").toString(), item.words);
        EXPECT_EQ(shown->property("shortcutText").toString(), item.keys);
        auto* keys = WindowFixture::findIn(shown, "shortcut");
        ASSERT_NE(keys, nullptr);
        EXPECT_TRUE(keys->isVisible());
        EXPECT_EQ(keys->property("text").toString(), item.keys);  // drawn, not only held
        const bool enabled = [&] {
            switch (item.enabled) {
                case When::always:
                    return true;
                case When::pages:
                    return w.context()->pageCommandsEnabled();
                case When::bigger:
                    return zoom.canMakeBigger();
                case When::smaller:
                    return zoom.canMakeSmaller();
                case When::notNormal:
                    return !zoom.isNormal();
            }
            return false;
        }();
        EXPECT_EQ(shown->isEnabled(), enabled);
        const double y = shown->mapToScene(QPointF(0, 0)).y();
        EXPECT_GT(y, lastY) << "in menu order";
        lastY = y;
    }
    closeMenus(w);
}

TEST(WindowMenu, ItemsWordsShortcutsAndEnabledStatesFollowTheTextSizeAndTheFirstScreen) {
    struct Screen {
        const char* name;
        std::function<void(ModelFixture&)> beforeStart;
        bool pages;
    };
    const std::vector<Screen> screens{
        {"unpaired", {}, true},
        {"paired, first open", pairedNeverSynced, false},
    };
    for (const Screen& screen : screens) {
        WindowFixture w({}, {}, screen.beforeStart);
        ASSERT_EQ(w.context()->firstOpenOnly(), !screen.pages) << screen.name;
        EXPECT_TRUE(w.shows("mac.menuBar"));
        for (const double scale : {1.0, 0.85, 2.0}) {
            w.zoom->reset();
            if (scale < 1) w.zoom->smaller();
            while (w.zoom->scale() < scale) w.zoom->bigger();
            const std::string state = std::string(screen.name) + " at " + std::to_string(scale);
            expectMenu(w, "mac.menu.file", fileMenu, state);
            expectMenu(w, "mac.menu.view", viewMenu, state);
        }
        w.zoom->reset();

        // With the menus closed each key fires its command once; a disabled one does nothing.
        const MacPage before = w.model->selection();
        w.ctrl(Qt::Key_6);
        EXPECT_EQ(w.model->selection(), screen.pages ? MacPage::orbit : before) << screen.name;
        w.ctrl(Qt::Key_Plus);
        EXPECT_EQ(w.zoom->scale(), 1.15) << screen.name;
        w.ctrl(Qt::Key_Equal);
        EXPECT_EQ(w.zoom->scale(), 1.3) << screen.name;
        w.ctrl(Qt::Key_Minus);
        EXPECT_EQ(w.zoom->scale(), 1.15) << screen.name;
        w.ctrl(Qt::Key_0);
        EXPECT_TRUE(w.zoom->isNormal()) << screen.name;
    }
}

TEST(WindowMenu, ChosenWithThePointerOrTheKeyboard) {
    WindowFixture w;
    w.model->go({MacPage::plans, std::nullopt});

    // A click on an item runs its command and closes the menu.
    openMenu(w, "mac.menu.view");
    w.click(w.find("mac.command.textBigger"));
    EXPECT_EQ(w.zoom->scale(), 1.15);
    EXPECT_TRUE(waitUntil([&] { return !menuOpen(w, "mac.menu.view"); }));
    w.zoom->reset();

    // F10 opens File, Right goes on to View, which opens on its first page; Down and Up come back
    // to it, and Return chooses it.
    QTest::keyClick(w.window(), Qt::Key_F10);
    ASSERT_TRUE(waitUntil([&] { return menuOpen(w, "mac.menu.file"); }));
    QTest::keyClick(w.window(), Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return menuOpen(w, "mac.menu.view") && !menuOpen(w, "mac.menu.file"); }));
    // Each key as a person presses it: after the menu has shown what the last one did.
    const auto filled = [&](const char* id) {
        return waitUntil([&] { return w.find(id)->property("highlighted").toBool(); });
    };
    ASSERT_TRUE(filled("mac.command.page.home"));
    QTest::keyClick(w.window(), Qt::Key_Down);
    ASSERT_TRUE(filled("mac.command.page.reconnect"));
    QTest::keyClick(w.window(), Qt::Key_Up);
    ASSERT_TRUE(filled("mac.command.page.home"));
    QTest::keyClick(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return w.model->selection() == MacPage::home; }));
    EXPECT_TRUE(waitUntil([&] { return !menuOpen(w, "mac.menu.view"); }));

    // Alt with a menu's first letter opens it; Escape closes it again, choosing nothing.
    QTest::keyClick(w.window(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return menuOpen(w, "mac.menu.view"); }));
    // A shortcut pressed while the menu is open still fires once.
    w.ctrl(Qt::Key_Plus);
    EXPECT_EQ(w.zoom->scale(), 1.15);
    closeMenus(w);
    EXPECT_EQ(w.model->selection(), MacPage::home);
    w.zoom->reset();

    // The pointer resting where the menu opens took the fill from the keys under a real window
    // (above, "Make Text Bigger" under it after the click); one that moves onto an item fills it.
    QTest::keyClick(w.window(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return menuOpen(w, "mac.menu.view"); }));
    ASSERT_TRUE(filled("mac.command.page.home"));
    QQuickItem* reconnect = w.find("mac.command.page.reconnect");
    const QPoint over =
        reconnect->mapToScene(QPointF(reconnect->width() / 2, reconnect->height() / 2)).toPoint();
    QTest::mouseMove(w.window(), over);
    QTest::mouseMove(w.window(), over + QPoint(2, 0));
    EXPECT_TRUE(filled("mac.command.page.reconnect")) << "a pointer moved onto an item does not fill it";
    closeMenus(w);
}

// Either menu opened with the pointer or the keys, the first time and each time after, fills its
// first item (the View menu's page commands are put in front of its text sizes) and prints no
// QML warning.
TEST(WindowMenu, EachOpeningFillsTheFirstItemAndPrintsNoWarning) {
    struct Way {
        const char* name;
        std::function<void(const WindowFixture&)> openFile;
        std::function<void(const WindowFixture&)> openView;
    };
    const std::vector<Way> ways{
        {"clicks", [](const WindowFixture& w) { openMenu(w, "mac.menu.file"); },
         [](const WindowFixture& w) { openMenu(w, "mac.menu.view"); }},
        {"F10 and Alt+V", [](const WindowFixture& w) { QTest::keyClick(w.window(), Qt::Key_F10); },
         [](const WindowFixture& w) { QTest::keyClick(w.window(), Qt::Key_V, Qt::AltModifier); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        WindowFixture w;
        const QmlWarnings warnings;
        const auto filled = [&](const char* id) { return w.find(id)->property("highlighted").toBool(); };
        for (int opening = 1; opening <= 3; ++opening) {
            SCOPED_TRACE(opening);
            way.openFile(w);
            ASSERT_TRUE(waitUntil([&] { return menuOpen(w, "mac.menu.file"); }));
            EXPECT_TRUE(waitForFrame(*w.window()));
            EXPECT_TRUE(filled("mac.command.setup"));
            closeMenus(w);
            way.openView(w);
            ASSERT_TRUE(waitUntil([&] { return menuOpen(w, "mac.menu.view"); }));
            EXPECT_TRUE(waitForFrame(*w.window()));
            EXPECT_TRUE(filled("mac.command.page.home"));
            EXPECT_FALSE(filled("mac.command.textBigger"));
            closeMenus(w);
        }
        EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join("\n").toStdString();
    }
}

// However a menu opens, by the pointer or the keys, the first time or after, the keys come to the
// item it opens on (its first, or the choice in force) and to no other item on the way: a screen
// reader speaks each item the keys touch. The View menu's page commands are put in front of the
// items it was made with, and so come after them in its items' focus chain.
TEST(WindowMenu, TheKeysComeToTheItemAMenuOpensOnAlone) {
    struct Way {
        const char* name;
        std::function<void(const WindowFixture&)> open;
        QStringList touched;
    };
    const auto keys = [](std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses) {
        return [presses](const WindowFixture& w) {
            for (const auto& [key, modifiers] : presses) QTest::keyClick(w.window(), key, modifiers);
        };
    };
    const auto clickOn = [](const char* id) { return [id](const WindowFixture& w) { w.click(w.find(id)); }; };
    std::vector<Way> ways{
        {"F10", keys({{Qt::Key_F10, Qt::NoModifier}}), {"mac.command.setup"}},
        {"F10, Right",
         keys({{Qt::Key_F10, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier}}),
         {"mac.command.setup", "mac.command.page.home"}},
        {"Alt+V", keys({{Qt::Key_V, Qt::AltModifier}}), {"mac.command.page.home"}},
        {"a click on File", clickOn("mac.menu.file.title"), {"mac.command.setup"}},
        {"a click on View", clickOn("mac.menu.view.title"), {"mac.command.page.home"}},
    };
    WindowFixture w;
    w.model->finishReading();
    w.model->adoptSyncPairing(SyncSecrets::fresh(std::nullopt, fixtureNow));
    settle(*w.model);
    w.ctrl(Qt::Key_5);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid"); }));
    // A page's menu of choices opens on the one in force, not its first.
    const QString sort = w.model->orbit()->toolbar()->sortMenu().value(2).toMap()["key"].toString();
    w.model->orbit()->chooseSort(sort);
    ASSERT_EQ(w.model->orbit()->toolbar()->sortTicked(), sort);
    ways.push_back({"a click on People's sort", clickOn("mac.orbit.sort"), {"mac.orbit.sort." + sort}});
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            QStringList touched;
            const QMetaObject::Connection noting =
                QObject::connect(w.window(), &QQuickWindow::activeFocusItemChanged, w.window(), [&] {
                    QQuickItem* at = w.window()->activeFocusItem();
                    if (at && at->inherits("QQuickMenuItem")) touched << at->objectName();
                });
            way.open(w);
            ASSERT_TRUE(waitUntil([&] { return touched.size() >= way.touched.size(); }))
                << touched.join(", ").toStdString();
            EXPECT_TRUE(waitForFrames());
            QObject::disconnect(noting);
            EXPECT_TRUE(touched == way.touched) << "the keys came to " << touched.join(", ").toStdString();
            closeMenus(w);
            EXPECT_TRUE(waitUntil([&] {
                return !w.window()->activeFocusItem() ||
                       !w.window()->activeFocusItem()->inherits("QQuickMenuItem");
            }));
        }
    }
}

// The lit title of the bar, or none.
QString litTitle(const WindowFixture& w) {
    for (const char* title : {"mac.menu.file.title", "mac.menu.view.title"})
        if (w.find(title)->property("highlighted").toBool()) return title;
    return {};
}

// A click on a menu's title by a pointer that comes to it and stays there, as a real one does.
void pointAndClick(const WindowFixture& w, const QString& menu) {
    QQuickItem* title = w.find(menu + ".title");
    const QPoint centre = title->mapToScene(QPointF(title->width() / 2, title->height() / 2)).toPoint();
    QTest::mouseMove(w.window(), centre);
    QTest::mouseClick(w.window(), Qt::LeftButton, {}, centre);
}

// However a menu was opened and however the keys went along the bar, Escape closes it and leaves
// no title lit, and the next click on either title opens its menu (a click that only put out a
// title left the click after it to land on the page beneath).
TEST(WindowMenu, EscapeLeavesTheBarAsAClickFindsIt) {
    struct Way {
        const char* name;
        std::function<void(const WindowFixture&)> open;
    };
    const std::vector<Way> ways{
        {"a click on File", [](const WindowFixture& w) { pointAndClick(w, "mac.menu.file"); }},
        {"a click on View", [](const WindowFixture& w) { pointAndClick(w, "mac.menu.view"); }},
        {"F10", [](const WindowFixture& w) { QTest::keyClick(w.window(), Qt::Key_F10); }},
        {"F10 and Right",
         [](const WindowFixture& w) {
             QTest::keyClick(w.window(), Qt::Key_F10);
             QTest::keyClick(w.window(), Qt::Key_Right);
         }},
        {"Alt+V and Down",
         [](const WindowFixture& w) {
             QTest::keyClick(w.window(), Qt::Key_V, Qt::AltModifier);
             QTest::keyClick(w.window(), Qt::Key_Down);
         }},
    };
    WindowFixture w;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (const char* next : {"mac.menu.file", "mac.menu.view"}) {
            way.open(w);
            ASSERT_TRUE(
                waitUntil([&] { return menuOpen(w, "mac.menu.file") || menuOpen(w, "mac.menu.view"); }));
            closeMenus(w);
            EXPECT_TRUE(waitUntil([&] { return litTitle(w).isEmpty(); }))
                << litTitle(w).toStdString() << " stays lit";
            pointAndClick(w, next);
            EXPECT_TRUE(waitUntil([&] { return menuOpen(w, next); }))
                << "a click on " << next << " did not open it";
            closeMenus(w);
        }
    }
}

// The keys in an open menu stay on its items: Down past the last item comes round to the first
// and Up past the first to the last. Escape gives the keys back to where they were before the
// menu opened, however they went along the bar.
TEST(WindowMenu, TheKeysStayOnTheItemsAndGoBackWhereTheyWere) {
    WindowFixture w;
    const auto keysOn = [&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at ? at->objectName() : QString();
    };
    QTest::keyClick(w.window(), Qt::Key_F10);
    ASSERT_TRUE(waitUntil([&] { return menuOpen(w, "mac.menu.file"); }));
    const std::vector<std::pair<Qt::Key, const char*>> moves{
        {Qt::Key_Down, "mac.command.closeWindow"}, {Qt::Key_Down, "mac.command.quit"},
        {Qt::Key_Down, "mac.command.setup"},       {Qt::Key_Up, "mac.command.quit"},
        {Qt::Key_Up, "mac.command.closeWindow"},
    };
    for (const auto& move : moves) {
        const char* item = move.second;
        QTest::keyClick(w.window(), move.first);
        EXPECT_TRUE(waitUntil([&] { return keysOn() == item; }))
            << "the keys are on " << keysOn().toStdString() << ", not " << item;
        EXPECT_TRUE(w.find(item)->property("highlighted").toBool()) << item;
    }
    closeMenus(w);

    const std::vector<std::pair<const char*, std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>>> walks{
        {"F10, Escape", {{Qt::Key_F10, Qt::NoModifier}}},
        {"F10, Right, Escape", {{Qt::Key_F10, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier}}},
        {"F10, Right, Left, Escape",
         {{Qt::Key_F10, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier}}},
        {"Alt+V, Down, Escape", {{Qt::Key_V, Qt::AltModifier}, {Qt::Key_Down, Qt::NoModifier}}},
    };
    for (const auto& [name, keys] : walks) {
        SCOPED_TRACE(name);
        QQuickItem* sidebar = w.find("mac.sidebar.keys");
        ASSERT_NE(sidebar, nullptr);
        sidebar->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_EQ(w.window()->activeFocusItem(), sidebar);
        for (const auto& [key, modifiers] : keys) QTest::keyClick(w.window(), key, modifiers);
        ASSERT_TRUE(waitUntil([&] { return menuOpen(w, "mac.menu.file") || menuOpen(w, "mac.menu.view"); }));
        closeMenus(w);
        EXPECT_TRUE(waitUntil([&] { return w.window()->activeFocusItem() == sidebar; }))
            << "the keys are on " << keysOn().toStdString() << " ("
            << (w.window()->activeFocusItem() ? w.window()->activeFocusItem()->metaObject()->className()
                                              : "nothing")
            << ")";
    }
}

TEST(WindowMenu, NamedForAScreenReader) {
    WindowFixture w;
    const auto spoken = [](QObject* object) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        return face ? std::make_pair(face->role(), face->text(QAccessible::Name))
                    : std::make_pair(QAccessible::NoRole, QString());
    };
    auto* bar = w.find("mac.menuBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(spoken(bar), std::make_pair(QAccessible::MenuBar, QString("Menu bar")));
    EXPECT_EQ(spoken(w.find("mac.menu.file.title")).second, "File");
    EXPECT_EQ(spoken(w.find("mac.menu.view.title")).second, "View");
    openMenu(w, "mac.menu.view");
    const auto [role, name] = spoken(w.find("mac.command.textNormal"));
    EXPECT_EQ(role, QAccessible::MenuItem);
    EXPECT_EQ(name, "Make Text Normal Size");
    closeMenus(w);
}

TEST(WindowMenu, CloseWindowClosesAsItsButtonDoesAndQuitGoesAsTheTraysQuit) {
    WindowFixture w;
    // As the tray's Quit: the model approves the quit (nothing would be lost) and the
    // application, which listens, ends.
    QSignalSpy quit(w.model.get(), &MacModel::quitApproved);
    w.ctrl(Qt::Key_Q);
    EXPECT_EQ(quit.count(), 1);
    openMenu(w, "mac.menu.file");
    w.click(w.find("mac.command.quit"));
    EXPECT_EQ(quit.count(), 2);
    EXPECT_TRUE(waitUntil([&] { return !menuOpen(w, "mac.menu.file"); }));
    EXPECT_TRUE(w.window()->isVisible());  // Quit leaves the ending to the application

    // Close Window hides the window as its close button does; opening it again brings it back.
    QSignalSpy closing(w.window(), &QQuickWindow::closing);
    w.ctrl(Qt::Key_W);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(waitUntil([&] { return !w.window()->isVisible(); }));
    ASSERT_TRUE(w.main->open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window(), waitDeadlineMs()));
    w.window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window(), waitDeadlineMs()));
    openMenu(w, "mac.menu.file");
    w.click(w.find("mac.command.closeWindow"));
    EXPECT_EQ(closing.count(), 2);
    EXPECT_TRUE(waitUntil([&] { return !w.window()->isVisible(); }));
    EXPECT_EQ(quit.count(), 2);
}

TEST(WindowMenu, PicturesOfTheViewMenuAtTheDefaultAndLargestTextSizes) {
    WindowFixture w;
    for (const bool largest : {false, true}) {
        while (largest && w.zoom->canMakeBigger()) w.zoom->bigger();
        openMenu(w, "mac.menu.view");
        ASSERT_TRUE(waitForFrame(*w.window()));
        const QImage picture = w.window()->grabWindow();
        ASSERT_FALSE(picture.isNull());
        const std::string name = largest ? "window-view-menu-largest.png" : "window-view-menu.png";
        EXPECT_TRUE(picture.save(QString::fromStdString((shotsDir() / name).string()), "PNG"));
        // Every item's words and keys fit inside the menu at either size.
        auto* menu = w.find("mac.command.textNormal")->parentItem();
        for (const Item& item : viewMenu) {
            auto* shown = w.find(item.id);
            auto* keys = WindowFixture::findIn(shown, "shortcut");
            const QRectF inMenu = keys->mapRectToItem(menu, QRectF(0, 0, keys->width(), keys->height()));
            EXPECT_LE(inMenu.right(), menu->width() + 0.5) << item.id;
            EXPECT_GE(shown->width(), shown->implicitWidth() - 0.5) << item.id;
        }
        closeMenus(w);
    }
    w.zoom->reset();
}

}  // namespace window_menu_test
