// The application as the user runs it, for the page cases of the benchmark program: its model
// with every page model and connection (MacModel), the main window offscreen, paired with the
// large sample's phone side and with the large LinkedIn export imported, so that every model
// that listens to a page is in the page's figures. Also the loop turns the cases share.
#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_secrets.h"

namespace plimsy {
struct SampleSourceOptions;
class AppDelegate;
class AppSettings;
class MacModel;
class MainWindow;
class PaneState;
class TextZoom;
class LinkedInMacModel;
}  // namespace plimsy

class QQmlEngine;

namespace plimsy::bench {

using PageClock = std::chrono::steady_clock;

// The files the application runs on.
struct PairedWorld {
    std::filesystem::path source;          // the large sample source
    std::filesystem::path stateDir;        // paired with its phone side (writeSamplePairedState)
    SyncSecrets secrets;                   // that pairing's secrets
    std::filesystem::path linkedInExport;  // the large LinkedIn export, imported before measuring
    SyncPhoneItems phoneItems;             // what the paired phone holds (its side of the sample)
};

// Writes the large sample of `seed` with its phone side paired and the large LinkedIn export
// under `root` (emptied first). Throws what the generator throws.
// `adjust`, when given, changes the sample's options first (the same world for all three).
PairedWorld writePairedWorld(const std::filesystem::path& root, std::uint64_t seed,
                             const std::function<void(SampleSourceOptions&)>& adjust = {});

// Runs `run` in a child process of its own with the world written under `root`, then removes
// it. The child's exit code, 1 when it did not exit.
int runPairedCase(const std::filesystem::path& root, std::uint64_t seed, int (*run)(const PairedWorld&, int),
                  int rounds, const std::function<void(SampleSourceOptions&)>& adjust = {});
// The same for several runs over one world, one after the other, each on a fresh copy of its
// paired state; the first failing run's code.
int runPairedCases(const std::filesystem::path& root, std::uint64_t seed,
                   const std::vector<int (*)(const PairedWorld&, int)>& runs, int rounds,
                   const std::function<void(SampleSourceOptions&)>& adjust = {});

// Made on the thread of a QApplication (offscreen); open() brings it to the point where a case
// measures: the window drawn on Home, the first read finished, the Reconnect page model's page
// built and the LinkedIn export imported.
class PairedApplication {
public:
    explicit PairedApplication(const PairedWorld& world);
    ~PairedApplication();
    PairedApplication(const PairedApplication&) = delete;
    PairedApplication& operator=(const PairedApplication&) = delete;

    // False, with the reason on stderr, when the application did not get there.
    bool open();

    MacModel& model() { return *model_; }
    MainWindow& mainWindow() { return *window_; }
    QQuickWindow& window();
    // The LinkedIn connections imported.
    std::size_t connections() const { return connections_; }

    // True once the window swapped a frame after the last clear.
    const bool& swapped() const { return swapped_; }
    void clearSwapped() { swapped_ = false; }

    // Turns the loop until `done` holds or `ms` pass; whether it holds.
    bool until(const std::function<bool()>& done, int ms);
    // Turns the loop until the window has drawn a frame after `since` (clear swapped() before the
    // act); milliseconds from `since` to the frame's swap, or a negative number after five
    // seconds without one.
    double frameAfter(PageClock::time_point since);

private:
    PairedWorld world_;
    std::shared_ptr<AppSettings> settings_;
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<MacModel> model_;
    std::unique_ptr<TextZoom> zoom_;
    std::unique_ptr<PaneState> panes_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<MainWindow> window_;
    std::size_t connections_ = 0;
    bool swapped_ = false;
    PageClock::time_point swappedAt_;  // of the first swap after the last clear
};

// Up to `milliseconds` of the event loop as the window's own loop takes them: asleep until
// something comes (a loop that never sleeps keeps the window's thread on its core, and on a
// loaded machine the scheduler then puts it off the core for the others' turns, as it never does
// an application that waits in its loop), its events, then the objects released with deleteLater
// (processEvents outside exec() never deletes them, so delegates a list let go would pile up here
// as they never do in the application).
void turn(int milliseconds);
// Turns the loop as turn() does until `done` holds, looked at after each event, or `milliseconds`
// pass; whether it holds.
bool turnUntil(const std::function<bool()>& done, int milliseconds);
// Turns the loop for `milliseconds`.
void settle(int milliseconds);
// The value at `share` (0 to 1) of the sorted values; 0 for none.
double percentile(std::vector<double> values, double share);
double msBetween(PageClock::time_point from, PageClock::time_point to);
// Whether an import asked of the LinkedIn page model has ended as the user sees it: its steps
// over, and its rows shown (or its problem said).
bool importEnded(const LinkedInMacModel& linkedIn);
// The shown item under `under` (itself included) carrying the identifier; null when none shows.
QQuickItem* shownItem(QQuickItem* under, const QString& name);

}  // namespace plimsy::bench
