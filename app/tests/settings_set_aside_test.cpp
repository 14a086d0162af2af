// A settings file that cannot be read is set aside before anything is written where it was: a
// refused one moved, a damaged one copied (what can be read of it is read on), each the other way
// when its own fails, as a full disk fails a copy. When neither works, the file is left as it
// was, this run's values stay in memory, and the start says where the file was left.
#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/settings/app_settings.h"
#include "tools/testsupport/test_support.h"

namespace plimsy::settings_set_aside_test {

namespace fs = std::filesystem;

// The steps on disk, those said to fail refused as a full disk refuses them.
SettingsFileAside asideWhere(bool moveFails, bool copyFails) {
    SettingsFileAside aside = SettingsFileAside::onDisk();
    const SettingsFileAside::Step refused = [](const fs::path&, const fs::path&, std::error_code& error) {
        error = std::make_error_code(std::errc::no_space_on_device);
    };
    if (moveFails) aside.move = refused;
    if (copyFails) aside.copy = refused;
    return aside;
}

TEST(SettingsSetAside, AnUnreadableFileIsSetAsideOrLeftAsItWasAndSaidSo) {
    enum class File { folderInItsPlace, damaged };
    enum class Kept { moved, copied, leftInPlace };
    struct Case {
        const char* name;
        File file;
        bool moveFails;
        bool copyFails;
        Kept kept;
    };
    const Case cases[] = {
        {"refused, moved aside", File::folderInItsPlace, false, false, Kept::moved},
        // A file that cannot be read cannot be copied either: a folder is not.
        {"refused, the move fails", File::folderInItsPlace, true, false, Kept::leftInPlace},
        {"damaged, copied aside", File::damaged, false, false, Kept::copied},
        {"damaged, the copy fails and the move works", File::damaged, false, true, Kept::moved},
        {"damaged, the copy and the move fail", File::damaged, true, true, Kept::leftInPlace},
    };
    // A line QSettings passes over, beside one it reads.
    const std::string damaged = "[General]\nPlimsyMacTextScale=1.3\nPlimsyMacTextScale 1.5\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plimsy::testing::ScratchDir dir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(dir.path().string()));
        const fs::path folder = dir / AppSettings::organisation;
        const fs::path file = folder / (std::string(AppSettings::application) + ".conf");
        fs::create_directories(folder);
        if (c.file == File::damaged)
            plimsy::testing::writeText(file, damaged);
        else
            fs::create_directories(file / "inside");

        auto settings = AppSettings::standard({"plimsy"}, asideWhere(c.moveFails, c.copyFails));
        const std::optional<std::string> kept = settings->setAside();
        EXPECT_EQ(kept.has_value(), c.kept != Kept::leftInPlace);
        EXPECT_EQ(settings->leftInPlace(), c.kept == Kept::leftInPlace ? std::optional(file) : std::nullopt);
        // Only a copy leaves the file in place for QSettings to read what it can of.
        EXPECT_EQ(settings->number("PlimsyMacTextScale"),
                  c.kept == Kept::copied ? std::optional(1.3) : std::nullopt);
        settings->set("PlimsyMacView", "sync");
        EXPECT_EQ(settings->string("PlimsyMacView"), "sync") << "the change is not held for this run";
        settings.reset();

        // What the file held is whole, at the name it was kept as or where it was.
        const fs::path held = kept ? folder / *kept : file;
        if (c.file == File::damaged)
            EXPECT_EQ(plimsy::testing::readText(held), damaged);
        else
            EXPECT_TRUE(fs::exists(held / "inside"));
        if (c.kept == Kept::leftInPlace) continue;
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->starts_with("plimsy.conf.unreadable-")) << *kept;
        // Set aside, the change is in the new file at the next start.
        auto next = AppSettings::standard({"plimsy"});
        EXPECT_EQ(next->string("PlimsyMacView"), "sync");
        EXPECT_FALSE(next->setAside());
        EXPECT_FALSE(next->leftInPlace());
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

}  // namespace plimsy::settings_set_aside_test
