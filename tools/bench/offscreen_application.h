// The Qt application of a case that opens the window: offscreen, on the software renderer, as
// every window case is measured. Made first in the case, it lives as long as the case's window.
#pragma once

#include <QApplication>
#include <QByteArray>

#include <optional>

namespace plimsy::bench {

class OffscreenApplication {
public:
    OffscreenApplication() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        app_.emplace(argc_, argv_);
    }
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

private:
    // QApplication keeps the count and the arguments it is given for as long as it lives.
    int argc_ = 1;
    char name_[7] = "plimsy";
    char* argv_[2] = {name_, nullptr};
    std::optional<QApplication> app_;
};

}  // namespace plimsy::bench
