// The tray's tests run under a widgets application: the menu and the tray icon need one.
#include <QApplication>

#include <gtest/gtest.h>

#include "tools/testsupport/watched_application.h"

int main(int argc, char** argv) {
    plimsy::testing::WatchedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
