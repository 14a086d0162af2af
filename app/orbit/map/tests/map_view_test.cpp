// The Orbit page's map offscreen over the generated sample with its phone side and photos:
// pictures of the map at fit and zoomed with a focused face, a drag ghost with and without
// placing rights, a hover card, an open cell with its dock, both bulk popovers and the empty
// filtered map, at the default text size and at 1.5.
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "app/orbit/map/cell_panel.h"
#include "app/orbit/map/mac_faces.h"
#include "app/orbit/map/map_canvas.h"
#include "app/orbit/map/map_stage.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "design-tokens/PlimsyStyle/token_colors.h"
#include "signals/cards/mac_people_load.h"
#include "signals/reading/mac_sources.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/quick_wait.h"
#include "tools/testsupport/shown_tooltip.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy {
namespace map_view_test {

// The small sample read once for every test of this file.
struct Sample {
    QTemporaryDir dir;
    std::vector<MacPersonRow> rows;

    Sample() {
        // The world is the test's own setting up, on the window's thread on purpose.
        window_thread::Allowed setUp;
        const std::filesystem::path root = dir.path().toStdString();
        // A smaller world than the small sample's, so it is quick to write and read under the
        // sanitizers: enough people for every cell, the tray and a few full cells.
        SampleSourceOptions options = SampleSourceOptions::small();
        options.people = 140;
        options.cards = 110;
        options.messages = 1200;
        options.calls = 120;
        options.groupChats = 8;
        options.photoShare = 0.5;
        const SampleSourceSummary summary = generateSampleSource(root / "root", options);
        const std::string salt(64, 'a');
        const SamplePhoneSide phone = makeSamplePhoneSide(summary, salt);
        MacPeopleLoad::Arguments arguments;
        arguments.sources = MacSources::locate(root / "root");
        arguments.workDir = root / "work";
        std::filesystem::create_directories(arguments.workDir);
        arguments.salt = salt;
        arguments.mirror = phone.mirror;
        arguments.now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
        arguments.readsSignals = true;
        rows = MacPeopleLoad::live(arguments).rows;
    }
    static const Sample& shared() {
        static const Sample* sample = new Sample;
        return *sample;
    }
};

MacOrbitLoad sampleLoad(bool canPlace, int crowd = 0, bool crowdedCentre = false) {
    MacOrbitLoad load;
    load.withSignals = true;
    load.withMirror = true;
    load.people = Sample::shared().rows;
    const auto add = [&](const std::string& id, Layer layer, Ring ring) {
        MacPersonRow::Made made;
        made.id = id;
        made.keys = {made.id};
        made.name = "Crowd Person " + id;
        made.firstName = "Crowd";
        made.lines = {MacLine(layer, ring, Pull::hold)};
        load.people.emplace_back(std::move(made));
    };
    // `crowd` more people in Family's 4th ring, for a cell whose list scrolls.
    for (int number = 0; number < crowd; ++number)
        add("crowd" + std::to_string(number), Layer::family, Ring::fourth);
    // With `crowdedCentre`, every Type's two inner rings full too: count markers side by side
    // where the rings are smallest.
    if (crowdedCentre) {
        for (Layer layer : allLayers)
            for (Ring ring : {Ring::inner, Ring::second})
                for (int number = 0; number < 40; ++number)
                    add("centre" + std::to_string(static_cast<int>(layer)) + "-" +
                            std::to_string(static_cast<int>(ring)) + "-" + std::to_string(number),
                        layer, ring);
    }
    if (canPlace) {
        load.sink = std::make_shared<MacPreviewSink>(load.people, Date::since1970(1'700'000'000));
    } else {
        load.sink = std::make_shared<MacReadOnlySink>();
    }
    load.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, true, true);
    return load;
}

struct MapPage {
    std::shared_ptr<bool> canPlace;
    MacOrbitModel model;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    explicit MapPage(double scale = 1.0, int crowd = 0, bool crowdedCentre = false)
        : canPlace((Sample::shared(), std::make_shared<bool>(true))),
          model([placing = canPlace, crowd, crowdedCentre] {
              return sampleLoad(*placing, crowd, crowdedCentre);
          }) {
        model.reload();
        EXPECT_TRUE(testing::waitUntil([&] { return model.ready(); }));
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport PlimsyStyle\nimport PlimsyText\nimport PlimsyOrbitViews\n"
            "Item { id: host; required property QtObject model; property real scale: 1\n"
            "  property string pinned: \"map\"\n"
            "  Plimsy.textScale: scale\n"
            "  OrbitPage { anchors.fill: parent; page: host.model; pinned: host.pinned } }",
            QUrl(QStringLiteral("qrc:/map-view-test/Host.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"model", QVariant::fromValue(static_cast<QObject*>(&model))}, {"scale", scale}})));
        EXPECT_TRUE(root) << component.errorString().toStdString();
        window.resize(1280, 820);
        if (root) {
            root->setParentItem(window.contentItem());
            root->setSize(window.size());
        }
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, testing::waitDeadlineMs()));
        EXPECT_TRUE(MacFaces::shared().settle(testing::waitDeadlineMs()));
        settle();
    }

    // Waits for the window's next drawn frame: what was queued has run and the map is laid out.
    void settle() { EXPECT_TRUE(testing::waitForFrame(window)); }

    static QQuickItem* find(QQuickItem* under, const QString& name) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (child->objectName() == name) return child;
            if (QQuickItem* found = find(child, name)) return found;
        }
        return nullptr;
    }
    QQuickItem* item(const QString& name) const { return find(window.contentItem(), name); }
    MapStage* stage() const {
        QQuickItem* view = item("mac.orbit.map");
        return view ? view->property("stage").value<MapStage*>() : nullptr;
    }
    QQuickItem* stageItem() const {
        QQuickItem* canvas = item("mac.orbit.map.canvas");
        return canvas ? canvas->parentItem() : nullptr;
    }
    // A stage view point in the window.
    QPoint at(double x, double y) const { return stageItem()->mapToScene(QPointF(x, y)).toPoint(); }
    void click(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    void shoot(const QString& name) {
        settle();
        const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(window.grabWindow().save(dir + "/" + name + ".png"));
    }
    const MacMapDot* firstDot(Layer layer) const {
        for (const MacMapDot& dot : stage()->layout().dots) {
            if (dot.layer == layer) return &dot;
        }
        return nullptr;
    }
};

TEST(MapViewTest, TheMapAtFitAndZoomedWithTheFocusedFace) {
    MapPage page;
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        page.root->setProperty("scale", scale);
        MapStage* stage = page.stage();
        stage->zoomToFit();
        stage->setPlaced(std::nullopt);
        stage->hoverLeft();
        ASSERT_NE(stage, nullptr);
        EXPECT_FALSE(stage->layout().dots.empty());
        EXPECT_GT(MacFaces::shared().images().size(), 0);
        const QString suffix = scale > 1 ? "-text150" : "";
        page.shoot("map-fit" + suffix);

        // A face with a line and a pull, focused and zoomed about it, its outer edge hovered.
        const MacMapDot* dot = page.firstDot(Layer::friend_);
        ASSERT_NE(dot, nullptr);
        stage->setPlaced(MacMapFocus{dot->row, dot->layer});
        stage->setZoom(MacMapZoom::fit().zoomed(2, stage->zoom().toScreen(dot->x, dot->y).x,
                                                stage->zoom().toScreen(dot->x, dot->y).y,
                                                stage->layout().width, stage->layout().height));
        const MacOrbitMapLayout& layout = stage->layout();
        const double length = std::hypot(layout.cx - dot->x, layout.cy - dot->y);
        const MacMapPoint outer{dot->x - (layout.cx - dot->x) / length * 14,
                                dot->y - (layout.cy - dot->y) / length * 14};
        const MacMapPoint view = stage->zoom().toScreen(outer.x, outer.y);
        stage->hoverAt(view.x, view.y);
        page.settle();
        EXPECT_EQ(stage->hoverEdgeName(), "outer");
        EXPECT_EQ(stage->edgeWord(), "Let Drift");
        QQuickItem* mark = page.item("mac.orbit.map.placed");
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_NE(page.item("mac.orbit.map.hint")->property("text").toString(), " ");
        page.shoot("map-zoom2-focused" + suffix);
    }
}

TEST(MapViewTest, DraggingShowsTheGhostWithoutRepaintingTheMap) {
    MapPage page;
    for (bool canPlace : {true, false}) {
        SCOPED_TRACE(canPlace);
        if (!canPlace) {
            *page.canPlace = false;
            const int loads = page.model.loads();
            page.model.reload();
            EXPECT_TRUE(testing::waitUntil([&] { return page.model.loads() > loads; }));
            page.model.setOpenPerson(std::nullopt);
            page.settle();
        }
        MapStage* stage = page.stage();
        ASSERT_NE(stage, nullptr);
        auto* canvas = qobject_cast<MapCanvas*>(page.item("mac.orbit.map.canvas"));
        ASSERT_NE(canvas, nullptr);
        const MacMapDot* dot = page.firstDot(Layer::family);
        ASSERT_NE(dot, nullptr);
        // At rest the ghost has no picture: the map's frame does not make one of the stage's size.
        QQuickItem* ghost = page.item("mac.orbit.map.ghost");
        ASSERT_NE(ghost, nullptr);
        EXPECT_TRUE(ghost->size().isEmpty());
        const int repaints = canvas->repaints();
        const MacOrbitMapLayout& layout = stage->layout();
        // Toward the Social sector's third ring.
        const double angle = MacOrbitMapLayout::angle(Layer::social);
        const double radius = (layout.edges[2] + layout.edges[3]) / 2;
        const QPoint from = page.at(dot->x, dot->y);
        const QPoint to =
            page.at(layout.cx + radius * std::cos(angle), layout.cy + radius * std::sin(angle) + 6);
        QTest::mousePress(&page.window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(&page.window, from + (to - from) * step / 10);
        }
        page.settle();
        EXPECT_TRUE(stage->dragging());
        EXPECT_TRUE(stage->ghostCell().has_value());
        EXPECT_EQ(ghost->size(), page.stageItem()->size());
        EXPECT_EQ(canvas->repaints(), repaints);
        page.shoot(canPlace ? "map-drag-ghost" : "map-drag-ghost-read-only");
        QTest::mouseRelease(&page.window, Qt::LeftButton, {}, to);
        page.settle();
        EXPECT_FALSE(stage->press());
        EXPECT_TRUE(ghost->size().isEmpty());
        EXPECT_EQ(page.model.openPerson().has_value(), canPlace);
    }
}

// The sizes a page passes through before its next frame (a column going, lines wrapping
// anew) are not laid out each: the frame lays the map out once, at the size it draws.
TEST(MapViewTest, SizesBetweenTwoFramesAreLaidOutOnce) {
    MapPage page;
    auto* canvas = qobject_cast<MapCanvas*>(page.item("mac.orbit.map.canvas"));
    ASSERT_NE(canvas, nullptr);
    const std::int64_t before = page.model.map()->mapLayoutBuilds();
    for (const QSizeF size : {QSizeF(1100, 760), QSizeF(1150, 780), QSizeF(1210, 790)})
        page.root->setSize(size);
    page.settle();
    EXPECT_EQ(page.model.map()->mapLayoutBuilds(), before + 1);
    EXPECT_EQ(page.stage()->layout().width, canvas->width());
    EXPECT_EQ(page.stage()->layout().height, canvas->height());
    EXPECT_FALSE(page.stage()->layout().dots.empty());
}

// Leaving for People and coming back makes a new map over the same page model: its canvas starts
// from the sprites, backdrop and picture the last one made, so nothing is drawn again unless
// what the map shows changed.
TEST(MapViewTest, ComingBackToTheMapDrawsFromTheKeptSprites) {
    MapPage page;
    const auto canvas = [&] { return qobject_cast<MapCanvas*>(page.item("mac.orbit.map.canvas")); };
    ASSERT_NE(canvas(), nullptr);
    // Zoomed in and back, the sprites of both scales are made.
    page.stage()->zoomBy(2);
    page.settle();
    page.stage()->zoomToFit();
    page.settle();
    const std::int64_t made = canvas()->cache().sprites.made();
    EXPECT_GT(made, 0);
    const std::int64_t drawn = canvas()->cache().picturesDrawn;
    EXPECT_GT(drawn, 0);

    page.root->setProperty("pinned", "grid");
    EXPECT_TRUE(testing::waitUntil([&] { return canvas() == nullptr; }));
    page.root->setProperty("pinned", "map");
    EXPECT_TRUE(testing::waitUntil([&] { return canvas() != nullptr && canvas()->repaints() > 0; }));
    page.settle();
    ASSERT_NE(canvas(), nullptr);
    EXPECT_EQ(canvas()->cache().sprites.made(), made);
    // Nothing the map shows changed: the kept picture shows again without being drawn.
    EXPECT_EQ(canvas()->cache().picturesDrawn, drawn);
    page.shoot("map-again");

    // Another page model's map starts from nothing of this one's.
    MapPage other;
    ASSERT_NE(other.item("mac.orbit.map.canvas"), nullptr);
    const auto* otherCanvas = qobject_cast<MapCanvas*>(other.item("mac.orbit.map.canvas"));
    EXPECT_NE(&otherCanvas->cache(), &canvas()->cache());
}

// The map is made once and kept while People shows: shown again, it is the same view, with what
// changed meanwhile laid out (a tray person placed) and the zoom and focus of a view made anew.
TEST(MapViewTest, TheKeptMapShowsWhatChangedWhileAway) {
    MapPage page;
    const QPointer<QQuickItem> view = page.item("mac.orbit.map");
    ASSERT_NE(view, nullptr);
    const QPointer<MapStage> stage = page.stage();
    ASSERT_GT(stage->trayRows()->rowCount(), 0);
    const std::string moved =
        stage->trayRows()->data(stage->trayRows()->index(0), MapTrayRows::rowIdRole).toString().toStdString();
    stage->zoomBy(2);
    page.settle();

    page.root->setProperty("pinned", "grid");
    EXPECT_TRUE(testing::waitUntil([&] { return page.item("mac.orbit.map") == nullptr; }));
    const int revision = stage->layoutRevision();
    page.model.editPlacing([&](MacPlacing& placing) {
        placing.select({moved});
        placing.dockPick(Layer::community);
        placing.dockPlace(Ring::inner);
    });
    ASSERT_TRUE(testing::waitUntil([&] { return !page.model.placing().row(moved)->isUnplaced(); }));
    EXPECT_EQ(stage->layoutRevision(), revision) << "a map out of sight was laid out";

    page.root->setProperty("pinned", "map");
    EXPECT_TRUE(testing::waitUntil([&] { return page.item("mac.orbit.map") != nullptr; }));
    page.settle();
    ASSERT_EQ(page.item("mac.orbit.map"), view.data()) << "the map was made again";
    EXPECT_TRUE(view->hasActiveFocus());
    EXPECT_TRUE(stage->zoomIsFit());
    const auto& dots = stage->layout().dots;
    EXPECT_TRUE(std::ranges::any_of(dots, [&](const MacMapDot& dot) {
        return dot.row == moved && dot.layer == Layer::community && dot.ring == Ring::inner;
    }));
    for (int row = 0; row < stage->trayRows()->rowCount(); ++row)
        EXPECT_NE(stage->trayRows()->data(stage->trayRows()->index(row), MapTrayRows::rowIdRole).toString(),
                  QString::fromStdString(moved));
}

// The tray of the unplaced is one Tab stop however many it holds: Tab passes it in one press,
// Up and Down go from person to person, and Shift+Tab comes back to the person the keys were on.
// The map block before it is a stop of its own, also once the tray has had the keys.
TEST(MapViewTest, TheTrayIsOneTabStopWalkedByItsArrows) {
    MapPage page;
    MapStage* stage = page.stage();
    ASSERT_NE(stage, nullptr);
    ASSERT_GE(stage->trayRows()->rowCount(), 3);
    QQuickItem* map = page.item("mac.orbit.map");
    const auto person = [&](int row) {
        return stage->trayRows()->data(stage->trayRows()->index(row), MapTrayRows::rowIdRole).toString();
    };
    // Where the keys are: "map" (the block itself), a person of the tray, or "elsewhere".
    const auto keysAt = [&]() -> QString {
        QQuickItem* focused = page.window.activeFocusItem();
        if (focused == map) return "map";
        for (QQuickItem* at = focused; at; at = at->parentItem())
            if (at->objectName() == "mac.orbit.map.tray") return at->property("rowId").toString();
        return "elsewhere";
    };
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(&page.window, key);
        page.settle();
    };
    ASSERT_EQ(keysAt().toStdString(), "map") << "the map shown did not take the keys";

    struct Case {
        const char* keys;
        std::vector<Qt::Key> pressed;
        QString after;
    };
    const std::vector<Case> cases{
        {"Tab from the map comes to the tray's first person", {Qt::Key_Tab}, person(0)},
        {"Tab leaves the tray", {Qt::Key_Tab}, "elsewhere"},
        {"Shift+Tab comes back to the same person", {Qt::Key_Backtab}, person(0)},
        {"Down goes to the next person", {Qt::Key_Down}, person(1)},
        {"and on", {Qt::Key_Down}, person(2)},
        {"Up goes back", {Qt::Key_Up}, person(1)},
        {"Up at the top stays", {Qt::Key_Up, Qt::Key_Up}, person(0)},
        {"out and back comes to the person left", {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Backtab}, person(1)},
        {"Shift+Tab from the tray comes to the map itself", {Qt::Key_Backtab}, "map"},
        {"and Tab to the tray again", {Qt::Key_Tab}, person(1)},
    };
    for (const Case& walk : cases) {
        SCOPED_TRACE(walk.keys);
        for (Qt::Key key : walk.pressed) press(key);
        EXPECT_EQ(keysAt().toStdString(), walk.after.toStdString());
    }
    // The map asked for the keys (a drop on it) takes them itself, not the tray's person.
    Q_EMIT stage->focusWanted();
    page.settle();
    EXPECT_EQ(keysAt().toStdString(), "map");
}

// An open cell's people are one Tab stop too, walked by Up and Down, and the tray it covers is
// out of the keys' reach meanwhile; Escape gives the keys back to the map.
TEST(MapViewTest, AnOpenCellsPeopleAreOneTabStop) {
    MapPage page(1.0, 60);
    page.model.map()->setMapCell(MacMapCell{Layer::family, Ring::fourth});
    page.settle();
    const auto& people = page.model.map()->cellPeople(*page.model.map()->mapCell());
    ASSERT_GE(people.size(), 3U);
    // Where the keys are: a person of the cell's list by id, the tray, or "elsewhere".
    const auto keysAt = [&]() -> std::string {
        for (QQuickItem* at = page.window.activeFocusItem(); at; at = at->parentItem()) {
            if (at->objectName() == "mac.orbit.map.tray") return "tray";
            if (at->objectName() == "mac.orbit.cell.person")
                return at->parentItem()->property("row").toMap().value("id").toString().toStdString();
            if (at->objectName() == "mac.orbit.map") return "map";
        }
        return "elsewhere";
    };
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(&page.window, key);
        page.settle();
    };
    std::vector<std::string> passed;
    for (int step = 0; step < 12 && keysAt() != people[0].id; ++step) {
        press(Qt::Key_Tab);
        passed.push_back(keysAt());
    }
    ASSERT_EQ(keysAt(), people[0].id) << "Tab never came to the cell's first person";
    EXPECT_EQ(std::ranges::count(passed, "tray"), 0) << "the keys went to the tray under the cell";
    press(Qt::Key_Down);
    EXPECT_EQ(keysAt(), people[1].id);
    press(Qt::Key_Tab);
    EXPECT_NE(keysAt(), people[2].id) << "Tab went on to the cell's next person";
    EXPECT_NE(keysAt(), people[1].id) << "Tab stayed on the cell's person";
    press(Qt::Key_Backtab);
    EXPECT_EQ(keysAt(), people[1].id) << "Shift+Tab did not come back to the person left";
    // Escape closes the cell, and the keys go back to the map its cell was opened on.
    press(Qt::Key_Escape);
    EXPECT_FALSE(page.model.map()->mapCell());
    EXPECT_EQ(keysAt(), "map");
}

TEST(MapViewTest, HoverCardCellPanelAndBulkPopovers) {
    MapPage page;
    MapStage* stage = page.stage();
    ASSERT_NE(stage, nullptr);
    const MacMapDot* dot = page.firstDot(Layer::business);
    ASSERT_NE(dot, nullptr);
    const MacMapPoint over = stage->zoom().toScreen(dot->x, dot->y);
    stage->hoverAt(over.x, over.y);
    page.settle();
    EXPECT_TRUE(stage->cardShown());
    EXPECT_TRUE(page.item("mac.orbit.map.hover")->isVisible());
    page.shoot("map-hover-card");

    // Open the dot's cell and tick two of its people.
    page.model.map()->setMapCell(MacMapCell{dot->layer, dot->ring});
    page.settle();
    QQuickItem* panel = page.item("mac.orbit.cell");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(page.item("mac.orbit.cell.dock")->isVisible());
    const auto& people = page.model.map()->cellPeople(*page.model.map()->mapCell());
    ASSERT_GE(people.size(), 1U);
    page.model.toggleSelect(QString::fromStdString(people.front().id));
    if (people.size() > 1) page.model.toggleSelect(QString::fromStdString(people[1].id));
    page.settle();
    EXPECT_TRUE(page.item("mac.orbit.cell.dock")->isVisible());
    page.shoot("map-cell-dock");

    auto* tagPopup = panel->property("tagPopup").value<QObject*>();
    ASSERT_NE(tagPopup, nullptr);
    QMetaObject::invokeMethod(tagPopup, "open");
    page.settle();
    page.shoot("map-bulk-tags");
    QMetaObject::invokeMethod(tagPopup, "close");
    auto* cityPopup = panel->property("cityPopup").value<QObject*>();
    QMetaObject::invokeMethod(cityPopup, "open");
    page.settle();
    page.shoot("map-bulk-city");
    QMetaObject::invokeMethod(cityPopup, "close");

    // Escape closes the cell while no card is open.
    page.window.requestActivate();
    QTest::keyClick(&page.window, Qt::Key_Escape);
    page.settle();
    EXPECT_FALSE(page.model.map()->mapCell());
}

using testing::shownToolTip;

// The map's buttons and rows show their help as a tooltip once the pointer rests on them, in the
// style's box.
TEST(MapViewTest, HelpShowsAsATooltipOnHover) {
    MapPage page;
    MapStage* stage = page.stage();
    ASSERT_NE(stage, nullptr);
    stage->zoomBy(2);
    struct Case {
        const char* item;
        QString help;
    };
    std::vector<Case> cases;
    // The tray's first row, before a cell's panel covers the tray.
    QQuickItem* trayRow = page.item("mac.orbit.map.tray");
    ASSERT_NE(trayRow, nullptr);
    cases.push_back({"mac.orbit.map.tray", trayRow->property("personName").toString()});
    const MacMapDot* dot = page.firstDot(Layer::business);
    ASSERT_NE(dot, nullptr);
    const auto openCell = [&] {
        page.model.composeFromOrbit = [](const std::vector<MacComposePerson>&) {};
        page.model.map()->setMapCell(MacMapCell{dot->layer, dot->ring});
        const auto& people = page.model.map()->cellPeople(*page.model.map()->mapCell());
        ASSERT_FALSE(people.empty());
        page.model.toggleSelect(QString::fromStdString(people.front().id));
        page.settle();
    };
    std::vector<Case> cellCases = {
        {"mac.orbit.map.zoomIn", MapStage::words().zoomInHelp},
        {"mac.orbit.map.zoomOut", MapStage::words().zoomOutHelp},
        {"mac.orbit.map.zoomFit", MapStage::words().zoomFitHelp},
        {"mac.orbit.cell.close", CellPanel::closeHelp()},
        {"mac.orbit.cell.person", QString()},
        {"mac.orbit.cell.compose", QString()},
    };
    for (std::size_t i = 0; i < cases.size() + cellCases.size(); ++i) {
        if (i == cases.size()) {
            openCell();
            const auto& people = page.model.map()->cellPeople(*page.model.map()->mapCell());
            cellCases[4].help = "\u2068" + QString::fromStdString(people.front().name) + "\u2069";
            CellPanel panel;
            panel.setPage(&page.model);
            cellCases[5].help = panel.composeHelp();
        }
        const Case& c = i < cases.size() ? cases[i] : cellCases[i - cases.size()];
        SCOPED_TRACE(c.item);
        ASSERT_FALSE(c.help.isEmpty());
        QQuickItem* target = page.item(c.item);
        ASSERT_NE(target, nullptr);
        const QPoint over = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseMove(&page.window, over - QPoint(1, 1));
        QTest::mouseMove(&page.window, over);
        EXPECT_TRUE(testing::waitUntil([&] { return shownToolTip(page.window.contentItem()) == c.help; }));
        EXPECT_EQ(testing::shownToolTipFill(page.window.contentItem()),
                  PlimsyStyle::Color::token(PlimsyStyle::Color::Token::toast));
        QTest::mouseMove(&page.window, QPoint(page.window.width() / 2, 4));
    }
}

// The cell panel and the tray take every press over their whole area: a press-and-drag on
// their empty parts neither opens nor places what lies beneath, and the map sees no press.
TEST(MapViewTest, PressesOnThePanelAndTrayStayThere) {
    MapPage page;
    MapStage* stage = page.stage();
    ASSERT_NE(stage, nullptr);
    QQuickItem* pointer = nullptr;
    for (const QList<QQuickItem*> children = page.stageItem()->childItems(); auto* child : children)
        if (child->property("hoverEnabled").toBool() && child->inherits("QQuickMouseArea")) pointer = child;
    ASSERT_NE(pointer, nullptr);
    auto pressAndDrag = [&](const char* spot, QPoint from) {
        SCOPED_TRACE(spot);
        const int revision = page.model.placingRevision();
        QTest::mousePress(&page.window, Qt::LeftButton, {}, from);
        page.settle();
        EXPECT_FALSE(pointer->property("pressed").toBool());
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(&page.window, from + QPoint(step * 40, step * 10));
        page.settle();
        EXPECT_FALSE(stage->dragging());
        QTest::mouseRelease(&page.window, Qt::LeftButton, {}, from + QPoint(240, 60));
        page.settle();
        EXPECT_FALSE(page.model.openPerson().has_value());
        EXPECT_EQ(page.model.placingRevision(), revision);
    };
    auto centre = [](QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    };

    // The tray's empty space below its header's words, over a zoomed map.
    stage->zoomBy(2);
    QQuickItem* header = page.item("mac.orbit.map.trayHeader");
    ASSERT_NE(header, nullptr);
    pressAndDrag("tray header",
                 header->mapToScene(QPointF(header->width() - 2, header->height() + 3)).toPoint());

    // An open cell with two people ticked: its dock's count line, the header's gaps and the
    // panel's margin, over the tray's rows.
    const MacMapDot* dot = page.firstDot(Layer::business);
    ASSERT_NE(dot, nullptr);
    page.model.map()->setMapCell(MacMapCell{dot->layer, dot->ring});
    const auto& people = page.model.map()->cellPeople(*page.model.map()->mapCell());
    ASSERT_GE(people.size(), 1U);
    page.model.toggleSelect(QString::fromStdString(people.front().id));
    page.settle();
    QQuickItem* panel = page.item("mac.orbit.cell");
    ASSERT_TRUE(panel && panel->isVisible());
    ASSERT_TRUE(page.item("mac.orbit.cell.dock")->isVisible());
    pressAndDrag("dock count", centre(page.item("mac.orbit.cell.checked")));
    QQuickItem* dock = page.item("mac.orbit.cell.dock");
    pressAndDrag("dock edge", dock->mapToScene(QPointF(dock->width() - 4, 3)).toPoint());
    QQuickItem* title = page.item("mac.orbit.cell.title");
    pressAndDrag("header gap", title->mapToScene(QPointF(-4, title->height() / 2)).toPoint());
    pressAndDrag("panel margin", panel->mapToScene(QPointF(4, panel->height() / 2)).toPoint());
    EXPECT_TRUE(page.model.map()->mapCell().has_value());
    page.shoot("map-cell-panel");
    page.root->setProperty("scale", 1.5);
    page.shoot("map-cell-panel-text150");
}

// The open cell's list scrolled down stays where it is when one of its people is ticked or his
// card opens: the rows change in place. The first tick brings up the dock, which shortens the
// list: the ticked row at its foot stays in view.
TEST(MapViewTest, TheCellPanelKeepsItsScrollAcrossATickAndACard) {
    MapPage page(1.0, 60);
    page.model.map()->setMapCell(MacMapCell{Layer::family, Ring::fourth});
    page.settle();
    QQuickItem* list = page.item("mac.orbit.cell.list");
    ASSERT_NE(list, nullptr);
    const qreal bottom = list->property("contentHeight").toReal() - list->height();
    ASSERT_GT(bottom, 40) << "the cell's list must scroll";
    const qreal height0 = list->height();
    list->setProperty("contentY", bottom);
    page.settle();
    const std::vector<MacPersonRow>& people = page.model.map()->cellPeople(*page.model.map()->mapCell());
    const QString last = QString::fromStdString(people.back().id);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a tick",
         [&] {
             page.model.toggleSelect(last);
             EXPECT_TRUE(testing::waitUntil([&] { return list->height() < height0; }))
                 << "the dock did not come up";
         }},
        {"a card", [&] { page.model.setOpenPersonText(last); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const qreal at = list->property("contentY").toReal();
        const qreal height = list->height();
        change();
        page.settle();
        // Down by no more than the list was shortened.
        EXPECT_GE(list->property("contentY").toReal(), at);
        EXPECT_LE(list->property("contentY").toReal(), at + height - list->height() + 0.5);
        // The row shows the change, in view.
        int ticked = 0;
        for (QQuickItem* row : list->property("contentItem").value<QQuickItem*>()->childItems())
            if (QQuickItem* check = MapPage::find(row, "mac.orbit.cell.check");
                check && check->property("on").toBool()) {
                ++ticked;
                const QRectF shown = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
                EXPECT_GE(shown.top(), -0.5);
                EXPECT_LE(shown.bottom(), list->height() + 0.5) << "the ticked row is out of view";
            }
        EXPECT_EQ(ticked, 1);
    }
    page.model.setOpenPersonText(QString());
    page.shoot("map-cell-scrolled-ticked");
}

// At the largest text size the page scrolls to give the map room: scrolled to it, the map takes
// more than half the page's height, its legend is whole, and a face can be dragged.
TEST(MapViewTest, AtTheLargestTextTheMapKeepsItsRoom) {
    MapPage page(2.0);
    page.window.resize(1040, 760);
    page.root->setSize(page.window.size());
    page.settle();
    QQuickItem* scroll = page.item("mac.orbit.scroll");
    QQuickItem* map = page.item("mac.orbit.map");
    ASSERT_TRUE(scroll && map);
    scroll->setProperty("contentY",
                        std::max<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height()));
    page.settle();
    EXPECT_GE(map->height(), page.window.height() / 2.0);
    // The rings themselves, not only the card around them, span half the page.
    ASSERT_NE(page.stage(), nullptr);
    EXPECT_GE(2 * page.stage()->layout().edges.back(), page.window.height() / 2.0);
    const QRectF shown = map->mapRectToScene(QRectF(0, 0, map->width(), map->height()));
    EXPECT_LE(shown.bottom(), page.window.height() + 0.5) << "the legend is cut";
    page.shoot("map-largest-text");

    MapStage* stage = page.stage();
    ASSERT_NE(stage, nullptr);
    ASSERT_FALSE(stage->layout().dots.empty());
    const MacMapDot& dot = stage->layout().dots.front();
    const MacMapPoint over = stage->zoom().toScreen(dot.x, dot.y);
    const QPoint from = page.at(over.x, over.y);
    QTest::mousePress(&page.window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 6; ++step) QTest::mouseMove(&page.window, from + QPoint(step * 6, step * 4));
    page.settle();
    EXPECT_TRUE(stage->dragging());
    QTest::mouseRelease(&page.window, Qt::LeftButton, {}, from);
    page.settle();
}

// A full cell's count stays inside its marker at the default and the largest text sizes, a
// count of three digits too: all that the markers add to the drawn map lies within their circles,
// and no two circles meet.
TEST(MapViewTest, CountsStayInsideTheirMarkersAtEveryTextSize) {
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE("text size " + std::to_string(scale));
        // Far more people in Family's 4th ring than it holds dots for (a count past 99), and
        // full cells round the centre.
        MapPage page(scale, 600, true);
        MapStage* stage = page.stage();
        QQuickItem* canvas = page.item("mac.orbit.map.canvas");
        ASSERT_TRUE(stage && canvas);
        const MacOrbitMapLayout& layout = stage->layout();
        ASSERT_GE(layout.overflow.size(), 7u) << layout.dots.size() << " dots";
        EXPECT_TRUE(std::ranges::any_of(layout.overflow,
                                        [](const MacMapOverflow& more) { return more.hidden >= 100; }));
        for (std::size_t a = 0; a < layout.overflow.size(); ++a)
            for (std::size_t b = a + 1; b < layout.overflow.size(); ++b)
                EXPECT_GE(std::hypot(layout.overflow[a].x - layout.overflow[b].x,
                                     layout.overflow[a].y - layout.overflow[b].y),
                          (layout.overflow[a].size + layout.overflow[b].size) / 2)
                    << "markers " << a << " and " << b << " meet";
        // The circles grow with the text rather than the counts shrinking into them.
        if (scale > 1)
            for (const MacMapOverflow& more : layout.overflow)
                EXPECT_GT(more.size, layout.metrics.face) << more.hidden;

        // The map as the canvas draws it, with and without its markers, in the canvas's count font.
        const QFont font = canvas->property("countFont").value<QFont>();
        const QSize pixels = canvas->size().toSize();
        const auto drawn = [&](const MacOrbitMapLayout& shown) {
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            MapCanvas::Cache cache;
            MapCanvas::draw(painter, shown, {}, {}, stage->zoom(), font, canvas->size(), cache);
            return image;
        };
        MacOrbitMapLayout bare = layout;
        bare.overflow.clear();
        const QImage with = drawn(layout);
        const QImage without = drawn(bare);
        // A pixel a marker changed lies within its circle, its edge and the edge's smoothing.
        const double reach = 1.5 / stage->zoom().scale;
        int outside = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y)) continue;
                const MacMapPoint at = stage->zoom().toMap(x + 0.5, y + 0.5);
                const bool inside = std::ranges::any_of(layout.overflow, [&](const MacMapOverflow& more) {
                    return std::hypot(at.x - more.x, at.y - more.y) <= more.size / 2 + reach;
                });
                if (!inside) ++outside;
            }
        EXPECT_EQ(outside, 0) << "pixels of a count drawn outside its marker";
        page.shoot(QStringLiteral("map-counts-%1").arg(scale));
    }
}

TEST(MapViewTest, AFilterThatHidesEveryoneOffersToClearIt) {
    MapPage page;
    page.model.setSearchText("nobody is called this");
    page.settle();
    EXPECT_TRUE(page.stage()->mapEmpty());
    EXPECT_TRUE(page.item("mac.orbit.map.emptyFiltered")->isVisible());
    page.shoot("map-empty-filtered");
    // The card around the button keeps its presses from the map beneath.
    QQuickItem* card = page.item("mac.orbit.map.emptyFiltered");
    QTest::mousePress(&page.window, Qt::LeftButton, {}, card->mapToScene(QPointF(6, 6)).toPoint());
    page.settle();
    EXPECT_FALSE(page.stage()->press().has_value());
    for (const QList<QQuickItem*> children = page.stageItem()->childItems(); auto* child : children)
        if (child->property("hoverEnabled").toBool() && child->inherits("QQuickMouseArea"))
            EXPECT_FALSE(child->property("pressed").toBool());
    QTest::mouseRelease(&page.window, Qt::LeftButton, {}, card->mapToScene(QPointF(6, 6)).toPoint());
    page.settle();
    EXPECT_TRUE(page.model.filterInUse());
    page.click(page.item("mac.orbit.map.clearFilters"));
    EXPECT_FALSE(page.model.filterInUse());
}

}  // namespace map_view_test
}  // namespace plimsy
