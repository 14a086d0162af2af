// How long the window's thread stays away from its event loop. A precise one-millisecond timer
// on that thread beats while the loop turns; the longest gap between two beats, less the beat,
// is the scenario's worst stall, with the step the case was taking then. A beat rather than the
// dispatcher's awake and aboutToBlock: the cases turn the loop with processEvents, which never
// blocks, so those would not pair up. A case names each step before it takes it (a key, a click,
// a tick) and prints the scenario's figure at its end.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <string>

namespace plimsy::bench {

class LoopStallWatch {
public:
    // Watches the calling thread's event loop (a QCoreApplication made on it).
    LoopStallWatch() {
        beat_.setTimerType(Qt::PreciseTimer);
        beat_.setInterval(1);
        QObject::connect(&beat_, &QTimer::timeout, [this] { beat(); });
        beat_.start();
        since_.start();
    }
    LoopStallWatch(const LoopStallWatch&) = delete;
    LoopStallWatch& operator=(const LoopStallWatch&) = delete;

    // Starts a scenario: its longest stall is counted afresh from here.
    void scenario(std::string name) {
        scenario_ = std::move(name);
        longestMs_ = 0;
        longestStep_.clear();
        step_ = "settling";
        since_.restart();
    }
    // Names what the case does next.
    void step(std::string name) { step_ = std::move(name); }

    double longestMs() const { return longestMs_; }
    const std::string& longestStep() const { return longestStep_; }
    const std::string& scenarioName() const { return scenario_; }

    // "  <scenario>: longest stall of the window's thread 12.3 ms (<step>)", flagged over `aimMs`.
    void print(double aimMs = 50) const {
        std::printf("  %s: longest stall of the window's thread %.1f ms (%s)%s\n", scenario_.c_str(), longestMs_,
                    longestStep_.empty() ? "none" : longestStep_.c_str(),
                    longestMs_ > aimMs ? ", over the aim" : "");
    }

private:
    void beat() {
        const double gapMs = static_cast<double>(since_.nsecsElapsed()) / 1e6 - 1.0;
        since_.restart();
        if (gapMs > longestMs_) {
            longestMs_ = gapMs;
            longestStep_ = step_;
        }
    }

    QTimer beat_;
    QElapsedTimer since_;
    std::string scenario_;
    std::string step_ = "settling";
    std::string longestStep_;
    double longestMs_ = 0;
};

}  // namespace plimsy::bench
