// The People page offscreen over a model fed by preview sinks: the grid's rows and header, the
// header arrows, the placing keys, the Type picker, the toast and the label editors; and the
// positioners' sums. The pictures come from the sample (orbit_sample_test.cpp).
#include <QAccessible>
#include <QDir>
#include <QMap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/orbit/grid/chip_flow.h"
#include "app/orbit/grid/hidden_page.h"
#include "app/orbit/grid/orbit_columns_layout.h"
#include "app/orbit/grid/people_grid_model.h"
#include "app/orbit/orbit_columns.h"
#include "app/orbit/orbit_page_model.h"
#include "app/orbit/tests/orbit_rows.h"
#include "app/tests/app_test_support.h"
#include "design-tokens/PlimsyStyle/environment.h"
#include "people/base/drawn_name.h"
#include "signals/linkedin-page/linkedin_list_build.h"
#include "signals/placing/mac_edit_copy.h"
#include "tools/testsupport/quick_wait.h"
#include "tools/testsupport/shown_tooltip.h"

namespace plimsy {
namespace orbit_page_test {

using testing::orbitRow;
using testing::placed;
using testing::waitUntil;

MacOrbitLoad previewLoad() {
    MacOrbitLoad load;
    load.withSignals = true;
    load.people = {orbitRow("a", "Ann Lee", {placed(Layer::family, Ring::inner)}, {"climbing"}),
                   orbitRow("b", "Bo Chan"),
                   orbitRow("c", "Cy Diaz", {placed(Layer::business, Ring::third)}, {"Café"})};
    load.sink = std::make_shared<MacPreviewSink>();
    load.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, true, true);
    return load;
}

// The same three with cities and crews: Ann in Pleasanton and alone in the phone's crew
// "Climbers", Bo in San Diego, Cy in Lyon and in a crew that follows its filter.
MacOrbitLoad labelledLoad() {
    MacOrbitLoad load = previewLoad();
    load.people[0] = load.people[0].relabelled(load.people[0].tags, "Pleasanton", {{"c-climb", "Climbers"}});
    load.people[1] = load.people[1].relabelled({}, "San Diego", {});
    load.people[2] = load.people[2].relabelled(load.people[2].tags, "Lyon", {{"c-smart", "Nearby"}});
    load.crewChoices = {MacCrewChoice{"c-climb", "Climbers", 1, false},
                        MacCrewChoice{"c-smart", "Nearby", 1, true}};
    return load;
}

// Types the text into the window's focused item, one key at a time.
void typeText(QWindow& window, const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(&window, *c);
}

// Shows one of the grid's optional columns while it lives, as the column menu does; hides it
// again after if it was hidden.
struct ShownColumn {
    explicit ShownColumn(const char* column) : name(column) {
        if (!OrbitColumns::shared().shows(name)) {
            OrbitColumns::shared().toggle(name);
            toggled = true;
        }
    }
    ~ShownColumn() {
        if (toggled) OrbitColumns::shared().toggle(name);
    }
    ShownColumn(const ShownColumn&) = delete;
    ShownColumn& operator=(const ShownColumn&) = delete;
    QString name;
    bool toggled = false;
};

struct PeoplePage {
    MacOrbitModel model;
    QQuickView view;

    explicit PeoplePage(int width = 1280, MacOrbitModel::Loader loader = previewLoad,
                        const QString& pinned = "grid")
        : model(std::move(loader)) {
        model.reload();
        EXPECT_TRUE(waitUntil([&] { return model.ready(); }));
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setInitialProperties(
            {{"page", QVariant::fromValue(static_cast<QObject*>(&model))}, {"pinned", pinned}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(width, 800);
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/PlimsyOrbitViews/OrbitPage.qml")));
        EXPECT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view, testing::waitDeadlineMs()));
        settle();
    }

    // Waits for the page's next drawn frame: what was queued has run and the rows are laid out.
    void settle() { EXPECT_TRUE(testing::waitForFrame(view)); }

    // Opens a label editor and waits until its popover is open and laid out.
    bool openEditor(const QString& row, const QString& field) {
        model.labels()->openEditor(row, field, false);
        auto* editor = view.rootObject()->findChild<QObject*>("mac.orbit.editor");
        const bool opened = editor && waitUntil([&] { return editor->property("opened").toBool(); });
        settle();
        return opened;
    }

    // Searched through the drawn items, so list rows and popovers count too.
    static QQuickItem* find(QQuickItem* under, const QString& name) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (child->objectName() == name) return child;
            if (QQuickItem* found = find(child, name)) return found;
        }
        return nullptr;
    }
    QQuickItem* item(const QString& name) const { return find(view.contentItem(), name); }
    // The first drawn item of that name, passing over items left over from a closed popover.
    QQuickItem* shown(const QString& name) const { return findShown(view.contentItem(), name); }
    static QQuickItem* findShown(QQuickItem* under, const QString& name) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (!child->isVisible()) continue;
            if (child->objectName() == name) return child;
            if (QQuickItem* found = findShown(child, name)) return found;
        }
        return nullptr;
    }
    QList<QQuickItem*> rows() const {
        QList<QQuickItem*> shown;
        auto* list = item("mac.orbit.grid.rows");
        if (!list) return shown;
        auto* content = list->property("contentItem").value<QQuickItem*>();
        for (const QList<QQuickItem*> children = content->childItems(); auto* row : children) {
            if (row->isVisible() && row->objectName() == "mac.orbit.row") shown.push_back(row);
        }
        return shown;
    }
    void click(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    // The page's text size, set on the window as the main window does.
    void setTextScale(double scale) {
        if (auto* values = qobject_cast<PlimsyStyle::EnvironmentAttached*>(
                qmlAttachedPropertiesObject<PlimsyStyle::Environment>(&view, true)))
            values->setTextScale(scale);
        settle();
    }
    void shoot(const QString& name) {
        settle();
        const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(view.grabWindow().save(dir + "/" + name + ".png"));
    }
};

TEST(OrbitPageTest, GridShowsOneRowPerShownPersonUnderItsHeader) {
    PeoplePage page;
    EXPECT_EQ(page.rows().size(), 3);
    ASSERT_NE(page.item("mac.orbit.grid"), nullptr);
    EXPECT_EQ(page.item("mac.orbit.count")->property("text").toString(), "3 people \u00b7 3 shown");

    page.model.setSearchText("ann");
    page.settle();
    EXPECT_EQ(page.rows().size(), 1);
    page.model.setSearchText("nobody at all");
    page.settle();
    EXPECT_TRUE(page.item("mac.orbit.noMatches")->isVisible());
    EXPECT_FALSE(page.item("mac.orbit.selectAll")->isEnabled());
}

// A new order that keeps the top row leaves the list where it is: the row items below it are told
// of their new persons.
TEST(OrbitPageTest, ANewOrderUnderAKeptTopRowShowsEachRowsNewPerson) {
    PeoplePage page;
    ASSERT_EQ(page.model.shownIDs(), (std::vector<std::string>{"a", "c", "b"}));
    page.model.removeLine("c", "business");  // Cy goes among the unplaced, after Bo
    ASSERT_EQ(page.model.shownIDs(), (std::vector<std::string>{"a", "b", "c"}));
    page.settle();
    ASSERT_EQ(page.rows().size(), 3);
    for (QQuickItem* row : page.rows())
        EXPECT_EQ(row->property("rowId").toString().toStdString(),
                  page.model.shownIDs()[static_cast<std::size_t>(row->property("index").toInt())]);
}

// Three hundred people, "even" ones with two lines and "odd" ones unplaced. The even ones'
// business lines go round the rings, so a row handed another even person shows a new ring.
MacOrbitLoad manyLoad() {
    MacOrbitLoad load = previewLoad();
    load.people.clear();
    for (int number = 0; number < 300; ++number) {
        const bool even = number % 2 == 0;
        std::vector<MacLine> lines;
        if (even)
            lines = {placed(Layer::family, Ring::inner),
                     placed(Layer::business, allRings[(number / 2) % allRings.size()])};
        const std::string digits = std::to_string(1000 + number).substr(1);
        load.people.push_back(
            orbitRow("p" + digits, std::string(even ? "Even " : "Odd ") + "Person " + digits, lines));
    }
    return load;
}

// The row items the list holds now, shown or kept for reuse.
QSet<QQuickItem*> rowItemsOf(QQuickItem* list) {
    QSet<QQuickItem*> items;
    for (QQuickItem* child : list->property("contentItem").value<QQuickItem*>()->childItems())
        if (child->objectName() == "mac.orbit.row") items.insert(child);
    return items;
}

// A page the window keeps out of sight while another page shows, taken out of the window as the
// window does: the keys leave it as it goes, its grid follows none of the rows' changes meanwhile,
// and back it is as a page made anew, the grid at its top with the rows as they are now and the
// keys.
TEST(OrbitPageTest, APageKeptOutOfSightWaitsAndComesBackAsAPageMadeAnew) {
    PeoplePage page(1280, manyLoad);
    QQuickItem* root = page.view.rootObject();
    QQuickItem* grid = page.item("mac.orbit.grid");
    QQuickItem* list = page.item("mac.orbit.grid.rows");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 200), Q_ARG(int, 0));
    page.settle();
    // The row items drawn, by position, with the person each shows.
    const auto drawnRows = [list] {
        std::map<int, std::string> rows;
        for (QQuickItem* row : rowItemsOf(list))
            if (row->isVisible())
                rows[row->property("index").toInt()] = row->property("rowId").toString().toStdString();
        return rows;
    };
    const std::map<int, std::string> before = drawnRows();
    ASSERT_FALSE(before.empty());
    grid->forceActiveFocus();
    ASSERT_TRUE(grid->hasActiveFocus());

    HiddenPage().letGo(root);
    root->setParentItem(nullptr);
    ASSERT_TRUE(root->setProperty("shown", false));
    page.settle();
    EXPECT_FALSE(grid->hasActiveFocus());
    EXPECT_EQ(grid->window(), nullptr);
    // Only the odd half: every row's person moves.
    page.model.setSearchText("odd");
    page.settle();
    EXPECT_EQ(drawnRows(), before) << "the grid out of sight followed the search";

    root->setParentItem(page.view.contentItem());
    root->setProperty("shown", true);
    page.settle();
    EXPECT_EQ(grid->window(), &page.view);
    EXPECT_TRUE(grid->hasActiveFocus());
    const std::map<int, std::string> after = drawnRows();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.begin()->first, 0) << "not at the top";
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), list->property("originY").toDouble());
    const std::vector<std::string> ids = page.model.shownIDs();
    for (const auto& [index, id] : after) {
        ASSERT_LT(index, static_cast<int>(ids.size()));
        EXPECT_EQ(id, ids[static_cast<std::size_t>(index)]) << index;
    }
}

// A search that moves the top row far from where it was keeps that row at the top and refills
// the list with the row items it has; rows handed people with fewer lines hide the extra ones.
TEST(OrbitPageTest, ASearchKeepsTheTopRowAndTheRowItems) {
    PeoplePage page(1280, manyLoad);
    QQuickItem* grid = page.item("mac.orbit.grid");
    QQuickItem* list = page.item("mac.orbit.grid.rows");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(list, nullptr);
    const auto rowItems = [list] { return rowItemsOf(list); };
    const auto topId = [&] {
        QVariant id;
        QMetaObject::invokeMethod(grid, "topRowId", Q_RETURN_ARG(QVariant, id));
        return id.toString();
    };
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 200),
                              Q_ARG(int, 0));  // ListView.Beginning
    page.settle();
    const QString top = topId();
    ASSERT_FALSE(top.isEmpty());
    const bool even = page.model.placing().row(top.toStdString())->lines.size() == 2;
    const QSet<QQuickItem*> before = rowItems();
    // Every row item shows the person at its place in the new order, whether the list built it
    // there as it moved or kept it and was told of the change.
    const auto expectRowsInOrder = [&] {
        const std::vector<std::string> ids = page.model.shownIDs();
        for (QQuickItem* row : page.rows()) {
            const int index = row->property("index").toInt();
            ASSERT_LT(index, static_cast<int>(ids.size()));
            EXPECT_EQ(row->property("rowId").toString().toStdString(), ids[static_cast<std::size_t>(index)])
                << index;
        }
    };

    page.model.setSearchText(even ? "even" : "odd");
    EXPECT_TRUE(waitUntil([&] { return topId() == top; }));
    page.settle();
    // A rebuilt list would be all new items, more than the rows shown (69 for 36); shorter rows and
    // a busy machine's pending rows may take a few more.
    EXPECT_LT((rowItems() - before).size(), page.rows().size()) << "the list built a new set of rows";
    expectRowsInOrder();

    // Back to everyone: the unplaced rows show no line, the placed ones their two.
    page.model.setSearchText("");
    EXPECT_TRUE(waitUntil([&] { return topId() == top; }));
    page.settle();
    EXPECT_LT((rowItems() - before).size(), page.rows().size());
    // A row's shown lines top to bottom as "Type ring", and the person's own lines the same way.
    const std::function<void(QQuickItem*, QMap<qreal, QString>&)> collectLines =
        [&](QQuickItem* under, QMap<qreal, QString>& lines) {
            for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
                if (!child->isVisible()) continue;
                if (QString::fromUtf8(child->metaObject()->className()).startsWith("PlacementLine"))
                    lines.insert(child->y(), child->property("layerName").toString() + " " +
                                                 child->property("ring").toString());
                else
                    collectLines(child, lines);
            }
        };
    const auto shownLines = [&](QQuickItem* row) {
        QMap<qreal, QString> lines;
        collectLines(row, lines);
        return lines.values().join(", ").toStdString();
    };
    const auto linesOf = [&](QQuickItem* row) {
        std::string lines;
        for (const MacLine& line :
             page.model.placing().row(row->property("rowId").toString().toStdString())->lines) {
            if (!lines.empty()) lines += ", ";
            lines += std::string(rawValue(line.layer)) + " " +
                     std::to_string(line.ring ? static_cast<int>(*line.ring) : -1);
        }
        return lines;
    };
    // Line items of rows filled in the list's spare time may take a few frames on a busy machine.
    waitUntil([&] {
        for (QQuickItem* row : page.rows())
            if (shownLines(row) != linesOf(row)) return false;
        return true;
    });
    for (QQuickItem* row : page.rows())
        EXPECT_EQ(shownLines(row), linesOf(row)) << row->property("rowId").toString().toStdString();
    expectRowsInOrder();
}

// A ring click that re-sorts the row it was made on takes that row to its new place and leaves
// the view where it is, whether the row was the top one or further down, focused or not: the rows
// after it close up, and every row item shows the person at its place. (A ring key follows its
// line instead, and says where it went.)
TEST(OrbitPageTest, ARingClickThatReSortsItsRowLeavesTheViewWhereItIs) {
    PeoplePage page(1280, manyLoad);
    QQuickItem* grid = page.item("mac.orbit.grid");
    QQuickItem* list = page.item("mac.orbit.grid.rows");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(list, nullptr);
    auto* people = qobject_cast<PeopleGridModel*>(list->property("model").value<QObject*>());
    ASSERT_NE(people, nullptr);
    const auto topId = [&] {
        QVariant id;
        QMetaObject::invokeMethod(grid, "topRowId", Q_RETURN_ARG(QVariant, id));
        return id.toString();
    };
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 20), Q_ARG(int, 0));  // Beginning
    page.settle();
    const struct {
        const char* what;
        int row;  // below the top row
        bool focusedFirst;
    } clicks[] = {
        {"the top row", 0, false}, {"the top row, focused", 0, true}, {"a row further down", 3, false}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.what);
        const QString top = topId();
        ASSERT_FALSE(top.isEmpty());
        const int at = people->indexOf(top) + click.row;
        const std::string person = people->idAt(at).toStdString();
        const QString below = people->idAt(at + 1);
        const QString above = people->idAt(at - 1);
        if (click.focusedFirst) page.model.focusLine(QString::fromStdString(person), "family");
        page.settle();
        const qreal y = list->property("contentY").toReal();
        const MacLine line = *page.model.placing().row(person)->line(Layer::family);
        // Out of the inner ring, past every row in view.
        page.model.setRing(QString::fromStdString(person), "family", line.ring == Ring::inner ? 4 : 0);
        page.settle();
        ASSERT_GT(std::abs(people->indexOf(QString::fromStdString(person)) - at), 20)
            << "the row did not move";
        EXPECT_NEAR(list->property("contentY").toReal(), y, 0.5) << "the view moved";
        EXPECT_EQ(topId(), click.row == 0 ? below : top);
        EXPECT_EQ(people->idAt(at), below) << "the rows after it did not close up";
        EXPECT_EQ(people->idAt(at - 1), above);
        // Every row item the list holds shows the person at its place (the items kept for reuse
        // wait, out of sight, with the person they last showed).
        const std::vector<std::string> ids = page.model.shownIDs();
        for (QQuickItem* row : page.rows()) {
            const int index = row->property("index").toInt();
            QQuickItem* held = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, held),
                                      Q_ARG(int, index));
            if (held != row) continue;
            ASSERT_LT(index, static_cast<int>(ids.size()));
            EXPECT_EQ(row->property("rowId").toString().toStdString(), ids[static_cast<std::size_t>(index)])
                << index;
        }
    }
}

// A scroll of most of a screen, down to the end and back up, reuses the rows it leaves for the
// ones it uncovers: the list never holds more row items than the most rows it shows at once (a
// list that fills before it lets go holds both screens' rows, 19 for 11 here), and the rows it
// shows fill the view.
// Sixty people, each with a tag of his own, so that the tags column scrolls.
MacOrbitLoad manyTagsLoad() {
    MacOrbitLoad load = previewLoad();
    load.people.clear();
    for (int number = 0; number < 60; ++number) {
        const std::string digits = std::to_string(100 + number).substr(1);
        load.people.push_back(orbitRow("t" + digits, "Person " + digits,
                                       {placed(Layer::friend_, Ring::third)}, {"tag " + digits}));
    }
    return load;
}

// A tag clicked far down the tags column shows its people and stays in view: the rows change
// in place, and a second click shows everyone again from the same place.
TEST(OrbitPageTest, TheTagsColumnKeepsItsScrollWhenATagIsClicked) {
    PeoplePage page(1280, manyTagsLoad);
    QQuickItem* list = page.item("mac.orbit.people.tags.list");
    ASSERT_NE(list, nullptr);
    const qreal bottom = list->property("contentHeight").toReal() - list->height();
    ASSERT_GT(bottom, 40) << "the tags column must scroll";
    list->setProperty("contentY", bottom);
    page.settle();
    QQuickItem* last = nullptr;
    for (QQuickItem* row : list->property("contentItem").value<QQuickItem*>()->childItems())
        if (row->isVisible() && (!last || row->y() > last->y())) last = row;
    ASSERT_NE(last, nullptr);
    const std::pair<const char*, std::set<std::string>> clicks[] = {{"chosen", {"tag 59"}},
                                                                    {"shown again", {}}};
    for (const auto& [what, tags] : clicks) {
        SCOPED_TRACE(what);
        page.click(last);
        EXPECT_EQ(page.model.filter().tags, tags);
        EXPECT_EQ(list->property("contentY").toReal(), bottom);
        EXPECT_EQ(last->property("row").toMap().value("selected").toBool(), !tags.empty())
            << "the row shows it";
    }
}

// Tags a full phone typically has, each on more than a hundred people.
MacOrbitLoad typicalTagsLoad() {
    MacOrbitLoad load = previewLoad();
    load.people.clear();
    for (int number = 0; number < 120; ++number) {
        const std::string digits = std::to_string(1000 + number).substr(1);
        load.people.push_back(orbitRow("p" + digits, "Person " + digits,
                                       {placed(Layer::friend_, Ring::third)},
                                       {"neighbours", "volunteering", "board games"}));
    }
    return load;
}

// At the default and the largest text sizes, on a page as wide as the window leaves it: the tags'
// names are whole in their column, and once Tab gives the grid the keys its focused line wears
// the focus ring every control wears, there until the keys go elsewhere.
TEST(OrbitPageTest, TagNamesAreWholeAndTheFocusedLineIsRingedAtEveryTextSize) {
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE("text size " + std::to_string(scale));
        PeoplePage page(1040, typicalTagsLoad);
        page.setTextScale(scale);
        QQuickItem* tags = page.item("mac.orbit.people.tags.list");
        ASSERT_NE(tags, nullptr);
        QStringList cut;
        int names = 0;
        for (QQuickItem* row : tags->property("contentItem").value<QQuickItem*>()->childItems()) {
            QQuickItem* name = PeoplePage::findShown(row, "mac.orbit.people.tags.name");
            if (!row->isVisible() || !name) continue;
            ++names;
            if (name->implicitWidth() > name->width() + 0.5) cut << name->property("text").toString();
        }
        EXPECT_EQ(names, 4);  // All and the three tags
        EXPECT_TRUE(cut.isEmpty()) << "cut short: " << cut.join(", ").toStdString();

        QQuickItem* grid = page.item("mac.orbit.grid");
        ASSERT_NE(grid, nullptr);
        grid->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&page.view, Qt::Key_Tab);
        page.settle();
        ASSERT_FALSE(page.model.focusedRow().isEmpty());
        page.shoot(QStringLiteral("people-tags-and-ring-%1").arg(scale));
        QQuickItem* ring = PeoplePage::findShown(grid, "mac.orbit.line.ring");
        EXPECT_NE(ring, nullptr) << "the focused line shows no focus ring";
        if (ring) {
            EXPECT_TRUE(QString::fromLatin1(ring->metaObject()->className()).startsWith("FocusRing"));
            QQuickItem* line = ring->parentItem();
            const QRectF around = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
            EXPECT_TRUE(around.contains(line->mapRectToScene(QRectF(0, 0, line->width(), line->height()))));
            // Drawn within the grid, from its start on: at the larger sizes the line runs on
            // past the grid's right edge, which scrolls sideways.
            const QRectF shown = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
            EXPECT_TRUE(around.top() >= shown.top() && around.bottom() <= shown.bottom() &&
                        around.left() >= shown.left() && around.left() < shown.right())
                << "the ring is cut off";
        }

        page.item("mac.orbit.search")->forceActiveFocus(Qt::TabFocusReason);
        page.settle();
        EXPECT_EQ(PeoplePage::findShown(grid, "mac.orbit.line.ring"), nullptr) << "a ring without the keys";
    }
}

// With two people ticked the placing dock stays on its page, right of the tags column, at the
// page's width in the default window (1280 wide, less the sidebar's 240) and in the smallest
// (1024): its parts wrap, and Clear can be clicked.
TEST(OrbitPageTest, ThePlacingDockStaysOnItsPage) {
    for (const int width : {1280 - 240, 1024 - 240}) {
        SCOPED_TRACE(width);
        PeoplePage page(width);
        page.model.toggleSelect("a");
        page.model.toggleSelect("b");
        page.settle();
        QQuickItem* dock = page.shown("mac.orbit.dock");
        QQuickItem* tags = page.shown("mac.orbit.people.tags");
        ASSERT_TRUE(dock && tags);
        const QRectF placed = dock->mapRectToScene(QRectF(0, 0, dock->width(), dock->height()));
        EXPECT_GE(placed.left(), tags->mapRectToScene(QRectF(0, 0, tags->width(), tags->height())).right());
        EXPECT_LE(placed.right(), width);
        QQuickItem* clear = page.shown("mac.orbit.dock.clear");
        ASSERT_NE(clear, nullptr);
        const QRectF word = clear->mapRectToScene(QRectF(0, 0, clear->width(), clear->height()));
        EXPECT_TRUE(placed.contains(word)) << "Clear is cut";
        if (width == 1040) {
            const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
            if (!dir.isEmpty())
                EXPECT_TRUE(page.view.grabWindow().save(dir + "/people-two-ticked-page-1040.png"));
        }
        page.click(clear);
        EXPECT_EQ(page.model.selectedCount(), 0);
    }
}

TEST(OrbitPageTest, AScrollHoldsNoMoreRowItemsThanItShows) {
    PeoplePage page(1280, manyLoad);
    QQuickItem* list = page.item("mac.orbit.grid.rows");
    ASSERT_NE(list, nullptr);
    const auto at = [&](const char* name) { return list->property(name).toDouble(); };
    const double step = list->height() * 0.9;
    int steps = 0;
    qsizetype mostInView = 0;
    for (const double direction : {1.0, -1.0}) {
        // The list measures its rows as it builds them, so where it ends may move as it scrolls.
        for (int stepsThisWay = 0; stepsThisWay < 200; ++stepsThisWay) {
            const double y = at("contentY");
            const double end = at("originY") + at("contentHeight") - list->height();
            const double next = std::clamp(y + direction * step, at("originY"), end);
            if (std::abs(next - y) < 0.5) break;
            list->setProperty("contentY", next);
            page.settle();
            ++steps;
            QList<QQuickItem*> shown = page.rows();
            const auto inView = std::count_if(shown.begin(), shown.end(), [&](QQuickItem* row) {
                // A row that ends or starts right at an edge counts as in view, as the list has it.
                return row->y() <= next + list->height() && row->y() + row->height() >= next;
            });
            // A row let go of and not needed again (the rows now in view are taller) stays for reuse.
            mostInView = std::max(mostInView, inView);
            ASSERT_LE(rowItemsOf(list).size(), mostInView) << "at " << next;
            std::sort(shown.begin(), shown.end(),
                      [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
            const auto rowNumber = [](QQuickItem* row) { return row->property("index").toInt(); };
            if (rowNumber(shown.front()) > 0) EXPECT_LE(shown.front()->y(), next) << "at " << next;
            if (rowNumber(shown.back()) < 299)
                EXPECT_GE(shown.back()->y() + shown.back()->height(), next + list->height()) << "at " << next;
            for (qsizetype row = 1; row < shown.size(); ++row)
                EXPECT_DOUBLE_EQ(shown[row]->y(), shown[row - 1]->y() + shown[row - 1]->height())
                    << "at " << next;
        }
    }
    EXPECT_GT(steps, 20);
}

// Focusing a line of a person far down the list brings their row into view with the row items
// the list has, not a new set built beside them.
TEST(OrbitPageTest, AFocusedRowFarDownComesIntoViewWithTheRowItems) {
    PeoplePage page(1280, manyLoad);
    QQuickItem* list = page.item("mac.orbit.grid.rows");
    ASSERT_NE(list, nullptr);
    const auto rowItems = [list] { return rowItemsOf(list); };
    const QSet<QQuickItem*> before = rowItems();
    // The last placed person in the grid's order, a hundred rows or more down.
    std::size_t position = page.model.shown().size();
    while (position > 0 && page.model.rows()[page.model.shown()[position - 1]].lines.empty()) --position;
    ASSERT_GE(position, 100u);
    const QString id = QString::fromStdString(page.model.rows()[page.model.shown()[position - 1]].id);

    page.model.focusLine(id, "family");
    page.settle();
    QQuickItem* focused = nullptr;
    for (QQuickItem* row : page.rows())
        if (row->property("rowId").toString() == id) focused = row;
    ASSERT_NE(focused, nullptr) << "the focused row is not built";
    const QPointF top = focused->mapToItem(list, QPointF(0, 0));
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + focused->height(), list->height());
    EXPECT_LT((rowItems() - before).size(), page.rows().size()) << "the list built a new set of rows";
}

// A search that leaves few people shows their rows wherever the list was scrolled: with the list
// scrolled far down, a row at the foot of the view (as the keys bring a row there), the rows
// left were laid out as the list had them before the search, and none showed until a new search.
TEST(OrbitPageTest, ASearchThatLeavesFewPeopleShowsTheirRows) {
    struct Case {
        const char* name;
        int rowAt;  // where the row far down stands in the view: ListView.Beginning or Contain
    };
    for (const Case& c :
         {Case{"a row far down at the foot of the view", 2}, Case{"at the top of the view", 0}}) {
        SCOPED_TRACE(c.name);
        PeoplePage page(1280, manyLoad);
        QQuickItem* list = page.item("mac.orbit.grid.rows");
        ASSERT_NE(list, nullptr);
        page.model.setSearchText("even");
        EXPECT_TRUE(waitUntil([&] { return page.model.shown().size() == 150u; }));
        page.settle();
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 120), Q_ARG(int, c.rowAt));
        page.settle();
        page.model.setSearchText("person 004");
        EXPECT_TRUE(waitUntil([&] { return list->property("count").toInt() == 1; }));
        page.settle();
        page.settle();
        // The row left is built, and in the part of the list in view.
        const qreal top = list->property("contentY").toReal();
        std::string built;
        bool inView = false;
        for (QQuickItem* row : page.rows()) {
            inView = inView || (row->property("index").toInt() == 0 && row->y() + row->height() > top &&
                                row->y() < top + list->height());
            built += " [" + std::to_string(row->property("index").toInt()) + " at " +
                     std::to_string(static_cast<int>(row->y())) + "]";
        }
        EXPECT_TRUE(inView) << "the list at " << top << ", rows built:" << built;
    }
}

TEST(OrbitPageTest, ALinkedInMatchShowsItsMarkWhichOpensTheProfile) {
    PeoplePage page;
    auto shownMarks = [&] {
        QList<QQuickItem*> marks;
        for (QQuickItem* row : page.rows())
            if (QQuickItem* mark = PeoplePage::find(row, "mac.orbit.row.linkedin"); mark && mark->isVisible())
                marks << mark;
        return marks;
    };
    EXPECT_TRUE(shownMarks().isEmpty());
    // A row makes its mark, a button with a focus ring, only for a person with a match.
    for (QQuickItem* row : page.rows())
        EXPECT_EQ(PeoplePage::find(row, "mac.orbit.row.linkedin"), nullptr) << "a mark made for no match";
    std::vector<std::string> asked;
    page.model.openLinkedIn = [&](const std::vector<std::string>& keys) { asked = keys; };
    const MacPersonRow& ann = *page.model.placing().row("a");
    ASSERT_FALSE(ann.keys.empty());
    page.model.setLinkedInMarks({{ann.keys.front(), LinkedInGridMark::confirmed("Example Co")}});
    page.settle();
    const QList<QQuickItem*> marks = shownMarks();
    ASSERT_EQ(marks.size(), 1);
    page.click(marks.front());
    EXPECT_EQ(asked, ann.keys);
}

TEST(OrbitPageTest, HeaderTitlesSortAndCarryTheArrow) {
    PeoplePage page;
    QQuickItem* person = page.item("mac.orbit.header.person");
    page.click(person);
    EXPECT_EQ(page.model.sort(), MacGridSort::nameSort());
    EXPECT_TRUE(person->property("arrow").toString().contains(u'\u25be'));
    page.click(person);
    EXPECT_TRUE(page.model.sort().reversed);
    EXPECT_TRUE(person->property("arrow").toString().contains(u'\u25b4'));
    page.click(page.item("mac.orbit.header.ring"));
    EXPECT_EQ(page.model.sort(), MacGridSort::ringTypeSort());
    EXPECT_TRUE(person->property("arrow").toString().isEmpty());
    page.model.chooseSort("lastCounts");
    page.settle();
    for (const char* header : {"person", "type", "pull", "city", "last", "added"}) {
        if (QQuickItem* title = page.item(QString("mac.orbit.header.") + header)) {
            EXPECT_TRUE(title->property("arrow").toString().isEmpty()) << header;
        }
    }
}

TEST(OrbitPageTest, PlacingKeysActOnTheFocusedLine) {
    PeoplePage page;
    page.model.focusLine("a", "family");
    QQuickItem* grid = page.item("mac.orbit.grid");
    grid->forceActiveFocus();
    QTest::keyClick(&page.view, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(page.model.placing().row("a")->lines[0].ring, Ring::inner) << "Ctrl+3 is not a placing key";
    QTest::keyClick(&page.view, Qt::Key_X);
    EXPECT_FALSE(page.model.notice()->shown());
    QTest::keyClick(&page.view, Qt::Key_3);
    EXPECT_EQ(page.model.placing().row("a")->lines[0].ring, Ring::third);
    EXPECT_TRUE(page.model.notice()->shown());
    EXPECT_TRUE(page.item("mac.orbit.toast")->isVisible());
    page.click(page.item("mac.orbit.toast.undo"));
    EXPECT_EQ(page.model.placing().row("a")->lines[0].ring, Ring::inner);
}

// Return or Enter on the grid's focused person opens their card, as a click on the name does;
// with Ctrl, Return stays the placing key that moves to the next person. Space ticks the person,
// and a second Space takes the tick off.
TEST(OrbitPageTest, ReturnOnTheFocusedRowOpensTheCardAndSpaceTicksIt) {
    PeoplePage page;
    QQuickItem* grid = page.item("mac.orbit.grid");
    ASSERT_NE(grid, nullptr);
    page.model.focusLine("b", "");
    grid->forceActiveFocus();
    for (const bool ticked : {true, false}) {
        QTest::keyClick(&page.view, Qt::Key_Space);
        EXPECT_EQ(page.model.placing().selection().count("b") > 0, ticked);
        EXPECT_EQ(page.model.openPersonText(), "") << "Space opened the card";
    }
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        page.model.setOpenPersonText("");
        page.model.focusLine("b", "");
        grid->forceActiveFocus();
        QTest::keyClick(&page.view, key);
        EXPECT_EQ(page.model.openPersonText(), "b") << key;
    }
    page.model.setOpenPersonText("");
    page.model.focusLine("a", "family");
    grid->forceActiveFocus();
    QTest::keyClick(&page.view, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(page.model.openPersonText(), "");
    EXPECT_NE(page.model.focusedRow(), "a") << "Ctrl+Return moves on to the next person";
}

// On the map, Return opens the cell of the keyboard-focused person's line; with no one focused it
// steps through the cells that have people. Escape closes the cell again.
TEST(OrbitPageTest, ReturnOnTheMapOpensACell) {
    PeoplePage page(1280, previewLoad, "map");
    QQuickItem* map = page.item("mac.orbit.map");
    ASSERT_NE(map, nullptr);
    map->forceActiveFocus();
    QTest::keyClick(&page.view, Qt::Key_Return);
    ASSERT_TRUE(page.model.map()->mapCell());
    EXPECT_EQ(page.model.map()->mapCell()->layer, Layer::family) << "Ann's cell comes first";
    EXPECT_TRUE(waitUntil([&] { return page.shown("mac.orbit.cell") != nullptr; }));
    map->forceActiveFocus();
    QTest::keyClick(&page.view, Qt::Key_Return);
    ASSERT_TRUE(page.model.map()->mapCell());
    EXPECT_EQ(page.model.map()->mapCell()->layer, Layer::business);
    EXPECT_EQ(page.model.map()->mapCell()->ring, Ring::third);
    map->forceActiveFocus();
    QTest::keyClick(&page.view, Qt::Key_Escape);
    EXPECT_FALSE(page.model.map()->mapCell());

    page.model.focusLine("c", "");
    map->forceActiveFocus();
    QTest::keyClick(&page.view, Qt::Key_Return);
    ASSERT_TRUE(page.model.map()->mapCell());
    EXPECT_EQ(page.model.map()->mapCell()->layer, Layer::business);
}

// Each of a row's lines shows its own Type, ring, pull cell and focus, and its ring stops place
// that line: a placed line with a pull, an unplaced one and a Providers line with no pull.
TEST(OrbitPageTest, ARowsLinesShowAndPlaceTheirOwnType) {
    PeoplePage page(1280, [] {
        MacOrbitLoad load = previewLoad();
        load.people[0] = orbitRow("a", "Ann Lee",
                                  {MacLine(Layer::family, Ring::inner, Pull::leanIn),
                                   MacLine(Layer::business), MacLine(Layer::providers, Ring::outer)});
        return load;
    });
    page.model.focusLine("a", "business");
    page.settle();
    QQuickItem* row = nullptr;
    for (QQuickItem* shownRow : page.rows())
        if (shownRow->property("rowId").toString() == "a") row = shownRow;
    ASSERT_NE(row, nullptr);
    QList<QQuickItem*> lines;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* under) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (!child->isVisible()) continue;
            if (QString::fromUtf8(child->metaObject()->className()).startsWith("PlacementLine"))
                lines.push_back(child);
            else
                collect(child);
        }
    };
    collect(row);
    std::sort(lines.begin(), lines.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    ASSERT_EQ(lines.size(), 3);
    const auto texts = [](QQuickItem* line) {
        QStringList shown;
        for (const QList<QQuickItem*> children = line->childItems(); auto* child : children)
            if (child->isVisible() && child->property("text").isValid())
                shown.push_back(child->property("text").toString());
        return shown;
    };
    struct Expected {
        const char* layer;
        const char* word;
        int ring;
        const char* pull;
        bool focused;
    };
    const Expected expected[] = {{"family", "Family", 0, "Lean Into", false},
                                 {"business", "Business", -1, "pick a ring", true},
                                 {"providers", "Providers", 4, "no pull", false}};
    // Each line draws its five stops in their cells, the current one filled with the Type's
    // colour and the others outlined; each stop's item is named and selected to match.
    const QImage drawn = page.view.grabWindow();
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <
               24;
    };
    const char* const stopNames[] = {"Inner", "2nd", "3rd", "4th", "Outer"};
    for (int index = 0; index < 3; ++index) {
        const Expected& want = expected[index];
        QQuickItem* line = lines[index];
        const QColor tint = line->property("layerColor").value<QColor>();
        const qreal cell = line->property("stopWidth").toReal();
        const qreal firstCell = 4 + line->property("typeWidth").toReal();
        const qreal dot = 12 * line->property("zoom").toReal();
        for (int stop = 0; stop < 5; ++stop) {
            const qreal middle = firstCell + (stop + 0.5) * cell;
            const auto at = [&](qreal x) {
                return drawn.pixelColor(line->mapToScene(QPointF(x, line->height() / 2)).toPoint());
            };
            const QColor centre = at(middle), rim = at(middle + dot / 2 - 1),
                         ground = at(firstCell + stop * cell + 2);
            if (stop == want.ring) {
                EXPECT_TRUE(near(centre, tint) && near(rim, tint)) << want.layer << " stop " << stop;
            } else {
                // An outline, never the Type's fill; while a ring is still to be picked it stands
                // out from the dark ground, where a placed line's is quiet.
                EXPECT_TRUE(centre.rgb() == ground.rgb() && rim.rgb() != ground.rgb() && !near(rim, tint))
                    << want.layer << " stop " << stop << ": " << centre.name().toStdString() << " "
                    << rim.name().toStdString() << " " << ground.name().toStdString();
                const int contrast = std::abs(rim.red() - ground.red()) +
                                     std::abs(rim.green() - ground.green()) +
                                     std::abs(rim.blue() - ground.blue());
                if (want.ring < 0)
                    EXPECT_GE(contrast, 150) << want.layer << " stop " << stop << " can barely be seen";
            }
            QAccessibleInterface* named = nullptr;
            for (const QList<QQuickItem*> children = line->childItems(); auto* child : children) {
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
                if (face && face->text(QAccessible::Name) == stopNames[stop]) named = face;
            }
            ASSERT_NE(named, nullptr) << stopNames[stop];
            // One of five: a radio button, checked in the line's ring.
            EXPECT_EQ(named->role(), QAccessible::RadioButton) << want.layer << " stop " << stop;
            EXPECT_EQ(named->state().checked, stop == want.ring) << want.layer << " stop " << stop;
        }
        EXPECT_EQ(line->property("layerName").toString(), want.layer);
        EXPECT_EQ(line->property("ring").toInt(), want.ring) << want.layer;
        EXPECT_EQ(line->property("focusedLine").toBool(), want.focused) << want.layer;
        const QStringList shown = texts(line);
        EXPECT_TRUE(shown.contains(want.word)) << want.layer << ": " << shown.join('|').toStdString();
        EXPECT_TRUE(shown.contains(want.pull)) << want.layer << ": " << shown.join('|').toStdString();
    }

    // The third stop of the Business line places Business, not another of the row's Types.
    QQuickItem* business = lines[1];
    const qreal stopWidth = business->property("stopWidth").toReal();
    const qreal x = 4 + business->property("typeWidth").toReal() + 2.5 * stopWidth;
    QTest::mouseClick(&page.view, Qt::LeftButton, {},
                      business->mapToScene(QPointF(x, business->height() / 2)).toPoint());
    page.settle();
    const MacPersonRow* ann = page.model.placing().row("a");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->line(Layer::business)->ring, Ring::third);
    EXPECT_EQ(ann->line(Layer::family)->ring, Ring::inner);
    EXPECT_EQ(ann->line(Layer::providers)->ring, Ring::outer);
}

// A row's label cells show its names joined, or a placeholder when there are none.
TEST(OrbitPageTest, ARowsLabelCellsShowItsNamesJoined) {
    const ShownColumn crews("crews");
    PeoplePage page(1280, [] {
        MacOrbitLoad load = labelledLoad();
        load.people[0] =
            load.people[0].relabelled({"climbing", "Caf\u00e9"}, "Pleasanton", {{"c-climb", "Climbers"}});
        return load;
    });
    const auto cells = [&](const QString& id) {
        QMap<QString, QString> shown;
        const std::function<void(QQuickItem*)> collect = [&](QQuickItem* under) {
            for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
                if (child->property("field").isValid() && child->property("shown").isValid())
                    shown[child->property("field").toString()] = child->property("shown").toString();
                else
                    collect(child);
            }
        };
        for (QQuickItem* row : page.rows())
            if (row->property("rowId").toString() == id) collect(row);
        return shown;
    };
    const QMap<QString, QString> ann = cells("a");
    EXPECT_EQ(ann.value("tags"), "\u2068climbing\u2069 \u00b7 \u2068Caf\u00e9\u2069");
    EXPECT_EQ(ann.value("city"), "\u2068Pleasanton\u2069");
    EXPECT_EQ(ann.value("crews"), "\u2068Climbers\u2069");
    // Bo's labels cannot be edited here, so his empty cells show a dash.
    const QMap<QString, QString> bo = cells("b");
    EXPECT_EQ(bo.value("tags"), "\u2014");
    EXPECT_EQ(bo.value("city"), "\u2068San Diego\u2069");
    EXPECT_EQ(bo.value("crews"), "\u2014");
    // Once Bo is placed his cells can be edited, and his row's cells follow at once.
    page.model.picker()->tapPlace("b");
    page.model.picker()->pickType("family");
    page.model.setRing("b", "family", 0);
    page.settle();
    const QMap<QString, QString> placed = cells("b");
    EXPECT_EQ(placed.value("tags"), "+ Tag");
    EXPECT_EQ(placed.value("crews"), "+ Crew");
    // His new line is named for a screen reader by his name and its Type.
    QStringList lineNames;
    const std::function<void(QQuickItem*)> names = [&](QQuickItem* under) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (child->property("entry").isValid() && child->property("person").isValid()) {
                if (child->isVisible())
                    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child))
                        lineNames << face->text(QAccessible::Name);
            } else {
                names(child);
            }
        }
    };
    for (QQuickItem* row : page.rows())
        if (row->property("rowId").toString() == "b") names(row);
    EXPECT_EQ(lineNames, QStringList{"\u2068Bo Chan\u2069 \u00b7 Family"});
    // And his tick box by his name.
    QStringList boxNames;
    const std::function<void(QQuickItem*)> boxes = [&](QQuickItem* under) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
            if (face && face->role() == QAccessible::CheckBox)
                boxNames << face->text(QAccessible::Name);
            else
                boxes(child);
        }
    };
    for (QQuickItem* row : page.rows())
        if (row->property("rowId").toString() == "b") boxes(row);
    EXPECT_EQ(boxNames, QStringList{"\u2068Bo Chan\u2069"});
}

// The menu's tick follows the model's sort, also after choosing the sort already ticked, chosen by
// the pointer or by the keys alone (Return or Space on the Sort button opens the menu on the
// ticked entry, the arrows move, Return chooses).
TEST(OrbitPageTest, SortMenuTicksTheModelsSort) {
    PeoplePage page;
    QQuickItem* button = page.item("mac.orbit.sort");
    ASSERT_NE(button, nullptr);
    QStringList keys;
    for (const QVariant& choice : page.model.toolbar()->sortMenu()) keys << choice.toMap()["key"].toString();
    ASSERT_EQ(keys.value(0), "ringType");
    // An open menu's entries are drawn in the window's overlay; a closed menu shows none.
    auto entry = [&](const QString& key) { return page.shown("mac.orbit.sort." + key); };
    auto opened = [&] { return waitUntil([&] { return entry(keys.front()) != nullptr; }); };
    auto closed = [&] { return waitUntil([&] { return entry(keys.front()) == nullptr; }); };
    // The keys of the ticked entries, and of the one the keys are on.
    auto entriesWhere = [&](const char* property) {
        QStringList found;
        for (const QString& key : keys)
            if (QQuickItem* item = entry(key); item && item->property(property).toBool()) found << key;
        return found.join(", ").toStdString();
    };
    auto ticked = [&] { return entriesWhere("checked"); };
    auto highlighted = [&] { return entriesWhere("highlighted"); };

    for (const QString key : {"typeRing", "typeRing", "city"}) {
        SCOPED_TRACE("clicked " + key.toStdString());
        page.click(button);
        ASSERT_TRUE(opened());
        page.click(entry(key));
        ASSERT_TRUE(closed());
        EXPECT_EQ(page.model.sort(), (MacGridSort{*MacGridSort::keyFromRaw(key.toStdString()), false}));
        page.click(button);
        ASSERT_TRUE(opened());
        EXPECT_EQ(ticked(), key.toStdString());
        for (const QString& shown : keys)
            EXPECT_GE(entry(shown)->width(), entry(shown)->implicitWidth())
                << shown.toStdString() << " is cut short";
        QTest::keyClick(&page.view, Qt::Key_Escape);
        ASSERT_TRUE(closed());
    }

    // The keys: the Sort button's stop, then Return or Space.
    QQuickItem* stop = nullptr;
    for (const QList<QQuickItem*> children = button->childItems(); auto* child : children)
        if (child->activeFocusOnTab()) stop = child;
    ASSERT_NE(stop, nullptr);
    const struct {
        const char* keys;
        Qt::Key opens;
        Qt::Key moves;
        int steps;
    } byKeys[] = {{"Return, Down, Return", Qt::Key_Return, Qt::Key_Down, 1},
                  {"Space, Up, Return", Qt::Key_Space, Qt::Key_Up, 1},
                  {"Space, Return", Qt::Key_Space, Qt::Key_Up, 0}};
    QString expected = "city";
    for (const auto& keyed : byKeys) {
        SCOPED_TRACE(std::string(keyed.keys) + " from " + expected.toStdString());
        stop->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&page.view, keyed.opens);
        ASSERT_TRUE(opened());
        page.settle();
        EXPECT_EQ(ticked(), expected.toStdString());
        EXPECT_EQ(highlighted(), expected.toStdString()) << "the menu opens on the ticked entry";
        const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
        if (!dir.isEmpty() && keyed.moves == Qt::Key_Down) {
            QDir().mkpath(dir);
            page.view.grabWindow().save(dir + "/sort-menu.png");
        }
        for (int step = 0; step < keyed.steps; ++step) QTest::keyClick(&page.view, keyed.moves);
        expected = keys[keys.indexOf(expected) + (keyed.moves == Qt::Key_Down ? keyed.steps : -keyed.steps)];
        EXPECT_EQ(highlighted(), expected.toStdString());
        QTest::keyClick(&page.view, Qt::Key_Return);
        ASSERT_TRUE(closed());
        EXPECT_EQ(page.model.sort(), (MacGridSort{*MacGridSort::keyFromRaw(expected.toStdString()), false}));
    }
    page.click(button);
    ASSERT_TRUE(opened());
    EXPECT_EQ(ticked(), expected.toStdString());
}

// The LinkedIn pill shows while the feature is on, or while its filter is set.
TEST(OrbitPageTest, TheLinkedInPillShowsWhileLinkedInIsOn) {
    PeoplePage page;
    EXPECT_EQ(page.shown("mac.orbit.filter.linkedIn"), nullptr);
    page.model.setLinkedInOn(true);
    EXPECT_TRUE(waitUntil([&] { return page.shown("mac.orbit.filter.linkedIn") != nullptr; }));
    page.click(page.shown("mac.orbit.filter.linkedIn"));
    ASSERT_TRUE(waitUntil([&] { return page.shown("mac.orbit.filterSheet.row.has") != nullptr; }));
    page.click(page.shown("mac.orbit.filterSheet.row.has"));
    page.click(page.shown("mac.orbit.filterSheet.apply"));
    EXPECT_TRUE(page.model.filter().linkedIn.has_value());
    page.model.setLinkedInOn(false);
    page.settle();
    EXPECT_NE(page.shown("mac.orbit.filter.linkedIn"), nullptr);
}

// The first drawn item under `under` whose text is `text`.
// Any item under `under` with these words, drawn or not.
QQuickItem* anyWithText(QQuickItem* under, const QString& text) {
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
        if (child->property("text").toString() == text) return child;
        if (QQuickItem* found = anyWithText(child, text)) return found;
    }
    return nullptr;
}

QQuickItem* withText(QQuickItem* under, const QString& text) {
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
        if (!child->isVisible()) continue;
        if (child->property("text").toString() == text) return child;
        if (QQuickItem* found = withText(child, text)) return found;
    }
    return nullptr;
}

using testing::shownToolTip;

// The city cell shows the city in the city book's spelling, as the card does, and under it the
// city of this Mac's card when that names another city.
TEST(OrbitPageTest, TheCityCellShowsTheBooksSpellingAndTheCardsOtherCity) {
    PeoplePage page(1280, [] {
        MacOrbitLoad load = labelledLoad();
        load.people[0].cardCity = "Oslo";
        load.people[0] = load.people[0].relabelled(load.people[0].tags, "Bergen", {});
        load.people[1] = load.people[1].relabelled(load.people[1].tags, "Pleasanton, CA", {});
        load.people[2] = load.people[2].relabelled(load.people[2].tags, "pleasanton", {});
        return load;
    });
    ASSERT_NE(page.model.cityBook().label("pleasanton"), "pleasanton");
    struct Case {
        const char* row;
        std::string city;
        QString second;
    };
    for (const Case& c : {Case{"a", DrawnName::of(page.model.cityBook().label("Bergen")),
                               "This Mac's card: \u2068Oslo\u2069"},
                          Case{"c", DrawnName::of(page.model.cityBook().label("pleasanton")), ""}}) {
        SCOPED_TRACE(c.row);
        QQuickItem* cell = nullptr;
        for (QQuickItem* row : page.rows())
            if (row->property("rowId").toString() == c.row)
                cell = PeoplePage::findShown(row, "mac.orbit.cell.city");
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->property("shown").toString().toStdString(), c.city);
        EXPECT_EQ(cell->property("second").toString(), c.second);
        if (!c.second.isEmpty()) EXPECT_NE(withText(cell, c.second), nullptr);
    }
}

TEST(OrbitPageTest, PlaceOpensThePageTypePickerAndDismissalClosesItInTheModel) {
    PeoplePage page;
    page.model.picker()->tapPlace("b");
    page.settle();
    auto* picker = page.view.rootObject()->findChild<QObject*>("mac.orbit.typePicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(waitUntil([&] { return picker->property("opened").toBool(); }));
    QTest::keyClick(&page.view, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return page.model.picker()->pickerRow().isEmpty(); }));
}

TEST(OrbitPageTest, FilterSheetAppliesOnlyOnApply) {
    PeoplePage page(900);
    page.click(page.item("mac.orbit.filter.type"));
    ASSERT_TRUE(waitUntil([&] { return page.item("mac.orbit.filterSheet.row.family") != nullptr; }));
    page.click(page.item("mac.orbit.filterSheet.row.family"));
    QTest::keyClick(&page.view, Qt::Key_Escape);
    auto* popover = page.view.rootObject()->findChild<QObject*>("mac.orbit.filterPopover");
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(waitUntil([&] { return !popover->property("visible").toBool(); }));
    EXPECT_TRUE(page.model.filter().types.empty()) << "Escape leaves the filter as it was";

    page.click(page.item("mac.orbit.filter.type"));
    ASSERT_TRUE(waitUntil([&] { return page.item("mac.orbit.filterSheet.row.family") != nullptr; }));
    EXPECT_FALSE(page.item("mac.orbit.filterSheet.row.family")->property("checked").toBool())
        << "a reopened sheet starts from the applied filter";
    page.click(page.item("mac.orbit.filterSheet.row.family"));
    page.click(page.item("mac.orbit.filterSheet.apply"));
    EXPECT_EQ(page.model.filter().types, std::set<Layer>{Layer::family});
    EXPECT_EQ(page.item("mac.orbit.filter.type")->property("text").toString(), "Type \u00b7 Family");
    EXPECT_EQ(page.rows().size(), 1);
}

// The Type picker offers the person's missing Types as chips three to a row; a chip picks.
TEST(OrbitPageTest, TypePickerOffersChipsThreeToARow) {
    PeoplePage page;
    page.model.picker()->tapPlace("b");
    auto* picker = page.view.rootObject()->findChild<QObject*>("mac.orbit.typePicker");
    ASSERT_TRUE(picker && waitUntil([&] { return picker->property("opened").toBool(); }));
    page.settle();
    QList<QQuickItem*> chips;
    std::function<void(QQuickItem*)> gather = [&](QQuickItem* under) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (!child->isVisible()) continue;
            if (QString::fromLatin1(child->metaObject()->className()).startsWith("TypeChip"))
                chips << child;
            else
                gather(child);
        }
    };
    gather(picker->property("contentItem").value<QQuickItem*>());
    ASSERT_EQ(chips.size(), page.model.picker()->pickerTypes().size());
    ASSERT_EQ(chips.size(), 6);
    for (int i = 0; i < chips.size(); ++i) {
        const QPointF at = chips[i]->mapToScene(QPointF(0, 0));
        const QPointF rowStart = chips[i - i % 3]->mapToScene(QPointF(0, 0));
        EXPECT_EQ(at.y(), rowStart.y()) << i;
        if (i % 3 > 0) EXPECT_GT(at.x(), chips[i - 1]->mapToScene(QPointF(0, 0)).x()) << i;
    }
    EXPECT_GT(chips[3]->mapToScene(QPointF(0, 0)).y(), chips[0]->mapToScene(QPointF(0, 0)).y());
    const QStringList types = page.model.picker()->pickerTypes();
    page.click(chips[1]);
    EXPECT_TRUE(page.model.picker()->pickerRow().isEmpty());
    const auto picked = layerFromRaw(types[1].toStdString());
    ASSERT_TRUE(picked.has_value());
    EXPECT_TRUE(page.model.placing().row("b")->line(*picked).has_value());
}

TEST(OrbitPageTest, KindQuestionShowsOnceThePickerCloses) {
    PeoplePage page;
    page.model.picker()->tapPlace("b");
    page.model.picker()->pickType("business");
    page.settle();
    auto* kind = page.view.rootObject()->findChild<QObject*>("mac.orbit.kindPopover");
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(waitUntil([&] { return kind->property("opened").toBool(); }));
    page.click(page.item("mac.orbit.kind.skip"));
    EXPECT_TRUE(page.model.picker()->kindAskRow().isEmpty());
}

// The QML warnings logged while it lives (binding loops among them).
class QmlWarnings {
public:
    QmlWarnings() {
        noted().clear();
        previous() = qInstallMessageHandler(&QmlWarnings::note);
    }
    ~QmlWarnings() { qInstallMessageHandler(previous()); }
    QStringList seen() const { return noted(); }

private:
    static QStringList& noted() {
        static QStringList lines;
        return lines;
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void note(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg &&
            (message.contains(QStringLiteral("qrc:/")) || message.contains(QStringLiteral("Binding loop"))))
            noted().push_back(message);
        if (previous()) previous()(type, context, message);
    }
};

// The Type picker, the business-kind question and a toast over a drag print no QML warning.
TEST(OrbitPageTest, ThePlacePopoversAndTheToastPrintNoWarning) {
    PeoplePage page;
    const QmlWarnings warnings;
    page.model.picker()->tapPlace("b");
    auto* picker = page.view.rootObject()->findChild<QObject*>("mac.orbit.typePicker");
    ASSERT_TRUE(picker && waitUntil([&] { return picker->property("opened").toBool(); }));
    page.settle();
    page.model.picker()->pickType("business");
    auto* kind = page.view.rootObject()->findChild<QObject*>("mac.orbit.kindPopover");
    ASSERT_TRUE(kind && waitUntil([&] { return kind->property("opened").toBool(); }));
    page.settle();
    page.click(page.item("mac.orbit.kind.skip"));
    // A toast, then a longer one while a row is dragged.
    page.model.setRing("a", "family", 2);
    page.settle();
    ASSERT_TRUE(page.model.notice()->shown());
    QQuickItem* row = page.rows().value(0);
    ASSERT_NE(row, nullptr);
    const QPoint from = row->mapToScene(QPointF(60, row->height() / 2)).toPoint();
    QTest::mousePress(&page.view, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 5; ++step) QTest::mouseMove(&page.view, from + QPoint(step * 30, step * 8));
    page.model.setRing("c", "business", 0);
    page.settle();
    QTest::mouseRelease(&page.view, Qt::LeftButton, {}, from + QPoint(150, 40));
    page.settle();
    EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join("\n").toStdString();
}

// A hovered row's × says what it removes.
TEST(OrbitPageTest, ALinesRemoveButtonSaysWhatItRemoves) {
    PeoplePage page;
    QQuickItem* ann = nullptr;
    for (QQuickItem* row : page.rows())
        if (row->property("rowId").toString() == "a") ann = row;
    ASSERT_NE(ann, nullptr);
    // Made only for a hovered or focused row: the grid's rows build no × until then.
    for (QQuickItem* row : page.rows())
        EXPECT_EQ(anyWithText(row, "\u00d7"), nullptr) << "a × made for a row nobody points at";
    QTest::mouseMove(&page.view, ann->mapToScene(QPointF(ann->width() / 2, ann->height() / 2)).toPoint());
    ASSERT_TRUE(waitUntil([&] { return withText(ann, "\u00d7") != nullptr; }));
    QQuickItem* remove = withText(ann, "\u00d7");
    const QPoint over = remove->mapToScene(QPointF(remove->width() / 2, remove->height() / 2)).toPoint();
    QTest::mouseMove(&page.view, over - QPoint(1, 0));
    QTest::mouseMove(&page.view, over);
    EXPECT_TRUE(waitUntil(
        [&] { return shownToolTip(page.view.contentItem()) == "Removed Family from \u2068Ann Lee\u2069"; }));
}

MacOrbitLoad placingLoad() {
    MacOrbitLoad load = previewLoad();
    load.sink = std::make_shared<MacPreviewSink>(load.people, Date::since1970(1'700'000'000));
    return load;
}

// The kind question: Business head, the ring stops and the eight kinds; a kind picked first is
// kept for the placement a ring stop makes, and Return saves.
TEST(OrbitPageTest, KindQuestionPlacesWithTheChosenKindAndReturnSaves) {
    PeoplePage page(1280, placingLoad);
    page.model.picker()->tapPlace("b");
    page.model.picker()->pickType("business");
    auto* kind = page.view.rootObject()->findChild<QObject*>("mac.orbit.kindPopover");
    ASSERT_TRUE(kind && waitUntil([&] { return kind->property("opened").toBool(); }));
    page.settle();
    for (const char* name : {"mac.orbit.kind.ring.0", "mac.orbit.kind.ring.4", "mac.orbit.kind.boss",
                             "mac.orbit.kind.other", "mac.orbit.kind.save", "mac.orbit.kind.skip"})
        EXPECT_NE(page.shown(name), nullptr) << name;
    page.click(page.shown("mac.orbit.kind.investor"));
    EXPECT_EQ(page.model.picker()->kindAskKind(), "investor");
    EXPECT_FALSE(page.model.placing().row("b")->line(Layer::business)->ring.has_value());
    page.click(page.shown("mac.orbit.kind.ring.2"));
    const auto line = page.model.placing().row("b")->line(Layer::business);
    EXPECT_EQ(line->ring, Ring::third);
    EXPECT_EQ(line->kind, BusinessKind::investor);
    EXPECT_TRUE(page.shown("mac.orbit.kind.ring.2")->property("on").toBool());
    QTest::keyClick(&page.view, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return page.model.picker()->kindAskRow().isEmpty(); }));
    EXPECT_EQ(page.model.placing().row("b")->line(Layer::business)->kind, BusinessKind::investor);
}

// The kind cell of a placed Business line opens the eight kinds and "Not set"; a person
// without one opens nothing.
TEST(OrbitPageTest, KindCellMenuSetsAndClearsTheKind) {
    OrbitColumns& columns = OrbitColumns::shared();
    const bool shown = columns.shows("kind");
    if (!shown) columns.toggle("kind");
    {
        PeoplePage page(1280, placingLoad);
        auto kindCellOf = [&](const char* id) -> QQuickItem* {
            for (QQuickItem* row : page.rows())
                if (row->property("rowId").toString() == id)
                    return PeoplePage::findShown(row, "mac.orbit.kind");
            return nullptr;
        };
        auto kindOf = [&] { return page.model.placing().row("c")->line(Layer::business)->kind; };
        auto menuShown = [&] { return page.shown("mac.orbit.kindMenu.boss") != nullptr; };

        ASSERT_NE(kindCellOf("a"), nullptr);
        page.click(kindCellOf("a"));
        EXPECT_FALSE(menuShown()) << "no Business line: no menu";

        page.click(kindCellOf("c"));
        ASSERT_TRUE(waitUntil(menuShown));
        EXPECT_FALSE(page.shown("mac.orbit.kindMenu.notSet")->isEnabled()) << "no kind yet";
        page.click(page.shown("mac.orbit.kindMenu.vendor"));
        EXPECT_EQ(kindOf(), BusinessKind::vendor);
        ASSERT_TRUE(waitUntil([&] { return !menuShown(); }));

        page.click(kindCellOf("c"));
        ASSERT_TRUE(waitUntil(menuShown));
        ASSERT_TRUE(page.shown("mac.orbit.kindMenu.notSet")->isEnabled());
        page.click(page.shown("mac.orbit.kindMenu.notSet"));
        EXPECT_EQ(kindOf(), std::nullopt);
    }
    if (!shown) columns.toggle("kind");
}

TEST(OrbitPageTest, TagsEditorOpensOverItsCellAndEditsInPlace) {
    PeoplePage page;
    page.click(page.item("mac.orbit.cell.tags"));
    ASSERT_EQ(page.model.labels()->editorField(), "tags");
    auto* editor = page.view.rootObject()->findChild<QObject*>("mac.orbit.editor");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(waitUntil([&] { return editor->property("opened").toBool(); }));
    const QString row = page.model.labels()->editorRow();
    const QString other = row == "a" ? "Café" : "climbing";
    ASSERT_TRUE(waitUntil([&] { return page.item("mac.orbit.editor.tag." + other) != nullptr; }));
    page.click(page.item("mac.orbit.editor.tag." + other));
    EXPECT_TRUE(page.model.labels()->hasTag(row, other));
    EXPECT_EQ(page.model.labels()->editorRow(), row) << "the tags editor stays open for more ticks";
    QTest::keyClick(&page.view, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return page.model.labels()->editorRow().isEmpty(); }));
}

TEST(OrbitPageTest, CityEditorRailPicksTheTopCityOnEnter) {
    PeoplePage page(1280, labelledLoad);
    ASSERT_TRUE(page.model.labels()->canEditLabels("c"));
    ASSERT_TRUE(page.openEditor("c", "city"));
    ASSERT_NE(page.shown("mac.orbit.editor.city.2"), nullptr) << "an empty field lists every city";
    page.shown("mac.orbit.editor.cityField")->forceActiveFocus();
    typeText(page.view, "san");
    page.settle();
    EXPECT_EQ(page.shown("mac.orbit.editor.cityField")->property("text").toString(), "san");
    // Lyon does not hold "san"; Pleasanton and San Diego tie on people and go by name, and
    // Enter picks the first. Each city is drawn isolated, as every label from outside.
    ASSERT_NE(page.item("mac.orbit.editor.city.0"), nullptr);
    EXPECT_EQ(page.item("mac.orbit.editor.city.0")->property("text").toString(),
              "\u2068Pleasanton\u2069 (1)");
    EXPECT_EQ(page.item("mac.orbit.editor.city.1")->property("text").toString(), "\u2068San Diego\u2069 (1)");
    QQuickItem* third = page.item("mac.orbit.editor.city.2");
    EXPECT_TRUE(!third || !third->isVisible());
    QTest::keyClick(&page.view, Qt::Key_Return);
    EXPECT_EQ(page.model.placing().row("c")->phoneCity, "Pleasanton");
    EXPECT_TRUE(waitUntil([&] { return page.model.labels()->editorRow().isEmpty(); }))
        << "a pick closes the editor";

    // A city nobody has: the hint, and Enter stores the text with its spaces collapsed.
    ASSERT_TRUE(page.openEditor("c", "city"));
    page.shown("mac.orbit.editor.cityField")->forceActiveFocus();
    typeText(page.view, "Old  Town");
    page.settle();
    EXPECT_NE(page.shown("mac.orbit.editor.newCity"), nullptr);
    QTest::keyClick(&page.view, Qt::Key_Return);
    EXPECT_EQ(page.model.placing().row("c")->phoneCity, "Old Town");
}

// A column that is not drawn has no cells in the rows; switched on, the rows drawn show its cells
// at once, each with its own person's words, and switched off they go again.
TEST(OrbitPageTest, AnOptionalColumnsCellsAreMadeOnlyWhileItIsDrawn) {
    struct Case {
        const char* column;
        // The cell's words for Ann, Bo and Cy.
        std::map<std::string, QString> words;
    };
    const std::vector<Case> cases = {
        {"crews", {{"a", "\u2068Climbers\u2069"}, {"b", "\u2014"}, {"c", "\u2068Nearby\u2069"}}},
        {"context", {{"a", "\u2014"}, {"b", "\u2014"}, {"c", "\u2014"}}},
    };
    PeoplePage page(1280, labelledLoad);
    for (const Case& want : cases) {
        SCOPED_TRACE(want.column);
        const QString column = QString::fromLatin1(want.column);
        // Every cell of the column a row holds, drawn or not, with its words.
        const auto cellsOf = [&](QQuickItem* row) {
            QList<QQuickItem*> found;
            const std::function<void(QQuickItem*)> collect = [&](QQuickItem* under) {
                for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
                    if (child->property("field").toString() == column ||
                        child->objectName() == "mac.orbit.row." + column)
                        found.push_back(child);
                    collect(child);
                }
            };
            collect(row);
            return found;
        };
        ASSERT_EQ(page.rows().size(), 3);
        for (QQuickItem* row : page.rows())
            EXPECT_TRUE(cellsOf(row).isEmpty()) << "a cell made in a hidden column";
        {
            const ShownColumn shown(want.column);
            page.settle();
            ASSERT_EQ(page.rows().size(), 3);
            for (QQuickItem* row : page.rows()) {
                const std::string id = row->property("rowId").toString().toStdString();
                const QList<QQuickItem*> cells = cellsOf(row);
                ASSERT_EQ(cells.size(), 1) << id;
                EXPECT_TRUE(cells[0]->isVisible()) << id;
                EXPECT_GT(cells[0]->width(), 0) << id;
                const QVariant words = cells[0]->property("shown");
                EXPECT_EQ((words.isValid() ? words : cells[0]->property("text")).toString(),
                          want.words.at(id))
                    << id;
            }
        }
        page.settle();
        for (QQuickItem* row : page.rows())
            EXPECT_TRUE(cellsOf(row).isEmpty()) << "a cell kept after its column was hidden";
    }
}

TEST(OrbitPageTest, CrewsEditorRefusesThePhoneCrewsLastMemberAndShowsSmartCrews) {
    const ShownColumn crews("crews");
    PeoplePage page(1280, labelledLoad);
    ASSERT_TRUE(page.openEditor("a", "crews"));
    ASSERT_NE(page.shown("mac.orbit.editor.crew.c-climb"), nullptr);
    EXPECT_FALSE(page.item("mac.orbit.editor.crew.c-smart")->isEnabled())
        << "a smart crew cannot be changed here";
    page.click(page.item("mac.orbit.editor.crew.c-climb"));
    EXPECT_EQ(page.model.notice()->text().toStdString(), MacEditCopy::lastInCrew);
    EXPECT_EQ(page.model.placing().row("a")->crewIDs, std::vector<std::string>{"c-climb"});
    EXPECT_EQ(page.model.labels()->editorRow(), "a") << "the editor stays open";

    // A crew made here may be emptied again.
    page.click(page.item("mac.orbit.editor.newCrew"));
    QQuickItem* name = page.item("mac.orbit.editor.newCrewName");
    ASSERT_NE(name, nullptr);
    page.click(name);
    typeText(page.view, "Book  club");
    QTest::keyClick(&page.view, Qt::Key_Return);
    page.settle();
    const auto& choices = page.model.placing().crewChoices();
    const auto made =
        std::ranges::find_if(choices, [](const MacCrewChoice& c) { return c.name == "Book club"; });
    ASSERT_NE(made, choices.end());
    EXPECT_TRUE(page.model.placing().row("a")->crewIDs.size() == 2);
    page.click(page.item(QString::fromStdString("mac.orbit.editor.crew." + made->id)));
    EXPECT_EQ(page.model.placing().row("a")->crewIDs, std::vector<std::string>{"c-climb"});
}

TEST(OrbitPageTest, EditorsHeadAndChipsFollowTheLabelSink) {
    PeoplePage page(1280, [] {
        MacOrbitLoad load = labelledLoad();
        load.labelSink = std::make_shared<MacReadOnlyLabelSink>(MacPlacingAvailability::notPaired);
        return load;
    });
    ASSERT_TRUE(page.openEditor("a", "tags"));
    ASSERT_NE(page.shown("mac.orbit.editor.readOnly"), nullptr);
    EXPECT_EQ(page.item("mac.orbit.editor.readOnly")->property("text").toString().toStdString(),
              MacEditCopy::notPairedYet);
    QQuickItem* chip = page.item("mac.orbit.editor.tag.climbing");
    ASSERT_NE(chip, nullptr);
    EXPECT_FALSE(chip->isEnabled());
    EXPECT_NEAR(chip->opacity(), 0.4, 1e-6);
    page.click(chip);
    EXPECT_TRUE(page.model.labels()->hasTag("a", "climbing")) << "a disabled chip does nothing";
    page.click(page.item("mac.orbit.editor.otherChip"));
    QQuickItem* other = page.item("mac.orbit.editor.other");
    EXPECT_TRUE(!other || !other->isVisible()) << "no new-tag field while editing is off";
}

TEST(OrbitPageTest, LoadingAndEmptyStates) {
    // The load waits until the loading state has been seen.
    std::promise<void> seen;
    std::shared_future<void> loadMayEnd = seen.get_future().share();
    MacOrbitModel loading([loadMayEnd] {
        loadMayEnd.wait();
        return MacOrbitLoad{};
    });
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setInitialProperties(
        {{"page", QVariant::fromValue(static_cast<QObject*>(&loading))}, {"pinned", "grid"}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(900, 600);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/PlimsyOrbitViews/OrbitPage.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    view.show();
    auto* root = view.rootObject();
    EXPECT_TRUE(root->findChild<QQuickItem*>("mac.orbit.loading")->isVisible());
    if (const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        view.grabWindow().save(dir + "/loading.png");
    }
    EXPECT_TRUE(loading.loading()) << "the page starts the first load";
    seen.set_value();
    ASSERT_TRUE(waitUntil([&] { return loading.ready(); }));
    EXPECT_TRUE(testing::waitForFrame(view));
    EXPECT_TRUE(root->findChild<QQuickItem*>("mac.orbit.empty")->isVisible());
    if (const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR"); !dir.isEmpty()) {
        view.grabWindow().save(dir + "/no-people.png");
    }
}

// What nobody can see is not made: Orbit has no tags column, the dock waits for a tick, and
// before pairing the list A to Z stands in for the whole page.
TEST(OrbitPageTest, PartsOutOfSightAreNotMade) {
    PeoplePage map(1280, previewLoad, "map");
    EXPECT_EQ(map.item("mac.orbit.people.tags"), nullptr);
    EXPECT_NE(map.item("mac.orbit.search"), nullptr);

    PeoplePage people;
    EXPECT_NE(people.item("mac.orbit.people.tags"), nullptr);
    EXPECT_EQ(people.item("mac.orbit.toast"), nullptr);
    EXPECT_EQ(people.item("mac.orbit.dock"), nullptr);
    people.model.toggleSelect("a");
    people.settle();
    ASSERT_NE(people.item("mac.orbit.dock"), nullptr);
    EXPECT_TRUE(people.item("mac.orbit.dock")->isVisible());

    QQmlComponent alone(people.view.engine());
    alone.setData("import QtQuick\nItem { objectName: \"alone\" }", QUrl());
    people.view.rootObject()->setProperty("aloneList", QVariant::fromValue(&alone));
    people.view.rootObject()->setProperty("beforePairing", true);
    people.settle();
    EXPECT_NE(people.item("alone"), nullptr);
    EXPECT_EQ(people.item("mac.orbit.search"), nullptr);
    EXPECT_EQ(people.item("mac.orbit.grid"), nullptr);
}

TEST(GridColumnsLayoutTest, PlanWidths) {
    EXPECT_EQ(OrbitColumnsLayout::planFor({}).leastWidth(), 758);
    EXPECT_EQ(OrbitColumnsLayout::planFor({"kind", "tags", "city", "crews", "added", "last", "context"})
                  .leastWidth(),
              1830);
    EXPECT_EQ(OrbitColumnsLayout::planFor({"tags", "nonsense"}).columns.size(), 1u);
    // At text size 1.5 every slot is half as wide again; the sides and gaps stay.
    EXPECT_EQ(OrbitColumnsLayout::planFor({}, 1.5).leastWidth(),
              2 * 12 + 2 * 12 + 1.5 * (22 + 220 + 444 + 24));
    const auto zoomed = OrbitColumnsLayout::planFor({"tags"}, 1.5).slots(2000);
    EXPECT_EQ(zoomed[2].width, 1.5 * 444) << "the Type slot holds the ring stops at their zoomed widths";
    EXPECT_EQ(zoomed[3].width, 1.5 * 150);
}

// A list sizes a row it builds or rebinds by the row's height at once, so the layout's height
// follows its cells with no polish in between (this layout is in no window: it is never polished).
TEST(GridColumnsLayoutTest, FollowsItsCellsAtOnce) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nimport PlimsyOrbitViews\n"
        "OrbitColumnsLayout { width: 900\n"
        "  Item { implicitHeight: 20 }\n  Item { implicitHeight: 30 }\n  Item { implicitHeight: 10 } }",
        QUrl(QStringLiteral("qrc:/orbit_page_test/layout.qml")));
    std::unique_ptr<QQuickItem> layout(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(layout, nullptr) << component.errorString().toStdString();
    const QList<QQuickItem*> cells = layout->childItems();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(layout->implicitHeight(), 30);
    EXPECT_GT(cells[0]->width(), 0);
    EXPECT_GT(cells[1]->x(), cells[0]->x());

    cells[2]->setImplicitHeight(44);
    EXPECT_EQ(layout->implicitHeight(), 44);
    EXPECT_EQ(cells[2]->height(), 44);
    cells[2]->setVisible(false);
    EXPECT_EQ(layout->implicitHeight(), 30) << "a hidden cell takes no room";
    layout->setWidth(1200);
    EXPECT_EQ(cells[1]->width(), OrbitColumnsLayout::planFor({}).slots(1200)[1].width)
        << "the person slot takes the width";
}

TEST(ChipFlowTest, BreaksRowsAtTheWidth) {
    const std::vector<QSizeF> chips{{30, 20}, {40, 24}, {50, 20}};
    const auto narrow = ChipFlow::rows(chips, 120, 4);
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_EQ(narrow[0].items, (std::vector<int>{0, 1}));
    EXPECT_EQ(narrow[0].width, 74);
    EXPECT_EQ(ChipFlow::size(narrow, 4), QSizeF(74, 24 + 4 + 20));
    EXPECT_EQ(ChipFlow::rows(chips, 128, 4).size(), 1u) << "exactly the width still fits";
    const auto wide = ChipFlow::rows({{200, 20}, {10, 20}}, 150, 4);
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0].width, 150) << "an over-wide chip is capped and alone";
    EXPECT_TRUE(ChipFlow::rows({}, 100, 4).empty());
}

}  // namespace orbit_page_test
}  // namespace plimsy
