// Runs the design-token tests inside one GUI application, offscreen with the software renderer.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "design-tokens/PlimsyStyle/bundled_fonts.h"

#include "tools/testsupport/watched_application.h"

Q_IMPORT_QML_PLUGIN(PlimsyStylePlugin)

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("QT_QUICK_BACKEND", "software");
    // A private runtime folder, as the desktop would give one.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        QFile::setPermissions(runtime.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    testing::InitGoogleTest(&argc, argv);
    plimsy::testing::WatchedApplication app(argc, argv);
    plimsy::PlimsyStyle::loadBundledFonts();
    return RUN_ALL_TESTS();
}
