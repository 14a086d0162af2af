// The settings layer: launch arguments over stored values, typed reads as the platform reads
// them, paths with a tilde, removal, the login argument, and a settings file that cannot be read.
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <clocale>
#include <cstdlib>

#include "app/PlimsyWindow/text_zoom.h"
#include "app/settings/app_settings.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;

namespace settings_test {

TEST(AppSettings, LaunchArgumentsWinOverStoredValues) {
    auto stored = std::make_shared<MemorySettingsBackend>();
    stored->setValue("PlimsyMacView", "people");
    stored->setValue("PlimsyMacSource", "/stored");
    AppSettings settings(stored, {"plimsy", "-PlimsyMacView", "sync", "--login-item",
                                  "-app.plimsy.mac.debug.unlocked", "1", "stray", "-Trailing"});
    EXPECT_EQ(settings.string("PlimsyMacView"), "sync");
    EXPECT_EQ(settings.string("PlimsyMacSource"), "/stored");
    EXPECT_TRUE(settings.boolean("app.plimsy.mac.debug.unlocked"));
    EXPECT_FALSE(settings.contains("Trailing"));
    EXPECT_TRUE(settings.isLoginLaunch());

    // Writes and removals reach the stored values; the argument still wins for this run.
    settings.set("PlimsyMacView", "orbit");
    EXPECT_EQ(settings.string("PlimsyMacView"), "sync");
    settings.remove("PlimsyMacSource");
    EXPECT_FALSE(settings.string("PlimsyMacSource"));
    EXPECT_FALSE(AppSettings(stored, {"plimsy"}).isLoginLaunch());
}

TEST(AppSettings, TypedReadsFollowThePlatformRules) {
    struct Case {
        QVariant value;
        bool flag;
        double number;
    };
    const std::vector<Case> cases = {
        {"YES", true, 0},        {"yes", true, 0},           {"true", true, 0},   {"1", true, 1},
        {" +007", true, 7},      {"NO", false, 0},           {"0", false, 0},     {"", false, 0},
        {"-0", false, 0},        {"1.5x", true, 1.5},        {"false", false, 0}, {QVariant(true), true, 1},
        {QVariant(0), false, 0}, {QVariant(2.5), true, 2.5},
    };
    for (const auto& c : cases) {
        auto stored = std::make_shared<MemorySettingsBackend>();
        stored->setValue("Key", c.value);
        AppSettings settings(stored, {"plimsy"});
        EXPECT_EQ(settings.boolean("Key"), c.flag) << c.value.toString().toStdString();
        EXPECT_EQ(settings.number("Key"), c.number) << c.value.toString().toStdString();
    }
    AppSettings empty(std::make_shared<MemorySettingsBackend>(), {"plimsy"});
    EXPECT_FALSE(empty.boolean("Key"));
    EXPECT_FALSE(empty.number("Key"));
}

// The process in a locale that writes "1,15", and the settings file in a folder of the test's own;
// both put back when the test ends.
class CommaLocaleSettingsFile {
public:
    CommaLocaleSettingsFile() : locale_(std::setlocale(LC_ALL, nullptr)) {
        comma_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder());
    }
    ~CommaLocaleSettingsFile() {
        std::setlocale(LC_ALL, locale_.c_str());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    bool comma() const { return comma_; }
    // A fresh folder per use, so no settings object cached by Qt stands between the test and the file.
    QString folder() {
        ++uses_;
        return QString::fromStdString((dir_ / std::to_string(uses_)).string());
    }
    std::filesystem::path file() const {
        return dir_ / std::to_string(uses_) / AppSettings::organisation /
               (std::string(AppSettings::application) + ".conf");
    }

private:
    std::string locale_;
    bool comma_ = false;
    plimsy::testing::ScratchDir dir_;
    int uses_ = 0;
};

TEST(AppSettings, NumbersReadBackFromTheSettingsFileInACommaDecimalLocale) {
    CommaLocaleSettingsFile settingsFile;
    if (!settingsFile.comma())
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/install-deps makes it)";
    ASSERT_EQ(std::strtod("1.15", nullptr), 1.0) << "the locale reads a comma for the decimals";

    // The text zoom made bigger once is 1.15 in the file and again at the next launch.
    {
        TextZoom zoom(AppSettings::standard({"plimsy"}));
        zoom.bigger();
        EXPECT_EQ(zoom.scale(), 1.15);
    }
    EXPECT_NE(plimsy::testing::readText(settingsFile.file()).find("PlimsyMacTextScale=1.15"),
              std::string::npos);
    EXPECT_EQ(TextZoom(AppSettings::standard({"plimsy"})).scale(), 1.15);

    // Values as a person or an older run left them in the file.
    struct Case {
        std::string stored;
        double number;
    };
    const std::vector<Case> cases = {
        {"1.15", 1.15},    {"2.5", 2.5}, {"0.75e1x", 7.5}, {"-3.25", -3.25},
        {"\"+1.3\"", 1.3}, {"+-1", 0},   {"1e999", 0},     {"abc", 0},
    };
    for (const auto& c : cases) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFile.folder());
        plimsy::testing::writeText(settingsFile.file(),
                                   "[General]\nPlimsyMacSnapshotDelay=" + c.stored + "\n");
        EXPECT_EQ(AppSettings::standard({"plimsy"})->number("PlimsyMacSnapshotDelay"), c.number) << c.stored;
    }
}

// The settings file absent, read, refused and damaged: only an absent file reads as defaults
// with nothing said; one that cannot be read is kept aside, its contents as they were, and a new
// one is started with what could be read, instead of being read as defaults (a change then
// lost, or written over the old file).
TEST(AppSettings, TheSettingsFileTellsAbsentFromRefusedAndDamaged) {
    enum class File { absent, intact, folderInItsPlace, damaged };
    struct Case {
        const char* name;
        File file;
        std::string contents;
        std::optional<double> scaleRead;
        bool keptAside;
    };
    const std::string intact = "[General]\nPlimsyMacTextScale=1.3\n";
    const Case cases[] = {
        {"absent", File::absent, "", std::nullopt, false},
        {"intact", File::intact, intact, 1.3, false},
        {"intact with comments and a continued value", File::intact,
         "; kept by hand\n[General]\nPlimsyMacTextScale=1.3\nPlimsyMacNote=a\\\nb\n", 1.3, false},
        {"a folder in its place", File::folderInItsPlace, "", std::nullopt, true},
        {"not text", File::damaged, "\xff\xfe\x01[General]\x80\x81", std::nullopt, true},
        {"zeros", File::damaged, std::string(64, '\0'), std::nullopt, true},
        // What can be read of a damaged file is read; the file is kept as it was before it is written.
        {"a line that is no setting", File::damaged, intact + "PlimsyMacTextScale 1.5\n", 1.3, true},
        {"an unclosed section", File::damaged, "[Gener\nPlimsyMacTextScale=1.3\n", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plimsy::testing::ScratchDir dir;
        // A folder of this case's own: no settings object Qt caches stands between cases.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(dir.path().string()));
        const auto folder = dir / AppSettings::organisation;
        const auto file = folder / (std::string(AppSettings::application) + ".conf");
        std::filesystem::create_directories(folder);
        if (c.file == File::intact || c.file == File::damaged) plimsy::testing::writeText(file, c.contents);
        if (c.file == File::folderInItsPlace) std::filesystem::create_directories(file / "inside");

        auto settings = AppSettings::standard({"plimsy"});
        EXPECT_EQ(settings->number("PlimsyMacTextScale"), c.scaleRead);
        const std::optional<std::string> kept = settings->setAside();
        EXPECT_EQ(kept.has_value(), c.keptAside);
        settings->set("PlimsyMacView", "sync");
        settings.reset();

        // The change is in the file at the next start, beside what the file held.
        auto next = AppSettings::standard({"plimsy"});
        EXPECT_EQ(next->string("PlimsyMacView"), "sync");
        EXPECT_EQ(next->number("PlimsyMacTextScale"), c.scaleRead);
        EXPECT_FALSE(next->setAside());
        if (!kept) continue;
        EXPECT_TRUE(kept->starts_with("plimsy.conf.unreadable-")) << *kept;
        if (c.file == File::folderInItsPlace)
            EXPECT_TRUE(std::filesystem::exists(folder / *kept / "inside"));
        else
            EXPECT_EQ(plimsy::testing::readText(folder / *kept), c.contents);
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

TEST(AppSettings, PathsExpandALeadingTilde) {
    AppSettings settings(std::make_shared<MemorySettingsBackend>(),
                         {"plimsy", "-A", "~/state", "-B", "~", "-C", "/x/~/y", "-D", ""});
    const std::filesystem::path home = QDir::homePath().toStdString();
    EXPECT_EQ(settings.path("A"), home / "state");
    EXPECT_EQ(settings.path("B"), home);
    EXPECT_EQ(settings.path("C"), std::filesystem::path("/x/~/y"));
    EXPECT_FALSE(settings.path("D"));
    EXPECT_FALSE(settings.path("E"));
}

}  // namespace settings_test
