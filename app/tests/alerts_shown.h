// The alerts a window shows while an `AlertsShown` lives, by their words, as a screen reader is
// told them: an item of the alert role coming into view.
#pragma once

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QStringList>

namespace plimsy::testing {

// The alerts the window shows while this lives, by their words. Offscreen Qt sends accessibility
// events only while its platform side is active, as the AT-SPI bridge is once a reader listens.
class AlertsShown {
public:
    AlertsShown() : wasActive_(platform()->isActive()) {
        said().clear();
        earlier() = QAccessible::installUpdateHandler(&hear);
        platform()->setActive(true);
    }
    ~AlertsShown() {
        platform()->setActive(wasActive_);
        QAccessible::installUpdateHandler(earlier());
    }
    AlertsShown(const AlertsShown&) = delete;
    AlertsShown& operator=(const AlertsShown&) = delete;

    static QStringList& said() {
        static QStringList words;
        return words;
    }

private:
    const bool wasActive_;
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static QAccessible::UpdateHandler& earlier() {
        static QAccessible::UpdateHandler handler = nullptr;
        return handler;
    }
    static void hear(QAccessibleEvent* event) {
        if (event->type() == QAccessible::ObjectShow)
            if (QAccessibleInterface* face = event->accessibleInterface();
                face && face->role() == QAccessible::AlertMessage)
                said() << face->text(QAccessible::Name);
        if (earlier()) earlier()(event);
    }
};

}  // namespace plimsy::testing
