// The Reconnect page over the real page model, in an offscreen window: the generated sample with
// its phone side served by the Mac sync host, the outreach book in a LinkedIn database, the
// people joined from the sample, and a fake desktop. Each state worth seeing is also written as
// a picture.
#include <gtest/gtest.h>

#include <QtQml/qqml.h>
#include <QAccessible>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>

#include <memory>

#include "app/reconnect/mac_reconnect_model.h"
#include "app/reconnectviews/reconnect_list_model.h"
#include "app/reconnectviews/reconnect_page_view.h"
#include "app/tests/app_test_support.h"
#include "design-tokens/PlimsyStyle/environment.h"
#include "people/handoff/desktop_apps.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "people/reconnect/reconnect_contact.h"
#include "signals/cards/mac_people_load.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_mac_engine.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_followed_connection.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/testsupport/noting_desktop.h"
#include "tools/testsupport/quick_host.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {
namespace reconnect_page_test {

// A host that takes acts but has heard nothing from the phone yet.
class WaitingHost : public MacReconnectHost {
public:
    State state() override { return {}; }
    bool live() override { return true; }
    bool queue(const SyncReconnectAct&) override { return true; }
    bool undo(const std::string&) override { return true; }
};

// The phone's snapshot held in memory, for the tests that do not follow an act to the mirror
// (opening the sealed mirror on every read is slow under the sanitizers).
class SnapshotHost : public MacReconnectHost {
public:
    explicit SnapshotHost(SyncReconnectFromPhone phone) : phone_(std::move(phone)) {}
    State state() override { return {phone_, waiting_}; }
    bool live() override { return true; }
    bool queue(const SyncReconnectAct& act) override {
        waiting_.push_back(act);
        return true;
    }
    bool undo(const std::string& id) override {
        return std::erase_if(waiting_, [&](const SyncReconnectAct& act) { return act.id == id; }) > 0;
    }

private:
    SyncReconnectFromPhone phone_;
    std::vector<SyncReconnectAct> waiting_;
};

// The sample, its phone side in a paired state folder the host opens, the phone's book in the
// LinkedIn database, and the people of the sample joined with the phone's.
struct SampleWorld {
    ScratchDir dir;
    SampleSourceSummary summary = generateSampleSource(dir / "root", SampleSourceOptions::tiny(3));
    SyncSecrets secrets = SyncSecrets::fresh(std::nullopt, Date::since1970(1'750'000'000));
    SamplePhoneSide phone = makeSamplePhoneSide(summary, secrets.handleSalt);
    Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    std::shared_ptr<MacSyncHost> host;
    std::shared_ptr<LinkedInMacStore> store;
    std::vector<MacPersonRow> rows;

    SampleWorld() {
        // The world is the test's own setting up, on the window's thread on purpose.
        window_thread::Allowed setUp;
        writeSamplePairedState(dir / "state", phone, secrets);
        host = std::make_shared<MacSyncHost>(
            dir / "state", std::make_shared<MemorySyncSecretsStore>(secrets),
            [this] { return MacSources::locate(dir / "root"); }, dir / "work",
            ThreadPinStore(dir / "state" / "thread-pins.json"), [this] { return now; },
            [] { return FullDiskAccess::State::granted; });
        store = std::make_shared<LinkedInMacStore>(dir / "state");
        // The sample's LinkedIn export, imported: it holds the connection the phone's book follows.
        writeLinkedInExport(dir / "linkedin.zip", SampleSourceOptions::tiny(3),
                            SampleLinkedInOptions::tiny(3));
        LinkedInMacEngine(*store, [] {
            return true;
        }).importArchive(LinkedInZip(dir / "linkedin.zip", dir / "work"), "linkedin.zip", {}, now, {});
        store->mergeOutreachBook(phone.push.reconnect->book, now, Calendar::inZone("UTC"));
        MacPeopleLoad::Arguments load;
        load.sources = MacSources::locate(summary.root);
        load.workDir = dir / "load";
        load.salt = secrets.handleSalt;
        load.mirror =
            host->mirrorSnapshot() ? std::optional<SyncMirror>(*host->mirrorSnapshot()) : std::nullopt;
        load.now = now;
        load.readsSignals = true;
        rows = MacPeopleLoad::live(load).rows;
    }
};

// One world for every test: made once, since reading the sample is the slow part. Tests leave
// their acts in it, so each looks at what it changed.
SampleWorld& sharedWorld() {
    static SampleWorld world;
    return world;
}

// The page model and the page's views over a world, in an offscreen window.
class PageHost {
public:
    QObject mac;
    MacReconnectModel model;
    std::shared_ptr<NotingDesktop> desktop = std::make_shared<NotingDesktop>();
    std::unique_ptr<ReconnectPageView> view;

    PageHost(SampleWorld& world, double scale = 1.0, std::shared_ptr<MacReconnectHost> host = nullptr) {
        MacReconnectLinks links;
        std::shared_ptr<MacReconnectHost> served =
            host ? host : std::make_shared<SnapshotHost>(*world.host->macReconnectState().phone);
        links.host = [served] { return served; };
        links.store = [store = world.store]() -> std::shared_ptr<LinkedInHostStore> { return store; };
        links.orbitToken = [] { return std::optional<std::string>("sample"); };
        links.orbitRows = [rows = MacSharedRows::of(std::make_shared<const std::vector<MacPersonRow>>(
                               world.rows))] { return rows; };
        links.linkedInVisit = [store = world.store]() -> MacReconnectLinks::LinkedInVisit {
            return [records = store->records()](const std::function<void(const LinkedInRecord&)>& see) {
                for (const LinkedInRecord& record : records) see(record);
            };
        };
        links.linkedInCount = [store = world.store] { return store->records().size(); };
        links.fullDiskAccess = [] { return true; };
        links.clock = [now = world.now] { return now; };
        links.calendar = [] { return Calendar::inZone("UTC", "en_US"); };
        links.desktop = desktop;
        model.setMac(&mac, std::move(links));
        view = std::make_unique<ReconnectPageView>(&model);

        host_ = std::make_unique<QuickHost>(
            QuickScene{.modules = {QStringLiteral("PlimsyReconnectViews")},
                       .body = QStringLiteral("  ReconnectPage { anchors.fill: parent; page: host.model }"),
                       .properties = {{QStringLiteral("model"), QVariant::fromValue<QObject*>(view.get())}},
                       .size = {1100, 800},
                       .scale = scale,
                       .visibleOnly = true});
        EXPECT_TRUE(waitUntil([this] { return model.page().has_value(); }));
        EXPECT_TRUE(waitForFrames());
    }
    ~PageHost() { host_.reset(); }

    QQuickWindow& window() { return host_->window(); }
    // Found anywhere in the window, popups included.
    QQuickItem* find(const QString& id) const { return host_->find(id); }
    QList<QQuickItem*> findAll(const QString& id) const { return host_->findAll(id); }
    bool shows(const QString& id) const { return host_->shows(id); }
    void click(const QString& id) { host_->click(id); }
    void clickAt(QQuickItem* item, bool twice = false) {
        if (twice)
            host_->doubleClickItem(item);
        else
            host_->clickItem(item);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {}) { host_->key(key, modifiers); }
    void shoot(const QString& name) { host_->shoot(name); }
    // Selects the first row whose person has a number.
    MacReconnectPerson selectReachable() {
        for (const ReconnectRow& row : model.page()->list.rows()) {
            MacReconnectPerson person = model.directory().person(row.subject);
            if (person.phone && !person.isLinkedInOnly()) {
                model.setSelected(row.subject);
                EXPECT_TRUE(waitForFrames());
                return person;
            }
        }
        ADD_FAILURE() << "no row with a number";
        return {};
    }
    // Waits until the page's acts have shown their results.
    void acted() {
        ASSERT_TRUE(waitUntil([this] { return !model.acting(); }));
        EXPECT_TRUE(waitForFrames());
    }
    QString tomorrowId() const {
        const QDate day = view->today().addDays(1);
        return QStringLiteral("mac.reconnect.day.%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
    }

private:
    std::unique_ptr<QuickHost> host_;
};

TEST(ReconnectPageTest, MessageAskAnswerAndUndo) {
    SampleWorld& world = sharedWorld();
    PageHost page(world, 1.0, syncHostReconnect(world.host));
    EXPECT_EQ(page.model.page()->source, MacReconnectSource::live);
    EXPECT_TRUE(page.shows("mac.reconnect.list"));
    const MacReconnectPerson person = page.selectReachable();
    ASSERT_TRUE(page.shows("mac.reconnect.card"));

    page.click("mac.reconnect.send.message");
    ASSERT_EQ(page.desktop->opened.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(page.desktop->opened.front()).startsWith("sms:"));
    ASSERT_TRUE(page.shows("mac.reconnect.ask"));
    EXPECT_EQ(page.view->ask(), QString::fromUtf8(ReconnectEverywhereWords::sentAsk.data()));

    // Without a toast that can undo, Ctrl+Z does nothing.
    page.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(page.model.toast());

    const std::size_t before = world.host->macReconnectState().waiting.size();
    page.click("mac.reconnect.ask.yes");
    page.acted();
    ASSERT_TRUE(page.shows("mac.reconnect.toast"));
    ASSERT_TRUE(page.shows("mac.reconnect.toast.undo"));
    EXPECT_FALSE(page.shows("mac.reconnect.ask"));
    const auto waiting = world.host->macReconnectState().waiting;
    ASSERT_EQ(waiting.size(), before + 1);
    EXPECT_TRUE(std::ranges::any_of(
        waiting, [&](const SyncReconnectAct& act) { return act.subject == person.subject; }));
    page.shoot("reconnect-page");

    // Ctrl+Z takes the act back and says so in the toast's place, with nothing left to undo.
    page.key(Qt::Key_Z, Qt::ControlModifier);
    page.acted();
    ASSERT_TRUE(page.model.toast());
    EXPECT_EQ(page.model.toast()->text, MacReconnectModel::undoneText);
    EXPECT_TRUE(page.shows("mac.reconnect.toast"));
    EXPECT_FALSE(page.shows("mac.reconnect.toast.undo"));
    EXPECT_EQ(world.host->macReconnectState().waiting.size(), before);
}

TEST(ReconnectPageTest, LargerTextAndTheCardsBox) {
    SampleWorld& world = sharedWorld();
    PageHost page(world, 1.5);
    // Someone on a topic, so the card shows the outreach box.
    for (const ReconnectRow& row : page.model.page()->list.rows())
        if (!row.topics.empty()) {
            page.model.setSelected(row.subject);
            break;
        }
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(page.shows("mac.reconnect.box"));

    // The LinkedIn-only connection the phone's book follows is listed under its own name.
    using Followed = sample_source::SampleFollowedConnection;
    const QString followed =
        QString::fromUtf8(ReconnectSubject::linkedIn(std::string(Followed::profileURL)).key());
    const auto& rows = static_cast<ReconnectListModel*>(page.view->rows())->rows();
    const auto row = std::ranges::find_if(rows, [&](const QVariantMap& r) { return r["key"] == followed; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ((*row)["name"].toString(), QStringLiteral("\u2068Wren Holloway\u2069"));
    EXPECT_EQ((*row)["sub"].toString(), QStringLiteral("LinkedIn only · Cobalt Systems"));

    // Only a row with a profile makes its LinkedIn button, named for the person.
    QMetaObject::invokeMethod(page.find("mac.reconnect.list"), "positionViewAtIndex",
                              Q_ARG(int, static_cast<int>(row - rows.begin())),
                              Q_ARG(int, 4 /* ListView.Contain */));
    EXPECT_TRUE(waitForFrames());
    QStringList named;
    for (QQuickItem* button : page.findAll(QStringLiteral("mac.reconnect.row.linkedIn"))) {
        EXPECT_TRUE(button->isVisible());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        named << (face ? face->text(QAccessible::Name) : QString());
    }
    EXPECT_TRUE(named.contains(QStringLiteral("LinkedIn \u2068Wren\u2069")))
        << named.join(", ").toStdString();

    page.model.setToast(MacReconnectModel::Toast{"t", "Marked tried", MacReconnectModel::Undo{}});
    EXPECT_TRUE(waitForFrames());
    page.shoot("reconnect-page-large-text");
}

// The list's names are whole beside their times and icons at the default and the largest text
// sizes: the column widens with the text, within the page.
TEST(ReconnectPageTest, NamesInTheListAreWholeAtEveryTextSize) {
    SampleWorld& world = sharedWorld();
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE("text size " + std::to_string(scale));
        PageHost page(world, scale);
        const QList<QQuickItem*> names = page.findAll(QStringLiteral("mac.reconnect.row.name"));
        int shown = 0;
        QStringList cut;
        for (QQuickItem* name : names) {
            if (!name->isVisible() || name->property("text").toString().isEmpty()) continue;
            ++shown;
            if (name->implicitWidth() > name->width() + 0.5) cut << name->property("text").toString();
        }
        EXPECT_GE(shown, 3);
        EXPECT_TRUE(cut.isEmpty()) << "cut short: " << cut.join(", ").toStdString();
        // The card keeps the other half of the page at least, and its outreach box holds its
        // buttons.
        QQuickItem* list = page.find(QStringLiteral("mac.reconnect.list"));
        ASSERT_NE(list, nullptr);
        EXPECT_LE(list->mapToScene(QPointF(list->width(), 0)).x(), page.window().width() / 2.0 + 1);
        for (const ReconnectRow& row : page.model.page()->list.rows())
            if (!row.topics.empty()) {
                page.model.setSelected(row.subject);
                break;
            }
        EXPECT_TRUE(waitForFrames());
        QQuickItem* box = page.find(QStringLiteral("mac.reconnect.box"));
        QQuickItem* more = page.find(QStringLiteral("mac.reconnect.box.more"));
        ASSERT_TRUE(box && more);
        EXPECT_LE(more->mapToScene(QPointF(more->width(), 0)).x(),
                  box->mapToScene(QPointF(box->width(), 0)).x())
            << "the box's buttons run past it";
        page.shoot(QStringLiteral("reconnect-names-%1").arg(scale));
    }
}

// The Snooze menu is drawn in the page's colours, as its popovers are, not as the light menu of
// the controls' basic look.
TEST(ReconnectPageTest, TheSnoozeMenuTakesThePagesColours) {
    SampleWorld& world = sharedWorld();
    PageHost page(world);
    page.selectReachable();
    page.click("mac.reconnect.snooze");
    ASSERT_TRUE(waitUntil([&] { return page.shows("mac.reconnect.snoozeMenu.1"); }));
    EXPECT_TRUE(waitForFrames());
    // An item the keys are not on: the menu takes them as it opens, filling its first.
    QQuickItem* item = page.find("mac.reconnect.snoozeMenu.1");
    const QImage picture = page.window().grabWindow();
    const QPointF spot = item->mapToScene(QPointF(item->width() - 4, 3));
    QQmlExpression surface(qmlContext(item), item, QStringLiteral("Color.surface2"));
    const QColor drawn = picture.pixelColor(spot.toPoint());
    const QColor wanted = surface.evaluate().value<QColor>();
    EXPECT_LE(std::abs(drawn.lightness() - wanted.lightness()), 8)
        << drawn.name().toStdString() << " for " << wanted.name().toStdString();
    page.shoot("reconnect-snooze-menu");
}

// The list is a Tab stop whose Up and Down move the selection from person to person, past the
// section heads, and stop at either end.
TEST(ReconnectPageTest, ArrowsMoveTheListsSelection) {
    SampleWorld& world = sharedWorld();
    PageHost page(world);
    const auto& rows = static_cast<ReconnectListModel*>(page.view->rows())->rows();
    QStringList people;
    for (const QVariantMap& row : rows)
        if (!row["header"].toBool()) people << row["key"].toString();
    ASSERT_GE(people.size(), 2);
    QQuickItem* list = page.find("mac.reconnect.list");
    ASSERT_NE(list, nullptr);
    page.model.setSelected(std::nullopt);
    EXPECT_TRUE(waitForFrames());
    list->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasActiveFocus());

    page.key(Qt::Key_Down);
    EXPECT_EQ(page.view->selected(), people[0]) << "from none, Down selects the first person";
    page.key(Qt::Key_Down);
    EXPECT_EQ(page.view->selected(), people[1]);
    page.key(Qt::Key_Up);
    EXPECT_EQ(page.view->selected(), people[0]);
    page.key(Qt::Key_Up);
    EXPECT_EQ(page.view->selected(), people[0]) << "Up at the top stays";
    for (int step = 0; step < people.size() + 2; ++step) page.key(Qt::Key_Down);
    EXPECT_EQ(page.view->selected(), people.back()) << "Down at the foot stays";
}

TEST(ReconnectPageTest, RemoveSheetReturnRemovesEscapeCloses) {
    SampleWorld& world = sharedWorld();
    PageHost page(world);
    ASSERT_TRUE(page.model.page() && !page.model.page()->list.rows().empty());
    const ReconnectRow row = page.model.page()->list.rows().front();
    const std::vector<ReconnectPrompt> prompts{row.prompt, ReconnectPrompt::reason("new job")};
    page.model.setRemoveAsk(MacReconnectModel::RemoveAsk{row.subject, prompts});
    EXPECT_TRUE(waitForFrames());
    ASSERT_TRUE(page.shows("mac.reconnect.removeFrom"));
    page.shoot("reconnect-remove-sheet");
    page.key(Qt::Key_Escape);
    EXPECT_FALSE(page.model.removeAsk());
    EXPECT_FALSE(page.shows("mac.reconnect.removeFrom"));

    page.model.setRemoveAsk(MacReconnectModel::RemoveAsk{row.subject, prompts});
    EXPECT_TRUE(waitForFrames());
    ASSERT_TRUE(page.shows("mac.reconnect.removeFrom"));
    page.key(Qt::Key_Return);
    EXPECT_FALSE(page.model.removeAsk());
    page.acted();
    ASSERT_TRUE(page.model.toast());  // the first prompt was removed
    EXPECT_FALSE(page.shows("mac.reconnect.removeFrom"));
}

TEST(ReconnectPageTest, PickerAddsByDoubleClickAndByAdd) {
    SampleWorld& world = sharedWorld();
    PageHost page(world);
    const MacReconnectPerson person = page.selectReachable();
    const MacReconnectModel::PickerTarget target{{person.subject}, {}, ReconnectPicker::Kind::business};

    page.model.setPicker(target);
    EXPECT_TRUE(waitForFrames());
    ASSERT_TRUE(page.shows("mac.reconnect.picker"));
    page.shoot("reconnect-picker-sheet");
    QQuickItem* topic = page.find("mac.reconnect.picker.topic");
    ASSERT_TRUE(topic);
    page.clickAt(topic, true);
    EXPECT_TRUE(waitUntil([&] { return !page.model.picker().has_value(); }));
    page.acted();
    ASSERT_TRUE(page.model.toast());
    EXPECT_TRUE(page.model.toast()->undo);

    // Text left in the field is added with Add.
    page.model.setPicker(target);
    EXPECT_TRUE(waitForFrames());
    ASSERT_TRUE(page.shows("mac.reconnect.picker.new"));
    QQuickItem* field = page.find("mac.reconnect.picker.new");
    field->setProperty("text", QStringLiteral("Book club"));
    page.view->findChild<ReconnectPickerView*>()->pick(QString());  // nothing picked yet: Add stays off
    topic = page.find("mac.reconnect.picker.topic");
    page.clickAt(topic);
    // The single click is taken once no double-click can come any more: Add turns on.
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* add = page.find("mac.reconnect.picker.add");
        return add && add->isEnabled();
    }));
    page.click("mac.reconnect.picker.add");
    page.acted();
    EXPECT_FALSE(page.model.picker());
    const OutreachBook book = world.store->outreachBook(world.now, Calendar::inZone("UTC"));
    EXPECT_TRUE(std::ranges::any_of(book.topics, [](const auto& t) { return t.second.name == "Book club"; }));
}

TEST(ReconnectPageTest, DatePickersRefuseTomorrowAndPopoversSurviveRebuilds) {
    SampleWorld& world = sharedWorld();
    PageHost page(world);
    for (const ReconnectRow& row : page.model.page()->list.rows())
        if (!row.topics.empty()) {
            page.model.setSelected(row.subject);
            break;
        }
    EXPECT_TRUE(waitForFrames());
    ASSERT_TRUE(page.shows("mac.reconnect.markTried"));
    page.click("mac.reconnect.markTried");
    ASSERT_TRUE(page.shows("mac.reconnect.markTried.popover"));
    page.click("mac.reconnect.markTried.when.picked");
    QQuickItem* confirm = page.find("mac.reconnect.markTried.confirm");
    ASSERT_TRUE(confirm);
    const QString title = confirm->property("text").toString();
    // Tomorrow is in the grid, among the next month's first days at a month's end.
    QQuickItem* tomorrow = page.find(page.tomorrowId());
    ASSERT_TRUE(tomorrow) << page.tomorrowId().toStdString();
    page.clickAt(tomorrow);
    EXPECT_EQ(confirm->property("text").toString(), title);
    page.shoot("reconnect-mark-tried-popover");

    // The minute's rebuild leaves the popover open.
    page.view->tick();
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(page.shows("mac.reconnect.markTried.popover"));
    page.key(Qt::Key_Escape);

    page.click("mac.reconnect.box.tries");
    ASSERT_TRUE(page.shows("mac.reconnect.tries"));
    page.shoot("reconnect-tries-popover");
    const std::size_t tries = world.store->outreachBook(world.now, Calendar::inZone("UTC")).tries.size();
    tomorrow = page.find(page.tomorrowId());
    ASSERT_TRUE(tomorrow) << page.tomorrowId().toStdString();
    page.clickAt(tomorrow);
    page.click("mac.reconnect.tries.add");
    page.acted();
    const OutreachBook book = world.store->outreachBook(world.now, Calendar::inZone("UTC"));
    ASSERT_EQ(book.tries.size(), tries + 1);
    const std::string today = ReconnectEngine::dayKey(world.now, Calendar::inZone("UTC"));
    for (const auto& [id, attempt] : book.tries) EXPECT_LE(attempt.day, today);
    EXPECT_TRUE(page.shows("mac.reconnect.tries"));  // the popover stays open after adding
}

// The mark-tried popover's day picker at the default and the largest text sizes, the size set on
// the window as the application's window sets it (the popover is drawn in the window's overlay):
// its month arrows grow with the month's name, and the month's grid stays inside the popover.
TEST(ReconnectPageTest, TheDayPickerGrowsWithTheText) {
    SampleWorld& world = sharedWorld();
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        PageHost page(world, scale);
        auto* windowSize = qobject_cast<PlimsyStyle::EnvironmentAttached*>(
            qmlAttachedPropertiesObject<PlimsyStyle::Environment>(&page.window(), true));
        ASSERT_TRUE(windowSize);
        windowSize->setTextScale(scale);
        for (const ReconnectRow& row : page.model.page()->list.rows())
            if (!row.topics.empty()) {
                page.model.setSelected(row.subject);
                break;
            }
        EXPECT_TRUE(waitForFrames());
        ASSERT_TRUE(page.shows("mac.reconnect.markTried"));
        page.click("mac.reconnect.markTried");
        ASSERT_TRUE(page.shows("mac.reconnect.markTried.popover"));
        page.click("mac.reconnect.markTried.when.picked");
        EXPECT_TRUE(waitForFrames());
        QQuickItem* popover = page.find("mac.reconnect.markTried.popover");
        QQuickItem* month = page.find("mac.reconnect.day.month");
        QQuickItem* grid = page.find("mac.reconnect.day.grid");
        ASSERT_TRUE(popover && month && grid);
        const auto inScene = [](QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        for (const char* arrow : {"mac.reconnect.day.previous", "mac.reconnect.day.next"}) {
            SCOPED_TRACE(arrow);
            QQuickItem* button = page.find(QString::fromLatin1(arrow));
            ASSERT_TRUE(button);
            EXPECT_GE(button->height(), 0.8 * month->height()) << "the arrow stays small beside the month";
        }
        EXPECT_TRUE(inScene(popover).adjusted(-0.5, -0.5, 0.5, 0.5).contains(inScene(grid)))
            << "the month's grid runs out of the popover";
        page.shoot(QStringLiteral("reconnect-day-picker-text-%1").arg(scale));
    }
}

// The picked day is circled only in its own year: stepped back to the same month a year
// earlier, the same day of the month is a plain day.
TEST(ReconnectPageTest, TheDayPickerCirclesThePickedDayOnlyInItsYear) {
    QuickHost host(QuickScene{
        .modules = {QStringLiteral("PlimsyReconnectViews")},
        .body = QStringLiteral("  Rectangle { anchors.fill: parent; color: Color.surface }\n"
                               "  ReconnectDayPicker { objectName: \"picker\"; x: 20; y: 20;"
                               " date: new Date(2026, 11, 19, 12); maximum: new Date(2026, 11, 20, 12) }"),
        .size = {260, 240},
        .visibleOnly = true});
    QQuickItem* picked = host.find(QStringLiteral("mac.reconnect.day.2026-12-19"));
    ASSERT_TRUE(picked);
    EXPECT_TRUE(picked->property("chosen").toBool());
    host.shoot(QStringLiteral("reconnect-day-picker-picked"));

    QQuickItem* picker = host.find(QStringLiteral("picker"));
    ASSERT_TRUE(picker);
    picker->setProperty("year", 2025);
    host.settle();
    QQuickItem* yearBack = host.find(QStringLiteral("mac.reconnect.day.2025-12-19"));
    ASSERT_TRUE(yearBack);
    EXPECT_FALSE(yearBack->property("chosen").toBool());
    host.shoot(QStringLiteral("reconnect-day-picker-a-year-back"));
}

TEST(ReconnectPageTest, APossibleTrysYesLogsIt) {
    SampleWorld& world = sharedWorld();
    PageHost page(world);
    ASSERT_FALSE(page.model.offers().empty());
    const MacPossibleTry offer = page.model.offers().front();
    page.view->sawYes(QString::fromStdString(offer.id()));
    page.acted();
    const OutreachBook book = world.store->outreachBook(world.now, Calendar::inZone("UTC"));
    EXPECT_TRUE(std::ranges::any_of(book.tries, [&](const auto& t) {
        return t.second.subject == offer.subject && t.second.source == OutreachTry::Source::macSaw;
    }));
    ASSERT_TRUE(page.model.toast());
    EXPECT_TRUE(page.model.toast()->undo);
}

// A possible try's Yes and No: a screen reader hears each once (no description saying it again),
// within the question they answer.
TEST(ReconnectPageTest, APossibleTrysYesAndNoAreHeardOnceWithinTheirQuestion) {
    SampleWorld& world = sharedWorld();
    PageHost page(world);
    ASSERT_FALSE(page.model.offers().empty());
    ASSERT_TRUE(page.shows(QStringLiteral("mac.reconnect.saw")));
    QAccessibleInterface* question =
        QAccessible::queryAccessibleInterface(page.find(QStringLiteral("mac.reconnect.saw")));
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(question->text(QAccessible::Name).isEmpty())
        << "Yes and No are heard without their question";
    for (const char* id : {"mac.reconnect.saw.yes", "mac.reconnect.saw.no"}) {
        SCOPED_TRACE(id);
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(page.find(QString::fromLatin1(id)));
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
        EXPECT_NE(face->text(QAccessible::Description), face->text(QAccessible::Name)) << "heard twice";
    }
}

TEST(ReconnectPageTest, NoPhoneYet) {
    SampleWorld& world = sharedWorld();
    PageHost page(world, 1.0, std::make_shared<WaitingHost>());
    EXPECT_EQ(page.view->quietLine(), QString::fromUtf8(ReconnectEverywhereWords::waitingForIPhone.data()));
    EXPECT_TRUE(page.shows("mac.reconnect.quietLine"));
    page.shoot("reconnect-no-phone-yet");
}

}  // namespace reconnect_page_test
}  // namespace plimsy::testing
