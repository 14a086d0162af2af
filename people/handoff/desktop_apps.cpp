/*
 * Carries a hand-off link to a desktop application. open() asks the desktop for the handlers the
 * scheme needs, has MacHandoffRoute make a plan from them, and carries it out through the same
 * DesktopApps; hasOpener() only queries.
 */
#include "people/handoff/desktop_apps.h"

#include "people/handoff/handoff_route.h"
#include "people/handoff/mac_handoff.h"

namespace plimsy::Handoff {

bool open(const Url& url, DesktopApps& desktop) {
    if (!url.scheme() || !schemes().count(*url.scheme())) return false;
    // Stays empty for a scheme other than "tel" or "mailto", so the plan then rests on the link
    // alone.
    MacHandoffApps apps;
    if (*url.scheme() == "tel") {
        apps.phoneApp = desktop.defaultFor("tel");
        apps.faceTimeApp = desktop.defaultFor("facetime-audio");
    } else if (*url.scheme() == "mailto") {
        apps.mailDefault = desktop.defaultFor("mailto");
        apps.browsers = desktop.allFor("https");
        apps.browserDefault = desktop.defaultFor("https");
    }
    MacHandoffPlan plan = MacHandoffRoute::plan(url, apps);
    if (!MacHandoffRoute::isLawful(plan) || !plan.url) return false;
    switch (plan.kind) {
        case MacHandoffPlan::Kind::openWith:
            return desktop.launch(plan.app, *plan.url);
        case MacHandoffPlan::Kind::openDefault:
            return desktop.openDefault(*plan.url);
        case MacHandoffPlan::Kind::none:
            return false;
    }
    return false;
}

bool hasOpener(const Url& url, DesktopApps& desktop) {
    if (!url.scheme() || url.scheme()->empty()) return false;
    // The full list is fetched only when there is no default.
    return desktop.defaultFor(*url.scheme()).has_value() || !desktop.allFor(*url.scheme()).empty();
}

}  // namespace plimsy::Handoff
