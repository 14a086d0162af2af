// The things a user saw drawn over one another, named, in a table of window sizes, text sizes and
// page states, walked in turn on one window as a user goes from one to the next: on Orbit over the
// large book, the map's zoom buttons inside the map's block and clear of the placing dock, of the
// ring and Type names and of the count markers; the count markers' circles clear of each other and of the
// ring names; the ring names clear of the faces. In the Composer, the draft pane and what it holds stay on
// the window; before pairing, the sidebar's card keeps its title whole.
#include <gtest/gtest.h>

#include <QAccessible>

#include <cmath>

#include "app/tests/app_test_support.h"
#include "app/tests/drawn_marks.h"
#include "app/tests/layout_page_states.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/settled_frame.h"
#include "app/tests/window_fixture.h"
#include "tools/sample-source/linkedin_export.h"

namespace plimsy::testing {
namespace drawn_apart_test {

using layout_page_states::showPage;

struct Case {
    QSize window;
    bool largest = false;
    QString view;  // the sidebar row, and after a dash the page's state (layout_page_states.h)
};

std::string nameOf(const Case& c) {
    return QString("%1 x %2, %3 text, %4")
        .arg(c.window.width())
        .arg(c.window.height())
        .arg(c.largest ? "largest" : "default")
        .arg(c.view)
        .toStdString();
}

void setTextSize(WindowFixture& w, bool largest) {
    if (largest)
        while (w.zoom->canMakeBigger()) w.zoom->bigger();
    else
        w.zoom->reset();
}

QRectF sceneRect(QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The item's rectangle cut by every clipping item it lies in.
QRectF drawnPart(QQuickItem* item) {
    QRectF shown = sceneRect(item);
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->clip()) shown &= sceneRect(at);
    return shown;
}

QList<QQuickItem*> drawnNamed(QQuickItem* under, const QString& name) {
    QList<QQuickItem*> found;
    for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
        if (!drawnWithSize(item)) continue;
        if (item->objectName() == name) found << item;
        found << drawnNamed(item, name);
    }
    return found;
}

QString wordsOf(QQuickItem* item) {
    const QString words = item->property("text").toString();
    if (!words.isEmpty()) return words;
    return QAccessible::queryAccessibleInterface(item)
               ? QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name)
               : item->objectName();
}

QString describeRect(const QRectF& rect) {
    return QString("(%1, %2 to %3, %4)")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.right())
        .arg(rect.bottom());
}

// Whether a circle reaches into the rectangle.
bool circleMeets(QPointF centre, double radius, const QRectF& rect) {
    const double dx = centre.x() - std::clamp(centre.x(), rect.left(), rect.right());
    const double dy = centre.y() - std::clamp(centre.y(), rect.top(), rect.bottom());
    return radius > 0 && dx * dx + dy * dy < radius * radius;
}

// A count marker's circle is stroked one point wide on its edge: its ink reaches half a point out.
constexpr double markerInk = 0.5;

// What Orbit's map draws over or into what else it draws, as the window shows it now.
QStringList mapFaults(const WindowFixture& w) {
    QStringList faults;
    QQuickItem* stage = w.find("mac.orbit.map.stage");
    QQuickItem* canvas = w.find("mac.orbit.map.canvas");
    if (!stage || !canvas || !drawnWithSize(stage)) return {"the map is not shown"};
    const QRectF map = drawnPart(stage);
    // The panels drawn over the map: what lies under them is not seen.
    QList<QRectF> covers;
    for (const QString& panel : {QStringLiteral("mac.orbit.drawer"), QStringLiteral("mac.orbit.dock")})
        if (QQuickItem* item = w.find(panel); item && drawnWithSize(item)) covers << sceneRect(item);
    const auto seen = [&](const QRectF& rect) {
        if (!map.intersects(rect)) return false;
        return std::ranges::none_of(covers, [&](const QRectF& cover) { return cover.contains(rect); });
    };

    QList<std::pair<QString, QRectF>> names;
    for (QQuickItem* ring : drawnNamed(stage, "mac.orbit.map.ringName"))
        names << std::pair("the ring name \"" + wordsOf(ring) + "\"", sceneRect(ring));
    for (QQuickItem* type : drawnNamed(stage, "mac.orbit.map.typeName"))
        names << std::pair("the Type name \"" + wordsOf(type) + "\"", sceneRect(type));

    // The placing dock on the window.
    QQuickItem* dock = w.find("mac.orbit.dock");
    const QRectF window(0, 0, w.window()->width(), w.window()->height());
    if (dock && drawnWithSize(dock) && !window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneRect(dock)))
        faults << "the placing dock " + describeRect(sceneRect(dock)) + " runs off the window";

    QList<DrawnMark> markers;
    QList<DrawnMark> dots;
    for (const DrawnMark& mark : drawnMarks(canvas))
        if (seen(mark.box())) (mark.isMarker() ? markers : dots) << mark;

    // The zoom buttons: within the map's block, and nothing drawn over them or them over a name
    // or a count marker.
    QQuickItem* block = w.find("mac.orbit.map");
    const QRectF blockAt = block ? drawnPart(block) : map;
    for (const QString& id : {QStringLiteral("mac.orbit.map.zoomIn"), QStringLiteral("mac.orbit.map.zoomOut"),
                              QStringLiteral("mac.orbit.map.zoomFit")}) {
        QQuickItem* button = w.find(id);
        if (!button || !drawnWithSize(button)) {
            faults << id + " is not shown";
            continue;
        }
        const QRectF at = sceneRect(button);
        if (!blockAt.adjusted(-0.5, -0.5, 0.5, 0.5).contains(at)) faults << id + " is cut by the map's edge";
        if (dock && drawnWithSize(dock) && sceneRect(dock).intersects(at))
            faults << "the placing dock is drawn over " + id;
        for (const auto& [name, rect] : names)
            if (rect.intersects(at))
                faults << id + " is drawn over " + name + " " + describeRect(at) + " over " +
                              describeRect(rect) + " on the map " + describeRect(map);
        for (const DrawnMark& marker : markers)
            if (circleMeets(marker.centre, marker.diameter / 2 + markerInk, at))
                faults << id + " " + describeRect(at) + " is drawn over " + marker.describe();
    }
    for (qsizetype a = 0; a < markers.size(); ++a)
        for (qsizetype b = a + 1; b < markers.size(); ++b) {
            const QPointF apart = markers[a].centre - markers[b].centre;
            const double reach = (markers[a].diameter + markers[b].diameter) / 2 + 2 * markerInk;
            if (std::hypot(apart.x(), apart.y()) < reach - 0.01)
                faults << markers[a].describe() + " and " + markers[b].describe() + " overlap";
        }
    for (const auto& [name, rect] : names) {
        for (const DrawnMark& marker : markers)
            if (circleMeets(marker.centre, marker.diameter / 2 + markerInk, rect))
                faults << marker.describe() + " runs into " + name;
        if (name.startsWith("the ring name"))
            for (const DrawnMark& dot : dots)
                if (circleMeets(dot.centre, dot.diameter / 2 - 0.5, rect))
                    faults << name + " " + describeRect(rect) + " is drawn over " + dot.describe() + " " +
                                  describeRect(dot.box());
    }
    faults.removeDuplicates();
    return faults;
}

// How tall the part of the map in sight is: on the window, above the placing dock.
double mapRoomInSight(const WindowFixture& w) {
    QQuickItem* stage = w.find("mac.orbit.map.stage");
    if (!stage || !drawnWithSize(stage)) return 0;
    QRectF inSight = drawnPart(stage) & QRectF(0, 0, w.window()->width(), w.window()->height());
    if (QQuickItem* dock = w.find("mac.orbit.dock"); dock && drawnWithSize(dock))
        inSight.setBottom(std::min(inSight.bottom(), sceneRect(dock).top()));
    return std::max(0.0, inSight.height());
}

// The zoom buttons' height, from the top of the first to the foot of the last.
double zoomButtonsHeight(const WindowFixture& w) {
    QQuickItem* first = w.find("mac.orbit.map.zoomIn");
    QQuickItem* last = w.find("mac.orbit.map.zoomFit");
    return first && last ? sceneRect(last).bottom() - sceneRect(first).top() : 0;
}

// Orbit over the large book, in every window and text size, plain, with people ticked (the
// placing dock over the page's foot), with a card open, and with both; walked in this order, so
// that each state is also met coming from the one before.
TEST(DrawnApart, OrbitsZoomButtonsMarkersAndNamesKeepApart) {
    QAccessible::setActive(true);
    SampleSourceOptions large = SampleSourceOptions::large();
    large.messages = 5000;
    large.calls = 500;
    large.photoShare = 0.02;
    const std::unique_ptr<WindowFixture> w = openPairedWithExport(large, SampleLinkedInOptions::tiny());
    ASSERT_GE(w->model->orbit()->rows().size(), 4000u);
    const QString shots = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    std::vector<Case> cases;
    for (const bool largest : {false, true})
        for (const QSize size : {QSize(1280, 800), QSize(1024, 700)})
            for (const QString& view : {"orbit", "orbit-ticked", "orbit-cardticked", "orbit-card",
                                        "orbit-cell", "orbit-narrowcard", "orbit"})
                cases.push_back({size, largest, view});
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c));
        setTextSize(*w, c.largest);
        w->window()->resize(c.window);
        showPage(*w, c.view.section('-', 0, 0), c.view.section('-', 1));
        QStringList faults;
        double room = 0;
        double needs = 0;
        EXPECT_TRUE(lookAtSettledFrame(*w->window(), [&] {
            faults = mapFaults(*w);
            room = mapRoomInSight(*w);
            needs = zoomButtonsHeight(*w);
        })) << "the layout did not settle";
        const bool cut =
            std::ranges::any_of(faults, [](const QString& fault) { return fault.endsWith("edge"); });
        if (room < needs || cut) {
            // The dock covers the map in sight, or the buttons stand below a map too small for
            // them: the page scrolls on until the map comes out from under the dock, and there
            // the buttons stand clear.
            SCOPED_TRACE("scrolled to the page's end");
            QQuickItem* scroll = w->find("mac.orbit.scroll");
            ASSERT_TRUE(scroll);
            scroll->setProperty("contentY", scroll->property("originY").toReal() +
                                                scroll->property("contentHeight").toReal() +
                                                scroll->property("bottomMargin").toReal() - scroll->height());
            EXPECT_TRUE(lookAtSettledFrame(*w->window(), [&] {
                faults = mapFaults(*w);
                room = mapRoomInSight(*w);
            })) << "the layout did not settle";
            EXPECT_GE(room, needs) << "the map never comes out from under the dock";
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        if (!shots.isEmpty())
            w->window()->grabWindow().save(QString("%1/apart-%2-%3-%4x%5.png")
                                               .arg(shots, c.largest ? "largest" : "default", c.view)
                                               .arg(c.window.width())
                                               .arg(c.window.height()));
    }
}

// Zoomed in, with the map and its names moving under them, the zoom buttons keep the place they
// had on the whole map, beside a Type name they kept clear of there.
TEST(DrawnApart, TheZoomButtonsKeepTheirPlaceAsTheMapIsZoomed) {
    QAccessible::setActive(true);
    SampleSourceOptions sample = SampleSourceOptions::tiny();
    sample.people = 70;
    sample.cards = 60;
    const std::unique_ptr<WindowFixture> w = openPairedWithExport(sample, SampleLinkedInOptions::tiny());
    setTextSize(*w, true);
    w->window()->resize(1024, 700);
    showPage(*w, "orbit", {});
    QQuickItem* stageView = w->find("mac.orbit.map.stage");
    ASSERT_TRUE(stageView);
    auto* stage = stageView->property("stage").value<MapStage*>();
    ASSERT_TRUE(stage);
    const auto buttonsAt = [&] {
        QList<QRectF> at;
        for (const QString& id :
             {QStringLiteral("mac.orbit.map.zoomIn"), QStringLiteral("mac.orbit.map.zoomFit")})
            if (QQuickItem* button = w->find(id)) at << sceneRect(button);
        return at;
    };
    QList<QRectF> whole;
    EXPECT_TRUE(lookAtSettledFrame(*w->window(), [&] { whole = buttonsAt(); }))
        << "the layout did not settle";
    ASSERT_EQ(whole.size(), 2);
    for (int step = 0; step < 3; ++step) stage->zoomBy(1.25);
    QList<QRectF> zoomed;
    EXPECT_TRUE(lookAtSettledFrame(*w->window(), [&] { zoomed = buttonsAt(); }))
        << "the layout did not settle";
    EXPECT_FALSE(stage->zoomIsFit());
    EXPECT_EQ(zoomed, whole) << "the buttons moved as the map was zoomed";
}

// What of the item and the controls and texts inside it is cut short or not on the window.
QStringList offTheWindow(const WindowFixture& w, QQuickItem* within) {
    QStringList faults;
    const QRectF window =
        QRectF(0, 0, w.window()->width(), w.window()->height()).adjusted(-0.5, -0.5, 0.5, 0.5);
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!drawnWithSize(item)) return;
        const bool words = item->inherits("QQuickText") && !item->property("text").toString().isEmpty();
        if (item == within || words || item->inherits("QQuickAbstractButton")) {
            // Inside a list that scrolls, what it cuts is scrolled to.
            bool scrolls = false;
            for (QQuickItem* at = item->parentItem(); at && at != within && !scrolls; at = at->parentItem())
                scrolls = at->inherits("QQuickFlickable");
            if (!scrolls && !window.contains(sceneRect(item)))
                faults << wordsOf(item) + " (" + item->objectName() + ") runs off the window";
            if (words && item->property("truncated").toBool()) faults << wordsOf(item) + " is cut short";
        }
        for (const QList<QQuickItem*> children = item->childItems(); auto* child : children) walk(child);
    };
    walk(within);
    return faults;
}

// The Composer with a group drafted (its widest count line and send buttons): the draft pane and
// all it holds on the window.
TEST(DrawnApart, TheComposersDraftPaneStaysOnTheWindow) {
    QAccessible::setActive(true);
    SampleSourceOptions sample = SampleSourceOptions::tiny();
    sample.people = 70;
    sample.cards = 60;
    sample.messages = 900;
    sample.groupChats = 6;
    const std::unique_ptr<WindowFixture> w = openPairedWithExport(sample, SampleLinkedInOptions::tiny());
    for (const Case& c :
         {Case{{1280, 800}, false, "compose-drafted"}, Case{{1024, 700}, false, "compose-drafted"},
          Case{{1280, 800}, true, "compose-drafted"}, Case{{1024, 700}, true, "compose-drafted"}}) {
        SCOPED_TRACE(nameOf(c));
        setTextSize(*w, c.largest);
        w->window()->resize(c.window);
        showPage(*w, "compose", "drafted");
        QStringList faults;
        EXPECT_TRUE(lookAtSettledFrame(*w->window(), [&] {
            QQuickItem* draft = w->find("mac.compose.draft");
            faults = draft ? offTheWindow(*w, draft) : QStringList{"no draft pane"};
        })) << "the layout did not settle";
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
}

// Before pairing the sidebar's foot is the first run's card ("Unsorted · A to Z"): its title is
// whole and within the sidebar.
TEST(DrawnApart, TheSidebarsCardKeepsItsTitleWhole) {
    QAccessible::setActive(true);
    WindowFixture w(
        QStringList{},
        [](MacModel& model) {
            model.finishReading();
            settle(model);
        },
        [](ModelFixture& fixture) {
            fixture.summary = copyOfSampleSource(fixture.source(), SampleSourceOptions::tiny());
        });
    for (const Case& c : {Case{{1280, 800}, false, "home"}, Case{{1024, 700}, false, "home"},
                          Case{{1280, 800}, true, "home"}, Case{{1024, 700}, true, "home"}}) {
        SCOPED_TRACE(nameOf(c));
        setTextSize(w, c.largest);
        w.window()->resize(c.window);
        showPage(w, c.view, {});
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.first.foot.title"); }))
            << "no card in the sidebar's foot";
        QString fault;
        EXPECT_TRUE(lookAtSettledFrame(*w.window(), [&] {
            QQuickItem* title = w.find("mac.first.foot.title");
            QQuickItem* card = w.find("mac.first.foot");
            fault.clear();
            if (title->property("truncated").toBool())
                fault = "the title is cut short";
            else if (!sceneRect(card).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneRect(title)))
                fault = "the title runs out of the card";
        })) << "the layout did not settle";
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

}  // namespace drawn_apart_test
}  // namespace plimsy::testing
