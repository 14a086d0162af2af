// The settings layer: launch arguments over stored values, typed reads as the platform reads
// them, paths with a tilde, removal and the login argument.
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
