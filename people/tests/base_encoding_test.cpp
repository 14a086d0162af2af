/*
 * Pins the text forms of bytes, JSON and dates to exact strings, so a change in the output shows
 * up even where encoder and decoder still agree with each other. Hex, Base64 and dates are also
 * taken back through their decoders, and bad input has to be refused: by a false result for bytes,
 * by JsonError for JSON and dates.
 */
#include <gtest/gtest.h>

#include "people/base/bytes.h"
#include "people/base/json_coding.h"

namespace plimsy {
namespace base_encoding_test {

TEST(HexTest, RoundTripsAndRejectsBadText) {
    Bytes bytes{0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(toHex(bytes), "000fa0ff");
    Bytes back;
    // Reading takes either case, though toHex writes lower case only.
    ASSERT_TRUE(fromHex("000FA0ff", back));
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(fromHex("abc", back));
    EXPECT_FALSE(fromHex("zz", back));
}

TEST(Base64Test, KnownVectorsAndStrictness) {
    // RFC 4648 section 10.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(viewOf(plain)), encoded);
        Bytes out;
        ASSERT_TRUE(base64Decode(encoded, out)) << encoded;
        EXPECT_EQ(textOf(out), plain);
    }
    Bytes out;
    // In order: padding missing, a character after padding, too much padding, padding alone, text
    // after the padded end, a line break, and a character of the URL alphabet.
    for (const char* bad : {"Zg", "Zg=a", "Z===", "====", "Zg==Zg==", "Zm9v\n", "Zm-v"})
        EXPECT_FALSE(base64Decode(bad, out)) << bad;
    // Every byte value, at every length's remainder.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // 254, 255 and 256 leave 2, 0 and 1 bytes over after groups of three. As out is reused, each
    // decode must also replace what the last one left.
    for (std::size_t cut : {254, 255, 256}) {
        const Bytes plain(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_TRUE(base64Decode(base64Encode(plain), out));
        EXPECT_EQ(out, plain);
    }
}

TEST(JsonEncodeTest, FollowsTheSystemRules) {
    // A braced list of pairs that each start with a string becomes an object; {3, 1.25} becomes an
    // array.
    json::Json value = {{"zeta", 1.0},
                        {"alpha", "a/b"},
                        {"mid", {{"b", 2}, {"a", 0.5}}},
                        {"text", "é\n\"q\""},
                        {"list", {3, 1.25}}};
    EXPECT_EQ(json::encode(value),
              R"({"alpha":"a/b","list":[3,1.25],"mid":{"a":0.5,"b":2},"text":"é\n\"q\"","zeta":1})");
    // The literal is split because \x01 would otherwise take the following "a" as another hex
    // digit.
    EXPECT_EQ(json::encode(json::Json("\"\x01"
                                      "a\\")),
              R"("\"\u0001a\\")");
    EXPECT_THROW(json::encode(json::Json(std::nan(""))), json::JsonError);
    EXPECT_THROW(json::decode("{"), json::JsonError);
}

TEST(JsonEncodeTest, PrettyFormKeepsKeyOrder) {
    json::Json value = {{"b", json::Json::array()}, {"a", {{"c", true}}}};
    EXPECT_EQ(json::encodePretty(value), "{\n  \"a\" : {\n    \"c\" : true\n  },\n  \"b\" : []\n}");
}

TEST(JsonDateTest, WireAndStoreForms) {
    Date date = Date::since1970(1700000000.123);
    EXPECT_EQ(json::encode(json::wireDate(Date::since1970(1700000000))), "1700000000000");
    // Doubles of this size lie about 2.4e-7 apart, hence a tolerance instead of equality.
    EXPECT_NEAR(json::wireDateFrom(json::wireDate(date)).secondsSince1970, 1700000000.123, 1e-6);
    EXPECT_NEAR(json::wireDateFrom(json::decode("1700000000123.5")).secondsSince1970, 1700000000.1235, 1e-6);
    // The store form drops the fraction .123.
    EXPECT_EQ(json::storeDate(date).get<std::string>(), "2023-11-14T22:13:20Z");
    EXPECT_EQ(json::storeDateFrom(json::Json("2023-11-14T22:13:20Z")).secondsSince1970, 1700000000);
    // Whole milliseconds survive the trip through seconds.
    for (std::int64_t millis : {1700000000123LL, 1234567890001LL, 1LL, -1500LL})
        EXPECT_EQ(json::encode(json::wireDate(json::wireDateFrom(json::Json(millis)))),
                  std::to_string(millis));
    EXPECT_THROW(json::wireDateFrom(json::Json("x")), json::JsonError);
    EXPECT_THROW(json::storeDateFrom(json::Json("yesterday")), json::JsonError);
}

}  // namespace base_encoding_test
}  // namespace plimsy
