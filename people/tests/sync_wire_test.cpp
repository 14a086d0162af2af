/*
 * Checks how frames become bytes and back: the length prefix, the JSON body, the limits applied
 * before and during parsing, and the refusals and errors. Data goes from a SyncFrame through
 * encoded() to text, and back through SyncFrame::decode, which reports a bad body as the malformed
 * "frame" error. SyncWire::parse is the lower step and throws JsonError instead. Many tests
 * compare exact text, because keys, their order and number forms are part of the format.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "people/base/json.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_wire.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace sync_wire_test {

// A bad literal fails the test but does not stop it, so the caller goes on with whatever was
// decoded.
Bytes hex(const char* text) {
    Bytes out;
    EXPECT_TRUE(fromHex(text, out));
    return out;
}

std::string textOfFrame(const SyncFrame& frame) {
    return textOf(frame.encoded());
}

SyncFrame frameFrom(const std::string& body) {
    return SyncFrame::decode(viewOf(body));
}

// Compares the whole error, payload included. An exception of another type is not caught here and
// fails the test by leaving it.
void expectMalformed(const std::string& body, const char* what) {
    try {
        frameFrom(body);
        ADD_FAILURE() << "decoded: " << body;
    } catch (const SyncProtocolError& error) {
        EXPECT_EQ(error, SyncProtocolError::malformed(what)) << body;
    }
}

TEST(SyncWireTest, FramingPrefixesTheBigEndianLength) {
    // 300 is 0x012c, that is 1 * 256 + 44, so the four length bytes are 00 00 01 2c. The prefix
    // counts the body alone, not itself: 304 bytes in all.
    Bytes body(300, 'x');
    Bytes framed = SyncWire::framed(body);
    ASSERT_EQ(framed.size(), 304u);
    EXPECT_EQ(Bytes(framed.begin(), framed.begin() + 4), hex("0000012c"));
    EXPECT_EQ(Bytes(framed.begin() + 4, framed.end()), body);
    EXPECT_EQ(SyncWire::framed({}), hex("00000000"));
}

TEST(SyncWireTest, LengthPrefixTable) {
    // An absent length stands for a header that must be refused: one that is not exactly four
    // bytes long, or a length above the limit. Zero is a valid length.
    struct Case {
        const char* header;
        std::optional<std::uint32_t> length;
    };
    const std::vector<Case> cases{
        {"04000000", 67'108'864u},   // exactly the limit
        {"04000001", std::nullopt},  // one byte over
        {"ffffffff", std::nullopt},   {"00000000", 0u},
        {"0000012c", 300u},           {"000000", std::nullopt},  // short read of the header
        {"0000000000", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SyncWire::lengthOf(hex(c.header)), c.length) << c.header;
    EXPECT_EQ(SyncWire::maxFrameBytes, 1u << 26);

    // Before the channel is sealed: 64 KiB.
    EXPECT_EQ(SyncWire::lengthOf(hex("00010000"), SyncWire::maxClearFrameBytes), 65'536u);
    // 0x00010000 is 65536, the last length accepted at this stage, and one byte more is refused.
    // The general limit would have let both pass.
    EXPECT_EQ(SyncWire::lengthOf(hex("00010001"), SyncWire::maxClearFrameBytes), std::nullopt);
    // The caller's limit can lower the bound but not raise it: 0x04000001 is refused although the
    // limit given is far larger.
    EXPECT_EQ(SyncWire::lengthOf(hex("04000001"), 0xffffffffu), std::nullopt);  // never above 64 MiB
}

TEST(SyncWireTest, ConstantsThatBothEndsAgreeOn) {
    // Compared with literal numbers, so editing a constant fails here. The feature versions lie
    // between minVersion and version, and the newest of them equals version.
    EXPECT_EQ(SyncWire::version, 7);
    EXPECT_EQ(SyncWire::minVersion, 1);
    EXPECT_EQ(SyncWire::macCantReadVersion, 2);
    EXPECT_EQ(SyncWire::macPlacingVersion, 3);
    EXPECT_EQ(SyncWire::macLabelsVersion, 3);
    EXPECT_EQ(SyncWire::macEditsVersion, 4);
    EXPECT_EQ(SyncWire::macFullNamesVersion, 5);
    EXPECT_EQ(SyncWire::senderBuildVersion, 6);
    EXPECT_EQ(SyncWire::linkedInVersion, 7);
    EXPECT_EQ(SyncWire::serviceType, "_plimsy-hs._tcp");
}

TEST(SyncWireTest, RefusedBusyFrameGolden) {
    // The factory fills in the protocol version itself. A refusal without a payload is still an
    // object with an empty object inside, not a plain text.
    SyncFrame frame = SyncFrame::refused(SyncRefusal::busy());
    EXPECT_EQ(textOfFrame(frame), R"({"refusal":{"busy":{}},"t":"refused","v":7})");
    EXPECT_EQ(frameFrom(textOfFrame(frame)), frame);
}

TEST(SyncWireTest, FrameWithEveryFieldRoundTripsByteForByte) {
    std::string golden = plimsy::testing::fixture("people", "sync/frame_all_fields.json");
    while (!golden.empty() && golden.back() == '\n') golden.pop_back();
    SyncFrame frame;
    frame.t = SyncFrame::Kind::open;
    frame.v = 7;
    frame.sid = hex("000102030405060708090a0b0c0d0e0f");
    // In standard base64 this byte repeated gives "+/v7", so the golden text contains the plus and
    // slash in which the URL-safe alphabet differs.
    frame.share = Bytes(32, 0xfb);
    frame.tag = hex("ff");
    frame.box = bytesOf("sealed?");
    frame.pairingID = "0123456789abcdef0123456789abcdef";
    frame.nonce = Bytes(32, 0x3e);
    frame.refusal = SyncRefusal::wrongCode(3);
    frame.build = 312;
    EXPECT_EQ(textOfFrame(frame), golden);
    EXPECT_EQ(frameFrom(golden), frame);
    // Decoding and encoding again must give the same bytes, which would fail if a field were lost
    // or keys came out in another order.
    EXPECT_EQ(textOfFrame(frameFrom(golden)), golden);
}

TEST(SyncWireTest, SealedFrameHasExactlyBoxAndKind) {
    // A new frame has no version, and unset fields are left out rather than written as null, so
    // two keys remain.
    SyncFrame frame;
    frame.t = SyncFrame::Kind::sealed;
    frame.box = bytesOf("abc");
    EXPECT_EQ(textOfFrame(frame), R"({"box":"YWJj","t":"sealed"})");
}

TEST(SyncWireTest, EveryKindTravelsAsItsName) {
    const std::vector<std::pair<SyncFrame::Kind, const char*>> kinds{
        {SyncFrame::Kind::pairStart, "pairStart"},
        {SyncFrame::Kind::pairReply, "pairReply"},
        {SyncFrame::Kind::pairConfirm, "pairConfirm"},
        {SyncFrame::Kind::pairDone, "pairDone"},
        {SyncFrame::Kind::open, "open"},
        {SyncFrame::Kind::accept, "accept"},
        {SyncFrame::Kind::refused, "refused"},
        {SyncFrame::Kind::sealed, "sealed"}};
    // Goes both ways for each kind: a name changed on the writing side alone would pass a plain
    // round trip less visibly than this text comparison.
    for (const auto& [kind, name] : kinds) {
        SyncFrame frame;
        frame.t = kind;
        std::string text = textOfFrame(frame);
        EXPECT_EQ(text, std::string(R"({"t":")") + name + R"("})");
        EXPECT_EQ(frameFrom(text).t, kind);
    }
}

TEST(SyncWireTest, ExtraKeysAreIgnored) {
    // The unknown key holds a nested value, which has to be skipped as a whole. "AAAA" is base64
    // for three zero bytes.
    SyncFrame frame = frameFrom(R"({"t":"accept","v":7,"later":{"x":[1,2]},"nonce":"AAAA"})");
    EXPECT_EQ(frame.t, SyncFrame::Kind::accept);
    EXPECT_EQ(frame.v, 7);
    EXPECT_EQ(frame.nonce, Bytes(3, 0));
    EXPECT_FALSE(frame.build);
}

TEST(SyncWireTest, BadFramesAreMalformedFrame) {
    // Failures at different stages, from invalid JSON to a wrong field type, end in the same
    // error. 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds, and "AAA"
    // is not a multiple of four characters. The text with \xff is an ordinary literal because a
    // raw one would not turn the escape into a byte.
    const std::vector<std::string> bodies{
        "",  // a zero-length frame
        "not json",
        "[]",
        R"({"v":7})",        // no kind
        R"({"t":"hello"})",  // not a kind
        R"({"t":null})",
        R"({"t":"open","v":"7"})",  // text for a number
        R"({"t":"open","build":"312"})",
        R"({"t":"open","v":7.5})",                  // fractional version
        R"({"t":"open","v":true})",                 // a flag is not a number
        R"({"t":"open","v":9223372036854775808})",  // beyond 64 bits
        R"({"t":"open","nonce":"AAA"})",            // bad base64
        R"({"t":"open","nonce":"AA AA"})",
        R"({"t":"open","nonce":42})",
        R"({"t":"open","pairingID":7})",
        R"({"t":"refused","refusal":{}})",  // a refusal that does not decode
        R"({"t":"refused","refusal":{"busy":true}})",
        "{\"t\":\"open\",\"pairingID\":\"\xff\"}",  // not UTF-8
        R"({"t":"open"} trailing)",
    };
    for (const std::string& body : bodies) expectMalformed(body, "frame");
}

TEST(SyncWireTest, DeepNestingIsRefusedNotRecursedInto) {
    // The brackets sit under an unknown key, so the depth limit applies even to values that would
    // be ignored.
    std::string deep = R"({"t":"open","x":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    expectMalformed(deep, "frame");
    // 40 arrays inside the frame object make 41 levels, which is below the limit of 64.
    std::string fine = R"({"t":"open","x":)" + std::string(40, '[') + std::string(40, ']') + "}";
    EXPECT_EQ(frameFrom(fine).t, SyncFrame::Kind::open);
}

TEST(SyncWireTest, DepthLimitEdges) {
    auto nested = [](int levels, const std::string& inner = "") {
        // The frame object is the first level.
        return R"({"t":"open","x":)" + std::string(static_cast<std::size_t>(levels - 1), '[') + inner +
               std::string(static_cast<std::size_t>(levels - 1), ']') + "}";
    };
    // The object is one level and the brackets add 63, which makes 64, the deepest that is
    // accepted.
    EXPECT_EQ(frameFrom(nested(64)).t, SyncFrame::Kind::open);
    expectMalformed(nested(65), "frame");
    // Brackets inside text, escaped quotes included, are not nesting.
    const std::string brackets = std::string(200, '[') + std::string(200, '{');
    EXPECT_EQ(frameFrom(nested(64, "\"" + brackets + "\"")).t, SyncFrame::Kind::open);
    // The three backslashes read as an escaped backslash followed by an escaped quote, so the text
    // goes on. A scan that ended it there would count the 400 brackets as levels and refuse the
    // frame.
    EXPECT_EQ(frameFrom(nested(64, R"("\\\")" + brackets + "\"")).t, SyncFrame::Kind::open);
}

TEST(SyncWireTest, BodiesAboveTheFrameLimitAreNotParsed) {
    // Two bytes of array plus spaces make exactly maxFrameBytes. The trailing spaces are valid
    // JSON, so length is the sole reason the next body, one byte longer, fails.
    std::string body = "[]" + std::string(SyncWire::maxFrameBytes - 2, ' ');
    EXPECT_TRUE(SyncWire::parse(body).is_array());
    body.push_back(' ');
    EXPECT_THROW(SyncWire::parse(body), json::JsonError);
}

// Processor time this thread has used, which a busy machine does not stretch.
double threadSeconds() {
    // Counts the calling thread alone, so it measures parsing only as long as the parser works on
    // that thread.
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Parsing time grows with the body, not with its square: empty objects, the costliest shape
// for a depth check that rescans what encloses them (a quarter of a megabyte took that check
// many seconds). Four times the body takes about four times the processor time, not sixteen.
TEST(SyncWireTest, ManyEmptyObjectsParseInLinearTime) {
    const auto parseSeconds = [](std::size_t bytes) {
        std::string objects = "{}";
        while (objects.size() < bytes) objects += ",{}";
        const std::string body = R"({"t":"open","x":[)" + objects + "]}";
        // The clock starts after the body has been built, so string building does not count
        // towards the time.
        const double started = threadSeconds();
        EXPECT_TRUE(SyncWire::parse(body).is_object());
        return threadSeconds() - started;
    };
    const double quarter = parseSeconds(1 << 16);
    const double whole = parseSeconds(1 << 18);
    // The factor 8 lies between 4 for linear and 16 for quadratic growth, which leaves a factor of
    // two on either side for noise.
    EXPECT_LT(whole, 8 * quarter) << whole << " s against " << quarter << " s";
}

// A frame is a handful of values: one of many values under an unknown key is refused before
// the parser builds any of them (the count stops at the limit), while a few unknown values are
// ignored.
TEST(SyncWireTest, ManyEmptyObjectsAreRefusedUnparsed) {
    EXPECT_EQ(frameFrom(R"({"t":"open","x":[{},{},{"y":[1,2]}]})").t, SyncFrame::Kind::open);
    // The smaller body already holds 342 empty objects (2 + 341 * 3 = 1025 bytes) and is refused
    // like the large one. SyncWire::parse takes such bodies, as the test before shows, so this
    // limit belongs to decoding a frame.
    for (std::size_t bytes : {std::size_t{1} << 10, std::size_t{1} << 18}) {
        std::string objects = "{}";
        while (objects.size() < bytes) objects += ",{}";
        try {
            frameFrom(R"({"t":"open","x":[)" + objects + "]}");
            ADD_FAILURE() << bytes;
        } catch (const SyncProtocolError& error) {
            EXPECT_EQ(error, SyncProtocolError::malformed("frame")) << bytes;
        }
    }
}

TEST(SyncWireTest, NullReadsAsAbsent) {
    // Null is accepted for optional fields. For the kind it is an error, as the table of bad
    // frames shows.
    SyncFrame frame = frameFrom(R"({"t":"open","v":null,"nonce":null})");
    EXPECT_FALSE(frame.v);
    EXPECT_FALSE(frame.nonce);
}

TEST(SyncWireTest, WholeNumbersWithAFractionReadAsIntegers) {
    // 3.12e2 is 312 and 7.0 is 7: the value has to be whole, not its spelling. 7.5 is refused.
    EXPECT_EQ(frameFrom(R"({"t":"open","v":7.0,"build":3.12e2})").build, 312);
}

TEST(SyncWireTest, SlashesAreWrittenPlain) {
    SyncFrame frame;
    frame.t = SyncFrame::Kind::open;
    // JSON also allows a slash to be written with a backslash before it. Both forms decode alike,
    // but the text would no longer match byte for byte.
    frame.pairingID = "https://example.com/in/x";
    EXPECT_EQ(textOfFrame(frame), R"({"pairingID":"https://example.com/in/x","t":"open"})");
}

TEST(SyncWireTest, RefusalJsonTable) {
    // Payloads with a name use it as the key, such as triesLeft. The read problem has none and
    // goes under "_0".
    const std::vector<std::pair<SyncRefusal, const char*>> table{
        {SyncRefusal::noCode(), R"({"noCode":{}})"},
        {SyncRefusal::locked(), R"({"locked":{}})"},
        {SyncRefusal::wrongCode(3), R"({"wrongCode":{"triesLeft":3}})"},
        {SyncRefusal::unknownPairing(), R"({"unknownPairing":{}})"},
        {SyncRefusal::version(1), R"({"version":{"minimum":1}})"},
        {SyncRefusal::busy(), R"({"busy":{}})"},
        {SyncRefusal::macCantRead(SyncReadProblem::fullDiskAccess),
         R"({"macCantRead":{"_0":"fullDiskAccess"}})"},
        {SyncRefusal::macCantRead(SyncReadProblem::other), R"({"macCantRead":{"_0":"other"}})"},
    };
    for (const auto& [refusal, text] : table) {
        EXPECT_EQ(json::encode(nlohmann::json(refusal)), text);
        EXPECT_EQ(json::decode(text).get<SyncRefusal>(), refusal) << text;
    }
}

TEST(SyncWireTest, RefusalDecodingCountsOnlyCaseNames) {
    auto read = [](const char* text) { return json::decode(text).get<SyncRefusal>(); };
    // Unknown keys are ignored both beside the case name and inside its payload, so they do not
    // count as a second case.
    EXPECT_EQ(read(R"({"busy":{},"x":1})"), SyncRefusal::busy());
    EXPECT_EQ(read(R"({"busy":{"x":1}})"), SyncRefusal::busy());
    // Exactly one known case name is needed: two fail, and so does none, even when an unknown key
    // is there. The payload must also be an object holding the expected value in the right type.
    for (const char* bad : {R"({"busy":{},"locked":{}})", "{}", R"({"x":{}})", R"({"busy":true})",
                            R"({"macCantRead":{"_0":"network"}})", R"({"wrongCode":{}})",
                            R"({"version":{"minimum":"1"}})", "[]"}) {
        EXPECT_ANY_THROW(read(bad)) << bad;
    }
    // The loop above already requires this text to throw, so this block adds just the check of the
    // message.
    try {
        read(R"({"busy":{},"locked":{}})");
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.");
    }
}

TEST(SyncWireTest, RefusalTextForm) {
    // The payload is added in brackets with its label; a case without one is the bare name.
    EXPECT_EQ(SyncRefusal::version(1).text(), "version(minimum: 1)");
    EXPECT_EQ(SyncRefusal::wrongCode(2).text(), "wrongCode(triesLeft: 2)");
    EXPECT_EQ(SyncRefusal::busy().text(), "busy");
}

TEST(SyncWireTest, ProtocolErrorsCompareCaseAndPayload) {
    // Two errors are equal when both case and payload match. The refused pair shows that this
    // reaches into the refusal itself, down to the tries left.
    EXPECT_EQ(SyncProtocolError::malformed("frame"), SyncProtocolError::malformed("frame"));
    EXPECT_NE(SyncProtocolError::malformed("frame"), SyncProtocolError::malformed("frame length"));
    EXPECT_NE(SyncProtocolError::malformed("frame"), SyncProtocolError::unexpected("frame"));
    EXPECT_NE(SyncProtocolError::refused(SyncRefusal::wrongCode(1)),
              SyncProtocolError::refused(SyncRefusal::wrongCode(2)));
    EXPECT_STREQ(SyncProtocolError::malformed("frame length").what(), "malformed frame length");
    EXPECT_EQ(syncReadProblemFromRawValue("fullDiskAccess"), SyncReadProblem::fullDiskAccess);
    // The raw text is matched with its case, so a capital first letter gives no value at all.
    EXPECT_EQ(syncReadProblemFromRawValue("FullDiskAccess"), std::nullopt);
    EXPECT_EQ(SyncHostCantRead(SyncReadProblem::other).problem(), SyncReadProblem::other);
}

}  // namespace sync_wire_test
}  // namespace plimsy
