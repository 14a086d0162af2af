// The first-run views' tests run under a widgets application, offscreen with the software renderer.
#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(PlimsyStylePlugin)
Q_IMPORT_QML_PLUGIN(PlimsyDailyViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyFirstRunViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyTextPlugin)

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
