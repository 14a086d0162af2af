// The first-run views' tests run under a widgets application, offscreen with the software
// renderer, in an English locale.
#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "tools/testsupport/watched_application.h"

Q_IMPORT_QML_PLUGIN(PlimsyStylePlugin)
Q_IMPORT_QML_PLUGIN(PlimsyDailyViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyFirstRunViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsySetupViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsySyncViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyWindowPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyTextPlugin)

int main(int argc, char** argv) {
    plimsy::testing::WatchedApplication app(argc, argv);
    // Counts are grouped for the user's locale: the tests read them as in English.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
