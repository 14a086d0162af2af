// A stand-in desktop whose default application takes every kind of link: it notes each link it
// is asked to open, or (`opens` false) opens none, as a desktop with no handler answers.
#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "people/handoff/desktop_apps.h"

namespace plimsy::testing {

class NotingDesktop : public DesktopApps {
public:
    bool opens = true;
    std::vector<std::string> opened;

    std::optional<std::string> defaultFor(std::string_view) override { return std::string("app"); }
    std::set<std::string> allFor(std::string_view) override { return {"app"}; }
    bool launch(const std::string&, const Url& url) override { return openDefault(url); }
    bool openDefault(const Url& url) override {
        const std::lock_guard<std::mutex> held(lock_);
        if (opens) opened.push_back(url.absoluteString());
        return opens;
    }
    // How many links it has opened so far, read while a worker may be opening one.
    int handedOver() const {
        const std::lock_guard<std::mutex> held(lock_);
        return static_cast<int>(opened.size());
    }

private:
    mutable std::mutex lock_;
};

}  // namespace plimsy::testing
