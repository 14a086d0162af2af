#include "tools/bench/linkedin_table_case.h"

#include <QtQml/private/qqmlabstractbinding_p.h>
#include <QtQml/private/qqmldata_p.h>
#include <QtQml/qqmlextensionplugin.h>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/PlimsyWindow/main_window.h"
#include "app/PlimsyWindow/window_context.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "tools/bench/loop_stall_watch.h"
#include "tools/bench/offscreen_application.h"

// The style and text modules are imported by the window's cases of this program.
Q_IMPORT_QML_PLUGIN(PlimsyLinkedInViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyReconnectViewsPlugin)

namespace plimsy::bench {

namespace {

// Turns the loop until `done` holds, then until the window has drawn a frame after that;
// milliseconds from `start`, or a negative number when either takes over ten seconds.
template <typename Done>
double untilDrawn(PairedApplication& application, PageClock::time_point start, Done done) {
    const auto deadline = PageClock::now() + std::chrono::seconds(10);
    while (!done() && PageClock::now() < deadline) turn(5);
    if (!done()) return -1;
    application.clearSwapped();
    return application.frameAfter(start);
}

// What one row item made: its objects (itself, its items, handlers, loaders and attached
// objects), the items among them, the Qt Quick Controls and the text items, and the bindings
// the QML engine set on them.
struct RowMakings {
    double objects = 0, items = 0, controls = 0, texts = 0, bindings = 0;
};

void countMade(QObject* object, RowMakings& made) {
    made.objects += 1;
    if (qobject_cast<QQuickItem*>(object)) made.items += 1;
    if (object->inherits("QQuickControl")) made.controls += 1;
    if (object->inherits("QQuickText")) made.texts += 1;
    if (QQmlData* data = QQmlData::get(object))
        for (QQmlAbstractBinding* binding = data->bindings; binding; binding = binding->nextBinding())
            made.bindings += 1;
    for (QObject* child : object->children()) countMade(child, made);
}

// The mean of what the rows in view made, per row.
RowMakings madePerRow(QQuickItem* list) {
    RowMakings made;
    int rows = 0;
    const auto* content = list->property("contentItem").value<QQuickItem*>();
    const double top = list->property("contentY").toDouble();
    for (QQuickItem* row : content ? content->childItems() : QList<QQuickItem*>())
        if (row->objectName() == QLatin1String("mac.linkedin.row") && row->isVisible() &&
            row->y() + row->height() > top && row->y() < top + list->height()) {
            countMade(row, made);
            ++rows;
        }
    if (rows == 0) return made;
    for (double* value : {&made.objects, &made.items, &made.controls, &made.texts, &made.bindings})
        *value /= rows;
    return made;
}

// What the window had made of the page ahead of the visit (it makes it a second after the page is
// wanted): a first visit to a page made ahead only puts it in the window.
const char* madeAhead(PairedApplication& application) {
    const std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* under) -> QQuickItem* {
        if (under->objectName() == QLatin1String("mac.linkedin.kept")) return under;
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children)
            if (QQuickItem* found = find(child)) return found;
        return nullptr;
    };
    QQuickItem* kept = find(application.window().contentItem());
    if (!kept || !kept->property("ahead").toBool()) return "not begun";
    // Loader.Ready is 1, Loader.Loading 2.
    return kept->property("status").toInt() == 1 ? "made whole" : "still being made";
}

struct FirstVisit {
    double firstFrame = 0;  // to the frame that draws the table
    double filled = 0;      // to the frame that draws every row in view
    RowMakings made;        // per row in view
    const char* ahead = "";
    QQuickItem* list = nullptr;
};

// The page's first visit, from its selection to the frame that draws its table and to the one
// that draws every row in view; nothing, with the reason on stderr, when either is not drawn.
std::optional<FirstVisit> visitTheTable(PairedApplication& application, LoopStallWatch& watch,
                                        const std::string& scenario) {
    FirstVisit visit;
    visit.ahead = madeAhead(application);
    watch.scenario(scenario);
    watch.step("selecting linkedIn");
    const auto opened = PageClock::now();
    application.model().go({MacPage::linkedIn, std::nullopt});
    visit.firstFrame = untilDrawn(application, opened, [&] {
        visit.list = shownItem(application.window().contentItem(), QStringLiteral("mac.linkedin.list"));
        return visit.list != nullptr;
    });
    if (visit.firstFrame < 0) {
        std::fprintf(stderr, "the LinkedIn page drew no table\n");
        return std::nullopt;
    }
    // The table makes the rows in view over its first frames.
    watch.step("making the rows in view");
    visit.filled = untilDrawn(application, opened, [&] { return visit.list->property("filled").toBool(); });
    if (visit.filled < 0) {
        std::fprintf(stderr, "the LinkedIn table did not make the rows in view\n");
        return std::nullopt;
    }
    visit.made = madePerRow(visit.list);
    watch.step("after the rows in view");
    settle(500);
    watch.ownWork();
    watch.scenario("");
    return visit;
}

void printVisit(const FirstVisit& visit) {
    // The visit is over for the user once every row in view is drawn.
    std::printf(
        "  first visit to every row in view drawn: %.1f ms (aim: under 100 ms)%s; the table's first frame "
        "%.1f ms; the page made ahead of the visit: %s\n",
        visit.filled, visit.filled >= 100 ? ", over the aim" : "", visit.firstFrame, visit.ahead);
    std::printf("  a row in view made: %.1f objects, %.1f items, %.1f controls, %.1f texts, %.1f bindings\n",
                visit.made.objects, visit.made.items, visit.made.controls, visit.made.texts,
                visit.made.bindings);
}

}  // namespace

int linkedInTableBeforeAhead(const PairedWorld& world, int) {
    const OffscreenApplication app;

    PairedApplication application(world);
    if (!application.open()) return 1;
    // At once, as a user who goes to the page the moment the import shows it: the window makes the
    // page ahead only once it has been wanted a second, so this visit makes it. What the start-up
    // read brings meanwhile lands during the visit, as it would for that user.
    LoopStallWatch watch;
    const std::optional<FirstVisit> visit =
        visitTheTable(application, watch, "first visit before it is made ahead");
    if (!visit) return 1;
    if (visit->ahead != std::string("not begun")) {
        std::fprintf(stderr, "the window began making the page ahead before the visit (%s)\n", visit->ahead);
        return 1;
    }
    std::printf(
        "linkedin table visited before the page is made ahead, in the application on %s, paired: %zu "
        "connections, 1280 x 800, offscreen, software renderer, visited as the import ends\n",
        world.source.c_str(), application.connections());
    printVisit(*visit);
    watch.print("first visit before it is made ahead", 100);
    std::fflush(stdout);
    return 0;
}

int linkedInTable(const PairedWorld& world, int rounds) {
    const OffscreenApplication app;

    PairedApplication application(world);
    if (!application.open()) return 1;
    MacModel& appModel = application.model();
    LinkedInMacModel& model = *appModel.linkedIn();
    auto* view = qobject_cast<LinkedInPageView*>(application.mainWindow().context()->linkedInTableObject());
    if (!view) {
        std::fprintf(stderr, "the window has no LinkedIn table\n");
        return 1;
    }
    // The people of the start-up read land first, as in the other page cases: their landing is
    // not timed in whichever step of the table it happens to meet.
    if (!application.until(
            [&] { return appModel.orbit() && appModel.orbit()->ready() && !appModel.orbit()->loading(); },
            120'000)) {
        std::fprintf(stderr, "the people did not load\n");
        return 1;
    }
    LoopStallWatch watch;
    const std::optional<FirstVisit> visit = visitTheTable(application, watch, "first visit");
    if (!visit) return 1;
    QQuickItem* list = visit->list;

    // Everyone listed, as before a search.
    LinkedInListFilter everyone;
    everyone.showEveryone = true;
    model.setFilter(everyone);
    if (!application.until(
            [&] {
                return model.list().rows.size() >=
                       static_cast<std::size_t>(model.snapshot().counts.connections) / 2;
            },
            60'000)) {
        std::fprintf(stderr, "the table did not list everyone\n");
        return 1;
    }
    settle(1000);

    std::printf(
        "linkedin table in the application on %s, paired: %zu rows listed of %lld connections, 1280 x 800, "
        "offscreen, software renderer\n",
        world.source.c_str(), model.list().rows.size(),
        static_cast<long long>(model.snapshot().counts.connections));
    printVisit(*visit);
    std::vector<double> scrollFrames;  // every round's, for the p99 the aim is set on
    for (int round = 0; round < rounds; ++round) {
        // Search keystrokes: "a", "an", "ann", then back to nothing. Each is timed until the rows
        // it lists are drawn: the model builds the new list on its pool and replaces the one shown
        // (its revision already counts up as the search is set).
        watch.scenario("search keystroke");
        double slowest = 0;
        for (const char* typed : {"a", "an", "ann", ""}) {
            const LinkedInList* shown = &model.list();
            watch.step(*typed ? std::string("typing to \"") + typed + "\""
                              : std::string("clearing the search"));
            const auto start = PageClock::now();
            view->setSearch(QString::fromUtf8(typed));
            const double ms = untilDrawn(application, start, [&] { return &model.list() != shown; });
            if (ms < 0) {
                std::fprintf(stderr, "no new rows drawn after typing \"%s\"\n", typed);
                return 1;
            }
            slowest = std::max(slowest, ms);
        }
        // Scrolling is timed over a list at rest: the search's trailing work (the model's
        // follow-up updates and the rows made ahead of the view) lands first.
        watch.step("after the search");
        settle(1000);
        // The case's own wait for the pool is not the application's.
        watch.ownWork();
        for (int i = 0; i < 4; ++i) {
            model.waitForWork();
            QCoreApplication::processEvents();
        }
        settle(200);
        // Scrolling: 200 frames of 60 points each.
        watch.scenario("scroll");
        double longestFrame = 0, total = 0;
        const int frames = 200;
        for (int frame = 1; frame <= frames; ++frame) {
            const double to = list->property("contentY").toDouble() + 60;
            watch.step("scrolling to " + std::to_string(static_cast<int>(to)));
            application.clearSwapped();
            const auto start = PageClock::now();
            list->setProperty("contentY", to);
            const double ms = application.frameAfter(start);
            if (ms < 0) {
                std::fprintf(stderr, "no frame after scrolling to %.0f\n", to);
                return 1;
            }
            longestFrame = std::max(longestFrame, ms);
            total += ms;
            scrollFrames.push_back(ms);
        }
        watch.scenario("");
        list->setProperty("contentY", 0);
        settle(200);
        std::printf(
            "  round %d: slowest search keystroke to drawn rows %.1f ms (aim: under 100 ms); scrolling: "
            "longest "
            "frame %.1f ms, mean %.1f ms\n",
            round + 1, slowest, longestFrame, total / frames);
    }
    std::printf("  scrolling, every round: %zu frames, p99 %.1f ms, slowest %.1f ms (aim: p99 under 16 ms)\n",
                scrollFrames.size(), percentile(scrollFrames, 0.99),
                scrollFrames.empty() ? 0.0 : *std::max_element(scrollFrames.begin(), scrollFrames.end()));
    watch.print("first visit", 100);
    watch.print("search keystroke");
    watch.print("scroll");
    std::fflush(stdout);
    return 0;
}

}  // namespace plimsy::bench
