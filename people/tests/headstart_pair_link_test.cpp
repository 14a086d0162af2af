// Pairing links: both forms build from any spelling of a code and are recognised strictly.
#include <gtest/gtest.h>

#include "people/headstart/pair_link.h"

namespace plimsy {
namespace headstart_pair_link_test {

// The host comes from PairLink, so expected links follow it if it changes.
std::string web(const std::string& rest) {
    return "https://" + std::string(PairLink::webHost()) + rest;
}

TEST(HeadStartPairLink, BuiltLinksParseBack) {
    // The application link carries the code in the query and the web link carries it in the
    // fragment, which browsers do not send to the server.
    EXPECT_EQ(PairLink::appURL("K7M2QX"), "plimsy://pair?c=K7M2QX");
    EXPECT_EQ(PairLink::webURL("K7M2QX"), web("/mac#c=K7M2QX"));
    // Building is lenient: lower case, dashes and spaces are normalized, so every built link holds
    // the same upper-case code.
    EXPECT_EQ(PairLink::appURL("k7m-2qx"), "plimsy://pair?c=K7M2QX");
    EXPECT_EQ(PairLink::webURL(" k7m 2qx "), web("/mac#c=K7M2QX"));
    // Five characters are too few, and the 0 in the next case is outside the alphabet. Both give
    // no link rather than a broken one.
    EXPECT_EQ(PairLink::appURL("K7M2Q"), std::nullopt);
    EXPECT_EQ(PairLink::webURL("K7M2Q0"), std::nullopt);

    // The input is lower case on purpose. Recognition accepts only upper case, so the round trip
    // works only if building has normalized the code.
    for (std::optional<std::string> link : {PairLink::appURL("k7m2qx"), PairLink::webURL("k7m2qx")}) {
        ASSERT_TRUE(link);
        EXPECT_EQ(PairLink::code(*link), "K7M2QX") << *link;
    }
    // The extra parentheses around the expected value keep the macro from splitting it at the
    // comma inside the braces.
    EXPECT_EQ(PairLink::parse(*PairLink::appURL("K7M2QX")),
              (PairLink::Parsed{PairLink::Kind::app, "K7M2QX"}));
    EXPECT_EQ(PairLink::parse(*PairLink::webURL("K7M2QX")),
              (PairLink::Parsed{PairLink::Kind::web, "K7M2QX"}));
    EXPECT_EQ(PairLink::rawValue(PairLink::Kind::web), "web");
    EXPECT_EQ(PairLink::rawValue(PairLink::Kind::app), "app");
}

TEST(HeadStartPairLink, WebHostIsAPlainLowerCaseHost) {
    // The host is pasted into links as it stands, so it must not bring along a scheme, port or
    // path. A host ending in ":443", for instance, fails at the colon.
    std::string_view host = PairLink::webHost();
    ASSERT_FALSE(host.empty());
    for (char c : host)
        EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-') << host;
}

TEST(HeadStartPairLink, StrictRecognition) {
    // Each case pairs a link with the kind it should give. An accepted case needs no code of its
    // own, because they all carry K7M2QX.
    struct Case {
        std::string link;
        std::optional<PairLink::Kind> kind;  // nothing: refused
    };
    // A string copy is needed because the cases below join it to literals with +.
    const std::string host(PairLink::webHost());
    // Most refused links differ from an accepted one in a single part, so a failure points to the
    // rule that broke. Scheme and host ignore case, while the path, the parameter name and the
    // code do not. One trailing slash is allowed after the host or /mac.
    const Case cases[] = {
        // The application link.
        {"plimsy://pair?c=K7M2QX", PairLink::Kind::app},
        {"plimsy://pair/?c=K7M2QX", PairLink::Kind::app},
        {"PLIMSY://PAIR?c=K7M2QX", PairLink::Kind::app},
        {"plimsy://pair?c=k7m2qx", std::nullopt},      // lower-case code inside a link
        {"plimsy://pair?c=K7M-2QX", std::nullopt},     // separator inside a link
        {"plimsy://pair?c=K7M2QX&x=1", std::nullopt},  // a second query item
        {"plimsy://pair?x=1&c=K7M2QX", std::nullopt},
        {"plimsy://pair?c=K7M2QX#c=K7M2QX", std::nullopt},  // a fragment
        {"plimsy://pair/x?c=K7M2QX", std::nullopt},         // a path other than "/"
        {"plimsy://pair:80?c=K7M2QX", std::nullopt},        // a port
        {"plimsy://pair:?c=K7M2QX", std::nullopt},          // an empty port
        {"plimsy://me@pair?c=K7M2QX", std::nullopt},        // a user
        {"plimsy://me:pw@pair?c=K7M2QX", std::nullopt},     // a user and password
        {"plimsy://@pair?c=K7M2QX", std::nullopt},          // an empty user
        {"plimsy://pair", std::nullopt},                    // no query
        {"plimsy://pair?", std::nullopt},
        {"plimsy://pair?C=K7M2QX", std::nullopt},
        {"plimsy://pair?c=K7M2Q", std::nullopt},    // five characters
        {"plimsy://pair?c=K7M2QXA", std::nullopt},  // seven
        {"plimsy://pair?c=K7M2Q0", std::nullopt},   // outside the alphabet
        {"plimsy://pair?c=K7M2QI", std::nullopt},
        {"plimsy://pair?c=K7M2Q%58", std::nullopt},  // percent-encoded code
        {"plimsy:pair?c=K7M2QX", std::nullopt},      // no host
        {"plimsy://other?c=K7M2QX", std::nullopt},
        {"other://pair?c=K7M2QX", std::nullopt},
        {"http://pair?c=K7M2QX", std::nullopt},
        // The web link.
        {"https://" + host + "/mac#c=K7M2QX", PairLink::Kind::web},
        {"https://" + host + "/mac/#c=K7M2QX", PairLink::Kind::web},
        {"HTTPS://" + host + "/mac#c=K7M2QX", PairLink::Kind::web},
        {"https://" + host + "/MAC#c=K7M2QX", std::nullopt},
        {"https://" + host + "/mac?c=K7M2QX", std::nullopt},      // code in the query
        {"https://" + host + "/mac?x=1#c=K7M2QX", std::nullopt},  // any query
        {"https://" + host + "/mac?#c=K7M2QX", std::nullopt},     // even an empty one
        {"https://" + host + "/#c=K7M2QX", std::nullopt},
        {"https://" + host + "/mac/x#c=K7M2QX", std::nullopt},
        {"https://" + host + "#c=K7M2QX", std::nullopt},
        {"https://" + host + "/mac#c=K7M2QX&x", std::nullopt},
        {"https://" + host + "/mac#k=K7M2QX", std::nullopt},
        {"https://" + host + "/mac", std::nullopt},
        {"https://" + host + ":443/mac#c=K7M2QX", std::nullopt},
        {"https://u:p@" + host + "/mac#c=K7M2QX", std::nullopt},
        {"https://evil.example/mac#c=K7M2QX", std::nullopt},
        {"https://" + host + ".evil.example/mac#c=K7M2QX", std::nullopt},
        {"http://" + host + "/mac#c=K7M2QX", std::nullopt},
        {"https://" + host + "/mac#c=k7m2qx", std::nullopt},
        // Not URLs at all.
        {"", std::nullopt},
        {"K7M2QX", std::nullopt},
        {"plimsy://pair?c=K7M2QX ", std::nullopt},
        {" plimsy://pair?c=K7M2QX", std::nullopt},
        {"plimsy://pa ir?c=K7M2QX", std::nullopt},
        {"plimsy://pair?c=K7M2Q%", std::nullopt},
        {"plimsy://pair?c=K7M2Q\xC3\x89", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<PairLink::Parsed> parsed = PairLink::parse(c.link);
        if (c.kind) {
            // This stops the test before parsed is dereferenced; the link in the message
            // identifies the case.
            ASSERT_TRUE(parsed) << c.link;
            EXPECT_EQ(parsed->kind, *c.kind) << c.link;
            EXPECT_EQ(parsed->code, "K7M2QX") << c.link;
        } else {
            EXPECT_FALSE(parsed) << c.link;
        }
        // The shortcut must agree with parse on refusals as well as on accepted links.
        EXPECT_EQ(PairLink::code(c.link).has_value(), c.kind.has_value()) << c.link;
    }
}

TEST(HeadStartPairLink, StrictCode) {
    // This check does not normalize, unlike the link builders, which accept k7m-2qx.
    EXPECT_TRUE(PairLink::isStrictCode("K7M2QX"));
    EXPECT_FALSE(PairLink::isStrictCode("k7m2qx"));
    EXPECT_FALSE(PairLink::isStrictCode("K7M 2QX"));
    // With the dash this is exactly six characters long, so it passes on length and must be
    // refused for its content.
    EXPECT_FALSE(PairLink::isStrictCode("K7M-2Q"));
    EXPECT_FALSE(PairLink::isStrictCode("K7M2Q"));
    EXPECT_FALSE(PairLink::isStrictCode(""));
}

}  // namespace headstart_pair_link_test
}  // namespace plimsy
