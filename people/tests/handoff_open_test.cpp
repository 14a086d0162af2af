// Opening hand-off links over a stand-in desktop: which links enter, which application takes
// them, and the opener check the group message asks.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "people/handoff/desktop_apps.h"

namespace plimsy {
namespace handoff_open_test {

// Default applications by scheme; extra handlers by scheme. It records every start.
class StandInDesktop : public DesktopApps {
public:
    // A scheme with no entry here has no default application, so defaultFor answers nothing for
    // it.
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::set<std::string>> handlers;
    // The answer both launch and openDefault give. The attempt goes into opened first, so a start
    // that fails still leaves its entry there.
    bool starts = true;
    std::vector<std::string> opened;
    // Counts the calls of defaultFor and allFor but not the starts, so a test can tell a fresh
    // question from a remembered answer.
    int lookUps = 0;

    std::optional<std::string> defaultFor(std::string_view scheme) override {
        ++lookUps;
        const auto found = defaults.find(std::string(scheme));
        return found == defaults.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    // Joins the default application to the extra handlers, so a scheme that has only a default
    // still counts as having a handler. The set drops the default if it is listed in both maps,
    // and working on a copy leaves handlers unchanged.
    std::set<std::string> allFor(std::string_view scheme) override {
        ++lookUps;
        std::set<std::string> all;
        if (const auto found = handlers.find(std::string(scheme)); found != handlers.end())
            all = found->second;
        if (const auto found = defaults.find(std::string(scheme)); found != defaults.end())
            all.insert(found->second);
        return all;
    }
    bool launch(const std::string& app, const Url& url) override {
        // An entry reads "application link", while openDefault writes the word "default" in the
        // application's place. The two ways of starting can thus be told apart in one list.
        opened.push_back(app + " " + url.absoluteString());
        return starts;
    }
    bool openDefault(const Url& url) override {
        opened.push_back("default " + url.absoluteString());
        return starts;
    }
};

// A text that does not parse marks the test as failed and names the text. The fallback link then
// lets the caller go on instead of reading an empty optional.
Url link(const std::string& text) {
    auto url = Url::parse(text);
    EXPECT_TRUE(url) << text;
    return url ? *url : *Url::parse("sms:0");
}

TEST(HandoffOpen, RoutesEachLinkToItsApplication) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> defaults;
        std::string link;
        bool opened;
        std::string started;  // empty: nothing
    };
    // Has both a phone and an audio-call application, so the first case also shows that a tel link
    // prefers the phone application.
    const std::map<std::string, std::string> full{{"tel", "calls.desktop"},
                                                  {"facetime-audio", "video.desktop"},
                                                  {"mailto", "mail.desktop"},
                                                  {"https", "browser.desktop"}};
    // Serves two cases with opposite results: opened when the route makes it from a mailto link,
    // refused when it is handed in directly.
    const std::string compose = "https://mail.google.com/mail/u/0/?fs=1&tf=cm&to=ann%40x.example";
    for (const Case& c : {
             Case{"a call opens in the phone application", full, "tel:+14065550101", true,
                  "calls.desktop tel:+14065550101"},
             Case{"without one, an audio call in the video application",
                  {{"facetime-audio", "video.desktop"}},
                  "tel:+14065550101",
                  true,
                  "video.desktop facetime-audio:+14065550101"},
             Case{"with neither, nothing", {}, "tel:+14065550101", false, ""},
             Case{"a mail opens in the mail application", full, "mailto:ann@x.example", true,
                  "mail.desktop mailto:ann@x.example"},
             Case{"a browser as mail default: the web-mail page in the browser",
                  {{"mailto", "browser.desktop"}, {"https", "browser.desktop"}},
                  "mailto:ann@x.example",
                  true,
                  "browser.desktop " + compose},
             Case{"a text goes to the desktop's default",
                  {},
                  "sms:+14065550101",
                  true,
                  "default sms:+14065550101"},
             Case{"a video call too", {}, "facetime:ann@x.example", true, "default facetime:ann@x.example"},
             Case{"a web page is refused, even the compose page", full, compose, false, ""},
             Case{"a scheme in capitals is refused", full, "TEL:+14065550101", false, ""},
             Case{"other schemes are refused", full, "file:///etc/passwd", false, ""},
         }) {
        // A new desktop for each case keeps earlier starts out of opened.
        StandInDesktop desktop;
        desktop.defaults = c.defaults;
        EXPECT_EQ(Handoff::open(link(c.link), desktop), c.opened) << c.name;
        // Comparing the whole list also catches a second, unwanted start.
        EXPECT_EQ(desktop.opened,
                  c.started.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.started})
            << c.name;
    }
}

TEST(HandoffOpen, AStartThatFailsIsNotReportedAsOpened) {
    StandInDesktop desktop;
    desktop.defaults = {{"tel", "calls.desktop"}};
    desktop.starts = false;
    EXPECT_FALSE(Handoff::open(link("tel:+14065550101"), desktop));
    // The one entry shows that the start was tried, and that no second application was tried after
    // it.
    EXPECT_EQ(desktop.opened.size(), 1u);
}

TEST(HandoffOpen, TheOpenerCheckAsksForTheLinksOwnSchemeEveryTime) {
    StandInDesktop desktop;
    const Url group = link("sms:+14065550101,ann@x.example");
    EXPECT_FALSE(Handoff::hasOpener(group, desktop));
    desktop.handlers["sms"] = {"chat.desktop"};  // installed while running: no default yet
    EXPECT_TRUE(Handoff::hasOpener(group, desktop));
    // The sms handler must not count for another scheme.
    EXPECT_FALSE(Handoff::hasOpener(link("facetime:ann@x.example"), desktop));
    // Leaves the default as the only source, so the check must hold for a handler known just by
    // that route.
    desktop.handlers.clear();
    desktop.defaults["sms"] = "texts.desktop";
    // Taken just before the repeated question, so that growth proves the desktop was asked again
    // for a link already checked.
    const int before = desktop.lookUps;
    EXPECT_TRUE(Handoff::hasOpener(group, desktop));
    EXPECT_GT(desktop.lookUps, before) << "nothing is cached";
}

}  // namespace handoff_open_test
}  // namespace plimsy
