// The LinkedIn table page over the real page model, in an offscreen window: the tiny sample
// export imported into a scratch state folder, the sample's phone people in an orbit model that
// takes label edits, and a door that opens nothing. Each state worth seeing is written as a
// picture.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJSValue>
#include <QKeySequence>
#include <QStyleHints>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <set>

#include "app/linkedin-page/linkedin_card_block.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_strip_fields.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/linkedinviews/linkedin_sheets_view.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/tests/app_test_support.h"
#include "app/tests/linkedin_orbit_people.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/placing/mac_label_sink.h"
#include "signals/placing/mac_placement_sink.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/quick_host.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy {
namespace linkedin_page_test {

namespace fs = std::filesystem;
using testing::QuickHost;
using testing::QuickScene;
using testing::ScratchDir;
using testing::waitUntil;

class QuietDoor : public LinkedInOutbound {
public:
    std::vector<std::string> opened;
    void copy(const std::string&) override {}
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool openInChrome(const std::string& url, const std::optional<std::string>&) override {
        opened.push_back(url);
        return true;
    }
    std::optional<ChromeInstall> findChrome() override { return std::nullopt; }
    bool openInContacts(const fs::path&) override { return false; }
};

// The imported tiny export and the orbit model beside the page model.
struct World {
    ScratchDir dir;
    std::shared_ptr<QuietDoor> door = std::make_shared<QuietDoor>();
    SampleLinkedInExport sample = writeLinkedInExport(
        dir / "downloads" / "export.zip", SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
    std::unique_ptr<MacOrbitModel> orbit;
    std::unique_ptr<LinkedInMacModel> model;

    World() {
        // Edits to the phone people land in memory, so tags reach them.
        orbit = testing::linkedInOrbitModel(sample, [](MacOrbitLoad& load) {
            load.sink = std::make_shared<MacPreviewSink>();
            load.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, true, true);
        });
        model = std::make_unique<LinkedInMacModel>(LinkedInMacModel::Environment{
            dir / "state", dir / "work", testing::memorySettings(), door, {}, dir / "cache"});
        model->orbitModel = [this] { return orbit.get(); };
        model->isPaired = [] { return true; };
        settle();
        model->importArchive(sample.file);
        EXPECT_TRUE(waitUntil([&] { return !model->step().has_value(); }));
        settle();
        model->refreshPeople();
        settle();
    }
    void settle() {
        for (int i = 0; i < 4; ++i) {
            model->waitForWork();
            QCoreApplication::processEvents();
        }
    }
};

// The page over a world, in the shared offscreen host at the given size and text scale; each
// turn of the event loop waits on the page model's work first.
class PageHost {
public:
    World& world;
    LinkedInPageView view;

    PageHost(World& w, QSize size = {1600, 640}, double scale = 1.0,
             std::function<void(QQuickWindow&)> beforeShow = {})
        : world(w),
          view(w.model.get()),
          host_({.modules = {QStringLiteral("PlimsyLinkedInViews")},
                 .body = QStringLiteral("  Rectangle { anchors.fill: parent; color: Color.bg }\n"
                                        "  LinkedInOrbitPage { anchors.fill: parent; page: host.model }"),
                 .properties = {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&view)}},
                 .size = size,
                 .scale = scale,
                 .settle = [&w] { w.settle(); },
                 .visibleOnly = true,
                 .beforeShow = std::move(beforeShow)}) {
        waitForTheRowsInView();
    }

    // The table makes the rows in view over its first frames: waits until it has made them all.
    void waitForTheRowsInView() {
        EXPECT_TRUE(testing::waitUntil([&] {
            QQuickItem* list = host_.find(QStringLiteral("mac.linkedin.list"));
            return !list || list->property("filled").toBool();
        })) << "the table did not make the rows in view";
        host_.settle();
    }

    QQuickWindow& window() { return host_.window(); }
    // Waits for the window's next drawn frame (after the scene's settle step).
    void waitForFrame() { host_.settle(); }
    QQuickItem* find(const QString& id) const { return host_.find(id); }
    static QQuickItem* findIn(QQuickItem* item, const QString& id) {
        return QuickHost::findVisibleIn(item, id);
    }
    // Every visible item with the id, in the order of their scene positions from the top.
    std::vector<QQuickItem*> all(const QString& id) const { return host_.allVisible(id); }
    QPoint centre(QQuickItem* item) const { return QuickHost::centre(item); }
    void click(QQuickItem* item, Qt::KeyboardModifiers modifiers = {}) { host_.clickItem(item, modifiers); }
    void click(const QString& id) { host_.click(id); }
    void type(const QString& text) { host_.type(text); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { host_.key(key, modifiers); }
    // Drags a column's grip by `by` points in a few steps.
    void drag(const QString& column, int by) {
        auto* grip = find(QStringLiteral("mac.linkedin.header.grip.") + column);
        ASSERT_TRUE(grip) << column.toStdString();
        const QPoint from = centre(grip);
        QTest::mousePress(&window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            QMouseEvent move(QEvent::MouseMove, from + QPoint(by * step / 4, 0),
                             from + QPoint(by * step / 4, 0), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&window(), &move);
            waitForFrame();
        }
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, from + QPoint(by, 0));
        host_.settle();
    }
    void shoot(const QString& name) { host_.shoot(name); }

private:
    QuickHost host_;
};

World& sharedWorld() {
    static World world;
    return world;
}

// Puts the page model back to its plain state between tests.
void reset(World& world) {
    world.model->setFilter(LinkedInListFilter{});
    world.model->setSelection(LinkedInSelection{});
    world.model->setTable(LinkedInTableState{});
    world.model->setToast(std::nullopt);
    world.settle();
}

double width(const LinkedInPageView& view, const char* column) {
    for (const QVariant& entry : view.columns()) {
        const QVariantMap map = entry.toMap();
        if (map["id"].toString() == QLatin1String(column)) return map["width"].toDouble();
    }
    return -1;
}

// Every row made draws its person cell at the width the columns give it now.
template <typename Page>
void expectRowsAtTheColumnsWidth(Page& page) {
    const double person = width(page.view, "person");
    const auto names = page.all(QStringLiteral("mac.linkedin.row.name"));
    ASSERT_FALSE(names.empty());
    for (QQuickItem* name : names) EXPECT_DOUBLE_EQ(name->parentItem()->width(), person);
}

TEST(LinkedInTablePage, ColumnsFollowTheWidthAndGripsResizeWithinBoundsSavingOnce) {
    World& world = sharedWorld();
    reset(world);
    {
        PageHost page(world, {1600 + 44, 640});
        // The table gets the page column's width less its padding.
        EXPECT_DOUBLE_EQ(page.view.availableWidth(), 1600);
        EXPECT_DOUBLE_EQ(width(page.view, "person"), 360);
        EXPECT_NEAR(width(page.view, "phone"), 230 + 118.0 / 6, 1e-9);
        EXPECT_NEAR(width(page.view, "last"), 90 + 118.0 / 6, 1e-9);
        EXPECT_NEAR(page.view.totalWidth(), 1600, 1e-9);
        EXPECT_FALSE(page.view.scrollsSideways());
        EXPECT_TRUE(page.view.bigText());  // the window is wider than 1600: one text step up
        expectRowsAtTheColumnsWidth(page);
        page.shoot("table-plain");
    }
    {
        PageHost page(world, {1300 + 44, 300});
        EXPECT_DOUBLE_EQ(width(page.view, "person"), 220);
        EXPECT_DOUBLE_EQ(width(page.view, "phone"), 230);
        EXPECT_NEAR(page.view.totalWidth(), 1342, 1e-9);
        EXPECT_TRUE(page.view.scrollsSideways());
        EXPECT_FALSE(page.view.bigText());

        const fs::path file = world.dir / "state" / LinkedInTableStore::fileName;
        fs::remove(file);
        const int saves = page.view.tableSaves();
        page.drag("person", -600);
        EXPECT_DOUBLE_EQ(*world.model->table().width(LinkedInColumn::person), 160);
        // The rows made before the drag follow it.
        EXPECT_DOUBLE_EQ(width(page.view, "person"), 160);
        expectRowsAtTheColumnsWidth(page);
        EXPECT_EQ(page.view.tableSaves(), saves + 1);
        EXPECT_TRUE(fs::exists(file));
        page.drag("signals", -400);
        EXPECT_DOUBLE_EQ(*world.model->table().width(LinkedInColumn::signals), 60);
        page.drag("signals", 900);
        EXPECT_DOUBLE_EQ(*world.model->table().width(LinkedInColumn::signals), 600);
        page.drag("person", 900);
        EXPECT_DOUBLE_EQ(*world.model->table().width(LinkedInColumn::person), 720);
        EXPECT_EQ(page.view.tableSaves(), saves + 4);  // once per drag
        EXPECT_EQ(LinkedInTableStore(file).load(), world.model->table());

        // A double click gives the standard width back and saves.
        auto* grip = page.find(QStringLiteral("mac.linkedin.header.grip.person"));
        ASSERT_TRUE(grip);
        QTest::mouseDClick(&page.window(), Qt::LeftButton, {}, page.centre(grip));
        page.waitForFrame();
        EXPECT_FALSE(world.model->table().width(LinkedInColumn::person));
        EXPECT_GE(page.view.tableSaves(), saves + 5);
    }
    {
        // At text size 1.5 the rows, chips and buttons grow with the text.
        world.model->setTable(LinkedInTableState{});
        PageHost page(world, {1300 + 44, 640}, 1.5);
        page.shoot("table-plain-large");
    }
}

TEST(LinkedInTablePage, SearchHeaderSortAndKeys) {
    World& world = sharedWorld();
    reset(world);
    PageHost page(world);
    const auto everyone = world.model->list().rows.size();
    ASSERT_GT(everyone, 3u);
    ASSERT_FALSE(page.all(QStringLiteral("mac.linkedin.row")).empty());

    // A search typed into the field narrows the rows.
    const std::string name = world.model->list().rows[0].row().name;
    const QString first = QString::fromStdString(name.substr(0, name.find(' ')));
    page.click(QStringLiteral("mac.linkedin.search"));
    page.type(first);
    page.waitForFrame();
    EXPECT_EQ(world.model->filter().search, first.toStdString());
    EXPECT_LT(world.model->list().rows.size(), everyone);
    EXPECT_TRUE(page.view.clearEnabled());
    page.shoot("table-search");

    // Ctrl+A in the search field selects its text, not the rows.
    page.key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(world.model->selection().isEmpty());
    page.click(QStringLiteral("mac.linkedin.clear"));
    EXPECT_EQ(world.model->filter(), LinkedInListFilter{});

    // Signals three times: sorted, reversed, sorted again; the menu's label says "by column".
    for (bool reversed : {false, true, false}) {
        page.click(QStringLiteral("mac.linkedin.header.signals"));
        ASSERT_TRUE(world.model->table().header);
        EXPECT_EQ(world.model->table().header->column, LinkedInColumn::signals);
        EXPECT_EQ(world.model->table().header->reversed, reversed);
    }
    EXPECT_EQ(page.view.sortLabel(), QStringLiteral("Sort \u00b7 by column"));
    page.click(QStringLiteral("mac.linkedin.header.last"));
    EXPECT_EQ(world.model->table().header->column, LinkedInColumn::last);
    EXPECT_FALSE(world.model->table().header->reversed);
    page.shoot("table-header-sort");

    // Ctrl+A away from a text field ticks every listed row; Escape clears them.
    page.find(QStringLiteral("mac.linkedin.page"))->forceActiveFocus();
    page.key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(world.model->selection().count(), world.model->list().rows.size());
    EXPECT_TRUE(page.find(QStringLiteral("mac.linkedin.select.bar")));
    page.key(Qt::Key_Escape);
    EXPECT_TRUE(world.model->selection().isEmpty());
    EXPECT_FALSE(page.find(QStringLiteral("mac.linkedin.select.bar")));
}

// Every connection listed, those without history too.
void listEveryone(World& world) {
    LinkedInListFilter everyone;
    everyone.showEveryone = true;
    world.model->setFilter(everyone);
    world.settle();
}

// The table at rest: its spare rows made ahead and drawn.
void waitForRest(PageHost& page, QQuickItem* list) {
    ASSERT_TRUE(waitUntil(
        [&] { return list->property("sparesMade").toInt() >= list->property("spareSpan").toInt(); }));
    page.waitForFrame();
}

TEST(LinkedInTablePage, ShiftClickTicksARangeAndTheTagReachesPlacingAndStore) {
    World& world = sharedWorld();
    reset(world);
    listEveryone(world);
    PageHost page(world, {1600, 640});
    auto ticks = page.all(QStringLiteral("mac.linkedin.row.tick"));
    ASSERT_GE(ticks.size(), 5u);
    page.click(ticks[1]);
    page.click(ticks[4], Qt::ShiftModifier);
    const auto& rows = world.model->list().rows;
    EXPECT_EQ(world.model->selection().count(), 4u);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(world.model->selection().contains(rows[static_cast<std::size_t>(i)].id()));
    EXPECT_EQ(world.model->selection().anchor, rows[4].id());
    page.click(ticks[2]);  // a plain click unticks
    EXPECT_EQ(world.model->selection().count(), 3u);
    page.shoot("table-ticked");

    // Tick every row, open the tag popover and add a tag typed into its field.
    world.model->selectAll();
    page.waitForFrame();
    const LinkedInTagTargets targets = world.model->tagTargets();
    ASSERT_FALSE(targets.people.empty());
    ASSERT_FALSE(targets.linkedIn.empty());
    page.click(QStringLiteral("mac.linkedin.select.tag"));
    ASSERT_TRUE(page.find(QStringLiteral("mac.linkedin.select.tagEditor")));
    page.shoot("table-tag-popover");
    page.click(QStringLiteral("mac.linkedin.select.tagOther"));
    page.type(QStringLiteral("old  team"));
    page.key(Qt::Key_Return);
    EXPECT_FALSE(page.find(QStringLiteral("mac.linkedin.select.tagEditor")));
    page.waitForFrame();

    std::size_t tagged = 0;
    for (const MacPersonRow& person : world.orbit->placing().people())
        for (const auto& tag : person.tags) tagged += tag == "old team";
    EXPECT_EQ(tagged, targets.people.size());
    std::int64_t stored = 0;
    for (const auto& record : world.model->macStore().records())
        for (const auto& tag : record.row.tags) stored += tag == "old team";
    EXPECT_EQ(stored, static_cast<std::int64_t>(targets.linkedIn.size()));
    const std::string said = LinkedInMacCopy::taggedFromLinkedIn(targets.tagged(), "old team", targets);
    EXPECT_TRUE(waitUntil([&] { return world.model->toast() == said; }))
        << world.model->toast().value_or("no toast");
    page.waitForFrame();
    page.shoot("table-tagged-toast");
}

TEST(LinkedInTablePage, ActionsMenuAndUpdateStrip) {
    World& world = sharedWorld();
    reset(world);
    LinkedInListFilter everyone;
    everyone.showEveryone = true;
    world.model->setFilter(everyone);
    world.settle();
    PageHost page(world, {1600, 640});

    page.click(page.all(QStringLiteral("mac.linkedin.row.actions")).front());
    ASSERT_TRUE(page.find(QStringLiteral("mac.linkedin.row.action.openOnLinkedIn")));
    page.shoot("table-actions-menu");
    page.key(Qt::Key_Escape);

    // "✓" on a likely match whose LinkedIn side offers changes opens the strip under its row.
    page.view.chooseChip(QStringLiteral("inPhone"), QStringLiteral("toConfirm"));
    page.waitForFrame();
    auto yes = page.all(QStringLiteral("mac.linkedin.row.yes"));
    ASSERT_FALSE(yes.empty());
    for (QQuickItem* button : yes) {
        page.click(button);
        if (world.model->strip()) break;
    }
    ASSERT_TRUE(world.model->strip());
    ASSERT_TRUE(page.find(QStringLiteral("mac.linkedin.strip")));
    EXPECT_FALSE(page.view.stripFields().isEmpty());
    page.shoot("table-update-strip");
    page.click(QStringLiteral("mac.linkedin.strip.skip"));
    EXPECT_FALSE(world.model->strip());

    // "+ Type" on a confirmed row opens the Type picker under its Actions button; a Type and a
    // ring place the line through the orbit page's placing state and close the picker.
    world.model->setFilter(everyone);
    page.waitForFrame();
    const LinkedInListRow* confirmed = nullptr;
    for (const auto& row : world.model->list().rows)
        if (row.inPhoneState() == LinkedInInPhone::confirmed && world.model->orbitPerson(row)) {
            confirmed = &row;
            break;
        }
    ASSERT_TRUE(confirmed);
    const std::string person = world.model->orbitPerson(*confirmed)->id;
    world.model->perform(LinkedInActionItem::addType, *confirmed);
    page.waitForFrame();
    ASSERT_TRUE(page.find(QStringLiteral("mac.linkedin.typePicker")));
    page.shoot("table-type-picker");
    page.click(QStringLiteral("mac.linkedin.typePicker.type.family"));
    page.click(QStringLiteral("mac.linkedin.typePicker.ring.inner"));
    EXPECT_FALSE(world.model->typePicker());
    EXPECT_FALSE(page.find(QStringLiteral("mac.linkedin.typePicker")));
    const MacPersonRow* placed = world.orbit->placing().row(person);
    ASSERT_TRUE(placed);
    bool family = false;
    for (const MacLine& line : placed->lines)
        family = family || (line.layer == Layer::family && line.ring == Ring::inner);
    EXPECT_TRUE(family);

    // A Type left without a ring is taken back when the picker closes.
    world.model->perform(LinkedInActionItem::addType, *confirmed);
    page.waitForFrame();
    page.click(QStringLiteral("mac.linkedin.typePicker.type.social"));
    page.waitForFrame();  // the popover takes its second step's height and place first
    page.click(QStringLiteral("mac.linkedin.typePicker.done"));
    EXPECT_FALSE(world.model->typePicker());
    for (const MacLine& line : world.orbit->placing().row(person)->lines)
        EXPECT_NE(line.layer, Layer::social);

    // Business: a kind picked before the ring lights at once; "Save" closes on Return, and the
    // kind question goes with the picker.
    world.model->perform(LinkedInActionItem::addType, *confirmed);
    page.waitForFrame();
    page.click(QStringLiteral("mac.linkedin.typePicker.type.business"));
    page.waitForFrame();
    page.click(QStringLiteral("mac.linkedin.typePicker.kind.peer"));
    QQuickItem* peer = page.find(QStringLiteral("mac.linkedin.typePicker.kind.peer"));
    ASSERT_TRUE(peer);
    EXPECT_TRUE(peer->property("chosen").toBool());
    QQuickItem* save = page.find(QStringLiteral("mac.linkedin.typePicker.save"));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->property("text").toString(), QStringLiteral("Save"));
    page.key(Qt::Key_Return);
    EXPECT_FALSE(world.model->typePicker());
    EXPECT_FALSE(world.orbit->placing().kindAsk());
    for (const MacLine& line : world.orbit->placing().row(person)->lines)
        EXPECT_NE(line.layer, Layer::business);
}

// Every row item the table holds: shown, in its cache buffer or waiting in its reuse pool.
std::set<QQuickItem*> rowItems(QQuickItem* list) {
    std::set<QQuickItem*> rows;
    for (QQuickItem* child : list->property("contentItem").value<QQuickItem*>()->childItems())
        if (child->objectName() == QLatin1String("mac.linkedin.row")) rows.insert(child);
    return rows;
}

// A row lies under every point down the view, and each is shown.
void expectRowsShownAcross(QQuickItem* list) {
    // Content above 0 is the header's.
    const double top = list->property("contentY").toDouble();
    for (double y = std::max(top, 0.0); y < top + list->height(); y += 20) {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(list, "itemAt", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(qreal, 10),
                                  Q_ARG(qreal, y));
        ASSERT_TRUE(row) << "nothing at " << y;
        EXPECT_TRUE(row->isVisible()) << row->property("name").toString().toStdString() << " at " << y;
    }
}

// A table at rest holds rows made ahead, so its first scroll makes none during its frames; a
// row waiting in the reuse pool is hidden (no Tab stop, nothing a screen reader reads) and shown
// again when the view takes it back.
TEST(LinkedInTablePage, TheFirstScrollShowsRowsMadeAheadAndPooledRowsStayHidden) {
    World& world = sharedWorld();
    reset(world);
    listEveryone(world);
    PageHost page(world, {1600, 640});
    QQuickItem* list = page.find(QStringLiteral("mac.linkedin.list"));
    ASSERT_TRUE(list);
    waitForRest(page, list);
    const double top = list->property("contentY").toDouble();
    const double buffer = list->property("cacheBuffer").toDouble();
    const double scroll = buffer + 4 * 60;
    ASSERT_GT(list->property("contentHeight").toDouble(), list->height() + scroll);

    // Down past the cache buffer, 60 points a frame as a wheel scrolls.
    const std::set<QQuickItem*> made = rowItems(list);
    for (double y = top + 60; y <= top + scroll; y += 60) {
        list->setProperty("contentY", y);
        page.waitForFrame();
    }
    EXPECT_EQ(rowItems(list), made);
    expectRowsShownAcross(list);
    page.shoot("table-scrolled");

    // Back at the top, the rows that went into the pool down there are hidden.
    list->setProperty("contentY", top);
    page.waitForFrame();
    expectRowsShownAcross(list);
    for (QQuickItem* row : rowItems(list)) {
        if (!row->isVisible()) continue;
        EXPECT_LT(row->y(), top + list->height() + buffer) << row->property("name").toString().toStdString();
        EXPECT_GT(row->y() + row->height(), top - buffer) << row->property("name").toString().toStdString();
    }
}

// A row's tick from the keys (Space or Return on the focused tick) ticks the row and a second
// press unticks it, as a plain click does.
TEST(LinkedInTablePage, TheTickTicksFromTheKeys) {
    World& world = sharedWorld();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        reset(world);
        PageHost page(world, {1600, 640});
        const std::string id = world.model->list().rows[1].id();
        const auto pressTick = [&] {
            const auto ticks = page.all(QStringLiteral("mac.linkedin.row.tick"));
            ASSERT_GE(ticks.size(), 2u);
            ticks[1]->forceActiveFocus(Qt::TabFocusReason);
            page.key(key);
        };
        pressTick();
        EXPECT_TRUE(world.model->selection().contains(id));
        EXPECT_EQ(world.model->selection().count(), 1u);
        // Pressed again after the double-click interval, as a second deliberate press.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        pressTick();
        EXPECT_TRUE(world.model->selection().isEmpty());
    }
}

// A row's pill is a button to the keys and a screen reader: Tab reaches it and draws its ring,
// and a click, Space, Return, Enter or a screen reader's press each opens the legend.
TEST(LinkedInTablePage, APillOpensTheLegendFromTheKeysThePointerAndAScreenReader) {
    World& world = sharedWorld();
    reset(world);
    PageHost page(world, {1600, 640});
    const auto pills = page.all(QStringLiteral("mac.linkedin.pill"));
    ASSERT_FALSE(pills.empty()) << "no row shows a pill";
    QQuickItem* pill = pills.front();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pill);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty());

    // Reached by Tab from the stop before it, ringed, and left by Tab for the reason cell.
    QQuickItem* before = pill->nextItemInFocusChain(false);
    ASSERT_TRUE(before);
    before->forceActiveFocus(Qt::TabFocusReason);
    page.key(Qt::Key_Tab);
    ASSERT_EQ(page.window().activeFocusItem(), pill);
    page.waitForFrame();
    QQuickItem* ring = nullptr;
    for (const QList<QQuickItem*> children = pill->childItems(); auto* child : children)
        if (child->isVisible() && child->property("control").value<QQuickItem*>() == pill) ring = child;
    EXPECT_TRUE(ring) << "the pill draws no focus ring";

    struct Press {
        const char* name;
        std::function<void()> press;
    };
    const Press presses[] = {
        {"click", [&] { page.click(pill); }},
        {"Space", [&] { page.key(Qt::Key_Space); }},
        {"Return", [&] { page.key(Qt::Key_Return); }},
        {"Enter", [&] { page.key(Qt::Key_Enter, Qt::KeypadModifier); }},
        {"screen reader",
         [&] { face->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        world.model->setLegendShown(false);
        world.settle();
        pill->forceActiveFocus(Qt::TabFocusReason);
        press.press();
        world.settle();
        EXPECT_TRUE(world.model->legendShown());
    }
    world.model->setLegendShown(false);
    world.settle();
}

// Every button under an item: the controls, and the shown items drawn by hand that Tab reaches
// and a screen reader hears as buttons (a pill).
void collectButtons(QQuickItem* item, std::vector<QQuickItem*>& buttons) {
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children) {
        if (child->inherits("QQuickAbstractButton")) {
            buttons.push_back(child);
        } else if (child->isVisible() && child->activeFocusOnTab()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
            if (face && face->role() == QAccessible::Button) buttons.push_back(child);
        }
        collectButtons(child, buttons);
    }
}

// A shown row holds the buttons its connection shows and no others, also after the view has
// given it another connection: the tick, the name, Actions, the profile and the reason cell; one
// button per pill; the link button for anyone not confirmed; the three answers and the cards menu
// only for a likely match. Each pill's button says its words.
// Only rows that end above `drawnTo` (in the list's content) count.
void expectOnlyTheShownButtons(QQuickItem* list, int atLeast = 6,
                               double drawnTo = std::numeric_limits<double>::infinity()) {
    int shown = 0;
    for (QQuickItem* row : rowItems(list)) {
        if (!row->isVisible() || row->y() + row->height() > drawnTo) continue;
        ++shown;
        const std::string name = row->property("name").toString().toStdString();
        QVariant pills = row->property("pills");
        if (pills.canConvert<QJSValue>()) pills = pills.value<QJSValue>().toVariant();
        const QString state = row->property("phoneState").toString();
        const bool confirmed = state == QLatin1String("confirmed");
        const bool likely = state == QLatin1String("toConfirm");
        const bool cards = likely && !row->property("cardsTitle").toString().isEmpty();
        std::vector<QQuickItem*> buttons;
        collectButtons(row, buttons);
        for (QQuickItem* button : buttons)
            EXPECT_TRUE(button->isVisible()) << name << ": a hidden " << button->objectName().toStdString();
        EXPECT_EQ(buttons.size(), 5 + static_cast<std::size_t>(pills.toStringList().size()) +
                                      (confirmed ? 0 : 1) + (likely ? 3 : 0) + (cards ? 1 : 0))
            << name;
        QStringList spoken;
        for (QQuickItem* button : buttons)
            if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button))
                spoken << face->text(QAccessible::Name);
        // A pill drawn as a sign is said in words: the message count as "3 messages", the
        // envelope by what it means.
        QVariant pillsSpoken = row->property("pillsSpoken");
        if (pillsSpoken.canConvert<QJSValue>()) pillsSpoken = pillsSpoken.value<QJSValue>().toVariant();
        EXPECT_EQ(pillsSpoken.toStringList().size(), pills.toStringList().size()) << name;
        for (const QString& said : pillsSpoken.toStringList()) {
            EXPECT_TRUE(spoken.contains(said)) << name << ": no button says " << said.toStdString();
            EXPECT_FALSE(said.contains(QChar(0x2194)) || said.contains(QChar(0x2709)))
                << name << ": a pill is said as its sign, " << said.toStdString();
        }
        for (const char* answer : {"mac.linkedin.row.yes", "mac.linkedin.row.no", "mac.linkedin.row.unsure"})
            EXPECT_EQ(PageHost::findIn(row, QLatin1String(answer)) != nullptr, likely)
                << name << " " << answer;
    }
    EXPECT_GE(shown, atLeast);
}

// A new table makes the rows in view over its first frames rather than in the one that first
// draws the page: each frame drawn before it has them all shows fewer rows, each of them whole,
// and once it has them all a row lies under every point down the view.
TEST(LinkedInTablePage, ANewTableMakesTheRowsInViewOverItsFirstFrames) {
    World& world = sharedWorld();
    reset(world);
    listEveryone(world);
    // The rows drawn in each frame before the table has them all: those above the depth the frame
    // drew to (the list has taken its next step since), not those it may make ahead, out of
    // sight, between frames.
    std::vector<std::size_t> drawnPerFrame;
    bool filled = false;
    auto watch = [&](QQuickWindow& window) {
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [&, shown = &window] {
                QQuickItem* list =
                    PageHost::findIn(shown->contentItem(), QStringLiteral("mac.linkedin.list"));
                if (!list || filled) return;
                const double depth = list->property("contentY").toDouble() +
                                     list->property("filledTo").toDouble() -
                                     list->property("fillStep").toDouble();
                std::size_t drawn = 0;
                for (QQuickItem* row : rowItems(list))
                    if (row->isVisible() && row->y() + row->height() <= depth) ++drawn;
                SCOPED_TRACE("frame " + std::to_string(drawnPerFrame.size() + 1));
                expectOnlyTheShownButtons(list, 1, depth);
                drawnPerFrame.push_back(drawn);
                // The frame after the last step draws them all.
                filled = list->property("filled").toBool();
            },
            Qt::DirectConnection);
    };
    // Tall, so that the rows in view take several frames.
    PageHost page(world, {1600, 1800}, 1.0, watch);
    QQuickItem* list = page.find(QStringLiteral("mac.linkedin.list"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(filled);
    ASSERT_GE(drawnPerFrame.size(), 2u) << "every row in view made in the first frames";
    std::size_t rows = 0;
    for (QQuickItem* row : rowItems(list))
        if (row->isVisible() && row->y() < list->property("contentY").toDouble() + list->height()) ++rows;
    EXPECT_GT(drawnPerFrame.front(), 0u);
    for (std::size_t i = 1; i < drawnPerFrame.size(); ++i) EXPECT_GE(drawnPerFrame[i], drawnPerFrame[i - 1]);
    EXPECT_LT(drawnPerFrame.back(), rows);
    expectRowsShownAcross(list);
    expectOnlyTheShownButtons(list);
}

TEST(LinkedInTablePage, ARowMakesOnlyTheButtonsItsConnectionShows) {
    World& world = sharedWorld();
    reset(world);
    listEveryone(world);
    PageHost page(world, {1600, 640});
    QQuickItem* list = page.find(QStringLiteral("mac.linkedin.list"));
    ASSERT_TRUE(list);
    waitForRest(page, list);
    expectOnlyTheShownButtons(list);

    // Down a screen and more: the rows shown there are row items the view made for others.
    const double to = list->property("contentY").toDouble() + list->height() + 300;
    ASSERT_GT(list->property("contentHeight").toDouble(), to + list->height());
    for (double y = list->property("contentY").toDouble() + 60; y <= to; y += 60) {
        list->setProperty("contentY", y);
        page.waitForFrame();
    }
    expectOnlyTheShownButtons(list);
}

// A new list under the same scroll key (here a connection archived elsewhere) keeps the view
// where it is and the row items it made: the rows it shows take the new list's words.
// A page kept out of sight while another page shows is not laid out again for the window's
// notice there, which comes and goes at each placing, nor does its table make spare rows when
// it is laid out again: both remade rows on the window's thread under the page shown, in the way
// of its clicks. Shown again, the page takes the notice's room and its table makes its spares.
TEST(LinkedInTablePage, APageKeptOutOfSightFollowsNoNoticeAndMakesNoSpareRowsUntilItShows) {
    World& world = sharedWorld();
    reset(world);
    listEveryone(world);
    PageHost page(world, {1600, 640});
    QQuickItem* pageRoot = page.find(QStringLiteral("mac.linkedin.page"));
    QQuickItem* list = page.find(QStringLiteral("mac.linkedin.list"));
    QQuickItem* table = page.find(QStringLiteral("mac.linkedin.grid"));
    ASSERT_TRUE(pageRoot && list && table);
    waitForRest(page, list);
    auto* spares = list->findChild<QObject*>(QStringLiteral("mac.linkedin.list.spares"));
    ASSERT_TRUE(spares);
    const qreal tall = table->height();

    pageRoot->setProperty("shown", false);
    pageRoot->setProperty("noticeRoom", 58);
    page.waitForFrame();
    EXPECT_EQ(table->height(), tall) << "laid out again for another page's notice";
    // Laid out again all the same (a change of the window's size), it makes no spare rows.
    for (const qreal height : {tall - 58, tall}) {
        SCOPED_TRACE(height);
        table->setHeight(height);
        page.waitForFrame();
        EXPECT_FALSE(spares->property("running").toBool()) << "spare rows made out of sight";
    }

    pageRoot->setProperty("shown", true);
    page.waitForFrame();
    EXPECT_TRUE(spares->property("running").toBool() ||
                list->property("sparesMade").toInt() >= list->property("spareSpan").toInt());
    waitForRest(page, list);
    pageRoot->setProperty("noticeRoom", 0);
    page.waitForFrame();
}

TEST(LinkedInTablePage, ANewListUnderTheSameScrollKeyKeepsThePlaceAndTheRowItems) {
    World& world = sharedWorld();
    reset(world);
    listEveryone(world);
    PageHost page(world, {1600, 640});
    QQuickItem* list = page.find(QStringLiteral("mac.linkedin.list"));
    ASSERT_TRUE(list);
    waitForRest(page, list);
    const double scrolled = list->property("contentY").toDouble() + 2 * 60;
    list->setProperty("contentY", scrolled);
    page.waitForFrame();
    const QString key = page.view.scrollKey();
    const std::set<QQuickItem*> made = rowItems(list);
    const std::size_t before = world.model->list().rows.size();

    const LinkedInSnapshot original = world.model->snapshot();
    LinkedInSnapshot archived = original;
    const std::string gone = world.model->list().rows.front().id();
    for (LinkedInListRow& row : archived.rows)
        if (row.id() == gone) row.record.row.archived = true;
    world.model->apply(archived);
    world.settle();
    ASSERT_TRUE(waitUntil([&] { return world.model->list().rows.size() == before - 1; }));
    page.waitForFrame();

    EXPECT_EQ(page.view.scrollKey(), key);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), scrolled);
    EXPECT_EQ(rowItems(list), made);
    expectRowsShownAcross(list);
    for (QQuickItem* row : rowItems(list)) {
        if (!row->isVisible()) continue;
        const auto at = static_cast<std::size_t>(row->property("index").toInt());
        ASSERT_LT(at, world.model->list().rows.size());
        EXPECT_EQ(row->property("rowId").toString().toStdString(), world.model->list().rows[at].id());
        EXPECT_NE(row->property("rowId").toString().toStdString(), gone);
    }

    world.model->apply(original);
    world.settle();
}

// The window's drawing of the rows in view, each row's band with the connection it holds, from
// under the header to the list's foot and short of its scroll bar.
struct DrawnRows {
    QImage image;
    std::vector<std::pair<QString, QRect>> rows;
};

DrawnRows drawnRows(PageHost& page, QQuickItem* list) {
    page.waitForFrame();
    DrawnRows drawn{page.window().grabWindow(), {}};
    const auto* header = list->property("headerItem").value<QQuickItem*>();
    const QRectF shown = list->mapRectToScene(QRectF(0, header ? header->height() : 0, list->width() - 16,
                                                     list->height() - (header ? header->height() : 0)));
    for (QQuickItem* row : rowItems(list)) {
        if (!row->isVisible()) continue;
        const QRectF band = row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).intersected(shown);
        if (band.height() < 1) continue;
        drawn.rows.emplace_back(row->property("name").toString(), band.toAlignedRect());
    }
    std::sort(drawn.rows.begin(), drawn.rows.end(),
              [](const auto& a, const auto& b) { return a.second.top() < b.second.top(); });
    return drawn;
}

// After the rows are reordered, refilled or ticked, every row in view draws what it holds: as a
// table made afresh over the same list and scrolled as far draws it, row by row. (Rows drawn
// through an image each under the software renderer kept parts of what they showed before.)
TEST(LinkedInTablePage, RowsReorderedOrRefilledDrawTheirOwnConnection) {
    struct Case {
        const char* name;
        std::function<void(PageHost&, World&)> change;
        double scrolled;
    };
    LinkedInListFilter searched;
    searched.showEveryone = true;
    searched.search = "an";
    const Case cases[] = {
        {"a header sort",
         [](PageHost& page, World&) { page.click(QStringLiteral("mac.linkedin.header.last")); }, 0},
        {"a header sort both ways",
         [](PageHost& page, World&) {
             page.click(QStringLiteral("mac.linkedin.header.last"));
             page.click(QStringLiteral("mac.linkedin.header.last"));
         },
         0},
        {"a scroll after a sort",
         [](PageHost& page, World&) { page.click(QStringLiteral("mac.linkedin.header.signals")); }, 5 * 60},
        {"a search that refills",
         [&](PageHost&, World& world) {
             world.model->setFilter(searched);
             world.settle();
         },
         0},
        {"ticks, a range and an untick, under the pointer",
         [](PageHost& page, World&) {
             const auto ticks = page.all(QStringLiteral("mac.linkedin.row.tick"));
             ASSERT_GE(ticks.size(), 5u);
             page.click(ticks[1]);
             page.click(ticks[4], Qt::ShiftModifier);
             page.click(ticks[2]);
         },
         0},
        {"a search cleared",
         [&](PageHost& page, World& world) {
             world.model->setFilter(searched);
             world.settle();
             page.waitForFrame();
             listEveryone(world);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World& world = sharedWorld();
        reset(world);
        listEveryone(world);
        const auto scrollTo = [&](PageHost& page, QQuickItem* list) {
            for (double y = 60; y <= c.scrolled; y += 60) {
                list->setProperty("contentY", list->property("contentY").toDouble() + 60);
                page.waitForFrame();
            }
        };
        DrawnRows changed;
        {
            PageHost page(world);
            QQuickItem* list = page.find(QStringLiteral("mac.linkedin.list"));
            ASSERT_TRUE(list);
            waitForRest(page, list);
            c.change(page, world);
            // The pointer off the rows, as over the fresh table: a row under it is drawn hovered.
            QTest::mouseMove(&page.window(), QPoint(4, 4));
            world.settle();
            page.waitForFrame();
            scrollTo(page, list);
            changed = drawnRows(page, list);
        }
        DrawnRows fresh;
        {
            PageHost page(world);
            QQuickItem* list = page.find(QStringLiteral("mac.linkedin.list"));
            ASSERT_TRUE(list);
            waitForRest(page, list);
            scrollTo(page, list);
            fresh = drawnRows(page, list);
        }
        ASSERT_GT(changed.rows.size(), 3u);
        ASSERT_EQ(changed.rows, fresh.rows);
        bool same = true;
        for (const auto& [name, band] : changed.rows) {
            const bool drawnRight = changed.image.copy(band) == fresh.image.copy(band);
            EXPECT_TRUE(drawnRight) << name.toStdString() << " is drawn as another connection at y "
                                    << band.top();
            same = same && drawnRight;
        }
        // Both drawings beside each other, to look at.
        const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
        if (!same && !dir.isEmpty()) {
            QDir().mkpath(dir);
            const QString stem = dir + "/table-redrawn-" + QString::fromLatin1(c.name).replace(' ', '-');
            changed.image.save(stem + "-changed.png");
            fresh.image.save(stem + "-fresh.png");
        }
    }
    reset(sharedWorld());
}

// The person card's LinkedIn block on its own, for a confirmed and a likely connection, and
// nothing without the page model or a connection.
TEST(LinkedInTablePage, CardBlockShowsTheMatchedConnectionAndAnswersALikelyOne) {
    World& world = sharedWorld();
    reset(world);
    LinkedInCardBlock block(world.model.get());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nimport PlimsyStyle\nimport PlimsyOrbitViews\n"
        "Rectangle { id: host; width: 320; height: 420; color: Color.surface\n"
        "  property QtObject linkedIn: null; property var keys: []; property real scale: 1\n"
        "  Plimsy.textScale: scale\n"
        "  CardLinkedIn { x: 16; y: 16; width: 288; linkedIn: host.linkedIn; keys: host.keys } }",
        QUrl(QStringLiteral("qrc:/linkedinviews-test/Card.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(320, 420);
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(root);
    root->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testing::waitDeadlineMs()));
    auto shows = [&](const char* id) {
        return PageHost::findIn(window.contentItem(), QString::fromUtf8(id)) != nullptr;
    };
    auto keysOf = [](const std::vector<std::string>& keys) {
        QStringList out;
        for (const auto& key : keys) out << QString::fromStdString(key);
        return out;
    };
    auto shoot = [&](const QString& name) {
        const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(testing::waitForFrame(window));
        EXPECT_TRUE(window.grabWindow().save(dir + "/" + name + ".png"));
    };

    const LinkedInListRow* confirmed = nullptr;
    const LinkedInListRow* likely = nullptr;
    for (const auto& row : world.model->snapshot().rows) {
        if (row.record.matchKeys.empty()) continue;
        if (!confirmed && row.inPhoneState() == LinkedInInPhone::confirmed) confirmed = &row;
        // A likely match whose connection offers changes to the phone contact: "Same person"
        // opens the update strip.
        if (!likely && row.inPhoneState() == LinkedInInPhone::toConfirm &&
            !LinkedInStrip::fields(*world.model, row).isEmpty())
            likely = &row;
    }
    ASSERT_TRUE(confirmed);
    root->setProperty("keys", keysOf(confirmed->record.matchKeys));
    EXPECT_TRUE(testing::waitForFrame(window));
    EXPECT_FALSE(shows("mac.orbit.drawer.linkedin"));  // no page model
    root->setProperty("linkedIn", QVariant::fromValue<QObject*>(&block));
    EXPECT_TRUE(testing::waitForFrame(window));
    EXPECT_TRUE(shows("mac.orbit.drawer.linkedin.box"));
    EXPECT_FALSE(shows("mac.orbit.drawer.linkedin.same"));
    shoot("card-linkedin-confirmed");
    root->setProperty("scale", 1.5);
    shoot("card-linkedin-confirmed-large");
    root->setProperty("scale", 1.0);
    QTest::mouseClick(&window, Qt::LeftButton, {},
                      PageHost::findIn(window.contentItem(), QStringLiteral("mac.orbit.drawer.linkedin.box"))
                          ->mapToScene(QPointF(10, 10))
                          .toPoint());
    ASSERT_FALSE(world.door->opened.empty());
    EXPECT_NE(world.door->opened.back().find("linkedin.com"), std::string::npos);

    root->setProperty("keys", QStringList{QStringLiteral("nobody's key")});
    EXPECT_TRUE(testing::waitForFrame(window));
    EXPECT_FALSE(shows("mac.orbit.drawer.linkedin"));

    ASSERT_TRUE(likely);
    const std::string url = likely->id();
    root->setProperty("keys", keysOf(likely->record.matchKeys));
    EXPECT_TRUE(testing::waitForFrame(window));
    ASSERT_TRUE(shows("mac.orbit.drawer.linkedin.same"));
    shoot("card-linkedin-likely");
    auto clickOn = [&](const char* id) {
        QQuickItem* item = PageHost::findIn(window.contentItem(), QString::fromUtf8(id));
        ASSERT_TRUE(item) << id;
        QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(5, 5)).toPoint());
    };
    // An answer the disk refuses is said on the card it was made on, with the folder and the
    // cause, and the connection still asks.
    {
        faults::WriteFaults full(world.dir / "state", faults::WriteFault::diskFull);
        clickOn("mac.orbit.drawer.linkedin.notThem");
        world.settle();
    }
    EXPECT_TRUE(testing::waitForFrame(window));
    QQuickItem* said =
        PageHost::findIn(window.contentItem(), QStringLiteral("mac.orbit.drawer.linkedin.said"));
    ASSERT_TRUE(said && said->isVisible());
    EXPECT_TRUE(
        said->property("text").toString().endsWith(QStringLiteral("can't be written (its disk is full).")))
        << said->property("text").toString().toStdString();
    EXPECT_FALSE(world.model->toast());
    EXPECT_TRUE(shows("mac.orbit.drawer.linkedin.same"));
    shoot("card-linkedin-not-saved");
    root->setProperty("scale", 1.5);
    shoot("card-linkedin-not-saved-large");
    root->setProperty("scale", 1.0);
    clickOn("mac.orbit.drawer.linkedin.same");
    world.settle();
    // The card shows the update strip "Same person" opened, and answers it.
    ASSERT_EQ(world.model->strip(), url);
    EXPECT_TRUE(testing::waitForFrame(window));
    ASSERT_TRUE(shows("mac.linkedin.strip"));
    EXPECT_TRUE(shows("mac.linkedin.strip.update"));
    shoot("card-linkedin-strip");
    clickOn("mac.linkedin.strip.skip");
    EXPECT_FALSE(world.model->strip());
    EXPECT_TRUE(world.model->answeredHere().count(url));
}

// The card's update strip draws a change as the table's strip does: the old value struck
// through, the note of what is kept, long values wrapping, and a group named in words.
TEST(LinkedInTablePage, TheCardsUpdateStripStrikesTheOldValueAndSaysWhatIsKept) {
    World world;  // its own: the phone people work somewhere, a connection's words are made long
    world.orbit = testing::linkedInOrbitModel(world.sample, [](MacOrbitLoad& load) {
        for (MacPersonRow& person : load.people) person.company = "Harbour & Finch Design Studio";
    });
    world.model->refreshPeople();
    world.settle();
    std::optional<LinkedInRecord> chosen;
    std::string phoneCompany;
    for (const auto& row : world.model->snapshot().rows) {
        const auto person = row.record.matchKeys.empty() ? std::nullopt : world.model->phoneRow(row.record);
        if (person && !person->company.empty()) {
            chosen = row.record;
            phoneCompany = person->company;
            break;
        }
    }
    ASSERT_TRUE(chosen) << "no connection matched to a phone person with a company";
    const std::string longCompany =
        "Northwind Consolidated Holdings and Regional Logistics Partners International";
    const std::string longTitle =
        "Senior Principal Director of Strategic Partnerships, Europe, Middle East and Africa";
    testing::testsOwnIo([&] {
        world.model->macStore().rewrite([&](std::vector<LinkedInRecord> records) {
            for (LinkedInRecord& record : records)
                if (record.row.profileURL == chosen->row.profileURL) {
                    record.row.company = longCompany;
                    record.row.title = longTitle;
                }
            return records;
        });
    });
    world.model->reload();
    world.settle();
    const LinkedInListRow* row = nullptr;
    for (const auto& candidate : world.model->snapshot().rows)
        if (candidate.id() == chosen->row.profileURL) row = &candidate;
    ASSERT_TRUE(row);
    world.model->confirmMatch(row->record);
    world.settle();
    ASSERT_EQ(world.model->strip(), chosen->row.profileURL);

    LinkedInCardBlock block(world.model.get());
    QuickHost host(
        QuickScene{.modules = {QStringLiteral("PlimsyOrbitViews")},
                   .body = QStringLiteral(
                       "  Rectangle { anchors.fill: parent; color: Color.surface }\n"
                       "  CardLinkedIn { x: 16; y: 16; width: 288; linkedIn: host.block; keys: host.keys }"),
                   .properties = {{QStringLiteral("block"), QVariant::fromValue<QObject*>(&block)},
                                  {QStringLiteral("keys"),
                                   [&] {
                                       QStringList keys;
                                       for (const auto& key : chosen->matchKeys)
                                           keys << QString::fromStdString(key);
                                       return QVariant(keys);
                                   }()}},
                   .size = {320, 620},
                   .visibleOnly = true});
    QQuickItem* strip = host.find(QStringLiteral("mac.linkedin.strip"));
    ASSERT_TRUE(strip);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(strip);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(LinkedInMacCopy::stripTitle.data()));

    const auto fields =
        LinkedInMacUpdate::fields(world.model->snapshot().row(chosen->matchKeys)->row(), phoneCompany);
    ASSERT_FALSE(fields.empty());
    ASSERT_EQ(fields.front().field, LinkedInMacUpdateField::Field::company);
    const LinkedInFieldLineText company = LinkedInFieldLineText::of(fields.front());
    ASSERT_TRUE(company.kept);
    QQuickItem* old = host.find(QStringLiteral("mac.linkedin.strip.old.company"));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->property("text").toString(), QString::fromStdString(phoneCompany));
    EXPECT_TRUE(old->property("font").value<QFont>().strikeOut());
    EXPECT_EQ(host.text(QStringLiteral("mac.linkedin.strip.kept.company")),
              QString::fromStdString(*company.kept));
    // Long values wrap inside the card rather than run past it.
    for (const char* id : {"mac.linkedin.strip.new.company", "mac.linkedin.strip.new.title"}) {
        QQuickItem* value = host.find(QString::fromUtf8(id));
        ASSERT_TRUE(value) << id;
        EXPECT_GT(value->property("lineCount").toInt(), 1) << id;
        EXPECT_LE(value->mapToItem(strip, QPointF(value->width(), 0)).x(), strip->width() + 0.5) << id;
    }
    host.shoot(QStringLiteral("card-linkedin-strip-long-change"));
}

// A Reconnect page model over the page model's rows and reasons, linked as the app model links it.
std::unique_ptr<MacReconnectModel> reconnectOver(LinkedInMacModel& model) {
    auto reconnect = std::make_unique<MacReconnectModel>();
    LinkedInMacModel* page = &model;
    MacReconnectLinks links;
    links.linkedInVisit = [page]() -> MacReconnectLinks::LinkedInVisit {
        return [snapshot = page->sharedSnapshot()](const std::function<void(const LinkedInRecord&)>& see) {
            for (const LinkedInListRow& row : snapshot->rows) see(row.record);
        };
    };
    links.linkedInCount = [page] { return page->snapshot().rows.size(); };
    links.linkedInReasons = [page] {
        ReconnectPicker::ReasonCounts reasons;
        for (const LinkedInReasonCount& count : page->snapshot().reasons)
            reasons.emplace_back(count.reason, count.people);
        return reasons;
    };
    links.phoneRow = [page](const LinkedInRecord& record) { return page->phoneRow(record); };
    links.reconnectAbout = [page](const std::optional<std::string>& reason,
                                  const std::vector<std::string>& urls) { page->reconnect(reason, urls); };
    reconnect->setMac(page, std::move(links));
    return reconnect;
}

std::optional<std::string> storedReason(LinkedInMacModel& model, const std::string& url) {
    for (const auto& record : model.macStore().records())
        if (record.row.profileURL == url) return record.row.reconnectReason;
    return std::nullopt;
}

// The person card's drawer takes the card pane's width kept with People and Orbit, with the
// pane's divider along its leading edge.
// Narrow windows and the largest text size: the header's title, Match & update and the counts
// never overlap, and the columns past the window's edge are reached by the table's sideways
// scroll, whose indicator shows. Everyone listed, the rows run past the window's foot, as a real
// export's do: the list that scrolls down leaves Shift with the wheel to the sideways scroll.
TEST(LinkedInTablePage, NarrowWindowsAndTheLargestTextKeepTheHeaderApartAndReachEveryColumn) {
    World& world = sharedWorld();
    reset(world);
    listEveryone(world);
    const struct {
        QSize size;
        double scale;
        const char* shot;
    } cases[] = {{{1024, 700}, 1.0, "table-1024x700"},
                 {{1280, 700}, 1.0, "table-1280x700"},
                 {{1024, 700}, 2.0, "table-1024x700-largest-text"},
                 {{1600, 900}, 2.0, "table-1600x900-largest-text"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        PageHost page(world, c.size, c.scale);
        QQuickItem* button = page.find(QStringLiteral("mac.linkedin.matchUpdate"));
        QQuickItem* count = page.find(QStringLiteral("mac.linkedin.count"));
        ASSERT_TRUE(button && count);
        const QRectF buttonRect = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        const QRectF countRect = count->mapRectToScene(QRectF(0, 0, count->width(), count->height()));
        EXPECT_FALSE(buttonRect.intersects(countRect)) << "the counts are drawn over Match & update";
        EXPECT_LE(countRect.right(), c.size.width() + 0.5) << "the counts run past the window";

        QQuickItem* sideways = page.find(QStringLiteral("mac.linkedin.sideways"));
        QQuickItem* last = page.find(QStringLiteral("mac.linkedin.header.last"));
        ASSERT_TRUE(sideways && last);
        const double lastRight =
            last->mapToItem(sideways->property("contentItem").value<QQuickItem*>(), QPointF(last->width(), 0))
                .x();
        QQuickItem* bar = page.find(QStringLiteral("mac.linkedin.sideways.bar"));
        if (!page.view.scrollsSideways()) {
            EXPECT_LE(lastRight, sideways->width() + 0.5);
            page.shoot(QString::fromUtf8(c.shot));
            continue;
        }
        EXPECT_GT(lastRight, sideways->width());
        EXPECT_GE(sideways->property("contentWidth").toDouble(), lastRight);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->property("policy").toInt(), 2 /* ScrollBar.AlwaysOn */);
        page.shoot(QString::fromUtf8(c.shot));

        // A sideways wheel over the rows, and Shift with the wheel, reach the right-hand columns.
        QQuickItem* list = page.find(QStringLiteral("mac.linkedin.list"));
        ASSERT_TRUE(list);
        ASSERT_GT(list->property("contentHeight").toDouble(), list->height() + 200)
            << "a list that never scrolls";
        const QPointF over = list->mapToScene(QPointF(200, 200));
        for (const auto& [delta, modifiers] :
             {std::pair{QPoint(-120 * 20, 0), Qt::KeyboardModifiers()},
              std::pair{QPoint(0, -120 * 20), Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            sideways->setProperty("contentX", 0);
            list->setProperty("contentY", list->property("originY"));
            const double top = list->property("contentY").toDouble();
            QWheelEvent wheel(over, page.window().mapToGlobal(over), QPoint(), delta, Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&page.window(), &wheel);
            page.waitForFrame();
            EXPECT_TRUE(waitUntil([&] { return !sideways->property("moving").toBool(); }));
            EXPECT_GT(sideways->property("contentX").toDouble(), 100)
                << "wheel " << delta.x() << "," << delta.y();
            EXPECT_EQ(list->property("contentY").toDouble(), top)
                << "wheel " << delta.x() << "," << delta.y();
        }
        page.shoot(QString::fromUtf8(c.shot) + QStringLiteral("-scrolled"));
        sideways->setProperty("contentX", 0);
    }
}

TEST(LinkedInTablePage, TheDrawerTakesTheCardPanesWidthAndDivider) {
    World& world = sharedWorld();
    reset(world);
    LinkedInPageView view(world.model.get());
    QuickHost host({.modules = {QStringLiteral("PlimsyLinkedInViews")},
                    .body = QStringLiteral(
                        "  LinkedInOrbitPage { anchors.fill: parent; page: host.model; paneWidth: 360\n"
                        "    drawer: Component { Rectangle { color: 'white' } }\n"
                        "    paneDivider: Component { Rectangle { objectName: 'divider'; width: 8 } } }"),
                    .properties = {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&view)}},
                    .size = {1200, 500},
                    .settle = [&world] { world.settle(); },
                    .visibleOnly = true});
    EXPECT_FALSE(host.find(QStringLiteral("divider")));
    world.model->setCard(world.model->snapshot().rows.front().id());
    host.settle();
    QQuickItem* drawer = host.find(QStringLiteral("mac.linkedin.drawer"));
    QQuickItem* divider = host.find(QStringLiteral("divider"));
    ASSERT_TRUE(drawer && divider);
    EXPECT_EQ(drawer->width(), 360);
    EXPECT_EQ(divider->mapToScene(QPointF(divider->width(), 0)).x(), drawer->mapToScene(QPointF(0, 0)).x());
    world.model->setCard(std::nullopt);
    host.settle();
}

// A click on a row's reason cell opens that row's reason popover, never the sheet; "Place" on a
// person only on LinkedIn opens the placer under the row's name. With a Reconnect page model
// that takes the rows, the popover and the sheet both hand over to its picker.
TEST(LinkedInTablePage, ReasonPopoverPlacerAndTheReconnectPicker) {
    World& world = sharedWorld();
    for (double scale : {1.0, 1.5}) {
        const QString suffix = scale > 1 ? QStringLiteral("-large") : QString();
        reset(world);
        const LinkedInListRow* only = nullptr;
        for (const auto& row : world.model->snapshot().rows)
            if (row.inPhoneState() == LinkedInInPhone::notInPhone) {
                only = &row;
                break;
            }
        ASSERT_TRUE(only);
        const std::string url = only->id();
        LinkedInListFilter one;
        one.showEveryone = true;
        one.search = only->row().name;
        world.model->setFilter(one);
        world.settle();
        ASSERT_FALSE(world.model->list().rows.empty());
        ASSERT_EQ(world.model->list().rows.front().id(), url);
        // Wide enough for every column at the larger size, whose columns widen with the text.
        PageHost page(world, {scale > 1 ? 2100 : 1600, 640}, scale);

        page.click(page.all(QStringLiteral("mac.linkedin.row.reasonCell")).front());
        EXPECT_FALSE(world.model->reasonShown());
        ASSERT_TRUE(page.find(QStringLiteral("mac.linkedin.reasonPopover")));
        page.click(QStringLiteral("mac.linkedin.reason.new"));
        page.type(QStringLiteral("Old  team"));
        page.shoot("table-reason-popover" + suffix);
        page.key(Qt::Key_Return);
        world.settle();
        EXPECT_EQ(storedReason(*world.model, url), "Old team");
        EXPECT_FALSE(page.find(QStringLiteral("mac.linkedin.reasonPopover")));

        world.model->perform(LinkedInActionItem::place, world.model->list().rows.front());
        page.waitForFrame();
        EXPECT_EQ(world.model->linkedInPlacing(), url);
        ASSERT_TRUE(page.find(QStringLiteral("mac.linkedin.placer")));
        page.shoot("table-placer" + suffix);
        page.key(Qt::Key_Escape);
        EXPECT_FALSE(world.model->linkedInPlacing());
        EXPECT_FALSE(page.find(QStringLiteral("mac.linkedin.placer")));

        auto reconnect = reconnectOver(*world.model);
        page.view.sheets()->setReconnect(reconnect.get());
        page.click(page.all(QStringLiteral("mac.linkedin.row.reasonCell")).front());
        ASSERT_TRUE(page.find(QStringLiteral("mac.reconnect.picker")));
        EXPECT_FALSE(page.find(QStringLiteral("mac.linkedin.reasonPopover")));
        page.shoot("table-reason-reconnect" + suffix);
        page.click(QStringLiteral("mac.reconnect.picker.cancel"));
        EXPECT_FALSE(page.find(QStringLiteral("mac.reconnect.picker")));
        // The row's "+ Reconnect" asks the sheet, which hands over the same way; Escape ends both.
        world.model->perform(LinkedInActionItem::reconnect, world.model->list().rows.front());
        page.waitForFrame();
        EXPECT_TRUE(world.model->reasonShown());
        ASSERT_TRUE(page.find(QStringLiteral("mac.reconnect.picker")));
        EXPECT_FALSE(page.find(QStringLiteral("mac.linkedin.reason")));
        page.key(Qt::Key_Escape);
        EXPECT_FALSE(world.model->reasonShown());
        EXPECT_FALSE(page.find(QStringLiteral("mac.reconnect.picker")));
        EXPECT_EQ(storedReason(*world.model, url), "Old team");
        world.model->reconnect(std::nullopt, {url});
        page.view.sheets()->setReconnect(nullptr);
    }
}

}  // namespace linkedin_page_test
}  // namespace plimsy
