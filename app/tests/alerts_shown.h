// What a window tells a screen reader while a listener lives: `EventsHeard` hands each
// accessibility event the window sends to a test's own listener, on its way to the bridge; and
// `AlertsShown` keeps the alerts shown, by their words, as a screen reader is told them (an item
// of the alert role coming into view), heard on the accessibility bus too when a test runs there.
#pragma once

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <gtest/gtest.h>
#include <QAccessible>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/tests/bus/screen_reader_on_bus.h"
#include "tools/testsupport/qt_wait.h"

namespace plimsy::testing {

// Each accessibility event the window sends, handed to `listener` while this lives. Offscreen Qt
// sends them only while its platform side is active, as the AT-SPI bridge is once a reader
// listens: it is made active, and put back as it was after. One at a time.
class EventsHeard {
public:
    explicit EventsHeard(std::function<void(QAccessibleEvent*)> listener)
        : wasActive_(platform()->isActive()) {
        heard() = std::move(listener);
        earlier() = QAccessible::installUpdateHandler(&hear);
        platform()->setActive(true);
    }
    ~EventsHeard() {
        platform()->setActive(wasActive_);
        // Left on, as the tests that query the window's accessible items want it.
        QAccessible::setActive(true);
        QAccessible::installUpdateHandler(earlier());
        heard() = nullptr;
    }
    EventsHeard(const EventsHeard&) = delete;
    EventsHeard& operator=(const EventsHeard&) = delete;

private:
    const bool wasActive_;
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static std::function<void(QAccessibleEvent*)>& heard() {
        static std::function<void(QAccessibleEvent*)> listener;
        return listener;
    }
    static QAccessible::UpdateHandler& earlier() {
        static QAccessible::UpdateHandler handler = nullptr;
        return handler;
    }
    static void hear(QAccessibleEvent* event) {
        if (heard()) heard()(event);
        if (earlier()) earlier()(event);
    }
};

// The alerts the window shows while this lives, by their words. On the accessibility bus as well
// when the test runs there and asks for it (`onTheBus`): the listener told to hear alerts as they
// show; `heardSince` then waits for them there, as a screen reader hears them.
class AlertsShown {
public:
    enum class Bus { no, whenThere };
    explicit AlertsShown(Bus bus = Bus::no)
        : events_([](QAccessibleEvent* event) {
              if (event->type() == QAccessible::ObjectShow)
                  if (QAccessibleInterface* face = event->accessibleInterface();
                      face && face->role() == QAccessible::AlertMessage)
                      said() << face->text(QAccessible::Name);
          }) {
        said().clear();
        if (bus == Bus::no) return;
        if (ScreenReaderOnBus::unavailable().isEmpty()) {
            qputenv("PLIMSY_BUS_HEARS_ALERTS", "1");
            bus_.emplace();
            qunsetenv("PLIMSY_BUS_HEARS_ALERTS");
        } else if (ScreenReaderOnBus::asked()) {
            ADD_FAILURE() << "the bus cannot be listened on: "
                          << ScreenReaderOnBus::unavailable().toStdString();
        }
    }
    AlertsShown(const AlertsShown&) = delete;
    AlertsShown& operator=(const AlertsShown&) = delete;

    static QStringList& said() {
        static QStringList words;
        return words;
    }

    bool onTheBus() const { return bus_.has_value(); }
    // Marks what has been heard so far, so that `heardSince` looks only at what comes after.
    void mark() {
        fromSaid_ = static_cast<int>(said().size());
        fromBus_ = bus_ ? static_cast<int>(bus_->heard().size()) : 0;
    }
    // Waits until an alert with these words has shown since the mark.
    bool heardSince(const QString& words) {
        if (bus_)
            return bus_->waitFor(
                       [&](const BusHeard& heard) {
                           return !heard.key && heard.type == "object:state-changed:showing" &&
                                  heard.detail == 1 && heard.name == words;
                       },
                       fromBus_) >= 0;
        return waitUntil([&] { return said().indexOf(words, fromSaid_) >= 0; });
    }
    // Waits until alerts with these words have shown `times` times since the mark: each saying is
    // heard, the same words said again too.
    bool heardSince(const QString& words, int times) {
        int from = bus_ ? fromBus_ : fromSaid_;
        for (int heard = 0; heard < times; ++heard) {
            int at = -1;
            if (bus_)
                at = bus_->waitFor(
                    [&](const BusHeard& each) {
                        return !each.key && each.type == "object:state-changed:showing" && each.detail == 1 &&
                               each.name == words;
                    },
                    from);
            else if (!waitUntil([&] { return (at = static_cast<int>(said().indexOf(words, from))) >= 0; }))
                at = -1;
            if (at < 0) return false;
            from = at + 1;
        }
        return true;
    }
    // Until all the window told so far has been heard: on the bus, through it; here, at once.
    void settle() {
        if (bus_) bus_->settle();
    }
    // How many times alerts with these words have shown since the mark, as far as heard now.
    int timesHeardSince(const QString& words) const {
        if (bus_) {
            int times = 0;
            const QList<BusHeard>& heard = bus_->heard();
            for (int at = fromBus_; at < heard.size(); ++at)
                times += !heard[at].key && heard[at].type == "object:state-changed:showing" &&
                         heard[at].detail == 1 && heard[at].name == words;
            return times;
        }
        return static_cast<int>(said().mid(fromSaid_).count(words));
    }
    // What was heard since the mark, for a failure's message.
    std::string summary() const {
        if (bus_) return bus_->summary(fromBus_);
        return said().mid(fromSaid_).join(" | ").toStdString();
    }

private:
    EventsHeard events_;
    // Made after the events are heard, and gone before.
    std::optional<ScreenReaderOnBus> bus_;
    int fromSaid_ = 0;
    int fromBus_ = 0;
};

}  // namespace plimsy::testing
