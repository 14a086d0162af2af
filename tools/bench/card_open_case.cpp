#include "tools/bench/card_open_case.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/orbit/orbit_page_model.h"

namespace plimsy::bench {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<MacPersonRow> cardOpenRows() {
    std::vector<MacPersonRow> rows;
    constexpr int people = 5000;
    for (int i = 0; i < people; ++i) {
        MacPersonRow::Made made;
        made.id = "person-" + std::to_string(100000 + i);
        made.keys = {made.id};
        made.name = "Person " + std::to_string(i);
        made.firstName = "Person";
        made.company = i % 3 ? "Acme" : "";
        made.city = i % 5 ? "Lyon" : "Paris";
        if (i % 4 == 0) made.lines = {MacLine(Layer::business, Ring::second, Pull::hold, BusinessKind::peer)};
        for (int t = 0; t < (i % 4); ++t) made.tags.push_back("tag " + std::to_string((i + t) % 20));
        rows.emplace_back(std::move(made));
    }
    MacPersonRow& busy = rows[2500];
    busy.tags.clear();
    for (int t = 0; t < 20; ++t) busy.tags.push_back("tag " + std::to_string(t));
    busy.details.phones = {"+1 406 555 0101", "+1 406 555 0102"};
    busy.details.emails = {"busy@x.example"};
    for (int g = 0; g < 40; ++g)
        busy.details.groups.push_back(
            MacPersonGroup{g + 1, "Chat " + std::to_string(g), 5 + g, std::nullopt});
    busy.setContext("met at the climbing gym, then worked together at Acme for three years");
    return rows;
}

int runOnce(int rounds) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    int argc = 1;
    char name[] = "plimsy";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const std::vector<MacPersonRow> rows = cardOpenRows();
    MacOrbitModel model([rows] {
        MacOrbitLoad load;
        load.withSignals = true;
        load.people = rows;
        load.sink = std::make_shared<MacPreviewSink>();
        load.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, false, true);
        return load;
    });
    model.reload();
    QElapsedTimer loading;
    loading.start();
    while (!model.ready() && loading.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!model.ready()) return 1;

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setInitialProperties(
        {{"page", QVariant::fromValue(static_cast<QObject*>(&model))}, {"pinned", "grid"}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1280, 800);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/PlimsyOrbitViews/OrbitPage.qml")));
    if (view.status() != QQuickView::Ready) return 1;
    bool swapped = false;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [&] { swapped = true; });
    view.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    // Each round comes from another person's card (odd rounds) or from no card (even rounds).
    std::vector<double> opens;
    for (int round = 0; round < rounds + 1; ++round) {
        model.setOpenPerson(round % 2 ? std::optional<std::string>(rows[10].id) : std::nullopt);
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        swapped = false;
        const auto start = Clock::now();
        model.setOpenPerson(rows[2500].id);
        QElapsedTimer waited;
        waited.start();
        view.update();
        while (!swapped && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
        if (!swapped) return 1;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (round > 0)
            opens.push_back(ms);  // the first also compiles the card's components
        else
            std::printf("  first open %.1f ms (components compiled)\n", ms);
    }
    std::sort(opens.begin(), opens.end());
    std::printf("card open: %zu people, a person with 40 group chats and 20 tags, click to the drawn card\n",
                rows.size());
    std::printf("  median %.1f ms, slowest %.1f ms over %zu opens (aim: under 50 ms)\n",
                opens[opens.size() / 2], opens.back(), opens.size());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int cardOpen(int rounds) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) std::_Exit(runOnce(std::max(rounds, 1)));
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
    return WEXITSTATUS(status);
}

}  // namespace plimsy::bench
