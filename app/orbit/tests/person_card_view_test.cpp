// The person card and the placing dock drawn offscreen on the People page, over the generated
// sample with its phone side: what a click opens, Escape, the hand-off buttons on a stand-in
// desktop, the group list's toggle, the dock's steps, and pictures at two text sizes.
#include <QtQml/qqml.h>
#include <QDir>
#include <QFontMetricsF>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/handoff/handoff_opener.h"
#include "app/orbit/orbit_compose_handoff.h"
#include "app/orbit/orbit_page_model.h"
#include "app/orbit/tests/orbit_rows.h"
#include "app/tests/app_test_support.h"
#include "app/tests/door_count.h"
#include "design-tokens/PlimsyStyle/environment.h"
#include "people/handoff/desktop_apps.h"
#include "signals/cards/mac_people_load.h"
#include "signals/navigation/mac_text_scale.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/testsupport/quick_wait.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy {
namespace person_card_view_test {

using testing::DoorCount;
using testing::orbitRow;
using testing::placed;
using testing::waitUntil;

// The small sample read once with its phone side: rows as the People page gets them.
const std::vector<MacPersonRow>& sampleRows() {
    // The lambda runs on the first call and its result stays for the whole run, so the tests share
    // one generated sample and the returned reference remains valid. The rows are const: a test
    // that needs different people copies them, as sampleSubset does, or builds its own with
    // orbitRow.
    static const std::vector<MacPersonRow> rows = [] {
        // The world is the test's own setting up, on the window's thread on purpose.
        window_thread::Allowed setUp;
        // The folder is deleted when this lambda returns. Source and work directories are both
        // inside it, so the load has to finish here and just its rows are carried out.
        QTemporaryDir dir;
        const std::filesystem::path root = dir.path().toStdString();
        const SampleSourceOptions options = SampleSourceOptions::tiny(3);
        const SampleSourceSummary summary = generateSampleSource(root / "source", options);
        // One salt goes both to the phone side and to the load. Change it in this one place, so
        // that the two keep using the same value.
        const std::string salt = "card-view-salt";
        const SamplePhoneSide phone = makeSamplePhoneSide(summary, salt);
        MacPeopleLoad::Arguments arguments;
        arguments.sources = MacSources::locate(root / "source");
        arguments.workDir = root / "work";
        arguments.salt = salt;
        arguments.mirror = phone.mirror;
        // The load's clock is the sample's own "now", not the computer's, so what the rows say
        // about time does not shift with the day the tests run.
        arguments.now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
        arguments.readsSignals = true;
        return MacPeopleLoad::live(arguments).rows;
    }();
    return rows;
}

// The placed Business person with the most to show: kind, context, numbers, chats, crews.
std::string fullestBusinessPerson(const std::vector<MacPersonRow>& rows) {
    std::string best;
    // Starting below zero lets a person who scores 0 still be chosen. The result is empty when no
    // row passes the filter.
    int bestScore = -1;
    for (const MacPersonRow& row : rows) {
        const auto business = row.line(Layer::business);
        // Left out are people with no Business line, people whose Business line has no ring yet,
        // and rows that do not come from the Mac.
        if (!business || !business->ring || row.source != MacPersonRow::Source::mac) continue;
        // Kind and context weigh most, so a person with both (8) beats one with numbers, chats,
        // crews and tags but neither of them (2 + 2 + 2 + 1 = 7). The highest possible score is
        // 15.
        const int score = (business->kind ? 4 : 0) + (row.context ? 4 : 0) +
                          (!row.details.phones.empty() ? 2 : 0) + (!row.details.groups.empty() ? 2 : 0) +
                          (!row.crewIDs.empty() ? 2 : 0) + (!row.tags.empty() ? 1 : 0);
        // Strictly greater, so the first of several equal people wins and the choice follows the
        // order of the rows.
        if (score > bestScore) bestScore = score, best = row.id;
    }
    return best;
}

// A dozen of the sample's people and the ones named, in the sample's order: enough for the grid
// behind the card, and quick to draw.
std::vector<MacPersonRow> sampleSubset(const std::vector<std::string>& ids) {
    std::vector<MacPersonRow> rows;
    for (const MacPersonRow& row : sampleRows()) {
        // The first twelve rows are taken whoever they are; after that a row gets in when its id
        // is named. Each row is visited once, so a named person among the first twelve is not
        // doubled. With no ids the result is at most the first twelve people.
        if (rows.size() < 12 || std::find(ids.begin(), ids.end(), row.id) != ids.end()) rows.push_back(row);
    }
    return rows;
}

// The first person with no placed line who comes from the Mac and is not on the iPhone. The answer
// is an empty string when there is none, which the caller has to check before opening a card with
// it.
std::string firstUnplaced(const std::vector<MacPersonRow>& rows) {
    for (const MacPersonRow& row : rows)
        if (row.isUnplaced() && row.source == MacPersonRow::Source::mac && !row.onIPhone) return row.id;
    return {};
}

// A desktop with no application for any scheme, whose default opener opens every link, or
// (`opens` false) none, as a desktop with no handler answers.
class RecordingDesktop : public DesktopApps {
public:
    // Read at the moment of each openDefault, so a test can switch it after the page is built and
    // before it clicks.
    bool opens = true;
    std::vector<std::string> opened;
    // No default here and an empty set from allFor: together they leave the opener no application
    // to pick, so a link has to go through openDefault.
    std::optional<std::string> defaultFor(std::string_view) override { return std::nullopt; }
    std::set<std::string> allFor(std::string_view) override { return {}; }
    // Recorded with the application's name in front, so a link launched in an application cannot
    // pass for one given to the default opener: "app sms:x" against "sms:x".
    bool launch(const std::string& app, const Url& url) override {
        opened.push_back(app + " " + url.absoluteString());
        return true;
    }
    // A refused link is not recorded. An empty `opened` after a click therefore means that nothing
    // took the link.
    bool openDefault(const Url& url) override {
        if (!opens) return false;
        opened.push_back(url.absoluteString());
        return true;
    }
};

// One page in one window, with all it talks to. The order of the members matters: they are
// destroyed from the last to the first, so the QML tree goes before the window and the engine, and
// those go before the opener, the desktop and the model that the tree points at. The lambda given
// to `compose` holds `this`, so the object has to stay where it was made.
struct CardPage {
    std::unique_ptr<MacOrbitModel> model;
    // Declared before the opener, whose initializer uses it. The test keeps its own share, to read
    // what was opened and to switch `opens`.
    std::shared_ptr<RecordingDesktop> desktop = std::make_shared<RecordingDesktop>();
    HandoffOpener opener{desktop};
    std::vector<std::string> composed;
    // Keeps the ids in the order they are handed on. They are appended, so a second press would
    // add to the first one's ids.
    OrbitComposeHandoff compose{[this](const std::vector<MacComposePerson>& people) {
        for (const auto& person : people) composed.push_back(person.id);
    }};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    // The People page with the card beside its grid, or (`cardOnly`) the card alone at its width.
    CardPage(std::vector<MacPersonRow> people, int width = 1280, double scale = 1, bool withSignals = true,
             double cardWidth = 300, int height = 860, bool cardOnly = false) {
        // The people are captured by value because the model keeps this loader and may call it
        // after the constructor's arguments are gone. The sinks are made inside it, so a new load
        // starts with new ones.
        model = std::make_unique<MacOrbitModel>([people, withSignals] {
            MacOrbitLoad load;
            load.withSignals = withSignals;
            load.people = people;
            load.sink = std::make_shared<MacPreviewSink>();
            load.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, false, true);
            return load;
        });
        model->reload();
        // The rows may arrive after reload returns, so the model is waited for before the QML is
        // built on it.
        EXPECT_TRUE(waitUntil([&] { return model->ready(); }));
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // Both texts end in two closing braces: the first closes the drawer or the page, the
        // second closes the host Item that is opened in the source below. In both the card follows
        // the model's open person, so open() works the same way for either.
        const QByteArray content =
            cardOnly ? QByteArray(
                           "  PersonDrawer { width: host.cardWidth; height: parent.height; page: host.model\n"
                           "    rowId: host.model.openPerson; opener: host.opener } }")
                     : QByteArray(
                           "  OrbitPage { anchors.fill: parent; page: host.model; pinned: \"grid\"\n"
                           "    opener: host.opener; composeFromOrbit: host.compose; cardWidth: "
                           "host.cardWidth } }");
        // The source is compiled from memory. The URL gives it a name in error messages and a base
        // for relative addresses. The host passes the text scale to everything under it through
        // the attached property.
        component.setData(
            "import QtQuick\nimport PlimsyStyle\nimport PlimsyOrbitViews\n"
            "Item { id: host; required property QtObject model; property real scale: 1\n"
            "  property QtObject opener; property QtObject compose; property real cardWidth: 300\n"
            "  Plimsy.textScale: scale\n" +
                content,
            QUrl(QStringLiteral("qrc:/orbit-test/CardHost.qml")));
        // A constructor cannot use the ASSERT macros, which return a value from a void function,
        // so the failure is added by hand. It leaves `root` null and the window unshown; lookups
        // by name then find nothing and give null.
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        // `model` is a required property, so it has to be given at creation; setting it afterwards
        // would be too late and creation would fail. The objects are passed as plain pointers to
        // this struct's members, which have to outlive the tree.
        root.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"model", QVariant::fromValue<QObject*>(model.get())},
                                                   {"scale", scale},
                                                   {"opener", QVariant::fromValue<QObject*>(&opener)},
                                                   {"compose", QVariant::fromValue<QObject*>(&compose)},
                                                   {"cardWidth", cardWidth}})));
        EXPECT_TRUE(root) << component.errorString().toStdString();
        // With the card alone the window is as wide as the card and `width` is not used: a width
        // of 600 with a cardWidth of 260 gives a window of 260.
        window.resize(cardOnly ? static_cast<int>(cardWidth) : width, height);
        if (root) {
            // This makes the window the visual parent, which is what gets the tree drawn;
            // ownership stays with `root`. The size is set once and does not follow a later resize
            // of the window.
            root->setParentItem(window.contentItem());
            root->setSize(window.size());
        }
        // On the window too, as the main window sets it: the popovers drawn in its overlay
        // follow it.
        if (auto* values = qobject_cast<PlimsyStyle::EnvironmentAttached*>(
                qmlAttachedPropertiesObject<PlimsyStyle::Environment>(&window, true)))
            values->setTextScale(scale);
        window.show();
        // Clicks and grabs need a window that is really on screen, and show() may return before
        // that.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, testing::waitDeadlineMs()));
        settle();
    }

    // Waits for the window's next drawn frame: what was queued has run and the card is laid out.
    void settle() { EXPECT_TRUE(testing::waitForFrame(window)); }
    // Takes the QML tree down first, while the window, engine, model and opener its bindings refer
    // to are still alive. Keep this if members are added after `root`.
    ~CardPage() { root.reset(); }

    // Searches depth first, in the order of the child items, and gives the first shown match;
    // `under` itself is not tested. isVisible is false when a parent is hidden too, so null means
    // "not there" as well as "there but hidden". The tests use that to check that a part is not
    // shown.
    static QQuickItem* findIn(QQuickItem* under, const QString& name) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (child->objectName() == name && child->isVisible()) return child;
            if (QQuickItem* found = findIn(child, name)) return found;
        }
        return nullptr;
    }
    // Searches the whole window, the grid and the overlay included. Where a name or text could
    // also be met outside the card, inDrawer is the one to use.
    QQuickItem* item(const QString& name) const { return findIn(window.contentItem(), name); }
    QQuickItem* drawer() const { return item("mac.orbit.drawer"); }
    // Gives null when no card is open, so a test can check the result without first asking for the
    // drawer.
    QQuickItem* inDrawer(const QString& name) const {
        QQuickItem* card = drawer();
        return card ? findIn(card, name) : nullptr;
    }
    // Goes through the model and not through a click in the grid, so it also works when the window
    // holds the card alone.
    void open(const std::string& id) {
        model->setOpenPerson(id);
        settle();
    }
    // Clicks the middle of the item at its place in the window. The event goes to the window, so a
    // disabled or covered item is not forced to take it. The ASSERT leaves this helper and not the
    // calling test: after a null target the failure is recorded and the test goes on.
    void click(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    // The keys go to the window and so to whatever has the focus; the field must have it
    // beforehand. toLatin1 gives 0 for a character outside Latin-1, so use plain letters here.
    void type(const QString& text) {
        for (QChar c : text) QTest::keyClick(&window, c.toLatin1());
        settle();
    }
    // Does nothing unless PLIMSY_SHOTS_DIR is set. Its settle() is skipped as well then, so a test
    // must not count on shoot() as a wait.
    void shoot(const QString& name) {
        const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        settle();
        EXPECT_TRUE(window.grabWindow().save(dir + "/" + name + ".png"));
    }
};

TEST(PersonCardView, APlacedBusinessPersonsCardAtTwoTextSizes) {
    const std::string id = fullestBusinessPerson(sampleRows());
    ASSERT_FALSE(id.empty());
    for (double scale : {1.0, 1.5}) {
        // At scale 1 the card is drawn beside the grid in a window of 1280; at 1.5 it stands alone
        // in a window of 300.
        CardPage page(sampleSubset({id}), 1280, scale, true, 300, 860, scale != 1);
        page.open(id);
        QQuickItem* drawer = page.drawer();
        ASSERT_NE(drawer, nullptr);
        EXPECT_NEAR(drawer->width(), 300, 0.5);
        EXPECT_NE(page.item("mac.orbit.drawer.kind"), nullptr) << "a placed Business line shows its kind";
        EXPECT_NE(page.item("mac.orbit.drawer.tags"), nullptr);
        EXPECT_NE(page.item("mac.orbit.drawer.crews"), nullptr);
        EXPECT_NE(page.item("mac.orbit.drawer.typeHeading"), nullptr);
        EXPECT_EQ(page.item("mac.orbit.drawer.phoneOnly"), nullptr);
        // Nothing of the card runs out of its width.
        const double right = drawer->mapToScene(QPointF(drawer->width(), 0)).x();
        // Compared in window coordinates, because the card does not start at the left edge when
        // the grid is beside it. Half a pixel is allowed for rounding.
        for (const char* name : {"mac.orbit.drawer.lines", "mac.orbit.drawer.tags", "mac.card.context"}) {
            QQuickItem* part = page.item(name);
            ASSERT_NE(part, nullptr) << name;
            EXPECT_LE(part->mapToScene(QPointF(part->width(), 0)).x(), right + 0.5) << name;
        }
        // Each kind's words stay whole: none is cut in two to fit its choice ("Subordin-ate").
        for (const char* kind :
             {"boss", "subordinate", "peer", "prospect", "investor", "partner", "vendor", "other"}) {
            // The labels are looked for among the choice's direct children, so a label nested
            // deeper would go unmeasured. If the choice's structure changes, this loop has to
            // follow.
            QQuickItem* choice = page.item(QStringLiteral("mac.orbit.drawer.kind.") + kind);
            ASSERT_NE(choice, nullptr) << kind;
            for (const QList<QQuickItem*> children = choice->childItems(); QQuickItem * child : children) {
                // Asked by class name because QQuickText belongs to Qt's private headers.
                if (!child->inherits("QQuickText")) continue;
                const QFontMetricsF metrics(child->property("font").value<QFont>());
                // Measured word by word in the item's own font, which already carries the text
                // scale. A break between two words is fine; a word wider than its item would have
                // to be cut.
                for (const QString& word : child->property("text").toString().split(' '))
                    EXPECT_LE(metrics.horizontalAdvance(word), child->width() + 0.5)
                        << word.toStdString() << " at " << scale;
            }
        }
        page.shoot(scale == 1 ? "card-business" : "card-business-1.5");
    }
}

// A 10,000-character name takes a few lines and an ellipsis, not the whole card: the Type
// heading stays in view and the whole name is still there to select; a 40-digit number wraps
// inside the card.
TEST(PersonCardView, AVeryLongNameAndNumberStayInsideTheCard) {
    std::string name;
    while (name.size() < 10000) name += "Bartholomew ";
    // The loop adds 12 characters at a time and stops at 10,008. The cut to 10,000 falls after 833
    // whole repeats (9,996), so the name ends in "Bart" and not in a space that trimming could
    // take off.
    name.resize(10000);
    MacPersonRow row = orbitRow("a", name, {placed(Layer::friend_, Ring::inner)});
    row.details.phones = {std::string(40, '7')};
    CardPage page({row}, 300, 1, true, 300, 860, true);
    page.open("a");
    QQuickItem* drawer = page.drawer();
    ASSERT_NE(drawer, nullptr);
    QQuickItem* shown = page.inDrawer("mac.orbit.drawer.nameShown");
    ASSERT_NE(shown, nullptr);
    // Both are needed: three lines alone could be a name that just fits, while `truncated` says
    // that there was more to show.
    EXPECT_EQ(shown->property("lineCount").toInt(), 3);
    EXPECT_TRUE(shown->property("truncated").toBool());
    const double line = QFontMetricsF(shown->property("font").value<QFont>()).lineSpacing();
    // The spot around the name must not grow with the full text either. Two pixels are left for
    // rounding.
    EXPECT_LE(page.inDrawer("mac.orbit.drawer.nameSpot")->height(), 3 * line + 2);
    // Hidden until clicked: looked for among every item of the card, shown or not.
    const std::function<QQuickItem*(QQuickItem*)> findWhole = [&](QQuickItem* under) -> QQuickItem* {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (child->objectName() == "mac.orbit.drawer.name") return child;
            if (QQuickItem* found = findWhole(child)) return found;
        }
        return nullptr;
    };
    QQuickItem* whole = findWhole(drawer);
    ASSERT_NE(whole, nullptr);
    // The two extra characters are U+2068 before the name and U+2069 after it. The count shows
    // that the name is shortened in the drawing and not in the text.
    EXPECT_EQ(whole->property("length").toInt(), 10000 + 2) << "the name whole, between its isolates";
    QQuickItem* heading = page.inDrawer("mac.orbit.drawer.typeHeading");
    ASSERT_NE(heading, nullptr);
    // The heading comes below the name, so a name drawn in full would push it far down the window
    // of 860.
    EXPECT_LT(heading->mapToScene(QPointF(0, 0)).y(), 400);

    QQuickItem* number = page.inDrawer("mac.orbit.drawer.reach.text");
    ASSERT_NE(number, nullptr);
    const double right = drawer->mapToScene(QPointF(drawer->width(), 0)).x();
    EXPECT_LE(number->mapToScene(QPointF(number->width(), 0)).x(), right + 0.5);
    // The item can keep to the card while its text runs over the item's edge, so the drawn width
    // is checked apart from the item's. Without wrapping, the 40 digits on one line would fail
    // here.
    EXPECT_LE(number->property("contentWidth").toReal(), number->width() + 0.5);
    page.shoot("card-long-name");
}

// A number on the card is a menu of its hand-offs: a click opens it, a line for each.
TEST(PersonCardView, ANumberOpensTheMenuOfItsHandOffs) {
    MacPersonRow ann = orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::inner)});
    ann.details.phones = {"+1 555 0101"};
    CardPage page({ann}, 300, 1, true, 300, 860, true);
    page.open("a");
    page.click(page.inDrawer("mac.orbit.drawer.reach.text"));
    QStringList lines;  // the menu's, drawn in the window's overlay
    // The menu is drawn in the overlay and not under the drawer, so the walk starts at the
    // window's content item. Hidden branches are skipped whole, which keeps the lines of a closed
    // menu out of the count.
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* under) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (!child->isVisible()) continue;
            if (child->inherits("QQuickMenuItem")) lines << child->property("text").toString();
            look(child);
        }
    };
    look(page.window.contentItem());
    EXPECT_EQ(lines.size(), 3) << lines.join(QStringLiteral(", ")).toStdString();
}

// A name from a vCard with line breaks in it heads the card on one line, and a direction override
// in it is dropped.
TEST(PersonCardView, ANameWithLineBreaksAndAnOverrideKeepsToItsLine) {
    CardPage page({orbitRow("a", "Eve\r\nTEL:1\r\n\u202EEMAIL", {placed(Layer::friend_, Ring::inner)})}, 300,
                  1, true, 300, 860, true);
    page.open("a");
    QQuickItem* shown = page.inDrawer("mac.orbit.drawer.nameShown");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("lineCount").toInt(), 1);
    // Each \r\n becomes one space, not two, the override is gone, and the whole name stands
    // between its isolates U+2068 and U+2069.
    EXPECT_EQ(shown->property("text").toString(), QStringLiteral("\u2068Eve TEL:1 EMAIL\u2069"));
}

// The tag and crew sections are not there at all for a person without a placement; the card has a
// city line and a "why" beside the context in their place.
TEST(PersonCardView, AnUnplacedPersonsLabelsAreReadOnly) {
    const std::string id = firstUnplaced(sampleRows());
    ASSERT_FALSE(id.empty());
    CardPage page(sampleSubset({id}), 300, 1, true, 300, 860, true);
    page.open(id);
    ASSERT_NE(page.drawer(), nullptr);
    EXPECT_EQ(page.item("mac.orbit.drawer.tags"), nullptr);
    EXPECT_EQ(page.item("mac.orbit.drawer.crews"), nullptr);
    EXPECT_NE(page.item("mac.orbit.drawer.cityLine"), nullptr);
    EXPECT_NE(page.item("mac.card.context.why"), nullptr);
    page.shoot("card-unplaced");
}

// Two widths, to show that the cell follows the card and is not fixed: 260 gives 228 and 520 gives
// 488. The window takes the card's width here, so the 600 has no effect.
TEST(PersonCardView, TheCityCellTakesTheCardsWidthLessItsMargins) {
    for (double width : {260.0, 520.0}) {
        CardPage page({orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::inner)})}, 600, 1, true, width,
                      860, true);
        page.open("a");
        QQuickItem* city = page.inDrawer("mac.orbit.cell.city");
        ASSERT_NE(city, nullptr);
        EXPECT_NEAR(city->width(), width - 32, 0.5);
    }
}

// The card's text fields show what is typed in them at the default and the largest text size:
// the City editor's field, the tag typed after "Other…" and a new crew's name each take the text,
// and each is tall enough for its font's line.
TEST(PersonCardView, TheCardsFieldsShowWhatIsTypedAtTheDefaultAndTheLargestTextSize) {
    struct Field {
        const char* name;
        const char* opener;  // clicked in the card to show the field
    };
    const std::vector<Field> fields = {
        {"mac.orbit.editor.cityField", "mac.orbit.cell.city"},
        {"mac.orbit.drawer.tags.other", "mac.orbit.drawer.tags.otherChip"},
        {"mac.orbit.editor.newCrewName", "mac.orbit.editor.newCrew"},
    };
    // Each field gets a new page, so an editor left open or a scroll position from the one before
    // cannot help or hinder it.
    for (const double scale : {MacTextScale::normal, MacTextScale::steps.back()}) {
        for (const Field& f : fields) {
            SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(scale));
            CardPage page({orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::inner)})}, 1280, scale);
            page.open("a");
            // Scrolled to, as the user would at the largest text, where the card runs long.
            QQuickItem* opener = page.inDrawer(QString::fromLatin1(f.opener));
            ASSERT_NE(opener, nullptr);
            // Climbs from the opener to the nearest Flickable around it, the one whose contentY
            // has to move to bring the opener into view.
            QQuickItem* scroller = opener->parentItem();
            while (scroller && !scroller->inherits("QQuickFlickable")) scroller = scroller->parentItem();
            ASSERT_NE(scroller, nullptr);
            // Measured in the content and not in the view, so the position does not depend on how
            // far the card is already scrolled.
            const QPointF at =
                opener->mapToItem(scroller->property("contentItem").value<QQuickItem*>(), QPointF());
            // The furthest the card can scroll. It is 0 when the content is shorter than the view;
            // a negative value would give std::clamp an upper bound below its lower one, which it
            // does not allow.
            const qreal most =
                std::max<qreal>(0, scroller->property("contentHeight").toReal() - scroller->height());
            // Puts the opener in the middle of the view as far as the ends allow. With a view of
            // 800 and content of 1500 the limit is 700: an opener at 1000 gives 600, one at 1300
            // would give 900 and is held at 700.
            scroller->setProperty("contentY", std::clamp<qreal>(at.y() - scroller->height() / 2, 0, most));
            // The click is aimed at the opener's place in the window, so the scrolled card has to
            // be laid out first.
            page.settle();
            page.click(opener);
            // The editor may appear later than the frame that follows the click, so the field is
            // looked up again until it is shown.
            QQuickItem* field = nullptr;
            ASSERT_TRUE(
                waitUntil([&] { return (field = page.item(QString::fromLatin1(f.name))) != nullptr; }));
            EXPECT_TRUE(field->isEnabled());
            // Gives the field the keys whether or not its opener did so; this test is about what
            // the field shows, not about where the focus goes.
            field->forceActiveFocus();
            page.type("Berg");
            EXPECT_EQ(field->property("text").toString(), QStringLiteral("Berg"))
                << "the typing did not land";
            const double line = QFontMetricsF(field->property("font").value<QFont>()).height();
            // The room left for the text: the field's height less its paddings. A field of 30 with
            // 6 above and 6 below has 18, which must hold one line of its font.
            const double inside = field->height() - field->property("topPadding").toReal() -
                                  field->property("bottomPadding").toReal();
            EXPECT_GE(inside, line - 0.5) << "the field is shorter than its font's line";
            // Inside the window, where it can be seen.
            const QRectF shown = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
            // isVisible says nothing about an item lying outside the window, so the field's
            // rectangle is checked against the window's.
            EXPECT_TRUE(QRectF(0, 0, page.window.width(), page.window.height()).contains(shown));
            if (std::string(f.name) == "mac.orbit.editor.cityField")
                page.shoot(scale == MacTextScale::normal ? "card-city-editor-typed"
                                                         : "card-city-editor-typed-largest");
        }
    }
}

// In a window of 760 the card keeps the width it was given and the grid is still shown along with
// it.
TEST(PersonCardView, ANarrowWindowFloatsTheCardOverTheGrid) {
    const std::string id = fullestBusinessPerson(sampleRows());
    CardPage page(sampleSubset({id}), 760, 1, true, 260);
    page.open(id);
    QQuickItem* drawer = page.drawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_NEAR(drawer->width(), 260, 0.5);
    EXPECT_NE(page.item("mac.orbit.grid"), nullptr);
    page.shoot("card-260-over-grid");
}

TEST(PersonCardView, EscapeCancelsTheContextEditorThenClosesTheCard) {
    CardPage page({orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::inner)})});
    page.open("a");
    page.click(page.item("mac.card.context.add"));
    QQuickItem* field = page.item("mac.card.context.field");
    ASSERT_NE(field, nullptr);
    // Typed without focusing the field first, so opening the editor has to put the focus in it.
    page.type("climbing");
    page.shoot("card-context-editor");
    // The first Escape belongs to the editor: it drops the draft, leaves the card open and stores
    // nothing in the model.
    QTest::keyClick(&page.window, Qt::Key_Escape);
    page.settle();
    EXPECT_EQ(page.item("mac.card.context.field"), nullptr);
    EXPECT_NE(page.drawer(), nullptr) << "the editor's Cancel took Escape";
    EXPECT_FALSE(page.model->placing().row("a")->context);

    // The editor is opened a second time and the saved text must be exactly the new words, so a
    // "climbing" left over from the cancelled draft would show up here.
    page.click(page.item("mac.card.context.add"));
    page.type("met at the gym");
    page.click(page.item("mac.card.context.save"));
    EXPECT_EQ(page.model->placing().row("a")->context, "met at the gym");
    EXPECT_NE(page.item("mac.card.context.edit"), nullptr);

    // With no editor open, the same key now closes the card.
    QTest::keyClick(&page.window, Qt::Key_Escape);
    page.settle();
    EXPECT_EQ(page.drawer(), nullptr);
    // A closed card can be told by the model as no value or as an empty id; both are accepted.
    EXPECT_TRUE(!page.model->openPerson() || page.model->openPerson()->empty());
}

TEST(PersonCardView, ANewPersonDropsTheDraftAndTheTypeChips) {
    CardPage page({orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::inner)}),
                   orbitRow("b", "Bo Chan", {placed(Layer::family, Ring::outer)})},
                  300, 1, true, 300, 860, true);
    // Bo's card is left with the Type chips out and a context draft open. Going to Ann must drop
    // the draft, and coming back to Bo must not bring the chips back.
    page.open("b");
    page.click(page.item("mac.orbit.drawer.addType"));
    EXPECT_NE(page.item("mac.orbit.drawer.typeChips"), nullptr);
    page.click(page.item("mac.card.context.add"));
    ASSERT_NE(page.item("mac.card.context.field"), nullptr);
    page.open("a");
    EXPECT_EQ(page.item("mac.card.context.field"), nullptr);
    page.open("b");
    EXPECT_EQ(page.item("mac.orbit.drawer.typeChips"), nullptr);
}

// The tag chip of the card drawn for `tag` (isolated, as it comes from outside), shown or not.
QQuickItem* tagChip(QQuickItem* under, const QString& tag) {
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
        // The "selected" property tells the chip from the text item inside it, which can carry the
        // same words. Hidden items are looked at too, and a tag matches just when the whole text
        // is equal.
        if (child->property("selected").isValid() &&
            child->property("text").toString() == QStringLiteral("\u2068") + tag + QStringLiteral("\u2069"))
            return child;
        if (QQuickItem* found = tagChip(child, tag)) return found;
    }
    return nullptr;
}

// Two people with the same parts drawn: another person's card draws them in the items already
// made (a card built again for each click costs the click its frame), each showing the new
// person's values.
TEST(PersonCardView, AnotherPersonsCardIsDrawnInTheItemsAlreadyMade) {
    // Each person has one of the two tags and the card offers both, so "books" stands unselected
    // on Ann's card and selected on Bo's.
    MacPersonRow ann = orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::inner)}, {"climbing"});
    ann.details.phones = {"+1 555 0101"};
    MacPersonRow bo = orbitRow("b", "Bo Chan", {placed(Layer::friend_, Ring::outer)}, {"books"});
    bo.details.phones = {"+1 555 0202"};
    CardPage page({ann, bo}, 300, 1, true, 300, 860, true);
    page.open("a");
    const QStringList parts = {"mac.orbit.drawer.call", "mac.orbit.drawer.ring.friend.inner",
                               "mac.orbit.drawer.reach.text"};
    // A QPointer turns null when its item is deleted. A part that was deleted and made again is
    // noticed even if the new item gets the old one's address.
    std::vector<QPointer<QQuickItem>> made;
    for (const QString& name : parts) {
        made.push_back(page.inDrawer(name));
        ASSERT_NE(made.back(), nullptr) << name.toStdString();
    }
    const QPointer<QQuickItem> books = tagChip(page.drawer(), "books");
    ASSERT_NE(books, nullptr);
    EXPECT_FALSE(books->property("selected").toBool());

    page.open("b");
    for (int at = 0; at < parts.size(); ++at) {
        const QPointer<QQuickItem>& before = made[static_cast<std::size_t>(at)];
        // Asks two things: the old item is still alive, and the name still leads to that same
        // item.
        EXPECT_TRUE(before && page.inDrawer(parts[at]) == before)
            << parts[at].toStdString() << " was made again";
    }
    QQuickItem* number = page.inDrawer("mac.orbit.drawer.reach.text");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->property("text").toString(), QStringLiteral("+1 555 0202"));
    QQuickItem* inner = page.inDrawer("mac.orbit.drawer.ring.friend.inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->property("current").toBool()) << "Bo is on the outer ring";
    QQuickItem* chip = tagChip(page.drawer(), "books");
    ASSERT_NE(chip, nullptr);
    // The same item must now carry the tag as one of Bo's own. Swapping the texts of two fixed
    // chips would also look right, but would fail here.
    EXPECT_TRUE(books && chip == books) << "the chip did not move with its tag (Bo's own come first)";
    EXPECT_TRUE(chip->property("selected").toBool());
    QQuickItem* climbing = tagChip(page.drawer(), "climbing");
    ASSERT_NE(climbing, nullptr);
    // Compared by x alone, which tells the order while the two chips stand in one row.
    EXPECT_LT(chip->mapToScene({0, 0}).x(), climbing->mapToScene({0, 0}).x()) << "drawn in the new order";
}

// Space on a tag chip puts the tag on, and the keys stay on that tag's chip (the person's own
// tags come first, so the chip moves).
TEST(PersonCardView, TheKeysStayOnATagsChipWhenItsTagGoesOn) {
    CardPage page({orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::inner)}, {"climbing"}),
                   orbitRow("b", "Bo Chan", {placed(Layer::friend_, Ring::outer)}, {"books"})},
                  300, 1, true, 300, 860, true);
    page.open("a");
    QQuickItem* books = tagChip(page.drawer(), "books");
    ASSERT_NE(books, nullptr);
    QQuickItem* stop = nullptr;
    // The keys are taken by a child of the chip and not by the chip itself, so the child that Tab
    // stops at is looked for.
    for (const QList<QQuickItem*> children = books->childItems(); auto* child : children)
        if (child->activeFocusOnTab()) stop = child;
    ASSERT_NE(stop, nullptr);
    stop->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(stop->hasActiveFocus());
    QTest::keyClick(&page.window, Qt::Key_Space);
    // The tag is waited for in the model first; the frame after that draws the chips in their new
    // order.
    ASSERT_TRUE(waitUntil([&] { return page.model->labels()->hasTag("a", "books"); }));
    page.settle();
    QQuickItem* focused = page.window.activeFocusItem();
    ASSERT_NE(focused, nullptr);
    QQuickItem* chip = tagChip(page.drawer(), "books");
    ASSERT_NE(chip, nullptr);
    // The chip is looked up anew by its tag, so this holds only if the focus travelled with the
    // tag. Focus left behind at the old position would sit in another tag's chip.
    EXPECT_EQ(focused->parentItem(), chip) << "the keys left the chip";
    EXPECT_TRUE(chip->property("selected").toBool());
}

// The page model knows whose card shows the Type chips: set by + Type, cleared by + Type again,
// by a pick and by another person's card.
TEST(PersonCardView, ThePageKnowsWhoseCardPicksAType) {
    CardPage page({orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::inner)}),
                   orbitRow("b", "Bo Chan", {placed(Layer::family, Ring::outer)})},
                  300, 1, true, 300, 860, true);
    // Made after the page has loaded and before the first card is opened, so the count covers just
    // the steps below.
    QSignalSpy told(page.model.get(), &MacOrbitModel::cardPicksTypeChanged);
    page.open("b");
    EXPECT_FALSE(page.model->cardPicksType());
    page.click(page.item("mac.orbit.drawer.addType"));
    EXPECT_EQ(page.model->cardPicksType(), "b");
    page.click(page.item("mac.orbit.drawer.addType"));
    EXPECT_FALSE(page.model->cardPicksType());

    page.click(page.item("mac.orbit.drawer.addType"));
    page.open("a");
    EXPECT_FALSE(page.model->cardPicksType()) << "the chips went with Bo's card";

    page.click(page.item("mac.orbit.drawer.addType"));
    EXPECT_EQ(page.model->cardPicksType(), "a");
    QQuickItem* chips = page.item("mac.orbit.drawer.typeChips");
    ASSERT_NE(chips, nullptr);
    // The chip is recognised by the value of its `type` property, which does not depend on the
    // label drawn on it.
    const std::function<QQuickItem*(QQuickItem*)> family = [&family](QQuickItem* under) -> QQuickItem* {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (child->property("type").toString() == QLatin1String("family")) return child;
            if (QQuickItem* found = family(child)) return found;
        }
        return nullptr;
    };
    page.click(family(chips));
    EXPECT_FALSE(page.model->cardPicksType());
    EXPECT_EQ(page.item("mac.orbit.drawer.typeChips"), nullptr);
    // Bo's chips go on, off and on again, opening Ann takes them off, hers go on and the pick
    // takes them off: six. Opening Bo's card at the start changes nothing and must not be told.
    EXPECT_EQ(told.count(), 6) << "each change told once, and only changes";
}

// At 1280 x 800 the chips of the Types a person lacks, three to a row where they fit, stay
// inside the card: for a placed person ("+ Type") and an unplaced one ("Place", all six).
TEST(PersonCardView, TheTypeChipsStayInsideTheCardAt1280By800) {
    CardPage page(
        {orbitRow("a", "Ann Lee", {placed(Layer::friend_, Ring::inner)}), orbitRow("b", "Bo Chan", {})}, 1280,
        1, true, 300, 800);
    for (const char* id : {"a", "b"}) {
        page.open(id);
        page.click(page.item("mac.orbit.drawer.addType"));
        QQuickItem* chips = page.item("mac.orbit.drawer.typeChips");
        ASSERT_NE(chips, nullptr) << id;
        QQuickItem* drawer = page.drawer();
        ASSERT_NE(drawer, nullptr);
        const double right = drawer->mapToScene(QPointF(drawer->width(), 0)).x();
        int seen = 0;
        // Chips are the items that have both a `type` and a `tint`. They are counted as well as
        // measured, since a walk that found no chip would otherwise pass.
        const std::function<void(QQuickItem*)> check = [&](QQuickItem* under) {
            for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
                if (!child->isVisible()) continue;
                if (child->property("type").isValid() && child->property("tint").isValid()) {
                    ++seen;
                    EXPECT_LE(child->mapToScene(QPointF(child->width(), 0)).x(), right + 0.5)
                        << id << ": " << child->property("type").toString().toStdString();
                }
                check(child);
            }
        };
        check(chips);
        // Ann already has Friend, so five Types are left for her; Bo has none and gets six. Five
        // is the lower bound that fits both.
        EXPECT_GE(seen, 5) << id;
        page.shoot(QStringLiteral("card-type-chips-1280-") + id);
    }
}

// The text item drawn with exactly these words anywhere in the window (a shown tip lives in the
// window's overlay), or none.
QQuickItem* drawnText(QQuickItem* under, const QString& text) {
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
        // A hidden branch is skipped whole, so null can also mean "not drawn any more". The tip
        // test waits for that.
        if (!child->isVisible()) continue;
        if (child->inherits("QQuickText") && child->property("text").toString() == text) return child;
        if (QQuickItem* found = drawnText(child, text)) return found;
    }
    return nullptr;
}

// The tips of the × on the grid's line and on the card's Type line name the person: a name with
// markup shows as its characters.
TEST(PersonCardView, RemoveTipsDrawTheNameAsPlainText) {
    const QString name = QStringLiteral("<b>Ann</b> <i>Lee</i>");
    CardPage page({orbitRow("a", name.toStdString(), {placed(Layer::family, Ring::inner)})});
    page.open("a");
    const QString help = QStringLiteral("Removed Family from \u2068") + name + QStringLiteral("\u2069");
    const auto hover = [&](QQuickItem* target) {
        // Two moves one pixel apart, so that the last one is a real change of place even if the
        // pointer was already at the target.
        const QPoint over = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseMove(&page.window, over - QPoint(1, 0));
        QTest::mouseMove(&page.window, over);
    };
    const auto expectPlainTip = [&] {
        ASSERT_TRUE(waitUntil([&] { return drawnText(page.window.contentItem(), help) != nullptr; }));
        // The `text` property gives the markup back as it was set whatever the format, so equal
        // words do not show how it is drawn; the format has to be checked too.
        EXPECT_EQ(drawnText(page.window.contentItem(), help)->property("textFormat").toInt(),
                  int(Qt::PlainText));
    };

    // The grid row's ×, shown while the row is hovered.
    QQuickItem* row = page.item("mac.orbit.row");
    ASSERT_NE(row, nullptr);
    hover(row);
    QQuickItem* gridRemove = nullptr;
    // The × is found by its character, and within this row alone. It appears after the hover,
    // hence the wait.
    ASSERT_TRUE(
        waitUntil([&] { return (gridRemove = drawnText(row, QStringLiteral("\u00d7"))) != nullptr; }));
    hover(gridRemove);
    expectPlainTip();

    // Away until that tip is gone, then the card's ×.
    QTest::mouseMove(&page.window, QPoint(1, 1));
    // Both tips have the same words. If the first were still up, the check for the card's × would
    // be met by the grid's tip.
    ASSERT_TRUE(waitUntil([&] { return drawnText(page.window.contentItem(), help) == nullptr; }));
    QQuickItem* cardRemove = page.inDrawer("mac.orbit.drawer.remove.family");
    ASSERT_NE(cardRemove, nullptr);
    hover(cardRemove);
    expectPlainTip();
}

TEST(PersonCardView, HandoffButtonsOpenThroughTheOpener) {
    MacPersonRow row = orbitRow("m", "Max Mail", {placed(Layer::friend_, Ring::inner)});
    row.details.emails = {"max@x.example"};
    CardPage page({row}, 300, 1, true, 300, 860, true);
    page.open("m");
    QQuickItem* call = page.item("mac.orbit.drawer.call");
    ASSERT_NE(call, nullptr);
    // Max has an address and no number, so there is nothing to call.
    EXPECT_FALSE(call->isEnabled());
    QSignalSpy finished(&page.opener, &HandoffOpener::finished);
    // The click on the disabled button must do nothing: a call would put a second entry in
    // `opened`, and the list below holds the message alone.
    page.click(call);
    page.click(page.item("mac.orbit.drawer.message"));
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }));
    EXPECT_EQ(page.desktop->opened, std::vector<std::string>{"sms:max@x.example"});
    // Email, shown for a person with an address, is an act of its own at the door.
    DoorCount mail(QStringLiteral("handoff.mail"));
    // The counter is made after the message was sent, so it counts the email's hand-off and not
    // the one before.
    page.click(page.inDrawer("mac.orbit.drawer.email"));
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 2; }));
    // One click is one entry at the door, even though the opener falls back from a mail
    // application to a web page on the way.
    EXPECT_EQ(mail.entered, 1);
    // No mail application here: the web's compose page, to the address.
    EXPECT_NE(page.desktop->opened.back().find("to=max%40x.example"), std::string::npos);
    // Handed straight to the opener, a web compose address and a link with its scheme in capitals
    // both get false.
    EXPECT_FALSE(page.opener.open("https://mail.google.com/mail/u/0/?fs=1&tf=cm&to=a"));
    EXPECT_FALSE(page.opener.open("TEL:+14065550101"));
}

// When nothing on the desktop takes the link (no phone application, no default for FaceTime),
// the card's Call and FaceTime say so in the page's toast.
TEST(PersonCardView, AHandoffNothingOpensIsToldInTheToast) {
    MacPersonRow row = orbitRow("m", "Max Mail", {placed(Layer::friend_, Ring::inner)});
    row.details.phones = {"+1 406 555 0101"};
    CardPage page({row});
    page.desktop->opens = false;
    page.open("m");
    const struct {
        const char* button;
        const char* said;
    } cases[] = {{"mac.orbit.drawer.call", "Nothing on this computer could open the call."},
                 {"mac.orbit.drawer.faceTime", "Nothing on this computer could open FaceTime."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Clears the toast of the case before, so that each case waits for one of its own.
        page.model->notice()->dismiss();
        page.click(page.inDrawer(c.button));
        EXPECT_TRUE(waitUntil([&] { return drawnText(page.window.contentItem(), c.said) != nullptr; }));
    }
    // No application can be launched and the default opener refuses, so neither button may leave a
    // link behind.
    EXPECT_TRUE(page.desktop->opened.empty());
}

TEST(PersonCardView, FactsWithoutSignalsNeedFullDiskAccess) {
    const std::string id = fullestBusinessPerson(sampleRows());
    // The fifth `false` says that the load came without signals. The same kind of person is used
    // as in the full card, so the missing counts come from that and not from a thin row.
    CardPage page(sampleSubset({id}), 300, 1, false, 300, 860, true);
    page.open(id);
    QQuickItem* last = page.item("mac.orbit.drawer.facts.last");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->property("text").toString(), "needs Full Disk Access");
    EXPECT_EQ(page.item("mac.orbit.drawer.facts.counts"), nullptr);
    page.shoot("card-facts-without-signals");
}

TEST(PersonCardView, EightChatsShowWholeNineFoldBehindAToggle) {
    // The two sides of the limit: 8 chats show with no toggle, and 9 show 8 and a toggle for the
    // one left over. The window is 1600 high so that the toggle can be clicked without scrolling.
    for (int chats : {8, 9}) {
        MacPersonRow row = orbitRow("g", "Gus Gray", {placed(Layer::friend_, Ring::inner)});
        for (int i = 0; i < chats; ++i)
            row.details.groups.push_back(MacPersonGroup{i + 1, "Chat", 3, std::nullopt});
        CardPage page({row}, 300, 1, true, 300, 1600, true);
        page.open("g");
        // Counts the title items that are shown, by object name, because the chats all have the
        // same title here. It is called again after each click.
        auto titles = [&] {
            int shown = 0;
            std::function<void(QQuickItem*)> count = [&](QQuickItem* under) {
                for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
                    if (!child->isVisible()) continue;
                    if (child->objectName() == "mac.orbit.drawer.group.title") ++shown;
                    count(child);
                }
            };
            count(page.drawer());
            return shown;
        };
        EXPECT_EQ(titles(), 8) << chats;
        QQuickItem* more = page.item("mac.orbit.drawer.groups.more");
        if (chats == 8) {
            EXPECT_EQ(more, nullptr);
            continue;
        }
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->property("text").toString(), "+1 more");
        page.click(more);
        EXPECT_EQ(titles(), 9);
        // `more` is still the item found before the click: the toggle changes its words and is not
        // made again.
        EXPECT_EQ(more->property("text").toString(), "Show fewer");
        page.click(more);
        EXPECT_EQ(titles(), 8);
    }
}

TEST(PlacingDockView, TypeThenRingPlacesTheTickedAndComposeHandsThemOn) {
    const std::vector<MacPersonRow> rows = sampleSubset({});
    CardPage page(rows);
    ASSERT_GE(rows.size(), 3u);
    // Ticked as third, first, second on purpose. The ids handed to compose are expected in the
    // order of the rows, so an order taken from the ticking would show.
    for (std::size_t i : {2u, 0u, 1u}) page.model->toggleSelect(QString::fromStdString(rows[i].id));
    page.settle();
    ASSERT_NE(page.item("mac.orbit.dock"), nullptr);
    EXPECT_EQ(page.item("mac.orbit.dock.line")->property("text").toString(), "Place 3 \u00b7 pick a Type");
    EXPECT_NE(page.item("mac.orbit.dock.tag"), nullptr);
    page.shoot("dock-type-step");
    page.click(page.item("mac.orbit.dock.type.community"));
    EXPECT_EQ(page.item("mac.orbit.dock.line")->property("text").toString(), "3 selected \u00b7 how close?");
    // The tag button belongs to the Type step and is gone once a Type is picked.
    EXPECT_EQ(page.item("mac.orbit.dock.tag"), nullptr);
    page.shoot("dock-ring-step");
    page.click(page.item("mac.orbit.dock.ring.0"));
    // Placing keeps the people ticked, which is what lets Compose take the same three straight
    // afterwards.
    EXPECT_EQ(page.model->selectedCount(), 3);
    EXPECT_EQ(page.model->placing().row(rows[0].id)->line(Layer::community)->ring, Ring::inner);

    page.click(page.item("mac.orbit.dock.compose"));
    EXPECT_EQ(page.composed, (std::vector<std::string>{rows[0].id, rows[1].id, rows[2].id}));
    // Clearing the selection is what takes the dock away; neither placing nor composing did.
    page.click(page.item("mac.orbit.dock.clear"));
    EXPECT_EQ(page.item("mac.orbit.dock"), nullptr);
}

}  // namespace person_card_view_test
}  // namespace plimsy
