// The daily pages' tests run under a widgets application, offscreen with the software renderer;
// the page-switch test runs again under Xvfb where it can.
#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>

#include <gtest/gtest.h>

#include "tools/testsupport/watched_application.h"

Q_IMPORT_QML_PLUGIN(PlimsyStylePlugin)
Q_IMPORT_QML_PLUGIN(PlimsyDailyViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyComposeViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsySetupViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyFirstRunViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyOrbitViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyReconnectViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyLinkedInViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsySyncViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyWindowPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyTextPlugin)

int main(int argc, char** argv) {
    plimsy::testing::WatchedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
