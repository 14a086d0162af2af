/*
 * Checks how text typed as a phone number or an email becomes one comparable handle. Phone text is
 * first cut at an extension or pause marker, and the digits left are put in international form
 * where the number allows it; email text is trimmed, freed of mailto wrapping, lower-cased and
 * tested for shape. The caller's kind picks the route, and text that does not fit gives no handle.
 * Tables cover the chosen cases, while a seeded random run compares the ASCII paths with the
 * general ones. The last tests cover the JSON form and the raw names of the kinds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/handles/dial_string.h"
#include "people/handles/handle_key.h"
#include "people/handles/handle_normalizer.h"
#include "people/handles/normalized_handle.h"

namespace plimsy {
namespace handle_normalizer_test {

using std::nullopt;

struct PhoneCase {
    std::string input;
    // The input up to the marker, with its punctuation and any trailing space kept; the whole
    // input when there is nothing to cut.
    std::string dialablePart;
    // Empty when fewer than three digits are left.
    std::optional<std::string> phone;
};

TEST(HandleNormalizerTest, PhoneNumbersAndTheirDialableParts) {
    // An "011" or "00" prefix turns into "+" only if at least seven digits follow it: "011 44 20
    // 791" leaves 4420791 and is converted, while "011 44 20 79" leaves six and keeps its prefix.
    // A marker letter inside a word does not cut, so the "w" of "wait" and the "W" of "FLOWERS"
    // are passed over as plain letters, and 1-800-FLOWERS comes out as 1800.
    const PhoneCase cases[] = {
        {"(555) 123-4567", "(555) 123-4567", "+15551234567"},
        {"1-555-123-4567", "1-555-123-4567", "+15551234567"},
        {"+1 555 123 4567", "+1 555 123 4567", "+15551234567"},
        {"+44 20 7946 0958", "+44 20 7946 0958", "+442079460958"},
        {"011 44 20 7946 0958", "011 44 20 7946 0958", "+442079460958"},
        {"0044 20 7946 0958", "0044 20 7946 0958", "+442079460958"},
        {"00 1 555 123 4567", "00 1 555 123 4567", "+15551234567"},
        {"020 7946 0958", "020 7946 0958", "02079460958"},
        {"0155512345", "0155512345", "0155512345"},
        {"155512345678", "155512345678", "155512345678"},
        {"011 44 20 791", "011 44 20 791", "+4420791"},  // 10 digits
        {"011 44 20 79", "011 44 20 79", "011442079"},   // 9 digits: "011" stays
        {"00 44 20 791", "00 44 20 791", "+4420791"},    // 9 digits
        {"00 44 20 79", "00 44 20 79", "00442079"},      // 8 digits: "00" stays
        {"1555123456", "1555123456", "1555123456"},      // ten digits starting 1: not North American
        {"555-1234", "555-1234", "5551234"},
        {"123", "123", "123"},
        {"12", "12", nullopt},
        {"", "", nullopt},
        {" \t\n ", " \t\n ", nullopt},
        {"(555) 123-4567 ext. 89", "(555) 123-4567 ", "+15551234567"},
        {"(555) 123-4567 EXTENSION 89", "(555) 123-4567 ", "+15551234567"},
        {"555 123 4567 x12", "555 123 4567 ", "+15551234567"},
        {"555 123 4567 W 12", "555 123 4567 ", "+15551234567"},
        {"555 123 4567p", "555 123 4567", "+15551234567"},
        {"555;1", "555", "555"},
        {"+1 (555) 123-4567,,987654#", "+1 (555) 123-4567", "+15551234567"},
        {"1-800-FLOWERS", "1-800-FLOWERS", "1800"},
        {"555 1234 wait", "555 1234 wait", "5551234"},
        {"ext #555-1234", "ext #555-1234", "5551234"},  // markers before the first digit do not count
        {"( +33 1 23 45 67 89", "( +33 1 23 45 67 89", "+33123456789"},
        {"44+20 7946 0958", "44+20 7946 0958", "442079460958"},  // a "+" later on is punctuation
        {"\u00a0+44 20 7946 0958\u2028", "\u00a0+44 20 7946 0958\u2028", "+442079460958"},
        // Digits of other scripts become ASCII digits; other numerals with a digit value count too.
        {"(\u0665\u0665\u0665) \u0661\u0662\u0663-\u0664\u0665\u0666\u0667",
         "(\u0665\u0665\u0665) \u0661\u0662\u0663-\u0664\u0665\u0666\u0667", "+15551234567"},
        {"\uff15\uff15\uff15\uff11\uff12\uff13\uff14\uff15\uff16\uff17",
         "\uff15\uff15\uff15\uff11\uff12\uff13\uff14\uff15\uff16\uff17", "+15551234567"},
        {"\u2460\u2461\u2462", "\u2460\u2461\u2462", "123"},
        {"12\u00bd", "12\u00bd", nullopt},  // a fraction has no whole-number value
    };
    for (const PhoneCase& c : cases) {
        SCOPED_TRACE(c.input);
        // Both results are checked for each input, so a wrong phone number can be traced to the
        // cut or to the step after it.
        EXPECT_EQ(DialString::dialablePart(c.input), c.dialablePart);
        EXPECT_EQ(HandleNormalizer::phone(c.input), c.phone);
    }
}

TEST(DialStringTest, EndIsAByteOffsetIntoTheText) {
    // Fourteen characters of number and one space come before the "e" of "ext.", hence 15. The
    // space belongs to the dialable part.
    EXPECT_EQ(DialString::dialableEnd("(555) 123-4567 ext. 89"), 15u);
    // Arabic-Indic digits take two bytes each.
    EXPECT_EQ(DialString::dialableEnd("\u0665\u0665\u0665,1"), 6u);
    // No value means that nothing has to be cut, which callers can tell apart from an offset.
    EXPECT_EQ(DialString::dialableEnd("555 123 4567"), nullopt);
    EXPECT_EQ(DialString::dialableEnd(""), nullopt);
    // A marker letter carrying a combining mark is another character.
    EXPECT_EQ(DialString::dialableEnd("555 x\u0301 1"), nullopt);
}

// Plain ASCII takes byte-wise paths. Each must agree with the general rules, which a text
// takes as soon as it holds one non-ASCII character: here an ideographic space at the end,
// which every rule trims or passes over.
TEST(HandleNormalizerTest, AsciiTextGivesWhatTheGeneralRulesGive) {
    // Built from the characters the rules react to: digits, pause and extension letters, "@", the
    // letters of "mailto:", percent escapes and control characters that get trimmed. Random
    // strings of these reach marker and escape edges far more often than arbitrary text would.
    const std::string alphabet = "0123456789 +()-.,;#*pPwWxXeEtTaA@mMilo:?%2F\t\r\n\x1c";
    // The seed is fixed, and the standard defines this generator's output, so a failing input
    // comes back on the next run.
    std::mt19937 random(20261216);
    std::vector<std::string> inputs = {
        "555\r\n123 4567",
        "555 123 4567 e",
        "555 123 4567 ex",
        "555 123 4567 EXT",
        "5 p\r\n",
        "55x\r\n",
        "12 pw",
        "+\r\n555 123 4567",
        "(\t(+44 20",
        "mailto:ann@example.com?x",
        "MAILTO:%41nn@example.com",
        "ann@example.com\r\n",
        "a@.b",
        "a@b.",
        "@a.b",
        "a@@b.c",
    };
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Lengths run from 0 to 17, so the empty text is tried as well.
        const std::size_t length = random() % 18;
        for (std::size_t j = 0; j < length; ++j) text.push_back(alphabet[random() % alphabet.size()]);
        inputs.push_back(text);
    }
    const std::string ideographicSpace = "\u3000";
    for (const std::string& input : inputs) {
        // PrintToString escapes control characters, which would be invisible or garble the message
        // if printed raw.
        SCOPED_TRACE(::testing::PrintToString(input));
        const std::string general = input + ideographicSpace;
        // Fatal checks end the test at the first disagreement; with over 20000 inputs, one broken
        // rule could otherwise flood the output. The offset needs no adjustment, because the added
        // space comes at the end and moves no earlier byte.
        ASSERT_EQ(DialString::dialableEnd(input), DialString::dialableEnd(general));
        ASSERT_EQ(DialString::isDialIn(input), DialString::isDialIn(general));
        ASSERT_EQ(HandleNormalizer::phone(input), HandleNormalizer::phone(general));
        ASSERT_EQ(HandleNormalizer::email(input), HandleNormalizer::email(general));
        // An address that was accepted must normalise to itself, or handling a stored value a
        // second time would change it.
        if (const auto email = HandleNormalizer::email(input))
            ASSERT_EQ(HandleNormalizer::email(*email), email);
        ASSERT_EQ(HandleKey::normalize(input), HandleKey::normalize(general));
    }
}

TEST(DialStringTest, DialInCodes) {
    // A code counts when a pause marker, here a comma, "p" or ";", is followed by six digits:
    // ",,987654" passes and ",,12345" is one short. Extension markers do not qualify however long
    // the number, as "x123456" and "EXT 1234567" show. Digits of other scripts count too.
    const std::pair<std::string, bool> cases[] = {
        {"+1 (555) 123-4567,,987654#", true},
        {"555-123-4567 p123456", true},
        {"555-123-4567;\u0661\u0662\u0663\u0664\u0665\u0666", true},
        {"555-123-4567,,12345", false},
        {"(555) 123-4567 ext. 89", false},
        {"555 123 4567 x123456", false},
        {"555 123 4567 EXT 1234567", false},
        {"(555) 123-4567", false},
        {"", false},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(DialString::isDialIn(input), expected) << input;
    }
}

TEST(HandleNormalizerTest, EmailAddresses) {
    // The result needs exactly one "@", text on both sides of it, a dot inside the domain but not
    // at either end, and no white space within. Unwrapping repeats until no mailto prefix is left,
    // and a query is dropped with it. A failed percent decoding does not reject the address but
    // leaves the escape in place, so "ann%ZZ" is kept and merely lower-cased.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"  Ann.Lee@Example.COM  ", "ann.lee@example.com"},
        {"\tann@example.com\u3000", "ann@example.com"},
        {"\u00c5SA@EXAMPLE.SE", "\u00e5sa@example.se"},
        {"MAILTO:Ann@Example.com?subject=Hi%20there", "ann@example.com"},
        {"mailto:ann%40example.com", "ann@example.com"},  // valid only once decoded
        {"mailto:J%C3%B6rg@example.de", "j\u00f6rg@example.de"},
        {"mailto:%20ann@example.com%20", "ann@example.com"},  // trimmed again after decoding
        {"mailto:ann%ZZ@example.com", "ann%zz@example.com"},  // malformed escape: kept as written
        {"mailto:ann%C3@example.com", "ann%c3@example.com"},  // not UTF-8: kept as written
        {"mailto:ann@example.com%", "ann@example.com%"},
        // Every prefix goes, however written: an address normalises to itself.
        {"mailto:mailto:ann@example.com", "ann@example.com"},
        {"MAILTO: Mailto:Ann@example.com?x=mailto:", "ann@example.com"},
        {"mailto:mailto%3Aann@example.com", "ann@example.com"},
        {"mailto:mailto:", nullopt},
        {"a@b@example.com", nullopt},
        {"@example.com", nullopt},
        {"ann@", nullopt},
        {"ann@example", nullopt},
        {"ann@.example.com", nullopt},
        {"ann@example.com.", nullopt},
        {"ann lee@example.com", nullopt},
        {"ann@exa\u00a0mple.com", nullopt},
        {"mailto:", nullopt},
        {"", nullopt},
        {"   ", nullopt},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(HandleNormalizer::email(input), expected) << input;
        // Feeding the result back in guards against output that still holds something the rules
        // would strip.
        if (expected) EXPECT_EQ(HandleNormalizer::email(*expected), expected) << input;
    }
}

TEST(HandleNormalizerTest, KindDecidesNotTheText) {
    using HandleNormalizer::normalize;
    EXPECT_EQ(normalize("(555) 123-4567", HandleKind::phone),
              (NormalizedHandle{HandleKind::phone, "+15551234567"}));
    EXPECT_EQ(normalize("Ann@Example.com", HandleKind::email),
              (NormalizedHandle{HandleKind::email, "ann@example.com"}));
    // A well-formed address asked for as a phone is refused for lack of digits, not because it
    // looks like an email.
    EXPECT_EQ(normalize("ann@example.com", HandleKind::phone), nullopt);
    // The phone route does not look at the "@" and gathers the digits 1, 2 and 3, which are just
    // enough for a number. Callers therefore have to pass the right kind.
    EXPECT_EQ(normalize("a1b2c3@example.com", HandleKind::phone),
              (NormalizedHandle{HandleKind::phone, "123"}));
    // The reverse holds too: a good phone number asked for as an email has no "@" and gives
    // nothing.
    EXPECT_EQ(normalize("+1 555 123 4567", HandleKind::email), nullopt);
}

TEST(NormalizedHandleTest, JsonForm) {
    NormalizedHandle handle{HandleKind::email, "ann@example.com"};
    json::Json encoded = handle;
    EXPECT_EQ(json::encode(encoded), R"({"kind":"email","value":"ann@example.com"})");
    // Members are read by name, so their order in the text does not matter.
    EXPECT_EQ(json::decode(R"({"value":"+15551234567","kind":"phone"})").get<NormalizedHandle>(),
              (NormalizedHandle{HandleKind::phone, "+15551234567"}));

    // In turn: an unknown kind, a kind in the wrong case, a missing value, a missing kind, and a
    // number where text is expected. None of them falls back to a default.
    for (const char* bad : {R"({"kind":"fax","value":"1"})", R"({"kind":"Phone","value":"1"})",
                            R"({"kind":"phone"})", R"({"value":"1"})", R"({"kind":"phone","value":1})"}) {
        EXPECT_THROW(json::decode(bad).get<NormalizedHandle>(), json::JsonError) << bad;
    }
}

TEST(HandleKindTest, RawValues) {
    EXPECT_EQ(handleKindFromRaw("phone"), HandleKind::phone);
    EXPECT_EQ(handleKindFromRaw("email"), HandleKind::email);
    // The match is exact, so case is not folded here, and an unknown name gives no value instead
    // of an error.
    EXPECT_EQ(handleKindFromRaw("Email"), nullopt);
    EXPECT_EQ(handleKindFromRaw(""), nullopt);
}

}  // namespace handle_normalizer_test
}  // namespace plimsy
