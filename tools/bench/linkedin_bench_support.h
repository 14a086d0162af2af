// What the LinkedIn page's bench cases share: an application that keeps the longest event it
// handled, a door that opens nothing, and running the loop until the model's work has landed.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/linkedin-page/linkedin_mac_model.h"

namespace plimsy::bench {

// Times the handling of every event the GUI thread delivers, keeping the longest.
template <typename Application>
class TimedApplicationOf : public Application {
public:
    using Application::Application;
    double longestMs = 0;
    bool notify(QObject* receiver, QEvent* event) override {
        const auto start = std::chrono::steady_clock::now();
        const bool handled = Application::notify(receiver, event);
        longestMs = std::max(
            longestMs,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        return handled;
    }
};
using TimedApplication = TimedApplicationOf<QGuiApplication>;

// A door that opens nothing.
class ClosedDoor : public LinkedInOutbound {
public:
    void copy(const std::string&) override {}
    bool open(const std::string&) override { return false; }
    bool openInChrome(const std::string&, const std::optional<std::string>&) override { return false; }
    std::optional<ChromeInstall> findChrome() override { return std::nullopt; }
    bool openInContacts(const std::filesystem::path&) override { return false; }
};

// Runs the loop until `done` holds, then lets the model's rebuilds land.
template <typename Done>
void runUntil(LinkedInMacModel& model, Done done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (int i = 0; i < 4; ++i) {
        model.waitForWork();
        QCoreApplication::processEvents();
    }
}

}  // namespace plimsy::bench
