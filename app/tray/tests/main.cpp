// The tray's tests run under a widgets application: the menu and the tray icon need one.
#include <QApplication>

#include <gtest/gtest.h>

#include "tools/testsupport/window_thread_watch.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plimsy::testing::watchWindowThread();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
