#include "tools/bench/card_open_case.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "tools/bench/loop_stall_watch.h"
#include "tools/bench/offscreen_application.h"
#include "tools/bench/profiled_span.h"
#include "tools/bench/window_press.h"

namespace plimsy::bench {

namespace {

// The People page shown with its people, and the people the case opens: the busiest card (the
// most group chats, then the most tags) and any other.
struct PeopleShown {
    MacOrbitModel* model = nullptr;
    std::size_t people = 0;
    std::string busy, other;
    std::size_t groups = 0, tags = 0;
};

std::optional<PeopleShown> showPeople(PairedApplication& application, LoopStallWatch& watch) {
    MacModel& appModel = application.model();
    watch.scenario("first visit");
    watch.step("going to People");
    appModel.go({MacPage::people, std::nullopt});
    watch.step("loading the people");
    if (!application.until([&] { return appModel.orbit() && appModel.orbit()->ready(); }, 120'000)) {
        std::fprintf(stderr, "People did not load\n");
        return std::nullopt;
    }
    MacOrbitModel& model = *appModel.orbit();
    model.setView(MacOrbitView::grid);
    const std::vector<MacPersonRow>& rows = model.rows();
    if (rows.size() < 2) {
        std::fprintf(stderr, "too few people\n");
        return std::nullopt;
    }
    const auto busiest =
        std::max_element(rows.begin(), rows.end(), [](const MacPersonRow& a, const MacPersonRow& b) {
            return std::pair(a.details.groups.size(), a.tags.size()) <
                   std::pair(b.details.groups.size(), b.tags.size());
        });
    PeopleShown shown{
        &model, rows.size(), busiest->id, {}, busiest->details.groups.size(), busiest->tags.size()};
    shown.other = rows.front().id == shown.busy ? rows.back().id : rows.front().id;
    return shown;
}

// Where a press on the person's name opens the card, the grid scrolled to the row first when it
// is not drawn (a call: a scroll is no click); none when it is not drawn even then.
std::optional<QPointF> nameToPress(PairedApplication& application, MacOrbitModel& model,
                                   const std::string& person) {
    QQuickItem* content = application.window().contentItem();
    QQuickItem* list = shownItem(content, QStringLiteral("mac.orbit.grid.rows"));
    const std::vector<std::size_t>& shown = model.shown();
    const auto at =
        std::ranges::find_if(shown, [&](std::size_t row) { return model.rows()[row].id == person; });
    if (!list || at == shown.end()) return std::nullopt;
    const QString id = QString::fromStdString(person);
    if (!gridRowOf(content, id) || !nameIn(gridRowOf(content, id))) {
        QMetaObject::invokeMethod(list, "positionViewAtIndex",
                                  Q_ARG(int, static_cast<int>(at - shown.begin())),
                                  Q_ARG(int, 1 /* ListView.Beginning */));
        application.until([&] { return gridRowOf(content, id) && nameIn(gridRowOf(content, id)); }, 10'000);
    }
    QQuickItem* row = gridRowOf(content, id);
    return row ? nameIn(row) : std::nullopt;
}

const char* aheadStepName(int step) {
    switch (step) {
        case 0:
            return "not begun";
        case 1:
            return "being made";
        case 2:
            return "made, being emptied";
        default:
            return "made";
    }
}

}  // namespace

int cardOpenBeforeAhead(const PairedWorld& world, int) {
    const OffscreenApplication app;

    PairedApplication application(world);
    if (!application.open()) return 1;
    LoopStallWatch watch;
    const std::optional<PeopleShown> shown = showPeople(application, watch);
    if (!shown) return 1;
    // The first frame that draws the page with its people, and the click at once after it, as a
    // user who knows where the person is clicks: the card is not made ahead yet.
    watch.step("drawing the page");
    QQuickItem* page = nullptr;
    application.clearSwapped();
    if (!application.until(
            [&] {
                page = shownItem(application.window().contentItem(), QStringLiteral("mac.orbit"));
                return page && application.swapped();
            },
            10'000)) {
        std::fprintf(stderr, "the People page was not drawn\n");
        return 1;
    }
    const int step = page->property("cardAheadStep").toInt();
    watch.scenario("card open before it is made ahead");
    watch.step("opening the card");
    application.clearSwapped();
    double ms = 0;
    {
        const std::optional<QPointF> name = nameToPress(application, *shown->model, shown->busy);
        if (!name) {
            std::fprintf(stderr, "the person's row was not drawn to be pressed\n");
            return 1;
        }
        application.clearSwapped();
        const ProfiledSpan profiled;
        const auto start = PageClock::now();
        pressAt(application.window(), *name);
        ms = application.frameAfter(start);
        if (shown->model->openPerson() != shown->busy) {
            std::fprintf(stderr, "the press on the name opened no card\n");
            return 1;
        }
    }
    if (ms < 0) {
        std::fprintf(stderr, "no frame after opening the card\n");
        return 1;
    }
    watch.step("after the card's frame");
    settle(200);
    watch.scenario("");
    std::printf(
        "card open before the card is made ahead, in the application on %s, paired: a person with %zu group "
        "chats and %zu tags, clicked on the page's first frame with its people (the making ahead %s)\n",
        world.source.c_str(), shown->groups, shown->tags, aheadStepName(step));
    std::printf("  first open %.1f ms (aim: under 50 ms, a click)%s\n", ms, ms >= 50 ? ", over the aim" : "");
    watch.print("first visit", 100);
    watch.print("card open before it is made ahead");
    std::fflush(stdout);
    return 0;
}

int cardOpen(const PairedWorld& world, int rounds) {
    const OffscreenApplication app;

    PairedApplication application(world);
    if (!application.open()) return 1;
    LoopStallWatch watch;
    // The page's first visit, with what it makes ahead for the card once drawn.
    const std::optional<PeopleShown> shown = showPeople(application, watch);
    if (!shown) return 1;
    MacOrbitModel& model = *shown->model;
    const std::string& busy = shown->busy;
    const std::string& other = shown->other;
    watch.step("drawing the page");
    settle(200);
    // The page makes the card, closed, a moment after it is drawn with its people.
    watch.scenario("card made ahead");
    watch.step("waiting after the page's first frames");
    settle(800);
    QQuickItem* page = shownItem(application.window().contentItem(), QStringLiteral("mac.orbit"));
    const auto cardMade = [&] {
        return page && page->property("cardAheadStep") == page->property("cardAheadMade");
    };
    if (!application.until(cardMade, 10'000)) {
        std::fprintf(stderr, "the card was not made ahead\n");
        return 1;
    }

    // Each round comes from another person's card (odd rounds) or from no card (even rounds).
    std::vector<double> opens;
    double firstOpen = 0;
    for (int round = 0; round < rounds + 1; ++round) {
        // The first open is the first click on a person since the page was first drawn.
        watch.scenario(round == 0 ? "first card open" : "card open");
        watch.step(round % 2 ? "opening another card" : "closing the card");
        model.setOpenPerson(round % 2 ? std::optional<std::string>(other) : std::nullopt);
        watch.step("settling");
        settle(100);
        watch.step("opening the card");
        const std::optional<QPointF> name = nameToPress(application, model, busy);
        if (!name) {
            std::fprintf(stderr, "the person's row was not drawn to be pressed\n");
            return 1;
        }
        application.clearSwapped();
        const auto start = PageClock::now();
        pressAt(application.window(), *name);
        const double ms = application.frameAfter(start);
        if (model.openPerson() != busy) {
            std::fprintf(stderr, "the press on the name opened no card\n");
            return 1;
        }
        if (ms < 0) {
            std::fprintf(stderr, "no frame after opening the card\n");
            return 1;
        }
        if (round > 0)
            opens.push_back(ms);
        else
            firstOpen = ms;
        watch.step("after the card's frame");
        settle(100);
    }
    watch.scenario("");
    std::printf(
        "card open in the application on %s, paired, %zu LinkedIn connections: %zu people, a person with %zu "
        "group chats and %zu tags, a press on the name at the window to the drawn card, offscreen, software "
        "renderer\n",
        world.source.c_str(), application.connections(), shown->people, shown->groups, shown->tags);
    // To the user the first open is a click like any other.
    std::printf("  first open %.1f ms (aim: under 50 ms, a click)%s\n", firstOpen,
                firstOpen >= 50 ? ", over the aim" : "");
    std::printf("  median %.1f ms, slowest %.1f ms over %zu opens (aim: under 50 ms)\n",
                percentile(opens, 0.5), percentile(opens, 1), opens.size());
    watch.print("first visit", 100);
    watch.print("card made ahead");
    watch.print("first card open");
    watch.print("card open");
    std::fflush(stdout);
    return 0;
}

}  // namespace plimsy::bench
