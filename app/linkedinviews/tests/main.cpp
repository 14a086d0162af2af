// The LinkedIn page's tests run under a widgets application, offscreen with the software
// renderer.
#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>

#include <gtest/gtest.h>

#include "tools/testsupport/watched_application.h"

Q_IMPORT_QML_PLUGIN(PlimsyStylePlugin)
Q_IMPORT_QML_PLUGIN(PlimsyTextPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyLinkedInViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyOrbitViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyReconnectViewsPlugin)

int main(int argc, char** argv) {
    plimsy::testing::WatchedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
