// The LinkedIn export's open dialog starts in the Downloads folder, or in the home folder when
// there is none, with nothing typed in its file name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include <filesystem>

#include "app/dailyviews/archive_chooser.h"
#include "tools/testsupport/qt_wait.h"
#include "tools/testsupport/test_support.h"

namespace plimsy::testing {
namespace archive_chooser_test {

namespace fs = std::filesystem;

// HOME and the user folders' settings pointed at a scratch home while the test runs.
class ScratchHome {
public:
    ScratchHome() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
        fs::create_directories(dir_ / "config");
        qputenv("HOME", QByteArray::fromStdString(dir_.path().string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir_ / "config").string()));
    }
    ~ScratchHome() {
        qputenv("HOME", home_);
        if (config_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config_);
    }
    const ScratchDir& dir() const { return dir_; }

private:
    ScratchDir dir_;
    QByteArray home_;
    QByteArray config_;
};

QFileDialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

TEST(ArchiveChooser, OpensInDownloadsOrElseTheHomeFolderWithNoFileNameTyped) {
    ScratchHome home;
    const QString homePath = QString::fromStdString(home.dir().path().string());
    for (const bool downloads : {false, true}) {
        if (downloads) fs::create_directories(home.dir() / "Downloads");
        const QString want = downloads ? homePath + QStringLiteral("/Downloads") : homePath;
        ArchiveChooser chooser;
        ASSERT_TRUE(chooser.canChoose());
        chooser.choose([](const QString&) {});
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog()) != nullptr; }));
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(want).canonicalPath())
            << "with Downloads: " << downloads;
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            EXPECT_EQ(name->text(), QString()) << "with Downloads: " << downloads;
        const QStringList chosen = dialog->selectedFiles();
        // Nothing chosen yet: no file that isn't there stands in the answer.
        for (const QString& file : chosen) EXPECT_TRUE(QFileInfo(file).isDir()) << file.toStdString();
    }
}

}  // namespace archive_chooser_test
}  // namespace plimsy::testing
