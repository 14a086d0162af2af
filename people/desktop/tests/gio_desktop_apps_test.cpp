#include "people/desktop/gio_desktop_apps.h"

#include <sys/stat.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

namespace fs = std::filesystem;

namespace plimsy {
namespace gio_desktop_apps_test {

// A desktop of its own: two applications that write down the arguments they were started
// with, the default mail application being the browser.
class FakeDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new testing::ScratchDir();
        const fs::path& root = dir_->path();
        fs::path record = root / "record";
        // Written beside and renamed, so the file appears whole.
        const std::string launched = (root / "launched-").string() + "$what";
        testing::writeText(
            record,
            "#!/bin/sh\nwhat=$1\nshift\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" +
                launched + ".part\" && mv \"" + launched + ".part\" \"" + launched + "\"\n");
        ::chmod(record.c_str(), 0755);
        auto entry = [&](const std::string& id, const std::string& mime) {
            testing::writeText(root / "data" / "applications" / id,
                               "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + record.string() +
                                   " " + id + " %u\nMimeType=" + mime + "\n");
        };
        entry("fakecalls.desktop", "x-scheme-handler/tel;");
        entry("fakebrowser.desktop", "x-scheme-handler/https;x-scheme-handler/mailto;");
        // What update-desktop-database writes for the entries: who handles which links.
        testing::writeText(
            root / "data" / "applications" / "mimeinfo.cache",
            "[MIME Cache]\nx-scheme-handler/tel=fakecalls.desktop;\n"
            "x-scheme-handler/https=fakebrowser.desktop;\nx-scheme-handler/mailto=fakebrowser.desktop;\n");
        testing::writeText(
            root / "config" / "mimeapps.list",
            "[Default Applications]\nx-scheme-handler/tel=fakecalls.desktop\n"
            "x-scheme-handler/mailto=fakebrowser.desktop\nx-scheme-handler/https=fakebrowser.desktop\n");
        // Before GIO's first use: it reads these once per process.
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root / "none").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root / "none").c_str(), 1);
        setenv("XDG_CURRENT_DESKTOP", "", 1);
    }
    static void TearDownTestSuite() { delete dir_; }

    // The arguments the application was started with, once it has run.
    static std::string launched(const std::string& app) {
        fs::path file = dir_->path() / ("launched-" + app);
        testing::pollUntil([&] { return fs::exists(file); });
        return fs::exists(file) ? testing::readText(file) : "(not started)";
    }

    static testing::ScratchDir* dir_;
};

testing::ScratchDir* FakeDesktop::dir_ = nullptr;

TEST_F(FakeDesktop, DefaultsAndHandlers) {
    GioDesktopApps desktop;
    EXPECT_EQ(desktop.defaultFor("tel"), "fakecalls.desktop");
    EXPECT_EQ(desktop.defaultFor("mailto"), "fakebrowser.desktop");
    EXPECT_EQ(desktop.defaultFor("facetime-audio"), std::nullopt);
    EXPECT_EQ(desktop.allFor("https"), std::set<std::string>{"fakebrowser.desktop"});
}

TEST_F(FakeDesktop, HandoffsStartTheChosenApplicationWithTheLinkAsOneArgument) {
    GioDesktopApps desktop;
    // The default mail application is a browser: the web-mail compose page opens in it.
    ASSERT_TRUE(Handoff::open(*Url::parse("mailto:ann+tag@x.example"), desktop));
    EXPECT_EQ(launched("fakebrowser.desktop"),
              "1\nhttps://mail.google.com/mail/u/0/?fs=1&tf=cm&to=ann%2Btag%40x.example\n");
    ASSERT_TRUE(Handoff::open(*Url::parse("tel:+14065550101"), desktop));
    EXPECT_EQ(launched("fakecalls.desktop"), "1\ntel:+14065550101\n");
    // Not a hand-off scheme: refused before any application is asked.
    EXPECT_FALSE(Handoff::open(*Url::parse("https://mail.google.com/mail/u/0/?fs=1&tf=cm&to=a"), desktop));
    EXPECT_FALSE(Handoff::open(*Url::parse("tel://4065550101"), desktop));  // a host: not lawful
}

}  // namespace gio_desktop_apps_test
}  // namespace plimsy
