// The map stage's gestures, keys, zoom and side list as tables over view points, the canvas's
// redraw rule and drawing, the cell panel and the bulk popovers' logic.
#include <QAbstractItemModelTester>
#include <QImage>
#include <QPainter>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>

#include "app/orbit/map/bulk_edit.h"
#include "app/orbit/map/cell_panel.h"
#include "app/orbit/map/drag_ghost_paint.h"
#include "app/orbit/map/map_canvas.h"
#include "app/orbit/map/map_stage.h"
#include "app/orbit/orbit_page_model.h"
#include "app/orbit/tests/orbit_rows.h"
#include "app/tests/app_test_support.h"

namespace plimsy {
namespace map_stage_test {

using testing::orbitRow;
using testing::placed;

// Changes its own copy of the row. The two cities given out this way, Zürich and Oslo, are the
// ones the city rail offers in the bulk edit test.
MacPersonRow withCity(MacPersonRow row, std::string city) {
    row.cardCity = std::move(city);
    return row;
}

// The people most tests here share. Ann and Bo sit in one cell, Cy has a pull, Di is on providers,
// which take none, and Eve has no placing and so is the only one in the side list. Tests count on
// these ids, rings and tags, and one replaces people[0] and people[4] by index, so the order
// matters as well.
MacOrbitLoad stageLoad(bool canPlace) {
    MacOrbitLoad load;
    load.withSignals = true;
    load.people = {
        orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::second)}, {"climbing"}),
        orbitRow("b", "Bo Chan", {placed(Layer::friend_, Ring::second)}, {"climbing", "chess"}),
        withCity(orbitRow("c", "Cy Diaz", {MacLine(Layer::family, Ring::inner, Pull::hold)}), "Zürich"),
        orbitRow("d", "Di Ng", {placed(Layer::providers, Ring::third)}),
        withCity(orbitRow("e", "Eve Ott"), "Oslo"),
        orbitRow("f", "Fay Poe", {placed(Layer::business, Ring::outer)})};
    if (canPlace) {
        // The sink decides whether a drop is taken: the preview sink applies it, the read-only one
        // refuses. The fixed date keeps runs alike.
        load.sink = std::make_shared<MacPreviewSink>(load.people, Date::since1970(1'700'000'000));
    } else {
        load.sink = std::make_shared<MacReadOnlySink>();
    }
    // Set in both cases, so canPlace changes only whether people can be placed.
    load.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, true, true);
    return load;
}

// A loaded page model with a map stage over it, and helpers that speak in map points and Types.
// The model is declared first, so it is built before the stage that points at it and destroyed
// after it.
struct Stage {
    MacOrbitModel model;
    MapStage stage;

    explicit Stage(bool canPlace = true, double width = 900, double height = 700)
        : model([canPlace] { return stageLoad(canPlace); }) {
        model.reload();
        // The stage is sized and given its page only once the load is in, so with a width and
        // height above zero the layout is there when the constructor ends. Passing 0 for both
        // leaves it without a layout until the test gives it room.
        EXPECT_TRUE(testing::waitUntil([&] { return model.ready(); }));
        stage.setAreaWidth(width);
        stage.setAreaHeight(height);
        stage.setPage(&model);
    }
    // Finds a dot by person and Type, since a person placed on two Types has two dots. The
    // reference points into the stage's present layout, so a test that needs the dot after the map
    // has changed must copy it.
    const MacMapDot& dot(const std::string& row, Layer layer) const {
        for (const MacMapDot& d : stage.layout().dots) {
            if (d.row == row && d.layer == layer) return d;
        }
        ADD_FAILURE() << "no dot " << row;
        return stage.layout().dots.front();
    }
    // The view point of a map point at the current zoom.
    MacMapPoint view(double x, double y) const { return stage.zoom().toScreen(x, y); }
    // A map point inside the cell, away from every dot.
    MacMapPoint cellPoint(Layer layer, Ring ring) const {
        const MacOrbitMapLayout& layout = stage.layout();
        // The ring's number is an index into edges: ring i lies between edges[i] and edges[i + 1].
        // With edges at 20 and 60 the radius tried is 40, halfway between them.
        const auto i = static_cast<std::size_t>(ring);
        const double radius = (layout.edges[i] + layout.edges[i + 1]) / 2;
        // Starts on the middle line of the Type's sector and then turns up to 0.3 radians to
        // either side, because a dot may sit on the middle line.
        for (double turn : {0.0, 0.3, -0.3, 0.15, -0.15}) {
            const double angle = MacOrbitMapLayout::angle(layer) + turn;
            const double x = layout.cx + radius * std::cos(angle);
            const double y = layout.cy + radius * std::sin(angle);
            // The layout has the last word: a point counts only if no dot is hit there and the
            // layout itself names the wanted cell.
            if (!layout.hit(x, y) && layout.cell(x, y) == MacMapCell{layer, ring}) return {x, y};
        }
        ADD_FAILURE() << "no free point in the cell";
        return {layout.cx, layout.cy};
    }
    // A press at one map point dragged to another (map points), released with or without Ctrl.
    void drag(MacMapPoint from, MacMapPoint to, bool command = false) {
        // Both ends are turned into view points before the first event, since a drag on the
        // background can pan the map and so change what view() returns.
        const MacMapPoint start = view(from.x, from.y);
        const MacMapPoint end = view(to.x, to.y);
        stage.dragChanged(start.x, start.y, start.x, start.y);
        // dragChanged takes the present point and then the point of the press. The halfway event
        // lets a drag get going before the last one; when both ends are the same point, all the
        // events fall together and the result is a click.
        stage.dragChanged((start.x + end.x) / 2, (start.y + end.y) / 2, start.x, start.y);
        stage.dragChanged(end.x, end.y, start.x, start.y);
        stage.dragEnded(end.x, end.y, command);
    }
    // A change of the page made elsewhere than on the map: Eve, unplaced, placed from the dock.
    bool placeEveOnTheInnerCommunityRing() {
        // Goes through the page model and not through the stage, so the stage has to learn of it
        // as of any outside change. The order matters: dockPlace puts the selected people on the
        // Type picked just before.
        model.editPlacing([](MacPlacing& placing) {
            placing.select({"e"});
            placing.dockPick(Layer::community);
            placing.dockPlace(Ring::inner);
        });
        return testing::waitUntil([&] { return ringOf("e", Layer::community) == Ring::inner; });
    }
    std::optional<Ring> ringOf(const std::string& id, Layer layer) const {
        // A person with no line for the Type and one whose line has no ring both give nullopt, so
        // tests can read it as not being on a ring of that Type.
        const auto line = model.placing().row(id)->line(layer);
        return line ? line->ring : std::nullopt;
    }
};

// A stage made before its view is measured waits for the room before laying the map out; a
// later visit's stage over the same page model reuses the layouts the first one made.
TEST(MapStageTest, LaysOutOnlyOnceMeasuredAndReusesLayoutsOnTheNextVisit) {
    Stage measured(true, 0, 0);
    // Counted on the page model's map, where the layouts are kept, so the same number shows what a
    // second stage adds.
    const std::int64_t before = measured.model.map()->mapLayoutBuilds();
    MapStage& first = measured.stage;
    first.setAreaWidth(900);
    // A width alone is not enough to lay out: neither the count nor the revision moves until the
    // height is known.
    EXPECT_EQ(measured.model.map()->mapLayoutBuilds(), before);
    EXPECT_EQ(first.layoutRevision(), 0);
    first.setAreaHeight(700);
    first.setAreaHeight(680);
    // Two heights, 700 and 680, make two layouts.
    EXPECT_EQ(measured.model.map()->mapLayoutBuilds(), before + 2);
    EXPECT_FALSE(first.layout().dots.empty());

    MapStage again;
    again.setPage(&measured.model);
    again.setAreaWidth(900);
    again.setAreaHeight(700);
    // By now the second stage has asked for the same two sizes as the first, 900 by 700 and 900 by
    // 680. Both are found on the page model, so the count stays where it was.
    again.setAreaHeight(680);
    EXPECT_EQ(measured.model.map()->mapLayoutBuilds(), before + 2);
    EXPECT_EQ(again.layout(), first.layout());
}

TEST(MapStageTest, AClickOpensTheCardAndADragPastFourMapPointsDrops) {
    struct Case {
        double scale;
        double distance;  // map points
        bool card;
    };
    // The limit is in map points, whatever the zoom. At scale 2 a drag of 4 map points covers 8
    // view points and is still a click, while 4.2 map points, 8.4 in the view, is a drag. Exactly
    // 4 counts as a click.
    for (const Case& c : {Case{1, 0, true}, Case{1, 4, true}, Case{1, 4.2, false}, Case{2, 4, true},
                          Case{2, 4.2, false}, Case{2, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " distance " << c.distance);
        Stage s;
        // Zooms about the middle of the 900 by 700 area.
        s.stage.setZoom(
            MacMapZoom::fit().zoomed(c.scale, 450, 350, s.stage.layout().width, s.stage.layout().height));
        const MacMapDot& ann = s.dot("a", Layer::friend_);
        s.drag({ann.x, ann.y}, {ann.x + c.distance, ann.y});
        EXPECT_EQ(s.model.openPerson().has_value(), c.card);
        EXPECT_FALSE(s.stage.press().has_value());
        // A drag that stays in its cell changes nothing.
        EXPECT_EQ(s.ringOf("a", Layer::friend_), Ring::second);
    }
}

// A sink that counts how often it is asked whether placing is open: with a phone the answer
// takes the sync host's lock.
class CountingSink : public MacPreviewSink {
public:
    using MacPreviewSink::MacPreviewSink;
    // Answers with what the test set and counts the call, so an unchanged count later proves that
    // no one asked.
    bool canPlace() override {
        ++asked;
        return open;
    }
    // Atomic, so the count and the answer can be read and set from whichever thread asks.
    std::atomic<int> asked = 0;
    std::atomic<bool> open = true;
};

// The drag ghost's tint is read once as the press starts to move, not on every frame.
TEST(MapStageTest, TheGhostReadsWhetherPlacingIsOpenOncePerDrag) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        auto sink = std::make_shared<CountingSink>(stageLoad(true).people, Date::since1970(1'700'000'000));
        sink->open = open;
        // The loader hands over the same sink on each load, so the count covers all the model's
        // questions.
        MacOrbitModel model([sink] {
            MacOrbitLoad load = stageLoad(true);
            load.sink = sink;
            return load;
        });
        model.reload();
        ASSERT_TRUE(testing::waitUntil([&] { return model.ready(); }));
        MapStage stage;
        stage.setAreaWidth(900);
        stage.setAreaHeight(700);
        stage.setPage(&model);
        DragGhostPaint ghost;
        ghost.setStage(&stage);
        QImage image(900, 700, QImage::Format_ARGB32_Premultiplied);

        const MacMapDot& dot = stage.layout().dots.front();
        const MacMapPoint from = stage.zoom().toScreen(dot.x, dot.y);
        stage.dragChanged(from.x, from.y, from.x, from.y);
        // At fit, 30 view points are 30 map points, well past the click limit of 4, so the press
        // becomes a drag here and its canPlace is filled in.
        stage.dragChanged(from.x + 30, from.y, from.x, from.y);
        ASSERT_TRUE(stage.dragging());
        EXPECT_EQ(stage.press()->canPlace, open);
        // The starting count is taken after the drag has begun, because asking at that moment is
        // allowed.
        const int asked = sink->asked;
        // Each move is followed by a paint, so neither following the pointer nor drawing the ghost
        // may ask the sink again.
        for (int step = 1; step <= 30; ++step) {
            stage.dragChanged(from.x + 30 + step * 3, from.y + step, from.x, from.y);
            QPainter painter(&image);
            ghost.paint(&painter);
        }
        EXPECT_EQ(sink->asked, asked);
        stage.cancelPress();
    }
}

// A crowded cell's "+n" marker is drawn over the end of its dots: a click on it opens the cell's
// list, never the card of a dot beneath it, and hovering it shows the marker, not that dot.
TEST(MapStageTest, ACountMarkerTakesItsClickOverTheDotsBeneath) {
    MacOrbitModel model([] {
        MacOrbitLoad load = stageLoad(true);
        int number = 0;
        // Forty people in each cell of the map, so that cells run out of room and get a "+n"
        // marker.
        for (Layer layer : allLayers)
            for (Ring ring : allRings)
                for (int one = 0; one < 40; ++one, ++number)
                    load.people.push_back(orbitRow("m" + std::to_string(number),
                                                   "Many " + std::to_string(number), {placed(layer, ring)}));
        return load;
    });
    model.reload();
    ASSERT_TRUE(testing::waitUntil([&] { return model.ready(); }));
    MapStage stage;
    stage.setAreaWidth(900);
    stage.setAreaHeight(700);
    stage.setPage(&model);
    const MacOrbitMapLayout& layout = stage.layout();
    // A point of a marker that lies over a dot's reach too.
    std::optional<MacMapOverflow> covering;
    MacMapPoint over;
    const double reach = layout.metrics.face / 2;
    // Tries points around each marker in steps of a quarter of the reach, nine by nine, and skips
    // those outside the circle of half a face. The first point that also hits a dot is kept, and
    // covering being set then stops the loops.
    for (const MacMapOverflow& marker : layout.overflow)
        for (double dx = -reach; dx <= reach && !covering; dx += reach / 4)
            for (double dy = -reach; dy <= reach && !covering; dy += reach / 4)
                if (dx * dx + dy * dy <= reach * reach && layout.hit(marker.x + dx, marker.y + dy)) {
                    covering = marker;
                    over = {marker.x + dx, marker.y + dy};
                }
    // Without such a point the checks below would prove nothing, so the test stops here.
    ASSERT_TRUE(covering) << "no marker lies over a dot";

    const MacMapPoint at = stage.zoom().toScreen(over.x, over.y);
    stage.hoverAt(at.x, at.y);
    EXPECT_EQ(stage.hoverMore(), covering);
    // A press and a release at one point with no move between them is a click.
    stage.dragChanged(at.x, at.y, at.x, at.y);
    stage.dragEnded(at.x, at.y, false);
    EXPECT_EQ(model.map()->mapCell(), (MacMapCell{covering->layer, covering->ring}));
    EXPECT_FALSE(model.openPerson().has_value());
}

TEST(MapStageTest, CtrlClickTogglesTheSelectionWithoutACard) {
    Stage s;
    // Bo is focused beforehand, so the test can see that Ctrl-clicking Cy leaves the focus where
    // it is.
    s.stage.setPlaced(MacMapFocus{"b", Layer::friend_});
    const MacMapDot& cy = s.dot("c", Layer::family);
    s.drag({cy.x, cy.y}, {cy.x, cy.y}, true);
    EXPECT_EQ(s.model.placing().selection(), std::set<std::string>{"c"});
    EXPECT_FALSE(s.model.openPerson());
    EXPECT_EQ(s.stage.placedRow(), "b");
    // The same Ctrl-click again takes Cy out of the selection.
    s.drag({cy.x, cy.y}, {cy.x, cy.y}, true);
    EXPECT_TRUE(s.model.placing().selection().empty());
    // A plain click on someone else clears the focus and opens their card.
    s.drag({cy.x, cy.y}, {cy.x, cy.y});
    EXPECT_EQ(s.model.openPerson(), "c");
    EXPECT_EQ(s.stage.placedRow(), "");
}

TEST(MapStageTest, DropsPlaceMoveOrDoNothing) {
    enum class Where { ownCell, outside, centre, otherRing, otherType };
    struct Case {
        Where where;
        std::optional<Ring> annFriend;
        std::optional<Ring> annSocial;
        bool card;
    };
    // Ann starts on the second friend ring in each case. A drop on another Type moves her there
    // instead of adding a line: the friend ring becomes nullopt as the social one appears. Only
    // the two drops that change her placing open her card and focus her.
    for (const Case& c : {Case{Where::ownCell, Ring::second, std::nullopt, false},
                          Case{Where::outside, Ring::second, std::nullopt, false},
                          Case{Where::centre, Ring::second, std::nullopt, false},
                          Case{Where::otherRing, Ring::fourth, std::nullopt, true},
                          Case{Where::otherType, std::nullopt, Ring::third, true}}) {
        SCOPED_TRACE(static_cast<int>(c.where));
        Stage s;
        const MacOrbitMapLayout& layout = s.stage.layout();
        // A copy, because a drop that takes effect lays the map out again.
        const MacMapDot ann = s.dot("a", Layer::friend_);
        // The centre is the target unless a line below picks another, which is how the centre case
        // gets its point.
        MacMapPoint to{layout.cx, layout.cy};
        if (c.where == Where::ownCell) to = s.cellPoint(Layer::friend_, Ring::second);
        // Five map points beyond the outermost ring, straight up from the centre.
        if (c.where == Where::outside) to = {layout.cx, layout.cy - layout.outer() - 5};
        if (c.where == Where::otherRing) to = s.cellPoint(Layer::friend_, Ring::fourth);
        if (c.where == Where::otherType) to = s.cellPoint(Layer::social, Ring::third);
        s.drag({ann.x, ann.y}, to);
        EXPECT_EQ(s.ringOf("a", Layer::friend_), c.annFriend);
        EXPECT_EQ(s.ringOf("a", Layer::social), c.annSocial);
        EXPECT_EQ(s.model.openPerson().has_value(), c.card);
        EXPECT_EQ(!s.stage.placedRow().isEmpty(), c.card);
        if (c.where == Where::otherType) {
            // The focus goes with the person to the new Type, not to the cell the drag came from.
            EXPECT_EQ(s.stage.placed()->layer, Layer::social);
        }
    }
}

TEST(MapStageTest, TrayPeoplePlaceOnACellAndRefusedDropsFocusNothing) {
    for (bool canPlace : {true, false}) {
        SCOPED_TRACE(canPlace);
        Stage s(canPlace);
        // Eve is the one person without a placing, so she alone is in the side list.
        ASSERT_EQ(s.stage.layout().tray, std::vector<std::string>{"e"});
        const MacMapPoint to = s.view(s.cellPoint(Layer::community, Ring::inner).x,
                                      s.cellPoint(Layer::community, Ring::inner).y);
        // Two view points from the press is within the slop, so no drag has begun yet.
        s.stage.trayDragChanged("e", 20, 52, 20, 50);
        EXPECT_FALSE(s.stage.dragging());
        s.stage.trayDragChanged("e", to.x, to.y, 20, 50);
        EXPECT_TRUE(s.stage.dragging());
        // While dragging, the stage names the cell under the pointer, and it does so even when the
        // sink will refuse the drop.
        EXPECT_EQ(s.stage.ghostCell(), (MacMapCell{Layer::community, Ring::inner}));
        s.stage.trayDragEnded(to.x, to.y);
        EXPECT_FALSE(s.stage.press());
        // Refused, the press still ends, but Eve stays unplaced, no card opens and no one is
        // focused; the page's notice tells of it instead.
        EXPECT_EQ(s.ringOf("e", Layer::community),
                  canPlace ? std::optional<Ring>(Ring::inner) : std::nullopt);
        EXPECT_EQ(s.model.openPerson().has_value(), canPlace);
        EXPECT_EQ(s.stage.placedRow(), canPlace ? "e" : "");
        if (!canPlace) {
            EXPECT_TRUE(s.model.notice()->shown());
        }
    }
    // A tray drag that began but came back within the slop drops nothing.
    Stage s;
    s.stage.trayDragChanged("e", 20, 60, 20, 50);
    // The pointer went 10 view points away and came back to 2 from the press. The distance at the
    // release decides, so this is no drop.
    s.stage.trayDragEnded(20, 52);
    EXPECT_FALSE(s.stage.press());
    EXPECT_FALSE(s.model.openPerson());
}

// The side list's width for an area's width is had before the area takes that width (the page
// works out the map's least height from the width as it changes, a frame before the canvas sets
// the area), and is the width the stage lays out once it does; the area's height moves neither.
TEST(MapStageTest, TheTraysWidthForAWidthIsHadBeforeTheAreaTakesIt) {
    Stage s;
    s.stage.setArea(1400, 640);
    const double wide = s.stage.trayWidth();
    for (const double width : {1400.0, 900.0, 520.0}) {
        // Asked while the area still has its former width; the stage must arrive at the same
        // number once it is given the new one.
        const double ahead = s.stage.trayWidthFor(width);
        s.stage.setArea(width, 640);
        EXPECT_EQ(s.stage.trayWidth(), ahead) << width;
        s.stage.setArea(width, 900);
        EXPECT_EQ(s.stage.trayWidth(), ahead) << width;
    }
    // The area is 520 wide by now, yet the answer for 1400 is the one had at the start: it comes
    // from the width asked about, not from the present area.
    EXPECT_EQ(s.stage.trayWidthFor(1400), wide);
}

// The tray's rows are read again only when its people may have changed: a new size moves the
// dots and leaves the tray's list as it is.
TEST(MapStageTest, ANewSizeKeepsTheTrayRows) {
    Stage s;
    // Checks that the model keeps Qt's rules for item models through each change in this test,
    // beside the values compared below.
    QAbstractItemModelTester tester(s.stage.trayRows());
    QSignalSpy layouts(&s.stage, &MapStage::layoutChanged);
    QSignalSpy trays(s.stage.trayRows(), &QAbstractItemModel::modelReset);
    s.stage.setAreaWidth(1000);
    s.stage.setAreaHeight(640);
    // The width and the height are set one after the other, and each lays the map out.
    EXPECT_EQ(layouts.count(), 2);
    EXPECT_EQ(trays.count(), 0);
    MapTrayRows& rows = *s.stage.trayRows();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.data(rows.index(0), MapTrayRows::rowIdRole).toString(), "e");
    // The name is wrapped in the Unicode marks that isolate text direction, so a right-to-left
    // name cannot reorder the words around it. A comparison has to include them.
    EXPECT_EQ(rows.data(rows.index(0), MapTrayRows::personNameRole).toString(), "\u2068Eve Ott\u2069");
    EXPECT_EQ(rows.data(rows.index(0), MapTrayRows::initialsRole).toString(), "EO");

    const MacMapPoint to =
        s.view(s.cellPoint(Layer::community, Ring::inner).x, s.cellPoint(Layer::community, Ring::inner).y);
    s.stage.trayDragChanged("e", to.x, to.y, 20, 50);
    s.stage.trayDragEnded(to.x, to.y);
    // Placing Eve empties the side list. That is a change of its people, so here a reset is
    // expected.
    EXPECT_TRUE(testing::waitUntil([&] { return trays.count() > 0; }));
    EXPECT_EQ(rows.rowCount(), 0);
}

// A load bringing new rows of the same tray people keeps the tray's items and tells them their
// names, whether the map moved (the phone placed someone) or not (a name changed).
TEST(MapStageTest, ALoadOfTheSameTrayPeopleKeepsTheTrayRowsAndTellsTheirNames) {
    // The loader reads the name and the ring through these pointers, so the test can change what
    // the next load brings without making another model.
    auto trayName = std::make_shared<std::string>("Eve Ott");
    auto annRing = std::make_shared<Ring>(Ring::second);
    MacOrbitModel model([trayName, annRing] {
        MacOrbitLoad load = stageLoad(true);
        load.people[0] = orbitRow("a", "Ann Lee", {placed(Layer::friend_, *annRing)}, {"climbing"});
        load.people[4] = withCity(orbitRow("e", *trayName), "Oslo");
        return load;
    });
    const auto reload = [&] {
        // ready() is already true after the first load, so the wait is for the number of loads to
        // pass the one noted here.
        const int loads = model.loads();
        model.reload();
        ASSERT_TRUE(testing::waitUntil([&] { return model.loads() > loads; }));
    };
    reload();
    MapStage stage;
    stage.setArea(900, 700);
    stage.setPage(&model);
    MapTrayRows& rows = *stage.trayRows();
    QAbstractItemModelTester tester(&rows);
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy named(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy layouts(&stage, &MapStage::layoutChanged);
    struct Case {
        const char* what;
        std::string name;
        Ring ring;
        bool mapMoves;
    };
    // The second case keeps the name the first one set and moves only Ann. The map is laid out,
    // and the list still tells its names without a reset.
    for (const Case& c : {Case{"a new name", "Eve Ott-Berg", Ring::second, false},
                          Case{"a placed person moved", "Eve Ott-Berg", Ring::third, true}}) {
        SCOPED_TRACE(c.what);
        resets.clear();
        named.clear();
        layouts.clear();
        *trayName = c.name;
        *annRing = c.ring;
        reload();
        EXPECT_EQ(layouts.isEmpty(), !c.mapMoves);
        // A reset would throw the list's items away; dataChanged alone keeps them and refreshes
        // what they show.
        EXPECT_EQ(resets.count(), 0);
        EXPECT_FALSE(named.isEmpty());
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(rows.data(rows.index(0), MapTrayRows::personNameRole).toString(),
                  "\u2068" + QString::fromStdString(c.name) + "\u2069");
    }
}

// A held stage (its view kept out of the window) lays out nothing of the page's changes; let go,
// it lays out what changed once, and starts at the whole map with no one focused.
TEST(MapStageTest, AHeldStageLaysOutWhatChangedOnlyAsItIsLetGo) {
    Stage s;
    // The zoom and the focus are set so that letting go can be seen to clear both.
    s.stage.zoomBy(2);
    s.stage.setPlaced(MacMapFocus{"a", Layer::friend_});
    QSignalSpy held(&s.stage, &MapStage::heldChanged);
    s.stage.setHeld(true);
    EXPECT_EQ(held.count(), 1);
    const int revision = s.stage.layoutRevision();
    const std::int64_t builds = s.model.map()->mapLayoutBuilds();
    // The placing itself goes through while the stage is held; only laying it out waits.
    ASSERT_TRUE(s.placeEveOnTheInnerCommunityRing());
    s.stage.setArea(1000, 640);
    EXPECT_EQ(s.stage.layoutRevision(), revision);
    EXPECT_EQ(s.model.map()->mapLayoutBuilds(), builds);
    // The side list waits as well: Eve is placed by now but still has her row.
    EXPECT_EQ(s.stage.trayRows()->rowCount(), 1);

    s.stage.setHeld(false);
    // Two things changed while the stage was held, Eve's placing and the size, and one layout
    // takes in both.
    EXPECT_EQ(s.model.map()->mapLayoutBuilds(), builds + 1);
    EXPECT_EQ(s.stage.layout().width, 1000);
    EXPECT_EQ(s.dot("e", Layer::community).ring, Ring::inner);
    EXPECT_EQ(s.stage.trayRows()->rowCount(), 0);
    EXPECT_TRUE(s.stage.zoomIsFit());
    EXPECT_FALSE(s.stage.placed().has_value());

    // Let go with nothing changed, nothing is laid out.
    s.stage.setHeld(true);
    s.stage.setHeld(false);
    EXPECT_EQ(s.model.map()->mapLayoutBuilds(), builds + 1);
}

// What lands on the page while a person is dragged (here another's placing, as a sync's load
// brings it) is laid out once the drag ends, in one layout with the drop's own change when it
// makes one.
TEST(MapStageTest, ADragLaysOutWhatLandedMeanwhileOnlyAsItEnds) {
    for (const bool drops : {false, true}) {
        SCOPED_TRACE(drops);
        Stage s;
        const MacMapDot ann = s.dot("a", Layer::friend_);
        const MacMapPoint start = s.view(ann.x, ann.y);
        const MacMapPoint target = s.cellPoint(Layer::friend_, Ring::fourth);
        const MacMapPoint end = s.view(target.x, target.y);
        s.stage.dragChanged(start.x, start.y, start.x, start.y);
        // The drag has to be under way before the page changes, since it is the drag that puts the
        // layout off.
        s.stage.dragChanged((start.x + end.x) / 2, (start.y + end.y) / 2, start.x, start.y);
        ASSERT_TRUE(s.stage.dragging());
        // Both numbers are taken after the drag has begun, so what follows counts only layouts
        // made during it and at its end.
        const int revision = s.stage.layoutRevision();
        const std::int64_t builds = s.model.map()->mapLayoutBuilds();
        ASSERT_TRUE(s.placeEveOnTheInnerCommunityRing());
        // The person is still dragged over the old layout, which also keeps the target worked out
        // before the change in place.
        s.stage.dragChanged(end.x, end.y, start.x, start.y);
        EXPECT_EQ(s.stage.layoutRevision(), revision);
        EXPECT_EQ(s.model.map()->mapLayoutBuilds(), builds);
        EXPECT_EQ(s.stage.trayRows()->rowCount(), 1);

        if (drops) {
            s.stage.dragEnded(end.x, end.y, false);
            EXPECT_EQ(s.dot("a", Layer::friend_).ring, Ring::fourth);
        } else {
            s.stage.cancelPress();
        }
        // One layout either way: cancelled, it takes in Eve's placing; dropped, Eve's placing and
        // Ann's move together.
        EXPECT_EQ(s.model.map()->mapLayoutBuilds(), builds + 1);
        EXPECT_EQ(s.dot("e", Layer::community).ring, Ring::inner);
        EXPECT_EQ(s.stage.trayRows()->rowCount(), 0);
    }
}

TEST(MapStageTest, TheFocusedFacesEdgesSetThePullBeforeAnyDot) {
    struct Case {
        double towardCentre;  // map points from the face's centre toward the map's centre
        Pull pull;
    };
    // Twelve map points inward from the middle of the focused face leans in, twelve outward lets
    // drift, and the middle holds. Which way is inward depends on where the face sits around the
    // map's centre.
    for (const Case& c : {Case{12, Pull::leanIn}, Case{0, Pull::hold}, Case{-12, Pull::letDrift}}) {
        SCOPED_TRACE(::testing::Message() << c.towardCentre);
        Stage s;
        s.stage.setPlaced(MacMapFocus{"c", Layer::family});
        const MacOrbitMapLayout& layout = s.stage.layout();
        const MacMapDot cy = s.dot("c", Layer::family);
        const double length = std::hypot(layout.cx - cy.x, layout.cy - cy.y);
        // Dividing by the length gives a step of one map point toward the centre, and towardCentre
        // says how many to take. A negative number goes outward.
        const MacMapPoint at{cy.x + (layout.cx - cy.x) / length * c.towardCentre,
                             cy.y + (layout.cy - cy.y) / length * c.towardCentre};
        s.drag(at, at);
        EXPECT_EQ(s.model.placing().row("c")->line(Layer::family)->pull, c.pull);
        // Setting the pull uses up the click, which on a face without focus would open the card.
        EXPECT_FALSE(s.model.openPerson());
    }
    // Providers have no pull: the focused face is a plain tap that keeps the focus.
    Stage s;
    s.stage.setPlaced(MacMapFocus{"d", Layer::providers});
    const MacMapDot di = s.dot("d", Layer::providers);
    s.drag({di.x + 2, di.y}, {di.x + 2, di.y});
    EXPECT_EQ(s.model.openPerson(), "d");
    EXPECT_EQ(s.stage.placedRow(), "d");
}

TEST(MapStageTest, TheBackgroundOpensACellAtFitAndPansWhenZoomed) {
    Stage s;
    const MacMapPoint empty = s.cellPoint(Layer::social, Ring::fourth);
    // At fit there is nothing to pan, so even a drag of 30 by 10 counts as a click on the
    // background.
    s.drag(empty, {empty.x + 30, empty.y + 10});
    EXPECT_EQ(s.stage.zoom(), MacMapZoom::fit());
    const MacMapPoint end{empty.x + 30, empty.y + 10};
    // The cell opened is the one under the release, not the one under the press.
    EXPECT_EQ(s.model.map()->mapCell(), s.stage.layout().cell(end.x, end.y));
    EXPECT_TRUE(s.stage.cellOpen());

    // Closed again, so that the last check of this test speaks only of the pan.
    s.model.map()->setMapCell(std::nullopt);
    const double width = s.stage.layout().width;
    const double height = s.stage.layout().height;
    s.stage.setZoom(MacMapZoom::fit().zoomed(2, width / 2, height / 2, width, height));
    const MacMapZoom before = s.stage.zoom();
    const MacMapPoint start = s.view(empty.x, empty.y);
    s.stage.dragChanged(start.x, start.y, start.x, start.y);
    s.stage.dragChanged(start.x + 5, start.y, start.x, start.y);  // starts the pan
    s.stage.dragChanged(start.x + 50, start.y + 20, start.x, start.y);
    // The pan is the whole way from the press added to the offset the zoom had then. The 5 points
    // that started it are therefore counted in the 50.
    EXPECT_DOUBLE_EQ(s.stage.zoom().x, before.x + 50);
    EXPECT_DOUBLE_EQ(s.stage.zoom().y, before.y + 20);
    s.stage.dragChanged(start.x + 5000, start.y - 5000, start.x, start.y);
    // A pan stops where the map's edge meets the view's. At scale 2 the horizontal offset ends at
    // 0 and the vertical one at minus the height, so no empty strip shows beside the map.
    EXPECT_DOUBLE_EQ(s.stage.zoom().x, 0);
    EXPECT_DOUBLE_EQ(s.stage.zoom().y, height * (1 - 2));
    s.stage.dragEnded(start.x + 5000, start.y - 5000, false);
    // The release of a pan opens no cell.
    EXPECT_FALSE(s.model.map()->mapCell());
}

TEST(MapStageTest, PinchesZoomAboutTheirStartWithinOneToFour) {
    Stage s;
    // From scale 1, a pinch to 0.5 is held at 1, one to 2 gives 2, and one to 9 is held at 4.
    for (const auto& [magnification, scale] :
         std::vector<std::pair<double, double>>{{0.5, 1}, {2, 2}, {9, 4}}) {
        s.stage.pinchChanged(magnification, 300, 200);
        EXPECT_DOUBLE_EQ(s.stage.zoom().scale, scale);
    }
    s.stage.pinchEnded();
    s.stage.pinchChanged(0.5, 300, 200);
    // Ending the pinch makes the scale it reached the start of the next one: 4 times 0.5 is 2.
    EXPECT_DOUBLE_EQ(s.stage.zoom().scale, 2);
}

TEST(MapStageTest, ZoomButtonsKeysAndTheWheel) {
    Stage s;
    const double width = s.stage.layout().width;
    const double height = s.stage.layout().height;
    EXPECT_FALSE(s.stage.wheel(500, 300, 10, 10));  // at fit: passed on
    EXPECT_TRUE(s.stage.key("+", false, false));
    EXPECT_DOUBLE_EQ(s.stage.zoom().scale, 1.25);
    // The zoom keeps the middle of the map in place: at 1.25 the offset is half the width times (1
    // - 1.25), which is minus an eighth of the width.
    EXPECT_DOUBLE_EQ(s.stage.zoom().x, -width / 8);
    EXPECT_DOUBLE_EQ(s.stage.zoom().y, -height / 8);
    EXPECT_TRUE(s.stage.key("-", false, false));
    EXPECT_EQ(s.stage.zoom(), MacMapZoom::fit());
    s.stage.setZoom(MacMapZoom{3.5, 0, 0});
    s.stage.zoomBy(1.25);
    // 3.5 times 1.25 would be 4.375, so the scale is held at 4 and there is no zooming in further.
    EXPECT_DOUBLE_EQ(s.stage.zoom().scale, 4);
    EXPECT_FALSE(s.stage.canZoomIn());
    s.stage.setZoom(MacMapZoom{4, 0, 0});
    // Zoomed: the wheel is used even at the limits, but never over the side strip.
    EXPECT_TRUE(s.stage.wheel(500, 300, 40, 40));
    EXPECT_EQ(s.stage.zoom(), (MacMapZoom{4, 0, 0}));
    // One point inside the side list's width the wheel is left to the list, even though the map is
    // zoomed.
    EXPECT_FALSE(s.stage.wheel(s.stage.trayWidth() - 1, 300, -40, -40));
    EXPECT_TRUE(s.stage.wheel(500, 300, -40, -30));
    EXPECT_EQ(s.stage.zoom(), (MacMapZoom{4, -40, -30}));
    // Ctrl with a zoom key is not the zoom's; "0" goes back to fit.
    EXPECT_FALSE(s.stage.key("0", true, false));
    EXPECT_TRUE(s.stage.key("0", false, false));
    EXPECT_TRUE(s.stage.zoomIsFit());
}

TEST(MapStageTest, KeysReachThePlacingStateAndEscapeClosesTheCellFirst) {
    Stage s;
    s.stage.tap("a", "friend", false);
    s.stage.setPlaced(MacMapFocus{"a", Layer::friend_});
    // Tab is not taken, so it can go on moving the keyboard focus.
    EXPECT_FALSE(s.stage.key("\t", false, false));
    // A digit places the focused person on the ring of that number, here from the second to the
    // fourth.
    EXPECT_TRUE(s.stage.key("4", false, false));
    EXPECT_EQ(s.ringOf("a", Layer::friend_), Ring::fourth);
    s.model.map()->setMapCell(MacMapCell{Layer::family, Ring::inner});
    // The third argument stands for Escape. With a cell open it closes only the cell, and Ann
    // keeps the focus; it takes the next one to clear that.
    EXPECT_TRUE(s.stage.key("", false, true));
    EXPECT_FALSE(s.model.map()->mapCell());
    EXPECT_EQ(s.stage.placedRow(), "a");
    s.stage.key("", true, true);
    EXPECT_EQ(s.stage.placedRow(), "");
    // With no one focused the hint is a single space, not an empty string.
    EXPECT_EQ(s.stage.hint(), " ");
}

TEST(MapStageTest, TheSideListFitsTheNamesAndLeavesTheMapRoom) {
    struct Case {
        double area;
        double widest;
        double kept;
        double width;
    };
    // A longest name of 200 gives 282, which is 82 more, while 500 would give 582 and is held at
    // 360. With no name measured the width is 190, but only 128 in an area 300 wide. A kept width
    // of 250 is used in place of the worked-out one; -1 means none is kept. An area not measured
    // yet gives 190 too.
    for (const Case& c : {Case{900, 0, -1, 190}, Case{300, 0, -1, 128}, Case{900, 200, -1, 282},
                          Case{900, 500, -1, 360}, Case{900, 0, 250, 250}, Case{0, 0, -1, 190}}) {
        SCOPED_TRACE(::testing::Message() << c.area << " " << c.widest << " " << c.kept);
        Stage s(true, c.area, 600);
        s.stage.setWidestName(c.widest);
        s.stage.setKeptWidth(c.kept);
        EXPECT_DOUBLE_EQ(s.stage.listWidth(), c.width);
    }
    Stage s;
    s.stage.setSideName(100);
    // The margin is the name's width and 23 more.
    EXPECT_DOUBLE_EQ(s.stage.sideMargin(), 123);
    s.stage.setSideName(100.4);
    // A change of less than half a point is ignored, so the name stays at 100 and the map is
    // spared a layout over rounding.
    EXPECT_DOUBLE_EQ(s.stage.sideName(), 100);
    s.stage.setSideName(10);
    // A short name does not narrow the margin below the standard one.
    EXPECT_DOUBLE_EQ(s.stage.sideMargin(), MacOrbitMapMetrics::standard().side);
}

TEST(MapStageTest, HoverShowsACardAndLeavingClearsIt) {
    Stage s;
    const MacMapDot& fay = s.dot("f", Layer::business);
    // hoverAt takes view points. At fit those equal map points, so the dot's own place can be
    // passed as it is.
    s.stage.hoverAt(fay.x, fay.y);
    EXPECT_TRUE(s.stage.cardShown());
    EXPECT_EQ(s.stage.cardTitle(), "\u2068Fay Poe\u2069");
    // The card sits above the face: half the face up from its centre, and 22 more.
    EXPECT_DOUBLE_EQ(s.stage.cardY(), fay.y - fay.size / 2 - 22);
    s.stage.hoverLeft();
    EXPECT_FALSE(s.stage.cardShown());
    EXPECT_FALSE(s.stage.hover());
}

TEST(MapCanvasTest, RepaintsOnlyWhenWhatItShowsChanges) {
    Stage s;
    MapCanvas canvas;
    canvas.setStage(&s.stage);
    // Counted after the stage is set, so that whatever setting it paints is left out.
    const int first = canvas.repaints();
    // Hover and a press change nothing the canvas shows.
    const MacMapDot& fay = s.dot("f", Layer::business);
    s.stage.hoverAt(fay.x, fay.y);
    s.stage.dragChanged(fay.x, fay.y, fay.x, fay.y);
    s.stage.dragChanged(fay.x + 30, fay.y, fay.x, fay.y);
    s.stage.cancelPress();
    // The signal alone is not a reason to paint: the canvas compares what it shows and finds it
    // unchanged.
    Q_EMIT s.stage.canvasInputsChanged();
    EXPECT_EQ(canvas.repaints(), first);
    s.stage.setZoom(MacMapZoom{2, -100, -50});
    EXPECT_EQ(canvas.repaints(), first + 1);
    // The selection is part of the picture, so a tick paints once more.
    s.model.toggleSelect("f");
    EXPECT_EQ(canvas.repaints(), first + 2);
}

TEST(MapCanvasTest, DrawsMapPointsAtTheZoom) {
    MacOrbitMapLayout layout;
    layout.width = 600;
    layout.height = 400;
    // The centre lands at 900, 550 in the view, outside the 600 by 400 image, so neither the rings
    // nor the centre can colour the pixels checked below.
    layout.cx = 500;
    layout.cy = 300;
    layout.edges = {10, 20};
    layout.metrics.you = 2;
    MacMapDot dot;
    dot.row = "x";
    dot.layer = Layer::business;
    dot.ring = Ring::inner;
    dot.x = 200;
    dot.y = 100;
    dot.size = 8;
    layout.dots = {dot};
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    MapCanvas::Cache cache;
    MapCanvas::draw(painter, layout, {}, {}, MacMapZoom{2, -100, -50}, QFont(), QSizeF(600, 400), cache);
    painter.end();
    // The dot at 200, 100 is drawn at 200 * 2 - 100 = 300 and 100 * 2 - 50 = 150. The next check
    // makes sure that nothing was left at its unzoomed place.
    EXPECT_EQ(image.pixelColor(300, 150).rgb(), QColor::fromRgb(143, 176, 106).rgb());
    EXPECT_EQ(image.pixelColor(200, 100).rgb(), QColor(Qt::white).rgb());
}

// The rings and spokes begun on the thread pool as the layout arrives are the ones a drawing
// would make itself; a drawing at other inputs makes its own.
TEST(MapCanvasTest, APreparedBackdropDrawsTheSamePicture) {
    MacOrbitMapLayout layout;
    layout.width = 600;
    layout.height = 400;
    layout.cx = 350;
    layout.cy = 200;
    layout.edges = {20, 60, 120, 180};
    layout.metrics.you = 10;
    const MacMapZoom zoom{1.5, -80, -40};
    // Draws the same layout into a fresh white image each time, so two pictures can differ only
    // through the cache and the zoom.
    const auto drawn = [&](MapCanvas::Cache& cache, const MacMapZoom& at) {
        QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        MapCanvas::draw(painter, layout, {}, {}, at, QFont(), QSizeF(600, 400), cache);
        return image;
    };

    MapCanvas::Cache own;
    const QImage expected = drawn(own, zoom);
    // With an empty cache the drawing has to paint the rings and spokes itself, and the counter
    // shows it.
    EXPECT_EQ(own.backdropsPainted, 1);

    MapCanvas::Cache prepared;
    // The zoom and the size are the ones the drawing will use; a backdrop prepared for others
    // would not be taken up for it.
    MapCanvas::prepareBackdrop(layout, zoom, QSizeF(600, 400), 1.0, prepared);
    // Waits for the pool, so the drawing below finds the backdrop finished and the count does not
    // depend on timing.
    EXPECT_TRUE(testing::waitUntil([&] { return MapCanvas::backdropReady(prepared); }));
    EXPECT_EQ(drawn(prepared, zoom), expected);
    EXPECT_EQ(prepared.backdropsPainted, 0) << "the pool's backdrop was taken up";
    EXPECT_FALSE(prepared.coming);

    // Prepares a second backdrop, for the fit zoom, while the cache still keeps the one drawn
    // before. The first drawing then uses the kept one and the second the new one, so the counter
    // stays at 0 throughout.
    MapCanvas::prepareBackdrop(layout, MacMapZoom::fit(), QSizeF(600, 400), 1.0, prepared);
    EXPECT_TRUE(testing::waitUntil([&] { return MapCanvas::backdropReady(prepared); }));
    drawn(prepared, zoom);
    EXPECT_EQ(prepared.backdropsPainted, 0) << "the kept backdrop still fits the zoom drawn";
    drawn(prepared, MacMapZoom::fit());
    EXPECT_EQ(prepared.backdropsPainted, 0);
}

TEST(CellPanelTest, TicksSelectAllTheDockCountAndTheComposeHandOff) {
    Stage s;
    CellPanel panel;
    panel.setPage(&s.model);
    s.model.toggleSelect("f");  // ticked outside the cell
    s.model.map()->setMapCell(MacMapCell{Layer::friend_, Ring::second});
    EXPECT_EQ(panel.checked(), 0);  // opening a cell empties the selection
    // Ann and Bo, the only two on the second friend ring.
    ASSERT_EQ(panel.people().size(), 2);
    EXPECT_EQ(panel.title(), "Friend \u00b7 2nd \u00b7 2 people");
    EXPECT_FALSE(panel.canCompose());
    panel.toggle("a");
    EXPECT_FALSE(panel.allTicked());
    // With only some of the cell ticked, toggling all ticks the rest instead of clearing.
    panel.toggleAll();
    EXPECT_TRUE(panel.allTicked());
    EXPECT_EQ(panel.checkedLine(), "2 checked");
    std::vector<std::string> handed;
    s.model.composeFromOrbit = [&](const std::vector<MacComposePerson>& people) {
        for (const MacComposePerson& person : people) handed.push_back(person.id);
    };
    // Fay is not in the open cell. Ticked now, after the cell opened, she stays in the selection
    // beside its people.
    s.model.toggleSelect("f");
    EXPECT_TRUE(panel.canCompose());
    panel.compose();
    // Composing hands over the whole selection, not just the cell's part of it.
    EXPECT_EQ(handed, (std::vector<std::string>{"a", "b", "f"}));
    panel.toggleAll();
    // With the whole cell ticked, toggling all takes off Ann and Bo and leaves Fay, who is outside
    // it.
    EXPECT_EQ(panel.checked(), 1);
    s.model.map()->setMapCell(MacMapCell{Layer::social, Ring::outer});
    // No one is on the outermost social ring, so the panel lists no people.
    EXPECT_TRUE(panel.people().isEmpty());
}

TEST(BulkEditTest, TagsCitiesAndTheRail) {
    Stage s;
    BulkEdit bulk;
    bulk.setPage(&s.model);
    EXPECT_EQ(bulk.tagTitle(), "TAGS \u00b7 0 PEOPLE");
    EXPECT_FALSE(bulk.editable());
    s.model.toggleSelect("a");
    s.model.toggleSelect("b");
    ASSERT_TRUE(bulk.editable());
    EXPECT_FALSE(bulk.takesReasons());
    // Gives false both for a chip that is off and for a tag without a chip.
    const auto tagOn = [&](const QString& name) {
        for (const QVariant& chip : bulk.tags()) {
            if (chip.toMap()["name"] == name) return chip.toMap()["on"].toBool();
        }
        return false;
    };
    // A chip is on only when all the ticked people carry the tag: both have climbing.
    EXPECT_TRUE(tagOn("climbing"));
    EXPECT_FALSE(tagOn("chess"));  // only Bo carries it
    bulk.toggleTag("chess");
    // Toggling a tag that only some carry gives it to the rest, so Ann gets chess and Bo keeps it.
    EXPECT_TRUE(tagOn("chess"));
    bulk.addTag("  board   games ");
    // Blanks at the ends are dropped and those between words become one, so the same tag typed
    // with other spacing is not a second tag.
    EXPECT_TRUE(s.model.labels()->hasTag("a", "board games"));

    EXPECT_EQ(bulk.rail("").size(), 2);
    // The search leaves out blanks at the ends, capitals and accents, so " zur" finds Zürich.
    const QVariantList zur = bulk.rail(" zur");
    ASSERT_EQ(zur.size(), 1);
    EXPECT_EQ(zur.front().toMap()["name"], "Zürich");
    EXPECT_TRUE(bulk.rail("lima").isEmpty());
    bulk.submitCity("zur");
    // The typed text is matched to a city already in use, so the person gets "Zürich" and not
    // "zur".
    EXPECT_EQ(s.model.placing().row("a")->city(), "Zürich");
    bulk.clearCity();
    EXPECT_EQ(s.model.placing().row("b")->city(), "");
    // Each row takes 32, and no rows take as much as one. Five give 160, while six would need 192
    // and are held at 170, beyond which the rail scrolls.
    for (const auto& [rows, height] :
         std::vector<std::pair<int, double>>{{0, 32}, {1, 32}, {5, 160}, {6, 170}}) {
        EXPECT_DOUBLE_EQ(bulk.railHeight(rows), height);
    }
}

// Among more tags in use than the chips show (the most carried first), the tag a ticked person
// was given by Other… has its chip, on, though fewer carry it than every chip shown.
TEST(BulkEditTest, ATagAddedHasItsChipBeyondTheTagsShown) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    // The loop includes its end, so each list has cap / 2 + 1 tags and the two together always
    // exceed the cap: with a cap of 8 that is 5 and 5. Two people carry each list, so a tag that
    // one person alone carries ranks behind them all.
    for (std::size_t i = 0; i <= MacGridOptions::cap / 2; ++i) {
        first.push_back("t" + std::to_string(100 + i));
        second.push_back("t" + std::to_string(200 + i));
    }
    MacOrbitModel model([&] {
        MacOrbitLoad load;
        load.withSignals = true;
        load.people = {orbitRow("p", "Pia Roe", {placed(Layer::friend_, Ring::second)}, first),
                       orbitRow("q", "Quin Roe", {placed(Layer::friend_, Ring::second)}, first),
                       orbitRow("r", "Ray Sato", {placed(Layer::friend_, Ring::second)}, second),
                       orbitRow("s", "Sal Sato", {placed(Layer::friend_, Ring::second)}, second),
                       orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::second)})};
        load.sink = std::make_shared<MacPreviewSink>(load.people, Date::since1970(1'700'000'000));
        load.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, true, true);
        return load;
    });
    model.reload();
    ASSERT_TRUE(testing::waitUntil([&] { return model.ready(); }));
    BulkEdit bulk;
    bulk.setPage(&model);
    model.toggleSelect("a");
    ASSERT_TRUE(bulk.editable());
    // Tells apart three states: no chip at all, a chip that is off and a chip that is on.
    const auto chip = [&](const QString& name) -> std::optional<bool> {
        for (const QVariant& each : bulk.tags())
            if (each.toMap()["name"] == name) return each.toMap()["on"].toBool();
        return std::nullopt;
    };
    EXPECT_EQ(chip("rowing"), std::nullopt);
    bulk.addTag("rowing");
    ASSERT_TRUE(model.labels()->hasTag("a", "rowing"));
    EXPECT_EQ(chip("rowing"), std::optional<bool>(true)) << "no chip for the tag added";
    // Ticked off, the tag no one ticked carries is left to the tags in use again.
    bulk.toggleTag("rowing");
    EXPECT_EQ(chip("rowing"), std::nullopt);
    // The extra chip is gone, and the tags in use fill the list exactly to the cap.
    EXPECT_EQ(bulk.tags().size(), static_cast<qsizetype>(MacGridOptions::cap));
}

// The chips are told again only when they change, so the popup makes them anew only then: a
// load of the same people (as a push of what the window shows brings) leaves them; a tick, and
// the tick taken off, each makes them anew once.
TEST(BulkEditTest, TheChipsAreToldOnlyWhenTheyChange) {
    Stage s;
    BulkEdit bulk;
    bulk.setPage(&s.model);
    s.model.toggleSelect("a");
    QSignalSpy told(&bulk, &BulkEdit::tagsChanged);
    // Also waits until the model is no longer loading, so that nothing from this load is counted
    // in the next step.
    const auto loadAgain = [&] {
        const int loads = s.model.loads();
        s.model.reload();
        ASSERT_TRUE(testing::waitUntil([&] { return s.model.loads() > loads && !s.model.loading(); }));
    };
    const auto tickChess = [&] { bulk.toggleTag("chess"); };
    struct Step {
        const char* name;
        std::function<void()> act;
        int told;
    };
    // The steps run in order on one page and build on each other: Ann starts without chess, the
    // first toggle gives it to her and the second takes it away.
    const Step steps[] = {
        {"the same people loaded again", loadAgain, 0},
        {"a tick", tickChess, 1},
        {"the tick taken off", tickChess, 1},
        {"the same people loaded again after the tick taken off", loadAgain, 0},
    };
    for (const Step& step : steps) {
        told.clear();
        const QVariantList before = bulk.tags();
        step.act();
        EXPECT_EQ(told.count(), step.told) << step.name;
        const auto words = [](const QVariantList& chips) {
            QStringList all;
            for (const QVariant& chip : chips)
                all << chip.toMap()["name"].toString() + (chip.toMap()["on"].toBool() ? " on" : " off");
            return all.join(", ").toStdString();
        };
        // The signal and the list must agree: the chips differ from before exactly in the steps
        // where a change is told.
        EXPECT_EQ(bulk.tags() != before, step.told > 0)
            << step.name << ": " << words(before) << " then " << words(bulk.tags());
    }
}

}  // namespace map_stage_test
}  // namespace plimsy
