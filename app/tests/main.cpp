// The application's tests run under a Qt application (the window tests need one), so that
// models, timers and queued calls work as in the application.
#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/press_interval.h"
#include "tools/testsupport/watched_application.h"

Q_IMPORT_QML_PLUGIN(PlimsySyncViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyDailyViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyComposeViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsySetupViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyFirstRunViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyOrbitViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyReconnectViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyLinkedInViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyTextPlugin)

int main(int argc, char** argv) {
    plimsy::testing::WatchedApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    // The tests' presses and keys come as fast as the machine goes, far faster than a hand: each
    // is timed well past the double-click interval of the one before, as Qt's test clicks are
    // spaced, unless a test holds the press clock itself (app/tests/pressable_items.h).
    plimsy::setPressClockForTests([at = quint64(0)]() mutable { return at += 60'000; });
    return RUN_ALL_TESTS();
}
