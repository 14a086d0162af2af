// The People page over the generated sample with its phone side: the people read from the
// sample's databases and joined with the paired phone's mirror (placements, tags, cities,
// crews), edits going to preview sinks. Each state worth seeing is written as a picture, at the
// default text size and at 1.5.
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/orbit/orbit_columns.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "people/base/drawn_name.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/testsupport/quick_wait.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {
namespace orbit_sample_test {

// The sample, its phone side in a paired state folder the host opens, and one load of it through
// the page model's own loader. Made once: reading the sample is the slow part.
struct SampleWorld {
    ScratchDir dir;
    SampleSourceSummary summary = generateSampleSource(dir / "root", SampleSourceOptions::tiny(3));
    SyncSecrets secrets = SyncSecrets::fresh(std::nullopt, Date::since1970(1'750'000'000));
    SamplePhoneSide phone = makeSamplePhoneSide(summary, secrets.handleSalt);
    Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    MacOrbitLoad load;

    SampleWorld() {
        // The world is the test's own setting up, on the window's thread on purpose.
        window_thread::Allowed setUp;
        writeSamplePairedState(dir / "state", phone, secrets);
        auto host = std::make_shared<MacSyncHost>(
            dir / "state", std::make_shared<MemorySyncSecretsStore>(secrets),
            [this] { return MacSources::locate(dir / "root"); }, dir / "work",
            ThreadPinStore(dir / "state" / "thread-pins.json"), [this] { return now; },
            [] { return FullDiskAccess::State::granted; });
        MacOrbitLoaderInputs inputs;
        inputs.host = host;
        inputs.sources = [this] { return MacSources::locate(dir / "root"); };
        inputs.workRoot = dir / "orbit-work";
        inputs.accessProbe = [] { return FullDiskAccess::State::granted; };
        inputs.clock = [this] { return now; };
        inputs.sink = std::make_shared<MacPreviewSink>();
        inputs.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, true, true);
        load = MacOrbitModel::peopleLoad(inputs);
    }
};

SampleWorld& sharedWorld() {
    static SampleWorld world;
    return world;
}

// The page over a copy of the sample's load, in an offscreen window at a text size.
class SamplePage {
public:
    MacOrbitModel model;

    SamplePage(MacOrbitLoad load, int width, double scale = 1.0)
        : model([load = seeded(std::move(load))] { return load; }) {
        model.reload();
        EXPECT_TRUE(waitUntil([&] { return model.ready(); }));
        engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine_);
        // The text scale on the window, as the main window sets it, so the popovers follow it too.
        component.setData(
            "import QtQuick\nimport PlimsyStyle\nimport PlimsyOrbitViews\n"
            "Window { id: host; required property QtObject model; property real scale: 1\n"
            "  Plimsy.textScale: scale; color: Color.bg\n"
            "  OrbitPage { anchors.fill: parent; page: host.model; pinned: \"grid\" } }",
            QUrl(QStringLiteral("qrc:/orbit-test/SampleHost.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{"model", QVariant::fromValue<QObject*>(&model)}, {"scale", scale}})));
        if (!window_) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        window_->resize(width, 800);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get(), waitDeadlineMs()));
        settle();
    }

    // Waits for the window's next drawn frame: what was queued has run and the page is laid out.
    void settle() { EXPECT_TRUE(window_ && waitForFrame(*window_)); }

    QQuickItem* item(const QString& name) const {
        return window_ ? find(window_->contentItem(), name) : nullptr;
    }
    QObject* object(const QString& name) const {
        return window_ ? window_->findChild<QObject*>(name) : nullptr;
    }
    void click(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    bool opened(const QString& popup) const {
        return waitUntil([&] { return object(popup) && object(popup)->property("opened").toBool(); });
    }
    void shoot(const QString& name) {
        const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        settle();
        EXPECT_TRUE(window_ && window_->grabWindow().save(dir + "/" + name + ".png"));
    }
    // The first shown person that is placed, with tags and a crew when one is there.
    QString labelledPerson() const {
        QString fallback;
        for (std::size_t position : model.shown()) {
            const MacPersonRow& row = model.rows()[position];
            if (row.isUnplaced()) continue;
            if (fallback.isEmpty()) fallback = QString::fromStdString(row.id);
            if (!row.tags.empty() && !row.crews.empty()) return QString::fromStdString(row.id);
        }
        return fallback;
    }
    QString unplacedPerson() const {
        for (std::size_t position : model.shown())
            if (model.rows()[position].isUnplaced()) return QString::fromStdString(model.rows()[position].id);
        return {};
    }

private:
    // The load with a sink of its own that holds the sample's placements, so edits save.
    static MacOrbitLoad seeded(MacOrbitLoad load) {
        if (std::dynamic_pointer_cast<MacPreviewSink>(load.sink))
            load.sink = std::make_shared<MacPreviewSink>(load.people, sharedWorld().now);
        return load;
    }
    static QQuickItem* find(QQuickItem* under, const QString& name) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (child->objectName() == name && child->isVisible()) return child;
            if (QQuickItem* found = find(child, name)) return found;
        }
        return nullptr;
    }

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
};

TEST(OrbitSampleTest, PageFilterSheetPickersAndToast) {
    const SampleWorld& world = sharedWorld();
    ASSERT_GT(world.load.people.size(), 10u);
    ASSERT_TRUE(world.load.withMirror);
    {
        SamplePage page(world.load, 1280);
        ASSERT_NE(page.item("mac.orbit.grid"), nullptr);
        page.shoot("people-1280");

        const QString person = page.labelledPerson();
        ASSERT_FALSE(person.isEmpty());
        const std::string_view layer =
            rawValue(page.model.placing().row(person.toStdString())->lines.front().layer);
        const QString layerName = QString::fromUtf8(layer.data(), static_cast<qsizetype>(layer.size()));
        const Layer pulledLayer = page.model.placing().row(person.toStdString())->lines.front().layer;
        page.model.focusLine(person, layerName);
        page.model.cyclePull(person, layerName);
        page.settle();
        // The change saved, and the toast says so in words laid out inside its box.
        const MacPersonRow* pulledRow = page.model.placing().row(person.toStdString());
        ASSERT_TRUE(pulledRow->lines.front().pull.has_value());
        EXPECT_EQ(page.model.notice()->text().toStdString(),
                  MacPeopleCopy::pulled(DrawnName::of(pulledRow->name), pulledLayer,
                                        *pulledRow->lines.front().pull));
        QQuickItem* toast = page.item("mac.orbit.toast");
        QQuickItem* words = page.item("mac.orbit.toast.text");
        QQuickItem* undo = page.item("mac.orbit.toast.undo");
        ASSERT_TRUE(toast && words && undo);
        EXPECT_GE(words->width(), words->implicitWidth());
        EXPECT_GE(toast->width(), words->implicitWidth() + 32);
        const QRectF box = toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
        EXPECT_TRUE(box.contains(undo->mapRectToScene(QRectF(0, 0, undo->width(), undo->height()))));
        EXPECT_TRUE(
            box.contains(words->mapRectToScene(QRectF(0, 0, words->implicitWidth(), words->height()))));
        page.shoot("toast");

        const QString unplaced = page.unplacedPerson();
        ASSERT_FALSE(unplaced.isEmpty());
        page.model.picker()->tapPlace(unplaced);
        ASSERT_TRUE(page.opened("mac.orbit.typePicker"));
        page.shoot("type-picker");
        page.model.picker()->pickType("business");
        ASSERT_TRUE(page.opened("mac.orbit.kindPopover"));
        page.shoot("kind-popover");
        page.model.picker()->skipKind();
    }
    SamplePage narrow(world.load, 900);
    narrow.shoot("people-900");
    narrow.click(narrow.item("mac.orbit.filter.type"));
    ASSERT_TRUE(narrow.opened("mac.orbit.filterPopover"));
    narrow.shoot("filter-sheet");
}

// Each label editor over a person of the sample, at the default text size and at 1.5.
TEST(OrbitSampleTest, EachLabelEditorAtBothTextSizes) {
    const SampleWorld& world = sharedWorld();
    // The crews editor opens over its cell, which a row makes only while the Crews column is drawn.
    struct CrewsShown {
        bool toggled = !OrbitColumns::shared().shows("crews");
        CrewsShown() {
            if (toggled) OrbitColumns::shared().toggle("crews");
        }
        ~CrewsShown() {
            if (toggled) OrbitColumns::shared().toggle("crews");
        }
        CrewsShown(const CrewsShown&) = delete;
        CrewsShown& operator=(const CrewsShown&) = delete;
    } const crewsShown;
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        const QString suffix = scale == 1.0 ? QString() : QStringLiteral("-text-1.5");
        SamplePage page(world.load, 1280, scale);
        if (scale != 1.0) page.shoot("people-1280" + suffix);
        const QString person = page.labelledPerson();
        ASSERT_FALSE(person.isEmpty());
        for (const char* field : {"tags", "city", "crews"}) {
            page.model.labels()->openEditor(person, field, false);
            ASSERT_TRUE(page.opened("mac.orbit.editor")) << field;
            ASSERT_NE(page.item(QStringLiteral("mac.orbit.editor.") + field), nullptr) << field;
            page.shoot(QStringLiteral("%1-editor").arg(field) + suffix);
            page.model.labels()->closeEditor();
            page.settle();
        }
    }
}

TEST(OrbitSampleTest, NotPairedEditorsShowTheNote) {
    MacOrbitLoad load = sharedWorld().load;
    load.labelSink = std::make_shared<MacReadOnlyLabelSink>(MacPlacingAvailability::notPaired);
    SamplePage page(load, 1280);
    const QString person = page.labelledPerson();
    page.model.labels()->openEditor(person, "tags", false);
    ASSERT_TRUE(page.opened("mac.orbit.editor"));
    ASSERT_NE(page.item("mac.orbit.editor.readOnly"), nullptr);
    EXPECT_EQ(page.item("mac.orbit.editor.readOnly")->property("text").toString().toStdString(),
              MacEditCopy::notPairedYet);
    page.shoot("not-paired");
}

// A tiny sample of its own and the loader's inputs over it, for the tests that change its files.
struct OwnSample {
    ScratchDir dir;
    MacOrbitLoaderInputs inputs;

    explicit OwnSample(std::shared_ptr<MacReadCache> readCache = nullptr) {
        generateSampleSource(dir / "root", SampleSourceOptions::tiny(3));
        inputs.sources = [root = dir / "root"] { return MacSources::locate(root); };
        inputs.workRoot = dir / "work";
        inputs.accessProbe = [] { return FullDiskAccess::State::granted; };
        inputs.readCache = std::move(readCache);
    }
    std::filesystem::path messages() const { return MacSources::locate(dir / "root").messages.value(); }
    // Cuts the Messages database short, as a disk that failed under it would.
    void damageMessages() const {
        const std::filesystem::path chat = messages();
        for (const char* part : {"-wal", "-shm"}) std::filesystem::remove(chat.native() + part);
        std::filesystem::resize_file(chat, std::filesystem::file_size(chat) / 2);
    }
};

std::int64_t messagesOf(const MacOrbitModel& model) {
    std::int64_t total = 0;
    for (const MacPersonRow& row : model.rows()) total += row.msgsTotal;
    return total;
}

// A Messages database that turns damaged between two loads: the people read before stay with
// their messages, and the page says which file could not be read.
TEST(OrbitSampleTest, ADamagedMessagesDatabaseKeepsThePeopleReadBeforeAndSaysSo) {
    const OwnSample sample;
    MacOrbitModel model([inputs = sample.inputs] { return MacOrbitModel::peopleLoad(inputs); });
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.loads() == 1; }));
    const std::size_t people = model.rows().size();
    const std::int64_t messages = messagesOf(model);
    ASSERT_GT(messages, 0);
    EXPECT_EQ(model.readProblem(), QString());

    sample.damageMessages();
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.loads() == 2; }));
    EXPECT_EQ(model.rows().size(), people);
    EXPECT_EQ(messagesOf(model), messages);
    EXPECT_TRUE(model.readProblem().contains(QStringLiteral("couldn't read chat.db")))
        << model.readProblem().toStdString();
    EXPECT_TRUE(model.readProblem().endsWith(QStringLiteral("What was read before is kept.")))
        << model.readProblem().toStdString();
}

// A Messages database damaged from the start, read again (as after pairing): nothing was read
// before, so nothing is said to be kept.
TEST(OrbitSampleTest, ADatabaseDamagedFromTheStartClaimsNothingWasKept) {
    const OwnSample sample;
    sample.damageMessages();
    MacOrbitModel model([inputs = sample.inputs] { return MacOrbitModel::peopleLoad(inputs); });
    for (int load = 1; load <= 2; ++load) {
        model.reload();
        ASSERT_TRUE(waitUntil([&] { return model.loads() == load; }));
        EXPECT_TRUE(model.readProblem().contains(QStringLiteral("couldn't read chat.db")))
            << load << ": " << model.readProblem().toStdString();
        EXPECT_FALSE(model.readProblem().contains(QStringLiteral("read before")))
            << load << ": " << model.readProblem().toStdString();
    }
}

// The page's loads keep their read of Messages and the call history between them, as the
// application's do: a load after a sync that changed nothing here copies and reads nothing, one
// after a new message reads it, and one after the database was damaged keeps what was read.
TEST(OrbitSampleTest, LoadsWithAKeptReadReadOnlyWhatChangedSinceTheLoadBefore) {
    const OwnSample sample(std::make_shared<MacReadCache>());
    const std::shared_ptr<MacReadCache>& kept = sample.inputs.readCache;
    MacOrbitModel model([inputs = sample.inputs] { return MacOrbitModel::peopleLoad(inputs); });
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.loads() == 1; }));
    const std::int64_t first = messagesOf(model);
    ASSERT_GT(first, 0);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool copied;                // whether the load made a good copy of a database again
        std::int64_t messagesMore;  // than the first load read
        bool said;                  // whether the page says a database could not be read
    } cases[] = {
        {"nothing changed", [] {}, false, 0, false},
        {"a new message", [&] { appendMessages(sample.dir / "root", 1, 7); }, true, 1, false},
        {"the database damaged", [&] { sample.damageMessages(); }, false, 1, true},
    };
    int loads = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t copiesBefore = kept->stats().snapshots;
        c.change();
        model.reload();
        ASSERT_TRUE(waitUntil([&] { return model.loads() == loads + 1; }));
        ++loads;
        EXPECT_EQ(kept->stats().snapshots > copiesBefore, c.copied);
        EXPECT_EQ(messagesOf(model), first + c.messagesMore);
        EXPECT_EQ(model.readProblem().contains(QStringLiteral("couldn't read chat.db")), c.said)
            << model.readProblem().toStdString();
    }
}

// A load through the kept read shows what a load that keeps nothing shows: a conversation
// deleted from chat.db (not the newest) or a date edited in place is gone at the next load, and
// the person's last contact and counts are those the files hold now.
TEST(OrbitSampleTest, ALoadWithAKeptReadShowsWhatAFreshLoadShows) {
    const OwnSample sample(std::make_shared<MacReadCache>());
    MacOrbitModel model([inputs = sample.inputs] { return MacOrbitModel::peopleLoad(inputs); });
    model.reload();
    ASSERT_TRUE(waitUntil([&] { return model.loads() == 1; }));
    const std::string first =
        "(SELECT handle_id FROM message WHERE handle_id > 0 AND date != 0 ORDER BY ROWID LIMIT 1)";
    const std::filesystem::path root = sample.dir / "root";
    struct Case {
        const char* what;
        std::vector<std::string> change;
    } cases[] = {
        {"a conversation deleted",
         {"DELETE FROM chat_message_join WHERE message_id IN (SELECT ROWID FROM message WHERE handle_id = " +
              first + " AND ROWID < (SELECT max(ROWID) FROM message))",
          "DELETE FROM message WHERE handle_id = " + first +
              " AND ROWID < (SELECT max(ROWID) FROM message)"}},
        {"a date edited in place",
         {"UPDATE message SET date = date - 3456000000000000 WHERE ROWID = (SELECT max(ROWID) FROM message "
          "WHERE handle_id > 0)"}},
    };
    int loads = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t before = messagesOf(model);
        changeMessages(root, c.change);
        model.reload();
        ASSERT_TRUE(waitUntil([&] { return model.loads() == loads + 1; }));
        ++loads;

        MacOrbitLoaderInputs plain = sample.inputs;
        plain.readCache = nullptr;
        MacOrbitModel fresh([plain] { return MacOrbitModel::peopleLoad(plain); });
        fresh.reload();
        ASSERT_TRUE(waitUntil([&] { return fresh.loads() == 1; }));
        // Each load keys its rows with a salt of its own: the rows are compared by what they show.
        auto shown = [](const MacOrbitModel& page) {
            std::vector<std::tuple<std::string, std::int64_t, std::int64_t, std::optional<Date>>> rows;
            for (const MacPersonRow& row : page.rows())
                rows.emplace_back(row.name, row.msgsTotal, row.msgs90d, row.lastAt);
            std::sort(rows.begin(), rows.end());
            return rows;
        };
        EXPECT_EQ(shown(model), shown(fresh));
        if (std::string_view(c.what) == "a conversation deleted") EXPECT_LT(messagesOf(model), before);
    }
}

}  // namespace orbit_sample_test
}  // namespace plimsy::testing
