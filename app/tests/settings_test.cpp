// The settings layer: launch arguments over stored values, typed reads as the platform reads
// them, paths with a tilde, removal and the login argument.
#include <gtest/gtest.h>

#include <QDir>

#include "app/settings/app_settings.h"

using namespace plimsy;

namespace {

TEST(AppSettings, LaunchArgumentsWinOverStoredValues) {
    auto stored = std::make_shared<MemorySettingsBackend>();
    stored->setValue("PlimsyMacView", "people");
    stored->setValue("PlimsyMacSource", "/stored");
    AppSettings settings(stored, {"plimsy", "-PlimsyMacView", "sync", "--login-item", "-app.plimsy.mac.debug.unlocked",
                                  "1", "stray", "-Trailing"});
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
        {"YES", true, 0},   {"yes", true, 0},  {"true", true, 0},   {"1", true, 1},     {" +007", true, 7},
        {"NO", false, 0},   {"0", false, 0},   {"", false, 0},      {"-0", false, 0},   {"1.5x", true, 1.5},
        {"false", false, 0}, {QVariant(true), true, 1}, {QVariant(0), false, 0}, {QVariant(2.5), true, 2.5},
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

}  // namespace
