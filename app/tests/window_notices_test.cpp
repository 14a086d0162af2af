// The window's notices decide on each source's saying: a new saying is shown and told on the page
// it was said on, the same saying read again is none, a notice taken back goes, and one that
// comes back into view (with its page, or from under a notice taken back) is shown untold.
#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <map>
#include <string>

#include "app/PlimsyWindow/window_notices.h"

using namespace plimsy;

namespace window_notices_test {

struct Notices {
    WindowNotices notices;
    std::map<QString, QString> sayings;  // each source's saying now
    int told = 0;                        // shown fresh, as the layer tells them
    Notices() {
        QObject::connect(&notices, &WindowNotices::shownChanged, [this] { told += notices.fresh() ? 1 : 0; });
        notices.setPage("people");
        for (const char* name : {"orbit", "web"})
            notices.take(name, [this, name = QString::fromLatin1(name)] { return sayings[name]; });
    }
    void say(const QString& name, const QString& saying) {
        sayings[name] = saying;
        notices.follow(name);
    }
};

TEST(WindowNotices, EachSayingIsToldOnceOnItsPage) {
    struct Case {
        const char* name;
        std::function<void(Notices&)> steps;
        const char* shown;
        int told;
        bool fresh;
    };
    const Case cases[] = {
        {"said", [](Notices& n) { n.say("orbit", "1"); }, "orbit", 1, true},
        {"said again, the same words",
         [](Notices& n) {
             n.say("orbit", "1");
             n.say("orbit", "2");
         },
         "orbit", 2, true},
        {"the same saying read again",
         [](Notices& n) {
             n.say("orbit", "1");
             n.notices.follow("orbit");
         },
         "orbit", 1, true},
        {"taken back",
         [](Notices& n) {
             n.say("orbit", "1");
             n.say("orbit", "");
         },
         "", 1, false},
        {"another page",
         [](Notices& n) {
             n.say("orbit", "1");
             n.notices.setPage("me");
         },
         "", 1, false},
        {"its page again: shown, not told",
         [](Notices& n) {
             n.say("orbit", "1");
             n.notices.setPage("me");
             n.notices.setPage("people");
         },
         "orbit", 1, false},
        {"said on another page stays there",
         [](Notices& n) {
             n.say("orbit", "1");
             n.notices.setPage("me");
             n.say("web", "1");
         },
         "web", 2, true},
        {"the one under a notice taken back: shown, not told",
         [](Notices& n) {
             n.say("orbit", "1");
             n.say("web", "1");
             n.say("web", "");
         },
         "orbit", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Notices n;
        c.steps(n);
        EXPECT_EQ(n.notices.shown(), QString::fromLatin1(c.shown));
        EXPECT_EQ(n.told, c.told);
        EXPECT_EQ(n.notices.fresh(), c.fresh);
    }
}

}  // namespace window_notices_test
