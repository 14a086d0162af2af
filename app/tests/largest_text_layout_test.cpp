// Every page, the person's card, the map's cell panel and the placing dock at the largest text
// size, in the usual window and the smallest, over a sample with enough people to fill them: no two texts are
// drawn over each other, no text or button runs out of the element it belongs to or off the window (unless
// what cuts it scrolls), no word is cut short, and a person's name cut at its end still shows the first name
// whole.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetricsF>
#include <QWheelEvent>

#include <chrono>
#include <future>

#include "app/PlimsyWindow/focus_in_view.h"
#include "app/PlimsyWindow/modal_focus.h"
#include "app/PlimsyWindow/pane_state.h"
#include "app/PlimsyWindow/window_context.h"
#include "app/compose/compose_window.h"
#include "app/composeviews/compose_page_model.h"
#include "app/composeviews/compose_targets_model.h"
#include "app/core/qt_name.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/orbit/map/map_stage.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/reconnectviews/reconnect_page_view.h"
#include "app/tests/app_test_support.h"
#include "app/tests/desktop_with_no_handlers.h"
#include "app/tests/drawn_marks.h"
#include "app/tests/layout_page_states.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/reconnect_with_a_phone.h"
#include "app/tests/settled_frame.h"
#include "app/tests/sidebar_pages.h"
#include "app/tests/window_fixture.h"
#include "local-sync/sync_client.h"
#include "local-sync/tests/patient_budget.h"
#include "people/base/drawn_name.h"
#include "people/sync/sync_secrets.h"
#include "people/sync/sync_wire.h"
#include "signals/navigation/mac_sidebar.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/plimsy-phone/stand_in_phone.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy::testing {
namespace largest_text_layout_test {

using layout_page_states::showPage;
using sidebar_pages::pageShownBy;

// Enough people to fill the grid, the map's cells, the A-to-Z list and the LinkedIn table, few
// enough for a quick run.
SampleSourceOptions filledSample() {
    SampleSourceOptions options = SampleSourceOptions::tiny();
    options.people = 70;
    options.cards = 60;
    options.messages = 900;
    options.calls = 120;
    options.groupChats = 6;
    return options;
}

// The large sample's book with a lighter history than its million messages, which the pages'
// layout does not read, so that the window opens in seconds.
SampleSourceOptions lighterLargeBook() {
    SampleSourceOptions large = SampleSourceOptions::large();
    large.messages = 5000;
    large.calls = 500;
    large.photoShare = 0.02;
    return large;
}

// A window paired with a phone that placed most of the sample's people, past the first read, its
// LinkedIn page holding an export of the same people.
std::unique_ptr<WindowFixture> openFilled() {
    SampleLinkedInOptions linkedInOptions = SampleLinkedInOptions::tiny();
    linkedInOptions.connections = 60;
    return openPairedWithExport(filledSample(), linkedInOptions);
}

QRectF sceneRect(QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// What the window draws (a list's rows still being made, or let go but kept, are not).
bool visibleWithSize(QQuickItem* item) {
    return drawnWithSize(item);
}

// What is drawn of the item: its rectangle cut by every clipping ancestor.
QRectF drawnPart(QQuickItem* item) {
    QRectF shown = sceneRect(item);
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->clip()) shown &= sceneRect(at);
    return shown;
}

bool hasWords(QQuickItem* item) {
    return item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty();
}

QString describe(QQuickItem* item) {
    QString id;
    for (QQuickItem* at = item; at && id.isEmpty(); at = at->parentItem()) id = at->objectName();
    return id + " \"" + item->property("text").toString().left(40) + "\"";
}

// Whether a list or page between the item and `clipper` (the window when null) scrolls the
// way the item runs out of it, down or sideways: what it cuts is scrolled to.
bool scrolledTo(QQuickItem* item, QQuickItem* clipper, bool sideways) {
    const auto scrolls = [sideways](QQuickItem* at) {
        return at->inherits("QQuickFlickable") &&
               (!sideways || at->property("contentWidth").toReal() > at->width() + 0.5);
    };
    for (QQuickItem* at = item->parentItem(); at && at != clipper; at = at->parentItem())
        if (scrolls(at)) return true;
    return clipper && scrolls(clipper);
}

bool runsOutSideways(const QRectF& whole, const QRectF& within) {
    return whole.left() < within.left() - 0.5 || whole.right() > within.right() + 0.5;
}

// A wrapped text whose widest word is wider than the text: the word is broken across lines.
bool breaksAWord(QQuickItem* text) {
    if (text->property("wrapMode").toInt() == 0 || text->property("truncated").toBool()) return false;
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    const QStringList words = text->property("text").toString().split(' ', Qt::SkipEmptyParts);
    for (const QString& word : words)
        if (metrics.horizontalAdvance(word) > text->width() + 0.5) return true;
    return false;
}

// The first names of the people the pages show, by the name as drawn.
using FirstNames = QHash<QString, QString>;

FirstNames firstNamesOf(const MacModel& model) {
    FirstNames firsts;
    for (const MacPersonRow& row : model.orbit()->rows()) {
        const QString first = QtText::drawnName(row.firstName.empty() ? row.name : row.firstName);
        firsts.insert(QtText::drawnName(row.name), first);
        firsts.insert(QtText::of(DrawnName::oneLine(row.name)), first);
    }
    for (const LinkedInListRow& row : model.linkedIn()->snapshot().rows) {
        const std::string& name = row.row().name;
        const std::string first = name.substr(0, name.find(' '));
        firsts.insert(QtText::drawnName(name), QtText::drawnName(first));
        firsts.insert(QtText::of(DrawnName::oneLine(name)), QtText::of(first));
    }
    return firsts;
}

// The Composer's crews and group chats are named by their members, whom the row lists whole when
// opened: a title of names cut at its end is a name, whose first member's name stands whole.
void addGroupTitles(WindowFixture& w, FirstNames& firsts) {
    ComposeTargetsModel* targets = w.context()->composePage()->targets();
    for (int row = 0; row < targets->rowCount(); ++row) {
        const QModelIndex at = targets->index(row);
        if (!at.data(ComposeTargetsModel::OpenableRole).toBool()) continue;
        QString title = at.data(ComposeTargetsModel::TitleRole).toString();
        const QString bare = title.remove(QChar(0x2068)).remove(QChar(0x2069));
        const QString first = bare.section(QStringLiteral(", "), 0, 0);
        firsts.insert(bare, first);
        firsts.insert(QChar(0x2068) + bare + QChar(0x2069), first);
    }
}

// A text cut at its end (or held to fewer lines than it has) is a fault unless it is a person's
// name whose first line still holds the first name whole and the ellipsis.
QString cutFault(QQuickItem* text, const FirstNames& firsts) {
    if (!text->property("truncated").toBool()) return {};
    const QString words = text->property("text").toString();
    const auto first = firsts.find(words);
    if (first == firsts.end()) return describe(text) + ": cut short";
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    // Wrapped, the first name stands whole on the first line; on one line, before the ellipsis.
    const bool wraps = text->property("wrapMode").toInt() != 0;
    const qreal needs = metrics.horizontalAdvance(wraps ? *first : *first + QStringLiteral(" \u2026"));
    if (text->width() + 0.5 < needs)
        return describe(text) + ": cut inside the first name (" + QString::number(text->width()) + " of " +
               QString::number(needs) + " wide)";
    return {};
}

// The panels drawn over a page: the person's card over its right side, the map cell's panel
// over the map's side and the placing dock over the page's foot. What lies under one is not drawn.
const QStringList coverNames{"mac.orbit.drawer", "mac.orbit.cell", "mac.orbit.dock"};

QList<QQuickItem*> coversOf(QQuickItem* under) {
    QList<QQuickItem*> covers;
    for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
        if (!visibleWithSize(item)) continue;
        if (coverNames.contains(item->objectName())) covers << item;
        covers << coversOf(item);
    }
    return covers;
}

// The largest part of `shown` outside `cover`.
QRectF outside(const QRectF& shown, const QRectF& cover) {
    if (!shown.intersects(cover)) return shown;
    const QRectF parts[] = {
        QRectF(QPointF(shown.left(), shown.top()), QPointF(cover.left(), shown.bottom())),
        QRectF(QPointF(cover.right(), shown.top()), QPointF(shown.right(), shown.bottom())),
        QRectF(QPointF(shown.left(), shown.top()), QPointF(shown.right(), cover.top())),
        QRectF(QPointF(shown.left(), cover.bottom()), QPointF(shown.right(), shown.bottom()))};
    QRectF largest;
    for (const QRectF& part : parts)
        if (part.isValid() && part.width() * part.height() > largest.width() * largest.height())
            largest = part;
    return largest;
}

// A control (its item, or one it lies in, a button for a screen reader) that no list or page it
// lies in scrolls out from under `cover`: what the panel hides is out of reach.
bool controlKeptUnder(QQuickItem* item, const QRectF& cover) {
    bool control = false;
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        if (at->inherits("QQuickItemView")) return false;
        if (at != item && at->inherits("QQuickFlickable")) {
            const qreal room = at->property("contentHeight").toReal() +
                               at->property("bottomMargin").toReal() - at->height() -
                               (at->property("contentY").toReal() - at->property("originY").toReal());
            if (sceneRect(item).bottom() - room <= cover.top() + 0.5) return false;
        }
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(at))
            control = control || face->role() == QAccessible::Button;
    }
    return control;
}

// What a text hides of the map under it: the part of it drawn, with the filled pill it is written
// on (a ring's label on the map), which hides a face under it as the words would.
QRectF drawnOver(QQuickItem* text, QQuickItem* canvas, const QRectF& shown) {
    QQuickItem* pill = text->parentItem();
    if (!pill || !pill->inherits("QQuickRectangle") || pill->isAncestorOf(canvas) ||
        pill->property("color").value<QColor>().alpha() == 0)
        return shown;
    // A pill a little larger than its words, not a panel the text stands in.
    const QRectF around = sceneRect(pill);
    if (around.width() > text->width() + 24 || around.height() > text->height() + 24) return shown;
    return shown | (around & drawnPart(pill));
}

// Every count marker holds its count within its circle (inside its one-point edge), and no two
// marker circles meet (a full cell's marker stands over its last faces on purpose).
QStringList markerFaults(const QList<DrawnMark>& marks) {
    QList<DrawnMark> markers;
    for (const DrawnMark& mark : marks)
        if (mark.isMarker()) markers << mark;
    QStringList faults;
    for (const DrawnMark& one : markers) {
        const double across = std::hypot(one.ink.width(), one.ink.height());
        if (across > one.diameter - 2 + 0.5)
            faults << one.describe() + " spills out of its circle (" + QString::number(across) +
                          " across a circle of " + QString::number(one.diameter) + ")";
    }
    for (qsizetype a = 0; a < markers.size(); ++a)
        for (qsizetype b = a + 1; b < markers.size(); ++b) {
            const QPointF apart = markers[a].centre - markers[b].centre;
            if (std::hypot(apart.x(), apart.y()) < (markers[a].diameter + markers[b].diameter) / 2 - 0.5)
                faults << markers[a].describe() + " and " + markers[b].describe() + " overlap";
        }
    return faults;
}

// What is wrong with the texts and buttons drawn now.
QStringList layoutFaults(const WindowFixture& w, const FirstNames& firsts) {
    QList<std::pair<QQuickItem*, QRectF>> texts;
    QList<QQuickItem*> canvases;
    QStringList faults;
    const QRectF window(0, 0, w.window()->width(), w.window()->height());
    const QList<QQuickItem*> covers = coversOf(w.window()->contentItem());
    // The item's drawn part outside the panels drawn over it; a control of the page that the
    // dock, floating over the page, draws over is a fault.
    const auto uncovered = [&](QQuickItem* item, QRectF shown) {
        for (QQuickItem* cover : covers) {
            if (cover->isAncestorOf(item)) continue;
            const QRectF over = sceneRect(cover);
            if (cover->objectName() == "mac.orbit.dock" && shown.intersects(over) &&
                controlKeptUnder(item, over))
                faults << describe(item) + ": the placing dock is drawn over it";
            shown = outside(shown, over);
        }
        return shown;
    };
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* under) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
            if (!visibleWithSize(item)) continue;
            const bool words = hasWords(item);
            if (words || item->inherits("QQuickAbstractButton")) {
                const QRectF whole = sceneRect(item);
                const QRectF shown = uncovered(item, drawnPart(item));
                if (shown.isEmpty()) continue;  // wholly under a panel, or cut away
                // Cut by an element that does not scroll, or by the window.
                for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
                    if (at->clip() && !sceneRect(at).adjusted(-0.5, -0.5, 0.5, 0.5).contains(whole) &&
                        !scrolledTo(item, at, runsOutSideways(whole, sceneRect(at)))) {
                        faults << describe(item) + ": cut by " +
                                      (at->objectName().isEmpty() ? at->metaObject()->className()
                                                                  : at->objectName());
                        break;
                    }
                if (!window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(whole) &&
                    !scrolledTo(item, nullptr, runsOutSideways(whole, window)))
                    faults << describe(item) + ": runs off the window";
                if (words) {
                    texts << std::pair(item, shown);
                    if (const QString cut = cutFault(item, firsts); !cut.isEmpty()) faults << cut;
                    // Its words inside its own rectangle: a text wider than its item spills.
                    const qreal spills = item->property("contentWidth").toReal() - item->width();
                    if (spills > 1 && item->property("elide").toInt() == Qt::ElideNone &&
                        item->property("wrapMode").toInt() == 0)
                        faults << describe(item) + ": its words spill " + QString::number(spills) + " out";
                    if (breaksAWord(item)) faults << describe(item) + ": breaks inside a word";
                    // A field's hint, drawn by the field, is one line: wrapped, it reads as two.
                    if (item->property("lineCount").toInt() > 1)
                        for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
                            if (at->inherits("QQuickTextInput")) {
                                faults << describe(item) + ": a field's hint on more than one line";
                                break;
                            }
                }
            }
            // Whatever draws the map's faces and markers, wherever it stands.
            if (item->inherits("plimsy::MapCanvas")) canvases << item;
            walk(item);
        }
    };
    walk(w.window()->contentItem());
    // The sidebar's foot, the user's own row and the card of where the phone or the first run
    // stands, is whole in the window whatever the rows above it take: it is not scrolled to.
    for (const char* foot : {"mac.sidebar.me", "mac.first.foot", "mac.status"})
        if (QQuickItem* item = w.find(foot); item && visibleWithSize(item))
            if (!window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneRect(item)) ||
                drawnPart(item).height() < item->height() - 0.5)
                faults << QString(foot) + ": the sidebar's foot is not whole in the window";
    // The map's faces and count markers, drawn by its canvas under the page's texts: those a
    // panel does not hide, whole within the map and clear of every text shown.
    QList<std::pair<QQuickItem*, DrawnMark>> marks;
    for (QQuickItem* canvas : canvases) {
        // Cut by the map's own edge (a page that scrolls it out of view may cut it too).
        const QRectF map = sceneRect(canvas);
        // Zoomed in, the map runs past its edges on purpose.
        const auto* stage = canvas->property("stage").value<MapStage*>();
        const bool whole = stage && stage->zoomIsFit();
        for (const DrawnMark& mark : drawnMarks(canvas)) {
            if (uncovered(canvas, mark.box() & drawnPart(canvas)).isEmpty()) continue;
            marks << std::pair(canvas, mark);
            if (whole && !map.adjusted(-0.5, -0.5, 0.5, 0.5).contains(mark.box()))
                faults << mark.describe() + ": cut by the map's edge";
        }
    }
    QList<DrawnMark> drawn;
    for (const auto& [canvas, mark] : marks) drawn << mark;
    faults << markerFaults(drawn);
    for (qsizetype one = 0; one < texts.size(); ++one)
        for (qsizetype other = one + 1; other < texts.size(); ++other) {
            const QRectF both =
                texts[one].second.adjusted(1, 1, -1, -1) & texts[other].second.adjusted(1, 1, -1, -1);
            if (!both.isEmpty() && !texts[one].first->isAncestorOf(texts[other].first) &&
                !texts[other].first->isAncestorOf(texts[one].first))
                faults << describe(texts[one].first) + " overlaps " + describe(texts[other].first);
        }
    // A panel's texts are drawn over the map the panel covers: only the page's own texts can run
    // into what the map draws.
    const auto inAPanelOver = [&](QQuickItem* text, QQuickItem* canvas) {
        return std::ranges::any_of(covers, [&](QQuickItem* cover) {
            return cover->isAncestorOf(text) && !cover->isAncestorOf(canvas);
        });
    };
    for (const auto& [text, shown] : texts)
        for (const auto& [canvas, mark] : marks)
            if (!inAPanelOver(text, canvas) &&
                mark.meets(drawnOver(text, canvas, shown).adjusted(1, 1, -1, -1)))
                faults << describe(text) + " is drawn over " + mark.describe();
    faults.removeDuplicates();
    return faults;
}

// Each view at the largest text size, in the usual window and the smallest, settled: no fault.
// With PLIMSY_SHOTS_DIR set, each is saved there as a picture, and at the default size too.
void sweep(WindowFixture& w, const QStringList& views) {
    while (w.zoom->canMakeBigger()) w.zoom->bigger();
    FirstNames firsts = firstNamesOf(*w.model);
    const QString shots = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        w.window()->resize(size);
        for (const QString& view : views) {
            SCOPED_TRACE(view.toStdString());
            showPage(w, view.section('-', 0, 0), view.section('-', 1));
            if (view.startsWith("compose")) addGroupTitles(w, firsts);
            // A page whose data lands after it shows lays itself out again: what counts is the
            // page once settled, as a frame draws it.
            QStringList faults;
            EXPECT_TRUE(lookAtSettledFrame(*w.window(), [&] { faults = layoutFaults(w, firsts); }))
                << "the layout did not settle";
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
            // People opens at the top of its grid: the first row whole under the pinned header.
            if (view == "people")
                if (QQuickItem* rows = w.find("mac.orbit.grid.rows"))
                    EXPECT_NEAR(rows->property("contentY").toReal(), rows->property("originY").toReal(), 0.5)
                        << "the grid opens scrolled past its top";
            if (!shots.isEmpty())
                w.window()->grabWindow().save(
                    QString("%1/largest-%2-%3x%4.png").arg(shots, view).arg(size.width()).arg(size.height()));
        }
    }
    // Their pictures at the default size too, to set beside those at the largest.
    if (shots.isEmpty()) return;
    w.zoom->reset();
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        w.window()->resize(size);
        for (const QString& view : views) {
            showPage(w, view.section('-', 0, 0), view.section('-', 1));
            EXPECT_TRUE(lookAtSettledFrame(*w.window(), [] {}));
            w.window()->grabWindow().save(
                QString("%1/default-%2-%3x%4.png").arg(shots, view).arg(size.width()).arg(size.height()));
        }
    }
}

TEST(LargestTextLayout, EveryPageAndTheCardKeepTheirWordsWholeAndApart) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> w = openFilled();
    QStringList views;
    for (const auto& group : MacSidebar::listGroups())
        for (const auto item : group) views << QString::fromLatin1(MacSidebar::rawValue(item).data());
    views << "me"
          << "people-card"
          << "people-narrowcard"
          << "orbit-card"
          << "orbit-cell"
          << "orbit-ticked"
          << "people-ticked"
          << "compose-drafted";
    sweep(*w, views);
}

// The dock's Tag and City popups, opened over their buttons on People and Orbit at the default
// text in the smallest window and the usual one, and at the largest in the usual one, stay whole
// on the window.
TEST(LargestTextLayout, TheDocksPopupsStayOnTheWindow) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> w = openFilled();
    const struct {
        const char* view;
        bool largest;
        QSize size;
    } cases[] = {{"orbit-ticked", false, {1024, 700}},
                 {"people-ticked", false, {1024, 700}},
                 {"orbit-ticked", false, {1280, 800}},
                 {"people-ticked", false, {1280, 800}},
                 {"orbit-ticked", true, {1280, 800}}};
    for (const auto& one : cases) {
        SCOPED_TRACE(QString("%1 %2 at %3 x %4")
                         .arg(one.view, one.largest ? "largest" : "default")
                         .arg(one.size.width())
                         .arg(one.size.height())
                         .toStdString());
        w->zoom->reset();
        if (one.largest)
            while (w->zoom->canMakeBigger()) w->zoom->bigger();
        w->window()->resize(one.size);
        showPage(*w, QString(one.view).section('-', 0, 0), QString(one.view).section('-', 1));
        QQuickItem* dock = w->find("mac.orbit.dock");
        ASSERT_NE(dock, nullptr);
        for (const char* which : {"tag", "city"}) {
            SCOPED_TRACE(which);
            const QString id = QString("mac.orbit.dock.%1Popup").arg(which);
            auto* popup = dock->findChild<QObject*>(id);
            ASSERT_NE(popup, nullptr);
            dock->setProperty(which == std::string("tag") ? "tagOpen" : "cityOpen", true);
            auto* background = popup->property("background").value<QQuickItem*>();
            ASSERT_NE(background, nullptr);
            QRectF shown;
            EXPECT_TRUE(lookAtSettledFrame(*w->window(), [&] { shown = sceneRect(background); }));
            const QRectF window(QPointF(0, 0), QSizeF(w->window()->size()));
            EXPECT_TRUE(window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown))
                << "shown at " << shown.x() << ", " << shown.y() << " " << shown.width() << " x "
                << shown.height() << " in a window " << window.width() << " x " << window.height();
            popup->setProperty("visible", false);
            ASSERT_TRUE(waitUntil([&] {
                return !dock->property(which == std::string("tag") ? "tagOpen" : "cityOpen").toBool();
            }));
        }
    }
}

// Scrolls every pane under `under` down to its end, the panes inside a pane after it: what lies at
// a pane's foot is then as far up as the pane can take it.
void scrollEveryPaneToItsEnd(QQuickItem* under) {
    for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
        if (!drawnWithSize(item)) continue;
        if (item->inherits("QQuickFlickable")) {
            const qreal end = item->property("originY").toReal() + item->property("contentHeight").toReal() +
                              item->property("bottomMargin").toReal() - item->height();
            if (end > item->property("contentY").toReal()) item->setProperty("contentY", end);
        }
        scrollEveryPaneToItsEnd(item);
    }
}

// The texts and buttons of the page drawn where the window's notice is drawn over them.
QStringList hiddenByTheNotice(const WindowFixture& w, QQuickItem* notice) {
    const QRectF over = sceneRect(notice).adjusted(1, 1, -1, -1);
    QStringList hidden;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* under) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
            if (!visibleWithSize(item) || item == notice) continue;
            if ((hasWords(item) || item->inherits("QQuickAbstractButton")) &&
                drawnPart(item).intersects(over))
                hidden << describe(item);
            walk(item);
        }
    };
    walk(w.find("mac.detail"));
    hidden.removeDuplicates();
    return hidden;
}

// The window's notice at the foot of a page at the largest text, in the smallest window and the
// usual one, with each of the page's panes scrolled to its end: nothing of the page is left under
// it, neither the last row of a list nor the foot of the map or its side list.
TEST(LargestTextLayout, TheWindowsNoticeLeavesNothingOfThePageUnderIt) {
    QAccessible::setActive(true);
    SampleLinkedInOptions export_ = SampleLinkedInOptions::tiny();
    export_.connections = 120;
    const std::unique_ptr<WindowFixture> w = openPairedWithExport(
        filledSample(), export_, {}, nullptr, [](ModelFixture& fixture, const SamplePhoneSide&) {
            fixture.env.desktop = std::make_shared<DesktopWithNoHandlers>();
            // The Composer's toast would go by itself after a while: not while it is looked at.
            ComposeWindow::Parts composer = ComposeWindow::standard();
            composer.timing.toastMs = 10 * 60 * 1000;
            fixture.composer = composer;
        });
    while (w->zoom->canMakeBigger()) w->zoom->bigger();
    const QString shots = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    const struct {
        const char* view;
        std::function<void()> say;
    } pages[] = {
        {"orbit", [&] { w->model->orbit()->notice()->reportNotOpened(QStringLiteral("sms:+15550100")); }},
        {"people", [&] { w->model->orbit()->notice()->reportNotOpened(QStringLiteral("sms:+15550100")); }},
        {"reconnect",
         [&] {
             ASSERT_TRUE(reconnectOnSomeoneWithAPhone(*w)) << "no one on the Reconnect page has a phone";
             w->context()->reconnectObject()->handOff(QStringLiteral("message"));
         }},
        {"linkedIn",
         [&] {
             LinkedInPageView* table = w->context()->linkedInTableObject();
             table->showEveryone(true);
             table->reportNotOpened(QStringLiteral("tel:+15550100"));
         }},
    };
    for (const QSize size : {QSize(1024, 700), QSize(1280, 800)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        w->window()->resize(size);
        for (const auto& page : pages) {
            SCOPED_TRACE(page.view);
            showPage(*w, page.view, "");
            page.say();
            if (HasFatalFailure()) return;
            QQuickItem* notice = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (notice = w->find("mac.notice")) && drawnWithSize(notice); }))
                << "no notice shows";
            // A list makes its rows as it scrolls, and the end it scrolls to moves with them.
            for (int turn = 0; turn < 4; ++turn) {
                scrollEveryPaneToItsEnd(w->find("mac.detail"));
                EXPECT_TRUE(waitForFrames());
            }
            QStringList hidden;
            EXPECT_TRUE(lookAtSettledFrame(*w->window(), [&] { hidden = hiddenByTheNotice(*w, notice); }))
                << "the layout did not settle";
            EXPECT_TRUE(hidden.isEmpty()) << "under the notice: " << hidden.join("\n").toStdString();
            if (!shots.isEmpty())
                w->window()->grabWindow().save(QString("%1/notice-%2-%3x%4.png")
                                                   .arg(shots, page.view)
                                                   .arg(size.width())
                                                   .arg(size.height()));
        }
    }
}

// A phone whose Inner ring is crowded: the map's full cells show count markers, whose counts at
// the largest size stay within their circles, and whose circles keep apart, the map whole and
// beside the open card.
TEST(LargestTextLayout, TheMapsCountMarkersHoldTheirCountsApart) {
    QAccessible::setActive(true);
    SamplePhoneSideOptions crowded;
    crowded.innerShare = 0.8;
    const std::unique_ptr<WindowFixture> w =
        openPairedWithExport(filledSample(), SampleLinkedInOptions::tiny(), crowded);
    sweep(*w, {"orbit", "orbit-card"});
    QQuickItem* stageView = w->find("mac.orbit.map.stage");
    ASSERT_NE(stageView, nullptr);
    auto* stage = stageView->property("stage").value<MapStage*>();
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->layout().overflow.empty()) << "no cell is full";
}

// A book of over a thousand people, few of them placed yet: People's header with its count and
// Place button in four digits, and its filter pills, stay on the window at the largest size.
TEST(LargestTextLayout, ALargeBooksHeaderAndPillsStayOnTheWindow) {
    QAccessible::setActive(true);
    SampleSourceOptions large = filledSample();
    large.people = 1100;
    large.cards = 1060;
    SamplePhoneSideOptions fewPlaced;
    fewPlaced.placedShare = 0.04;
    const std::unique_ptr<WindowFixture> w =
        openPairedWithExport(large, SampleLinkedInOptions::tiny(), fewPlaced);
    ASSERT_GE(w->model->orbit()->rows().size(), 1000u);
    sweep(*w, {"people"});
}

// The large sample's book (its thousands of people on thousands of cards, most of them placed by
// its phone, the Inner ring's cells crowded past their dots), with a lighter history than its
// million messages, which the pages' layout does not read, so that the window opens in seconds:
// People, Orbit, the card beside the map and the Composer keep their words, faces and count
// markers whole and apart at the largest size.
TEST(LargestTextLayout, TheLargeBooksPagesKeepTheirWordsAndMarksApart) {
    QAccessible::setActive(true);
    const SampleSourceOptions large = lighterLargeBook();
    const std::unique_ptr<WindowFixture> w = openPairedWithExport(large, SampleLinkedInOptions::tiny());
    ASSERT_GE(w->model->orbit()->rows().size(), 4000u);
    sweep(*w, {"people", "orbit", "orbit-card", "compose", "compose-drafted"});
}

// Before pairing, past the first read, the sidebar's foot is the first run's card ("Unsorted ·
// A to Z"): at the largest size its title is whole, on every page beside it.
TEST(LargestTextLayout, TheSidebarsCardBeforePairingKeepsItsTitleWhole) {
    QAccessible::setActive(true);
    WindowFixture w(
        QStringList{},
        [](MacModel& model) {
            model.finishReading();
            settle(model);
        },
        [](ModelFixture& fixture) {
            fixture.summary = copyOfSampleSource(fixture.source(), filledSample());
        });
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.first.foot.title"); }))
        << "no card in the sidebar's foot";
    QStringList views;
    for (const auto& group : MacSidebar::listGroups())
        for (const auto item : group) views << QString::fromLatin1(MacSidebar::rawValue(item).data());
    sweep(w, views);
}

// At the largest text in the smallest window the sidebar's rows do not all fit above its foot:
// the row the keys move to by Up and Down, or the page chosen brings them to, is scrolled whole
// into sight above the foot, to the last row and back to the first.
TEST(LargestTextLayout, TheSidebarsKeyRowIsScrolledIntoSight) {
    const std::unique_ptr<WindowFixture> w = openFilled();
    while (w->zoom->canMakeBigger()) w->zoom->bigger();
    w->window()->resize(1024, 700);
    QQuickItem* keys = w->find("mac.sidebar.keys");
    ASSERT_NE(keys, nullptr);
    w->context()->selectItem("home");
    keys->forceActiveFocus(Qt::TabFocusReason);
    const QStringList rows = [] {
        QStringList listed;
        for (const auto& group : MacSidebar::listGroups())
            for (const auto item : group) listed << QString::fromLatin1(MacSidebar::rawValue(item).data());
        return listed;
    }();
    const auto wholeInSight = [&](const QString& row) {
        QQuickItem* item = w->find("mac.sidebar." + row);
        bool whole = false;
        EXPECT_TRUE(lookAtSettledFrame(*w->window(), [&] {
            whole = item && drawnPart(item).height() >= item->height() - 0.5 &&
                    sceneRect(item).bottom() <= sceneRect(w->find("mac.sidebar.me")).top();
        }));
        return whole;
    };
    QQuickItem* list = w->find("mac.sidebar.rows");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->property("contentHeight").toReal() > list->height() + 0.5; }))
        << "the rows all fit above the foot";
    for (qsizetype at = 1; at < rows.size(); ++at) {
        QTest::keyClick(w->window(), Qt::Key_Down);
        EXPECT_TRUE(wholeInSight(rows[at])) << rows[at].toStdString() << " out of sight under the foot";
    }
    for (qsizetype at = rows.size() - 2; at >= 0; --at) {
        QTest::keyClick(w->window(), Qt::Key_Up);
        EXPECT_TRUE(wholeInSight(rows[at])) << rows[at].toStdString() << " out of sight";
    }
    // A page chosen while the keys are on the list brings them to its row.
    w->context()->selectItem(rows.last());
    EXPECT_TRUE(wholeInSight(rows.last())) << "the row of the page chosen is out of sight";
}

// At the largest text size, in the usual window and the smallest, People opened at its top shows
// at least one person's row whole under the grid's header: the page's header, its count lines and
// its toolbar leave the grid room for its rows.
TEST(LargestTextLayout, PeopleShowsAWholeRowUnderItsHeader) {
    const std::unique_ptr<WindowFixture> w = openFilled();
    while (w->zoom->canMakeBigger()) w->zoom->bigger();
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        w->window()->resize(size);
        showPage(*w, "people", "");
        QStringList rowsShown;
        qreal headerFoot = 0;
        EXPECT_TRUE(lookAtSettledFrame(*w->window(), [&] {
            rowsShown.clear();
            QQuickItem* rows = w->find("mac.orbit.grid.rows");
            auto* header = rows ? rows->property("headerItem").value<QQuickItem*>() : nullptr;
            auto* within = rows ? rows->property("contentItem").value<QQuickItem*>() : nullptr;
            if (!header || !within) return;
            headerFoot = sceneRect(header).bottom();
            const QRectF shown = drawnPart(rows) & QRectF(0, 0, w->window()->width(), w->window()->height());
            for (const QList<QQuickItem*> children = within->childItems(); auto* row : children)
                if (row->objectName() == "mac.orbit.row" && visibleWithSize(row)) {
                    const QRectF at = sceneRect(row);
                    // Whole from top to foot (the grid scrolls sideways where its columns run past).
                    if (at.top() >= headerFoot - 0.5 && at.bottom() <= shown.bottom() + 0.5)
                        rowsShown << row->property("rowId").toString();
                }
        })) << "the layout did not settle";
        EXPECT_FALSE(rowsShown.isEmpty()) << "no whole row under the grid's header, whose foot is at "
                                          << headerFoot << " of " << size.height();
    }
}

// At the largest text in the smallest window, the toolbar's pills and view controls stand on one
// line that scrolls sideways: Tab from the search to the Columns menu brings each control it
// stops on into sight.
TEST(LargestTextLayout, TabKeepsEachControlOfTheToolbarsLineInSight) {
    const std::unique_ptr<WindowFixture> w = openFilled();
    while (w->zoom->canMakeBigger()) w->zoom->bigger();
    w->window()->resize(1024, 700);
    showPage(*w, "people", "");
    QQuickItem* search = w->find("mac.orbit.search");
    QQuickItem* columns = w->find("mac.orbit.columns");
    QQuickItem* strip = w->find("mac.orbit.filterStrip");
    ASSERT_TRUE(search && columns && strip);
    ASSERT_TRUE(waitUntil([&] { return strip->property("contentWidth").toReal() > strip->width() + 0.5; }))
        << "the toolbar's line does not run past the page at the largest text";
    search->forceActiveFocus(Qt::TabFocusReason);
    const auto onColumns = [&] {
        QQuickItem* keys = w->window()->activeFocusItem();
        return keys && (keys == columns || columns->isAncestorOf(keys));
    };
    QStringList passed;
    for (int press = 0; press < 16 && !onColumns(); ++press) {
        QTest::keyClick(w->window(), Qt::Key_Tab);
        QQuickItem* keys = w->window()->activeFocusItem();
        ASSERT_TRUE(keys);
        if (QQuickItem* clear = w->find("mac.orbit.clearFilters");
            clear && (clear == keys || clear->isAncestorOf(keys)))
            continue;  // beside the search, where a filter is in use
        ASSERT_TRUE(strip->isAncestorOf(keys))
            << "Tab left the toolbar's line for " << describe(keys).toStdString() << " after "
            << passed.join(", ").toStdString();
        passed << describe(keys);
        EXPECT_TRUE(waitUntil([&] { return FocusInView::inSight(keys); }))
            << describe(keys).toStdString() << " has the keys out of sight";
    }
    EXPECT_TRUE(onColumns()) << "Tab never reached Columns: " << passed.join(", ").toStdString();
    EXPECT_GT(strip->property("contentX").toReal(), 0) << "the line never scrolled";
}

// The panes of the page column drawn scrolled down from their top: a page, a list or a table.
QStringList panesScrolledDown(QQuickItem* under) {
    QStringList scrolled;
    for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
        if (!drawnWithSize(item)) continue;
        if (item->inherits("QQuickFlickable")) {
            const qreal down = item->property("contentY").toReal() - item->property("originY").toReal();
            if (down > 0.5)
                scrolled << (item->objectName().isEmpty() ? QString(item->metaObject()->className())
                                                          : item->objectName()) +
                                " " + QString::number(down) + " down";
        }
        scrolled << panesScrolledDown(item);
    }
    return scrolled;
}

// Chooses each page of the sidebar in turn, with the keys in the sidebar or (`keysInThePage`)
// inside the page shown before, and checks that each opens at its top with the keys in sight.
void expectEveryPageOpensAtItsTop(WindowFixture& w, bool keysInThePage) {
    QQuickItem* sidebarKeys = w.find("mac.sidebar.keys");
    QQuickItem* pages = w.find("mac.detail");
    ASSERT_TRUE(sidebarKeys && pages);
    for (const QString& row : sidebar_pages::sidebarRows()) {
        SCOPED_TRACE(row.toStdString());
        QQuickItem* inPage = pages->nextItemInFocusChain(true);
        if (keysInThePage && inPage && pages->isAncestorOf(inPage) && ModalFocus::isStop(inPage))
            inPage->forceActiveFocus(Qt::TabFocusReason);
        else
            sidebarKeys->forceActiveFocus(Qt::OtherFocusReason);
        w.context()->selectItem(row);
        ASSERT_TRUE(waitUntil([&] { return w.shows(pageShownBy(row)); })) << pageShownBy(row).toStdString();
        // Where the keys come to rest: in the page chosen, or on the sidebar's row (the stop they
        // had goes from sight with the page before).
        QQuickItem* keys = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            keys = w.window()->activeFocusItem();
            return keys && keys->isVisible() && (keys == sidebarKeys || pages->isAncestorOf(keys));
        })) << "the keys are on "
            << (keys ? keys->objectName().toStdString() : "nothing");
        QStringList scrolled;
        bool keysInSight = false;
        EXPECT_TRUE(lookAtSettledFrame(*w.window(), [&] {
            scrolled = panesScrolledDown(pages);
            keys = w.window()->activeFocusItem();
            keysInSight = keys && FocusInView::inSight(keys);
        })) << "the layout did not settle";
        const std::string keysOn =
            keys ? keys->objectName().toStdString() + " " + keys->metaObject()->className() : "nothing";
        EXPECT_TRUE(scrolled.isEmpty())
            << scrolled.join("\n").toStdString() << " (the keys on " << keysOn << ")";
        EXPECT_TRUE(keysInSight) << "the keys on " << keysOn << " out of sight";
    }
}

// Each page of the sidebar at the largest size, in the smallest window and the usual one, opens
// at its top, its title in sight: chosen while the sidebar holds the keys, and chosen while the
// keys are inside the page shown before (as a page's own link or a page command chooses it), where
// they go on to the page chosen. The grid or the map that takes the keys as it is made is not
// brought into view by scrolling the page's title and toolbar away, nor is a first stop further
// down the page; and wherever the keys go, they are in sight.
TEST(LargestTextLayout, EveryPageOpensAtItsTop) {
    for (const QSize size : {QSize(1024, 700), QSize(1280, 800)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        const std::unique_ptr<WindowFixture> w = openFilled();
        while (w->zoom->canMakeBigger()) w->zoom->bigger();
        w->window()->resize(size);
        for (const bool keysInThePage : {false, true}) {
            SCOPED_TRACE(keysInThePage ? "the keys inside the page before" : "the keys in the sidebar");
            expectEveryPageOpensAtItsTop(*w, keysInThePage);
        }
    }
}

// The phone's side of a pairing over the loopback, as the stand-in phone makes it: it pairs with
// the code the window waits for and, when asked, makes its first sync, which pushes the sample's
// placements keyed under the new pairing's salt.
class PairingPhone {
public:
    PairingPhone(WindowFixture& w, std::string code) : w_(w) {
        EXPECT_TRUE(waitUntil([&] { return w.model->sync() && w.model->sync()->status().waitingForPhone; }))
            << "no code waits for the phone";
        EXPECT_TRUE(waitUntil([&] { return w.model->sync()->port().has_value(); }));
        route_ = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(*w.model->sync()->port()));
        if (!route_) return;
        auto paired = std::async(std::launch::async, [code, route = *route_] {
            return SyncClient::pair(code, route, patientBudget(SyncClient::Budget::pairing));
        });
        EXPECT_TRUE(waitUntil([&] {
            return paired.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        })) << "the phone did not pair";
        secrets_ = paired.get();
    }
    // The first sync, once the window has taken the pairing in.
    void firstSync() {
        ASSERT_TRUE(route_);
        StandInPhone phone(makeSamplePhoneSide(w_.fixture.summary, secrets_.handleSalt),
                           [](const std::string&) {});
        auto pulled = std::async(std::launch::async, [&] {
            SyncClient::pull(secrets_, phone, SyncWants::app(), *route_, patientBudget(), SyncWire::version,
                             7, true);
        });
        EXPECT_TRUE(waitUntil([&] {
            return pulled.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        })) << "the first sync did not end";
        pulled.get();
    }

private:
    WindowFixture& w_;
    std::optional<SyncClient::Route> route_;
    SyncSecrets secrets_;
};

// The person whose row is at the top of the People grid.
std::string gridTopRow(WindowFixture& w) {
    QQuickItem* grid = w.find("mac.orbit.grid");
    if (!grid) return {};
    QVariant id;
    QMetaObject::invokeMethod(grid, "topRowId", Q_RETURN_ARG(QVariant, id));
    return id.toString().toStdString();
}

// The large book, paired in each way a person pairs it while People shows: from the pair sheet by
// the code typed, from a link the phone sent (its code then the one the sync waits for), and
// unpaired and paired again. Once the phone's first sync has brought its placements, the grid is
// at its first row, a placed person's, not at the row that topped the list A to Z; then every
// page opens at its top. One window goes through the three in turn.
TEST(LargestTextLayout, EveryPageOpensAtItsTopOnceTheLargeBookIsPaired) {
    QAccessible::setActive(true);
    const SampleSourceOptions large = lighterLargeBook();
    WindowFixture w(
        QStringList{},
        [](MacModel& model) {
            model.finishReading();
            settle(model);
        },
        [&](ModelFixture& fixture) {
            fixture.summary = copyOfSampleSource(fixture.source(), large);
            fixture.now = Date::sinceReferenceDate(static_cast<double>(fixture.summary.nowAppleSeconds));
        });
    // The LinkedIn page holds an export of the same people, so that it shows its table.
    const std::filesystem::path file = w.fixture.source() / "linkedin.zip";
    writeLinkedInExport(file, large, SampleLinkedInOptions::tiny());
    LinkedInMacModel* linkedIn = w.model->linkedIn();
    linkedIn->importArchive(file);
    ASSERT_TRUE(waitUntil([&] {
        return !linkedIn->step().has_value() && !linkedIn->snapshot().rows.empty();
    })) << "the export was not imported";
    while (w.zoom->canMakeBigger()) w.zoom->bigger();
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(orbit);
    enum class Way { sheet, phone };
    const struct {
        const char* name;
        bool unpairsFirst;
        Way way;
    } ways[] = {
        {"paired from the sheet", false, Way::sheet},
        {"unpaired, then paired from the phone", true, Way::phone},
        {"unpaired, then paired again from the sheet", true, Way::sheet},
    };
    for (const auto& pairing : ways) {
        SCOPED_TRACE(pairing.name);
        if (pairing.unpairsFirst) {
            w.model->unpair();
            ASSERT_TRUE(waitUntil([&] { return !w.model->sync()->status().paired && !orbit->canPlace(); }))
                << "the unpairing did not go through";
            settle(*w.model);
        }
        w.context()->selectItem("people");
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit"); }));
        ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && !orbit->rows().empty(); }));
        std::string code;
        if (pairing.way == Way::sheet) {
            code = "ABCDEFGH";
            w.model->setPairFlowOpen(true);
            ASSERT_TRUE(waitUntil([&] {
                QQuickItem* at = w.window()->activeFocusItem();
                return at && at->objectName() == "mac.pair.code.input";
            })) << "the pair sheet's code field has no keys";
            for (const char key : code) QTest::keyClick(w.window(), key);
            QTest::keyClick(w.window(), Qt::Key_Return);
        } else {
            code = "ABCDEF";
            w.model->handleUrl(QString::fromStdString("plimsy://pair?c=" + code));
            ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pairLink.question"); }));
            w.click(w.find("mac.pairLink.replace"));
            // The link lands on Setup's sync row; People is chosen again as the phone pairs.
            ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.pairLink.question"); }));
            w.context()->selectItem("people");
            // The link's pairing hands its code on to the sync, which waits for the phone with it.
        }
        PairingPhone phone(w, code);
        if (HasFatalFailure()) return;
        // Paired, the people are read again ready to place, A to Z until the phone's placements come.
        ASSERT_TRUE(waitUntil([&] {
            return orbit->canPlace() && !orbitReloadDue(*w.model) && orbit->ready() && !orbit->loading() &&
                   w.shows("mac.orbit.grid");
        })) << "the grid is not shown paired";
        EXPECT_TRUE(waitForFrames());
        phone.firstSync();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitUntil([&] {
            return !w.shows("mac.pairFlow.sheet") && !w.shows("mac.pairLink.question") &&
                   !orbitReloadDue(*w.model) && orbit->ready() && !orbit->loading() &&
                   !orbit->shownIDs().empty() && !orbit->rows()[orbit->shown().front()].isUnplaced();
        })) << "the phone's placements never came";
        std::string top;
        EXPECT_TRUE(lookAtSettledFrame(*w.window(), [&] { top = gridTopRow(w); }))
            << "the grid did not settle";
        const std::vector<std::string> ids = orbit->shownIDs();
        EXPECT_EQ(top, ids.front()) << "the grid opened at row "
                                    << std::find(ids.begin(), ids.end(), top) - ids.begin() << " of "
                                    << ids.size();
        expectEveryPageOpensAtItsTop(w, false);
    }
}

// The LinkedIn table in the window at the largest size, where its columns run past the window's
// edge and its rows past its foot: a wheel turned with Shift, as X11 delivers it (a vertical turn
// with Shift held, no sideways part), scrolls the table sideways and leaves its rows where they
// were.
TEST(LargestTextLayout, ShiftWithTheWheelScrollsTheLinkedInTableSideways) {
    SampleSourceOptions sample = SampleSourceOptions::tiny();
    sample.people = 70;
    sample.cards = 60;
    SampleLinkedInOptions export_ = SampleLinkedInOptions::tiny();
    export_.connections = 120;
    const std::unique_ptr<WindowFixture> w = openPairedWithExport(sample, export_);
    while (w->zoom->canMakeBigger()) w->zoom->bigger();
    w->window()->resize(1024, 700);
    w->context()->selectItem("linkedIn");
    LinkedInPageView* table = w->context()->linkedInTableObject();
    ASSERT_TRUE(table);
    table->showEveryone(true);
    ASSERT_TRUE(waitUntil([&] { return w->shows("mac.linkedin.list") && table->scrollsSideways(); }));
    QQuickItem* list = w->find("mac.linkedin.list");
    QQuickItem* sideways = w->find("mac.linkedin.sideways");
    ASSERT_TRUE(list && sideways);
    ASSERT_TRUE(waitUntil([&] { return list->property("contentHeight").toDouble() > list->height() + 200; }))
        << "a list that never scrolls down";
    EXPECT_TRUE(waitForFrames());

    const double top = list->property("contentY").toDouble();
    // Over the rows in view (the list is as wide as all its columns).
    const QPointF over = list->mapToScene(QPointF(200, list->height() / 2));
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(over, w->window()->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::ShiftModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w->window(), &wheel);
    }
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(waitUntil(
        [&] { return !sideways->property("moving").toBool() && !list->property("moving").toBool(); }));
    EXPECT_GT(sideways->property("contentX").toDouble(), 100) << "the table did not scroll sideways";
    EXPECT_EQ(list->property("contentY").toDouble(), top) << "the rows scrolled down";
}

}  // namespace largest_text_layout_test
}  // namespace plimsy::testing
