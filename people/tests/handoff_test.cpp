/*
 * Checks each step between a phone number or address and the start of an application, without
 * needing a desktop. Numbers and addresses become links, a link and a set of applications become a
 * plan, and a plan is then judged lawful or not. Group messages go through the same steps after
 * their recipients are cleaned, with the opener check passed in as a callable. The web-mail host
 * is a setting shared by the whole process, so the test that changes it must put it back for the
 * compose-page expectations elsewhere.
 */
#include "people/handoff/handoff_route.h"

#include <gtest/gtest.h>

#include "people/handoff/group_message.h"
#include "people/handoff/mac_handoff.h"

namespace plimsy {
namespace handoff_test {

using Kind = MacHandoffPlan::Kind;

// A failed parse is reported with its text and then replaced by a minimal link, so the test can go
// on. The argument of value_or is evaluated even when the parse succeeds, so the fallback text
// must itself parse.
Url link(const std::string& text) {
    auto parsed = Url::parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(*Url::parse("x:"));
}

// Gives a missing link a text of its own, so absent and present links compare the same way and
// read clearly in a failure message.
std::string text(const std::optional<Url>& url) {
    return url ? url->absoluteString() : "(none)";
}

TEST(Url, ParseAndHost) {
    // After two slashes the digits are a host, not a path. This form of a tel link is refused
    // further down by the lawful check.
    EXPECT_EQ(Url::parse("tel://4065550101")->host(), "4065550101");
    // The user name before the at sign and the port after the colon are not part of the host.
    EXPECT_EQ(Url::parse("https://user@mail.example:443/x")->host(), "mail.example");
    // A single slash starts a path, so there is no host at all, which is different from an empty
    // one.
    EXPECT_EQ(Url::parse("sms:/open?addresses=a")->host(), std::nullopt);
    EXPECT_EQ(Url::parse("tel:")->scheme(), "tel");
    EXPECT_EQ(Url::parse("no scheme"), std::nullopt);  // a space
    // Text without a colon still parses, as a link without a scheme. Callers therefore cannot take
    // a successful parse as proof of a scheme.
    EXPECT_EQ(Url::parse("plain")->scheme(), std::nullopt);
    // A percent sign must be followed by two hexadecimal digits.
    EXPECT_EQ(Url::parse("mailto:a%ZZ"), std::nullopt);
    EXPECT_EQ(Url::parse("mailto:a<b"), std::nullopt);
    EXPECT_TRUE(Url::parse("mailto:zoë@x.example"));
}

TEST(Handoff, DialStrings) {
    struct Case {
        const char* phone;
        const char* dial;
    };
    // Reading stops at a letter or comma that follows the digits, so "406-555-0101 ext. 22" gives
    // 4065550101 and the extension is not dialled. A plus is kept in front of the digits and
    // dropped between them: "406+555" gives 406555. Text with no ASCII digit and no leading plus
    // gives an empty string.
    for (const auto& c : {
             Case{"+1 (406) 555-0101", "+14065550101"},
             Case{"(406) 555-0101", "4065550101"},
             Case{"406-555-0101 ext. 22", "4065550101"},
             Case{"406-555-0101,,1234#", "4065550101"},
             Case{"  +44 20 7946 0958", "+442079460958"},
             Case{"406+555", "406555"},
             Case{"+", "+"},
             Case{"\u0664\u0660\u0666", ""},  // Arabic-Indic digits
             Case{"call me", ""},
         }) {
        EXPECT_EQ(Handoff::dialString(c.phone), c.dial) << c.phone;
    }
}

TEST(Handoff, Links) {
    // The number is used as written: no country code is added when the plus is missing.
    EXPECT_EQ(text(Handoff::url(MacHandoff::call, "(406) 555-0101")), "tel:4065550101");
    EXPECT_EQ(text(Handoff::url(MacHandoff::message, "+1 406 555 0101")), "sms:+14065550101");
    EXPECT_EQ(text(Handoff::url(MacHandoff::faceTime, "406 555 0101")), "facetime:4065550101");
    // A lone plus is a dial string that is not empty, so it still makes a link, whereas "call me"
    // leaves nothing to dial and makes none.
    EXPECT_EQ(text(Handoff::url(MacHandoff::call, "+")), "tel:+");
    EXPECT_EQ(Handoff::url(MacHandoff::email, "406 555 0101"), std::nullopt);
    EXPECT_EQ(Handoff::url(MacHandoff::call, "call me"), std::nullopt);

    // Outer spaces and the newline are trimmed. The plus stays as it is in a mailto link, but is
    // escaped when the address moves into the compose page.
    EXPECT_EQ(text(Handoff::urlForEmail(MacHandoff::email, " ann+tag@lark-works.example\n")),
              "mailto:ann+tag@lark-works.example");
    // A space inside the address is escaped, not trimmed or refused.
    EXPECT_EQ(text(Handoff::urlForEmail(MacHandoff::email, "ann lark@x.example")),
              "mailto:ann%20lark@x.example");
    EXPECT_EQ(text(Handoff::urlForEmail(MacHandoff::message, "zoë@x.example")), "sms:zoë@x.example");
    EXPECT_EQ(text(Handoff::urlForEmail(MacHandoff::faceTime, "a_b@x.example")), "facetime:a_b@x.example");
    // An address can be mailed, messaged or called by video, but there is no plain call to it,
    // just as a phone number gives no mail link.
    EXPECT_EQ(Handoff::urlForEmail(MacHandoff::call, "ann@x.example"), std::nullopt);
    EXPECT_EQ(Handoff::urlForEmail(MacHandoff::email, "not an address"), std::nullopt);
}

TEST(HandoffRoute, Plans) {
    // The values stand, in order, for the application for tel, the one for facetime-audio, the
    // default for mailto, the set of browsers and the default browser.
    MacHandoffApps phone{"calls.desktop", "facetime.desktop", std::nullopt, {}, std::nullopt};
    MacHandoffApps faceTimeOnly{std::nullopt, "facetime.desktop", std::nullopt, {}, std::nullopt};
    MacHandoffApps nothing{};
    // The fake desktop: the default mail application is a browser.
    MacHandoffApps browserMail{std::nullopt,
                               std::nullopt,
                               "firefox.desktop",
                               {"firefox.desktop", "chromium.desktop"},
                               "firefox.desktop"};
    // Here the mail default is not among the browsers, so the mailto link goes to it unchanged.
    MacHandoffApps mailApp{
        std::nullopt, std::nullopt, "evolution.desktop", {"firefox.desktop"}, "firefox.desktop"};
    // A browser is known but none is the default. The compose page is then left to the desktop and
    // not tied to the listed browser.
    MacHandoffApps noBrowserDefault{
        std::nullopt, std::nullopt, std::nullopt, {"firefox.desktop"}, std::nullopt};
    const std::string compose = "https://mail.google.com/mail/u/0/?fs=1&tf=cm&to=";

    struct Case {
        const char* label;
        std::string url;
        MacHandoffApps apps;
        MacHandoffPlan plan;
    };
    for (const auto& c : {
             Case{"phone app", "tel:4065550101", phone,
                  MacHandoffPlan::openWith(link("tel:4065550101"), "calls.desktop")},
             Case{"no phone app", "tel:+14065550101", faceTimeOnly,
                  MacHandoffPlan::openWith(link("facetime-audio:+14065550101"), "facetime.desktop")},
             Case{"neither", "tel:4065550101", nothing, MacHandoffPlan::none()},
             Case{"bare tel", "tel:", faceTimeOnly, MacHandoffPlan::none()},
             Case{"mail app", "mailto:ann@x.example", mailApp,
                  MacHandoffPlan::openWith(link("mailto:ann@x.example"), "evolution.desktop")},
             Case{"browser as mail", "mailto:ann%40x.example?subject=hi", browserMail,
                  MacHandoffPlan::openWith(link(compose + "ann%40x.example"), "firefox.desktop")},
             Case{"no browser default", "mailto:ann+1@x.example", noBrowserDefault,
                  MacHandoffPlan::openDefault(link(compose + "ann%2B1%40x.example"))},
             Case{"no address", "mailto:?subject=hi", browserMail, MacHandoffPlan::none()},
             Case{"mail app, no address", "mailto:", mailApp,
                  MacHandoffPlan::openWith(link("mailto:"), "evolution.desktop")},
             Case{"sms", "sms:4065550101", phone, MacHandoffPlan::openDefault(link("sms:4065550101"))},
             Case{"facetime", "facetime:4065550101", nothing,
                  MacHandoffPlan::openDefault(link("facetime:4065550101"))},
             Case{"no scheme", "4065550101", phone, MacHandoffPlan::openDefault(link("4065550101"))},
         }) {
        auto planned = MacHandoffRoute::plan(link(c.url), c.apps);
        EXPECT_EQ(planned, c.plan) << c.label << ": " << text(planned.url);
    }
}

TEST(HandoffRoute, Lawful) {
    struct Case {
        std::string url;
        bool lawful;
    };
    // A web link passes just when it is the compose page itself: https, the set host and the path
    // with account 0. Changing the 0 to 1 is enough to have it refused.
    for (const auto& c : {
             Case{"tel:4065550101", true},
             Case{"tel://4065550101", false},
             Case{"facetime-audio:+14065550101", true},
             Case{"sms:a,b", true},
             Case{"mailto:ann@x.example", true},
             Case{"https://mail.google.com/mail/u/0/?fs=1&tf=cm&to=ann%40x.example", true},
             Case{"https://mail.google.com/mail/u/1/?fs=1&tf=cm&to=ann%40x.example", false},
             Case{"https://evil.example/mail/u/0/?fs=1&tf=cm&to=a", false},
             Case{"http://mail.google.com/mail/u/0/?fs=1&tf=cm&to=a", false},
             Case{"file:///etc/passwd", false},
             Case{"4065550101", false},
         }) {
        // The same link is tried in both kinds of plan, since the verdict must depend on the link
        // and not on the application named.
        EXPECT_EQ(MacHandoffRoute::isLawful(MacHandoffPlan::openDefault(link(c.url))), c.lawful) << c.url;
        EXPECT_EQ(MacHandoffRoute::isLawful(MacHandoffPlan::openWith(link(c.url), "any.desktop")), c.lawful)
            << c.url;
    }
    // A plan that opens nothing has no link to judge, and counts as lawful.
    EXPECT_TRUE(MacHandoffRoute::isLawful(MacHandoffPlan::none()));
}

TEST(HandoffRoute, WebMailHostIsASetting) {
    // The setting takes a bare host in lower case: a path after it or a capital letter is refused.
    EXPECT_FALSE(MacHandoffRoute::setGmailHost("evil.example/x"));
    EXPECT_FALSE(MacHandoffRoute::setGmailHost("Mail.Example"));
    // The checks below mean nothing unless the new host was taken, so a failure ends the test
    // here.
    ASSERT_TRUE(MacHandoffRoute::setGmailHost("webmail.example"));
    auto compose = MacHandoffRoute::gmailComposeURL("ann@x.example");
    EXPECT_EQ(text(compose), "https://webmail.example/mail/u/0/?fs=1&tf=cm&to=ann%40x.example");
    EXPECT_TRUE(MacHandoffRoute::isLawful(MacHandoffPlan::openDefault(*compose)));
    // The setting replaces the accepted host and does not add to it, so the former compose page is
    // no longer lawful.
    EXPECT_FALSE(MacHandoffRoute::isLawful(
        MacHandoffPlan::openDefault(link("https://mail.google.com/mail/u/0/?fs=1&tf=cm&to=a"))));
    // Puts back the shared host that the other tests expect.
    ASSERT_TRUE(MacHandoffRoute::setGmailHost("mail.google.com"));
    EXPECT_EQ(MacHandoffRoute::gmailComposeURL("no at sign"), std::nullopt);
}

TEST(GroupMessage, CleanAndLink) {
    // The first two entries differ in outer spaces and case, so one remains, in its first
    // spelling. The next two both reduce to 4065550101 and also become one. The blank and "call
    // me" leave nothing, and the order of first appearance is kept.
    EXPECT_EQ(MacGroupMessage::cleaned({" Ann@X.example ", "ann@x.example", "(406) 555-0101", "406 555 0101",
                                        "  ", "call me", "+1 406 555 0102"}),
              (std::vector<std::string>{"Ann@X.example", "4065550101", "+14065550102"}));
    EXPECT_EQ(text(MacGroupMessage::url({"ann@x.example", " "})), "sms:ann@x.example");
    EXPECT_EQ(text(MacGroupMessage::url({"(406) 555-0101"})), "sms:4065550101");
    // Commas separate the recipients and stay unescaped, while the space inside an address becomes
    // %20.
    auto group = MacGroupMessage::url({"+1 406 555 0101", "ann lark@x.example", "bo@x.example"});
    EXPECT_EQ(text(group), "sms:+14065550101,ann%20lark@x.example,bo@x.example");
    ASSERT_TRUE(group);
    // An empty set of applications is enough, because an sms link goes to the desktop's default
    // whatever is installed.
    EXPECT_EQ(MacHandoffRoute::plan(*group, {}), MacHandoffPlan::openDefault(*group));
    EXPECT_TRUE(MacHandoffRoute::isLawful(MacHandoffRoute::plan(*group, {})));
}

TEST(GroupMessage, Routes) {
    int asked = 0;
    // The comma operator counts the question and then gives the answer, so asked shows whether the
    // route consulted the opener check.
    auto yes = [&](const Url&) { return ++asked, true; };
    auto no = [&](const Url&) { return ++asked, false; };
    // With no recipients the route is the default value, and the opener check must not run at all.
    EXPECT_EQ(MacGroupMessage::route({}, yes), MacGroupMessage::Route{});
    EXPECT_EQ(asked, 0);
    std::vector<std::string> blanks{" ", "\n"};
    // Entries that clean away to nothing are not the same as an empty list: the panel is shown and
    // receives them as they were typed.
    EXPECT_EQ(MacGroupMessage::route(blanks, yes),
              (MacGroupMessage::Route{MacGroupMessage::Route::Kind::panel, {}, blanks}));
    std::vector<std::string> two{"ann@x.example", "406-555-0101"};
    auto opened = MacGroupMessage::route(two, yes);
    EXPECT_EQ(opened.kind, MacGroupMessage::Route::Kind::open);
    EXPECT_EQ(text(opened.url), "sms:ann@x.example,4065550101");
    // Without an opener the panel gets the recipients as entered, so the number keeps its hyphens
    // instead of its cleaned form.
    EXPECT_EQ(MacGroupMessage::route(two, no),
              (MacGroupMessage::Route{MacGroupMessage::Route::Kind::panel, {}, two}));
}

}  // namespace handoff_test
}  // namespace plimsy
