// The people list before pairing over a started app model whose people load is a small fixture:
// bands and rows A to Z, the count line, header presses flipping only the active column, a search
// matching nobody, a row opening its person, the list without signals (the signals-off line above
// it), nobody at all (the no-access state or the empty one), and typing a search over a list
// that scrolls: rows taken out and put back rather than a reset, shown from the top.
#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/PlimsyWindow/first_open_model.h"
#include "app/firstrunviews/alone_list_model.h"
#include "app/firstrunviews/first_run_model.h"
#include "app/firstrunviews/tests/first_run_host.h"
#include "app/orbit/map/face_paint.h"
#include "app/orbit/map/mac_faces.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/model_fixture.h"

namespace plimsy::testing {
namespace alone_list_test {

MacPersonRow person(std::string id, std::string name, std::int64_t msgs, std::int64_t calls,
                    std::optional<std::string> lastDay) {
    MacPersonRow row;
    row.id = std::move(id);
    row.name = std::move(name);
    row.sortName = MacPersonRow::fold(row.name);
    row.searchKey = row.sortName;
    row.msgsTotal = msgs;
    row.callsTotal = calls;
    row.lastDay = std::move(lastDay);
    return row;
}

MacOrbitLoad fiveFriends(bool withSignals) {
    MacOrbitLoad load;
    load.withSignals = withSignals;
    load.people = {
        person("p1", "Zoë Quinn", 3, 40, "2024-05-01"), person("p2", "ana Lima", 1200, 2, "2024-06-01"),
        person("p3", "4 Seasons Deli", 0, 1, std::nullopt), person("p4", "Bob Stone", 55, 0, "2023-01-02"),
        person("p5", "Anders Berg", 7, 7, "2024-06-09")};
    load.people[1].crews = {"Climbing", "Book club", "Run"};
    load.people[3].details.groups = {MacPersonGroup{1, "3 people", 3, std::nullopt},
                                     MacPersonGroup{2, "4 people", 4, std::nullopt}};
    return load;
}

// A name as the list hands it on (isolated), without its isolates.
QString withoutIsolates(const QString& name) {
    QString plain = name;
    return plain.remove(QChar(0x2068)).remove(QChar(0x2069));
}

QStringList itemsOf(const MacAloneListModel& list) {
    QStringList items;
    for (int i = 0; i < list.rowCount(); ++i) {
        const QModelIndex at = list.index(i);
        items << (list.data(at, MacAloneListModel::KindRole) == "band"
                      ? "[" + list.data(at, MacAloneListModel::LetterRole).toString() + "]"
                      : withoutIsolates(list.data(at, MacAloneListModel::NameRole).toString()));
    }
    return items;
}

struct AloneWindow {
    ModelFixture fixture;
    std::unique_ptr<MacModel> model;
    std::unique_ptr<MacFirstRunModel> firstRun;
    std::unique_ptr<MacFirstOpenModel> firstOpen;
    std::unique_ptr<MacAloneListModel> list;
    std::unique_ptr<FirstRunHost> host;

    // `drawn`: the list's view is made at once; else draw() makes it.
    explicit AloneWindow(MacOrbitLoad load, QStringList arguments = {}, double textScale = 1.0,
                         bool drawn = true)
        : drawnScale(textScale) {
        fixture.arguments += arguments;
        fixture.env.orbitLoad = [load](const MacOrbitLoaderInputs&) { return load; };
        model = fixture.start();
        model->finishReading();
        firstRun = std::make_unique<MacFirstRunModel>(model.get());
        firstOpen = std::make_unique<MacFirstOpenModel>(model.get());
        list = std::make_unique<MacAloneListModel>(model.get());
        list->setClock([] { return Date::since1970(1718409600); });  // 2024-06-15, noon-ish UTC
        list->setTimeZone("UTC");
        model->orbitModel()->reload();
        EXPECT_TRUE(waitUntil([&] { return model->orbit()->ready(); }));
        if (drawn) draw();
    }

    void draw() {
        host = std::make_unique<FirstRunHost>(
            list.get(),
            QStringLiteral(
                "MacAloneOrbit { anchors.fill: parent; list: host.model; firstRun: host.extra.firstRun\n"
                "  signalsOffLine: Component { SignalsOffLine { words: host.extra.firstOpen.words; onOpen: "
                "host.model.openPermissions() } }\n"
                "  noAccessEmpty: Component { NoAccessEmpty { firstOpen: host.extra.firstOpen } } }"),
            QSize{1000, 700}, drawnScale,
            QVariantMap{{"firstRun", QVariant::fromValue<QObject*>(firstRun.get())},
                        {"firstOpen", QVariant::fromValue<QObject*>(firstOpen.get())}});
    }

    double drawnScale;  // the text size the view is drawn at
};

Bytes pngOf(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(bytes.begin(), bytes.end());
}

// A row's face is the person's photo once the faces cache has decoded it, off the window's
// thread; until then, without a photo, or for one that cannot be decoded, the initials.
TEST(AloneList, RowsDrawTheirPhotosElseTheInitials) {
    MacOrbitLoad load = fiveFriends(true);
    load.people[1].details.photo = pngOf({90, 60}, Qt::darkGreen);  // ana Lima
    load.people[1].details.photoFrom = MacPhotoSource::mac;
    load.people[3].details.photo = Bytes{'n', 'o', 'p', 'e'};  // Bob Stone
    load.people[3].details.photoFrom = MacPhotoSource::mac;
    AloneWindow w(load);
    auto& host = *w.host;
    ASSERT_TRUE(MacFaces::shared().settle(waitDeadlineMs()));
    ASSERT_TRUE(waitForFrames());
    std::map<QString, QQuickItem*> rows;
    for (auto* row : host.allVisible("mac.orbit.alone.row"))
        rows[withoutIsolates(row->property("name").toString())] = row;
    ASSERT_EQ(rows.size(), 5u);
    const auto face = [&](const QString& name) {
        return qobject_cast<FacePaint*>(FirstRunHost::findIn(rows[name], "mac.orbit.alone.face"));
    };
    // Only the rows with a photo make a face of the cache; the decoded one draws it, the broken
    // one its initials.
    ASSERT_NE(face("ana Lima"), nullptr);
    EXPECT_EQ(face("ana Lima")->width(), 26);
    EXPECT_TRUE(face("ana Lima")->showsPhoto());
    ASSERT_NE(face("Bob Stone"), nullptr);
    EXPECT_FALSE(face("Bob Stone")->showsPhoto());
    EXPECT_EQ(face("Bob Stone")->initials(), "BS");
    EXPECT_EQ(face("Zoë Quinn"), nullptr);
    const auto shownText = [](QQuickItem* under, const QString& text) {
        for (auto* item : under->findChildren<QQuickItem*>())
            if (item->inherits("QQuickText") && item->isVisible() &&
                item->property("text").toString() == text)
                return true;
        return false;
    };
    EXPECT_TRUE(shownText(rows["Zoë Quinn"], "ZQ"));
    EXPECT_TRUE(shownText(rows["4 Seasons Deli"], "SD"));
    EXPECT_FALSE(shownText(rows["ana Lima"], "AL"));

    // Drawn: the photo's green fills the face's middle; the initials sit on the primary tint.
    const QImage drawn = host.window().grabWindow();
    const auto pixel = [&](QQuickItem* row, QPointF at) {
        auto* person = FirstRunHost::findIn(row, "mac.orbit.alone.person");
        const QPointF faceTopLeft(0, (person->height() - 26) / 2);
        return drawn.pixelColor((person->mapToScene(faceTopLeft + at) * drawn.devicePixelRatio()).toPoint());
    };
    EXPECT_EQ(pixel(rows["ana Lima"], {13, 13}), QColor(Qt::darkGreen));
    EXPECT_EQ(pixel(rows["Bob Stone"], {13, 3}), face("Bob Stone")->tint());
    EXPECT_EQ(pixel(rows["Zoë Quinn"], {13, 3}), face("Bob Stone")->tint());
    host.shoot("alone-list-faces");
}

// A name sits beside its initials whatever its direction: a right-to-left name is not pushed to
// the far end of its cell.
TEST(AloneList, ARightToLeftNameSitsBesideItsInitials) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    for (const QString& name :
         {QStringLiteral("Ann Lee"), QString::fromUtf8("\u05d3\u05e0\u05d4 \u05db\u05d4\u05df")}) {
        QQmlComponent component(&engine);
        component.setData("import PlimsyFirstRunViews\nMacAloneRow { width: 900; showsSignals: false }",
                          QUrl(QStringLiteral("qrc:/alone-list-test/Row.qml")));
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{"name", name}}));
        ASSERT_TRUE(made) << component.errorString().toStdString();
        QQuickItem* shown = nullptr;
        for (auto* item : made->findChildren<QQuickItem*>())
            if (item->inherits("QQuickText") && item->property("text").toString() == name) shown = item;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->property("effectiveHorizontalAlignment").toInt(), Qt::AlignLeft)
            << name.toStdString();
    }
}

TEST(AloneList, BandsRowsHeadersSearchAndOpen) {
    AloneWindow w(fiveFriends(true));
    auto& host = *w.host;
    ASSERT_TRUE(host.shows("mac.orbit.alone.grid"));
    EXPECT_TRUE(host.shows("mac.first.card")) << "the card tops the list on the alone screen";
    EXPECT_FALSE(host.shows("mac.signalsOff"));
    EXPECT_EQ(host.text("mac.orbit.alone.title"), "5 people \u00b7 A to Z");
    EXPECT_EQ(itemsOf(*w.list), (QStringList{"[A]", "ana Lima", "Anders Berg", "[B]", "Bob Stone", "[Z]",
                                             "Zoë Quinn", "[#]", "4 Seasons Deli"}));
    const QModelIndex ana = w.list->index(1);
    EXPECT_EQ(w.list->data(ana, MacAloneListModel::MessagesRole), "1,200");
    EXPECT_EQ(w.list->data(ana, MacAloneListModel::LastRole), "2 wks ago");
    EXPECT_EQ(w.list->data(ana, MacAloneListModel::NameRole), "\u2068ana Lima\u2069");
    EXPECT_EQ(w.list->data(ana, MacAloneListModel::CrewsRole), "\u2068Climbing\u2069 \u00b7 3");
    EXPECT_EQ(w.list->data(w.list->index(4), MacAloneListModel::CrewsRole), "2 chats");
    EXPECT_EQ(w.list->data(w.list->index(8), MacAloneListModel::LastRole), "\u2014");
    EXPECT_EQ(host.text("mac.orbit.alone.header.person"), "Person \u2191 A\u2013Z");
    EXPECT_EQ(host.text("mac.orbit.alone.header.calls"), "Calls");
    host.shoot("alone-list-card");

    // Calls three times: its normal direction, reversed, normal again; no bands off the name.
    QStringList calls;
    for (int press = 0; press < 3; ++press) {
        host.click("mac.orbit.alone.header.calls");
        calls << host.text("mac.orbit.alone.header.calls");
        if (press == 0) {
            EXPECT_EQ(itemsOf(*w.list).first(), "Zoë Quinn");
        } else if (press == 1) {
            EXPECT_EQ(itemsOf(*w.list).first(), "Bob Stone");
        }
    }
    EXPECT_EQ(calls, (QStringList{"Calls \u25be", "Calls \u25b4", "Calls \u25be"}));
    EXPECT_EQ(host.text("mac.orbit.alone.header.person"), "Person");
    EXPECT_EQ(host.text("mac.orbit.alone.title"), "5 people");
    EXPECT_FALSE(itemsOf(*w.list).contains("[A]"));

    // A row opens its person.
    QSignalSpy opened(w.model->orbit(), &MacOrbitModel::openPersonChanged);
    host.click("mac.orbit.alone.person");
    EXPECT_EQ(w.model->orbit()->openPerson(), std::optional<std::string>("p1"));
    EXPECT_EQ(opened.count(), 1);

    // A search that matches nobody: the header stays, the table says so.
    w.list->setSearch("nobody at all");
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(w.list->rowCount(), 0);
    EXPECT_EQ(host.text("mac.orbit.alone.title"), "5 people \u00b7 0 shown");
    EXPECT_TRUE(host.shows("mac.orbit.alone.noMatches"));
    EXPECT_TRUE(host.shows("mac.orbit.alone.header.person"));
    host.shoot("alone-list-no-matches");
}

// Once a phone is paired no view draws the list: a load then sorts nobody for it on the window's
// thread. The rows come with a view and follow the loads while it is there; after it they stay
// for the next visit while they are unchanged, and a load with no view lets them go.
TEST(AloneList, HoldsItsRowsWhileAViewDrawsThemAndKeepsThemUnchangedForTheNext) {
    AloneWindow w(fiveFriends(true), {}, 1.0, false);
    const QStringList fiveItems{"[A]", "ana Lima",  "Anders Berg", "[B]",           "Bob Stone",
                                "[Z]", "Zoë Quinn", "[#]",         "4 Seasons Deli"};
    MacOrbitModel& orbit = *w.model->orbit();
    const auto reloaded = [&] {
        const auto loads = orbit.loads();
        orbit.reload();
        return waitUntil([&] { return orbit.loads() > loads; });
    };
    EXPECT_EQ(w.list->rowCount(), 0) << "rows taken with no view to draw them";
    ASSERT_TRUE(reloaded());
    EXPECT_EQ(w.list->rowCount(), 0) << "rows taken at a load with no view to draw them";

    w.draw();
    ASSERT_TRUE(w.host->shows("mac.orbit.alone.grid"));
    EXPECT_EQ(itemsOf(*w.list), fiveItems);
    EXPECT_EQ(w.host->text("mac.orbit.alone.title"), "5 people \u00b7 A to Z");
    ASSERT_TRUE(reloaded());
    EXPECT_EQ(itemsOf(*w.list), fiveItems);

    // Leaving and coming back to the same rows: neither a copy nor a reset.
    QSignalSpy resets(w.list.get(), &QAbstractItemModel::modelReset);
    w.host.reset();
    EXPECT_EQ(itemsOf(*w.list), fiveItems) << "unchanged rows let go as the view went";
    w.draw();
    EXPECT_EQ(itemsOf(*w.list), fiveItems);
    EXPECT_EQ(w.host->text("mac.orbit.alone.title"), "5 people \u00b7 A to Z");
    EXPECT_EQ(resets.count(), 0) << "the unchanged rows were taken again";

    // A search while no view draws them: the next view takes the new list.
    w.host.reset();
    w.list->setSearch("an");
    w.draw();
    EXPECT_EQ(itemsOf(*w.list), (QStringList{"[A]", "ana Lima", "Anders Berg"}));
    w.list->setSearch("");

    w.host.reset();
    ASSERT_TRUE(reloaded());
    EXPECT_EQ(w.list->rowCount(), 0) << "rows kept through a load with no view to draw them";
    w.draw();
    EXPECT_EQ(itemsOf(*w.list), fiveItems);
}

// The columns after the person keep their widths at the normal text size; at the largest they
// widen for their headers (sorted, with the direction, or not) and their widest cells, so no
// header or cell is cut, and sorting moves no column.
TEST(AloneList, ColumnsFitTheirWordsAtEveryTextSize) {
    MacOrbitLoad load = fiveFriends(true);
    load.people[0].msgsTotal = 12345;
    load.people[3].lastDay = "2016-01-02";  // "8 yrs ago"
    for (const double textScale : {1.0, 2.0}) {
        SCOPED_TRACE(textScale);
        AloneWindow w(load, {}, textScale);
        auto& host = *w.host;
        const char* keys[] = {"last", "messages", "calls"};
        auto widths = [&] {
            QList<qreal> widths;
            for (const char* key : keys)
                widths << host.find(QStringLiteral("mac.orbit.alone.header.") + key)->width();
            return widths;
        };
        const QList<qreal> unsorted = widths();
        if (textScale == 1.0) EXPECT_EQ(unsorted, (QList<qreal>{96, 76, 76}));
        for (const char* key : keys) {
            host.click(QStringLiteral("mac.orbit.alone.header.") + key);
            EXPECT_TRUE(waitForFrames());
            EXPECT_EQ(widths(), unsorted) << "sorted by " << key;
            QStringList cut;
            for (auto* text : host.find("mac.orbit.alone.grid")->findChildren<QQuickItem*>())
                if (text->inherits("QQuickText") && text->isVisible() && text->property("truncated").toBool())
                    cut << text->property("text").toString();
            EXPECT_TRUE(cut.isEmpty()) << "sorted by " << key << ": " << cut.join(", ").toStdString();
        }
        host.shoot(textScale == 1.0 ? "alone-list-columns" : "alone-list-columns-largest");
    }
}

// Sixty people over a dozen letters, more than the table shows at once.
MacOrbitLoad sixtyFriends() {
    const char* first[] = {"Ada", "Ben", "Cleo", "Dan", "Eva", "Finn",
                           "Gia", "Hal", "Ines", "Jon", "Kai", "Lena"};
    const char* last[] = {"Moss", "Park", "Reed", "Shaw", "Vale"};
    MacOrbitLoad load;
    load.withSignals = true;
    int id = 0;
    for (const char* given : first)
        for (const char* family : last) {
            ++id;
            load.people.push_back(
                person("p" + std::to_string(id), std::string(given) + " " + family, id, 0, "2024-06-01"));
        }
    return load;
}

// The orbit model's list as the names and bands itemsOf gives.
QStringList expectedItems(MacOrbitModel& orbit) {
    QStringList items;
    for (const MacAloneItem& item : orbit.aloneList().items)
        items << (item.band ? "[" + QString::fromStdString(*item.band) + "]"
                            : QString::fromStdString(orbit.rows()[item.index].name));
    return items;
}

// The person rows the table shows, top to bottom, as the view itself places them.
QStringList drawnRows(QQuickItem& table) {
    QStringList names;
    const qreal top = table.property("contentY").toReal();
    for (qreal y = top; y < top + table.height(); y += 8) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(&table, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(qreal, 20),
                                  Q_ARG(qreal, y));
        if (!item || item->property("kind") != "person") continue;
        const QString name = withoutIsolates(item->property("name").toString());
        if (names.isEmpty() || names.last() != name) names << name;
    }
    return names;
}

TEST(AloneList, TypingASearchTakesRowsOutAndPutsThemBackFromTheTop) {
    AloneWindow w(sixtyFriends());
    auto& host = *w.host;
    MacOrbitModel& orbit = *w.model->orbit();
    QAbstractItemModelTester checks(w.list.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(w.list.get(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(w.list.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(w.list.get(), &QAbstractItemModel::rowsInserted);
    auto* table = host.find("mac.orbit.alone.table");
    auto* field = host.find("mac.orbit.alone.search");
    ASSERT_TRUE(table && field);

    // Each step is keys typed into the field (Backspace as "\b"), then the search it leaves.
    struct Step {
        const char* keys;
        const char* search;
    };
    const Step steps[] = {{"e", "e"},   {"n", "en"},    {"\b", "e"}, {"\b", ""},
                          {"zz", "zz"}, {"\b\bk", "k"}, {"\ba", "a"}};
    for (const Step& step : steps) {
        table->setProperty("contentY", 400);  // scrolled down before each keystroke
        EXPECT_TRUE(waitForFrames());
        for (const char* key = step.keys; *key; ++key) {
            const bool back = *key == '\b';
            QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backspace : Qt::Key_A + (*key - 'a'),
                            Qt::NoModifier, back ? QString() : QString(QChar(*key)));
            QCoreApplication::sendEvent(field, &press);
        }
        EXPECT_TRUE(waitForFrames());
        ASSERT_EQ(w.list->search(), step.search);
        const QStringList expected = expectedItems(orbit);
        EXPECT_EQ(itemsOf(*w.list), expected) << step.search;
        EXPECT_TRUE(table->property("atYBeginning").toBool()) << step.search;
        const QStringList people = expected.filter(QRegularExpression("^[^\\[]"));
        const QStringList drawn = drawnRows(*table);
        ASSERT_EQ(drawn.isEmpty(), people.isEmpty()) << step.search;
        EXPECT_EQ(drawn, people.mid(0, drawn.size())) << step.search;
    }
    EXPECT_EQ(resets.count(), 0) << "a search over the same rows and sort never resets";
    EXPECT_GT(removed.count(), 0);
    EXPECT_GT(inserted.count(), 0);

    // Another sort is a new list: a reset.
    host.click("mac.orbit.alone.header.messages");
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(itemsOf(*w.list), expectedItems(orbit));
}

TEST(AloneList, WithoutSignalsOnlyPersonAndCrewsUnderTheSignalsOffLine) {
    AloneWindow w(fiveFriends(false), {"-PlimsyMacPretendNoAccess", "YES"});
    auto& host = *w.host;
    EXPECT_TRUE(host.shows("mac.signalsOff"));
    EXPECT_TRUE(host.shows("mac.orbit.alone.header.person"));
    for (const char* key : {"last", "messages", "calls"})
        EXPECT_FALSE(host.shows(QStringLiteral("mac.orbit.alone.header.") + key)) << key;
    host.shoot("alone-list-no-signals");
    // The line keeps to the leading side; its link opens Setup at the permissions row.
    auto* line = host.find("mac.signalsOff");
    EXPECT_LT(line->mapToScene(QPointF(line->width(), 0)).x(), host.window().width() * 0.75);
    host.click("mac.signalsOff.setup");
    EXPECT_EQ(w.model->selection(), MacPage::setup);
    EXPECT_EQ(w.model->setupRow(), NavSetupRow::permissions);
}

TEST(AloneList, NobodyReadShowsTheNoAccessOrTheEmptyState) {
    {
        AloneWindow w(MacOrbitLoad{}, {"-PlimsyMacPretendNoAccess", "YES"});
        EXPECT_TRUE(w.host->shows("mac.noAccess.empty"));
        EXPECT_FALSE(w.host->shows("mac.signalsOff"));
        EXPECT_FALSE(w.host->shows("mac.orbit.alone.grid"));
        w.host->shoot("alone-list-no-access");
    }
    MacOrbitLoad empty;
    empty.withSignals = true;
    AloneWindow w(empty);
    EXPECT_TRUE(w.host->shows("mac.orbit.alone.empty"));
    EXPECT_FALSE(w.host->shows("mac.noAccess.empty"));
    EXPECT_FALSE(w.host->shows("mac.signalsOff"));
}

}  // namespace alone_list_test
}  // namespace plimsy::testing
