// The head-start bundle: golden JSON, validation refusals, decoding, time texts, unsaved numbers.
// The fixtures were written by Python's json module (sorted keys, compact) with keys made by
// Python's hmac under the salt of code K7M2QX, nonce 0011...eeff and 1000 rounds.
#include <gtest/gtest.h>

#include <functional>

#include "people/base/date.h"
#include "people/base/json_coding.h"
#include "people/headstart/head_start_bundle.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace headstart_bundle_test {

using Refusal = HeadStartBundle::Refusal;

// The salt that verify must return for the right code, and under which the keys of the unsaved
// numbers in the full fixture match.
constexpr const char* kSalt = "2fca434af135428661061db9bf5fc6c8ec2d7094687d425f0e5c56e3df635973";
// Must already be a member of the first thread in the full fixture, because the repeated-member
// case adds it once more and expects a refusal.
constexpr const char* kKeyA = "7783e44fb707cbf7958d1042cdca5c03";  // 5551234567
// Must not be the id of a thread in the full fixture: a later case uses it as a well-formed key
// that names no known thread.
constexpr const char* kKeyB = "527628658f6fd38cf72a30e55f9c6617";  // anna@example.com
// Must be the id of a thread in the full fixture. Otherwise the case that lists it twice would be
// refused as unknown and would not test repetition.
constexpr const char* kThread = "4ec7ffc23718d0695c983a5029a1bd6d";

// The round-trip test compares these bytes exactly, so reformatting a fixture breaks it even if
// its values stay the same.
std::string golden(const char* name) {
    return testing::fixture("people", std::string("headstart/") + name);
}

// Turns accepted and refused into one value, so a table can hold either result: nothing means the
// call went through. Exceptions of another type are not caught and fail the test.
std::optional<Refusal> refusalOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const Refusal& refusal) {
        return refusal;
    }
    return std::nullopt;
}

// Sets the key and leaves the other fields at their defaults, which shows how an otherwise empty
// row is written.
HeadStartBundle::Row row(const std::string& h) {
    HeadStartBundle::Row out;
    out.h = h;
    return out;
}

TEST(HeadStartBundle, GoldenFilesRoundTripByteForByte) {
    for (const char* name : {"bundle_full.json", "bundle_delta_plain.json"}) {
        std::string bytes = golden(name);
        HeadStartBundle bundle = HeadStartBundle::decode(bytes);
        // Needs more than equal values: key order, escaping and the choice between null and a
        // missing key must all match the fixture.
        EXPECT_EQ(bundle.encoded(), bytes) << name;
        EXPECT_EQ(HeadStartBundle::decode(bundle.encoded()), bundle) << name;
    }
}

TEST(HeadStartBundle, GoldenFullBundleFields) {
    HeadStartBundle bundle = HeadStartBundle::decode(golden("bundle_full.json"));
    EXPECT_EQ(bundle.format, 2);
    EXPECT_FALSE(bundle.isDelta());
    EXPECT_EQ(bundle.sources, (HeadStartBundle::Sources{true, true, false}));
    ASSERT_EQ(bundle.rows.size(), 3u);
    EXPECT_EQ(bundle.rows[0].created_at, "2019-03-02");
    EXPECT_EQ(bundle.rows[1].last_at, std::nullopt);     // written as null
    EXPECT_EQ(bundle.rows[1].created_at, std::nullopt);  // left out
    // Stops here if the list is missing, since the lines below read through the optional.
    ASSERT_TRUE(bundle.threads);
    EXPECT_EQ((*bundle.threads)[0].name, "Climbing / Sunday \u00e9");
    EXPECT_EQ((*bundle.threads)[1].name, std::nullopt);
    EXPECT_EQ((*bundle.threads)[0].lastAt(), Date::since1970(1715013000));  // 2024-05-06T16:30:00Z
    EXPECT_EQ((*bundle.threads)[1].lastAt(), std::nullopt);
    ASSERT_TRUE(bundle.unsaved);
    EXPECT_EQ((*bundle.unsaved)[0].lastAt(), Date::since1970(1714521600));  // 2024-05-01T00:00:00Z
    // The match depends on the salt as well as on the entry, as the failing check with another
    // salt shows.
    EXPECT_TRUE((*bundle.unsaved)[0].keyMatches(kSalt));
    EXPECT_TRUE((*bundle.unsaved)[1].keyMatches(kSalt));
    EXPECT_FALSE((*bundle.unsaved)[0].keyMatches("another salt"));
    EXPECT_EQ(bundle.generatedAt(), Date::since1970(1715066100));  // 2024-05-07T07:15:00Z

    // A forward slash stays unescaped and keys come sorted.
    std::string text = bundle.encoded();
    EXPECT_NE(text.find("\"Climbing / Sunday"), std::string::npos);
    // These pairs are close in the alphabet, so they show sorting by name: "format" before
    // "generated_at", "rows" before "salt_fingerprint".
    EXPECT_LT(text.find("\"format\""), text.find("\"generated_at\""));
    EXPECT_LT(text.find("\"rows\""), text.find("\"salt_fingerprint\""));
    // A full bundle writes the missing start as an explicit null and does not leave the key out.
    EXPECT_NE(text.find("\"since\":null"), std::string::npos);
}

TEST(HeadStartBundle, DeltaPlainBundle) {
    HeadStartBundle bundle = HeadStartBundle::decode(golden("bundle_delta_plain.json"));
    EXPECT_EQ(bundle.format, 1);
    // A bundle with a start time is a delta, one whose start is null is not.
    EXPECT_TRUE(bundle.isDelta());
    EXPECT_EQ(bundle.sinceDate(), Date::since1970(1715066100));
    EXPECT_FALSE(bundle.threads);
    // Missing threads leave no key at all, unlike a missing start time, which is written as null.
    EXPECT_EQ(bundle.encoded().find("\"threads\""), std::string::npos);
}

TEST(HeadStartBundle, ConstructorSetsFormatAndRendersTimes) {
    // The fraction shows that times are cut to the whole second: 1715066100.75 is written as
    // 07:15:00, not rounded up to 07:15:01.
    Date at = Date::since1970(1715066100.75);
    HeadStartBundle plain("00112233445566778899aabbccddeeff", "ce5ff0c7", at, std::nullopt, {}, {},
                          std::nullopt, std::nullopt, std::nullopt, "UTC");
    // The format is derived from the threads argument: without threads it is 1.
    EXPECT_EQ(plain.format, 1);
    EXPECT_EQ(plain.generated_at, "2024-05-07T07:15:00Z");
    EXPECT_EQ(plain.since, std::nullopt);
    EXPECT_NO_THROW(plain.validate());

    // An empty list of threads is still present, so the format becomes 2. The sign in the zone
    // name Etc/GMT+5 is reversed by convention and means five hours behind UTC: 07:15 becomes
    // 02:15-05:00, and the start, 3600 seconds earlier, becomes 01:15-05:00.
    HeadStartBundle withThreads("00112233445566778899aabbccddeeff", "ce5ff0c7", at, at.adding(-3600), {}, {},
                                std::nullopt, std::vector<HeadStartBundle::Thread>{}, std::nullopt,
                                "Etc/GMT+5");
    EXPECT_EQ(withThreads.format, 2);
    EXPECT_EQ(withThreads.generated_at, "2024-05-07T02:15:00-05:00");
    EXPECT_EQ(withThreads.since, "2024-05-07T01:15:00-05:00");
    EXPECT_NO_THROW(withThreads.validate());

    // Unsaved entries without threads are not looked at by the constructor, but are refused.
    HeadStartBundle unsavedWithoutThreads("00112233445566778899aabbccddeeff", "ce5ff0c7", at, std::nullopt,
                                          {}, {}, std::nullopt, std::nullopt,
                                          std::vector<HeadStartBundle::Unsaved>{});
    // The format follows the threads alone and so stays 1. An unsaved list is not allowed there
    // even when it is empty, because being present is what counts.
    EXPECT_EQ(unsavedWithoutThreads.format, 1);
    EXPECT_EQ(refusalOf([&] { unsavedWithoutThreads.validate(); }), Refusal::malformed("unsaved"));
}

TEST(HeadStartBundle, TimestampsByZone) {
    Date at = Date::since1970(1715066100);  // 2024-05-07T07:15:00Z
    EXPECT_EQ(HeadStartBundle::timestamp(at, "UTC"), "2024-05-07T07:15:00Z");
    EXPECT_EQ(HeadStartBundle::timestamp(at, "Etc/GMT+5"), "2024-05-07T02:15:00-05:00");
    // Offsets need not be whole hours: 07:15 plus 5:30 gives 12:45.
    EXPECT_EQ(HeadStartBundle::timestamp(at, "Asia/Kolkata"), "2024-05-07T12:45:00+05:30");
    // The offset is the one in force on that day. Berlin has summer time in May, hence two hours
    // and not one.
    EXPECT_EQ(HeadStartBundle::timestamp(at, "Europe/Berlin"), "2024-05-07T09:15:00+02:00");
    // A tenth of a second before the new year. Rounding would move the text into 2024, while
    // cutting the fraction keeps it in 2023.
    EXPECT_EQ(HeadStartBundle::timestamp(Date::since1970(1704067199.9), "UTC"), "2023-12-31T23:59:59Z");
    // Every rendering reads back as the same (whole-second) instant.
    for (const char* zone : {"UTC", "Etc/GMT+5", "Asia/Kolkata", "America/St_Johns", "Pacific/Kiritimati"}) {
        EXPECT_EQ(HeadStartBundle::date(HeadStartBundle::timestamp(at, zone)), at) << zone;
    }
    // With no zone given the text still carries its offset, so the result does not depend on the
    // machine's zone.
    EXPECT_EQ(HeadStartBundle::date(HeadStartBundle::timestamp(at)), at);
}

TEST(HeadStartBundle, ReadingInstants) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // The first two texts name one instant, as 09:15 at +02:00 is 07:15 in UTC, and a fraction of
    // .250 adds a quarter of a second. The form is strict: the T, the seconds and the colon in the
    // offset are all required. The day must exist too, and even in the leap year 2024 February
    // ends on the 29th.
    const Case cases[] = {
        {"2024-05-07T07:15:00Z", 1715066100},
        {"2024-05-07T09:15:00+02:00", 1715066100},
        {"2024-05-07T09:15:00.250+02:00", 1715066100.25},
        {"2024-05-07T07:15Z", std::nullopt},     // no seconds
        {"2024-05-07", std::nullopt},            // a bare day
        {"2024-02-30T07:15:00Z", std::nullopt},  // no such day
        {"2024-05-07T07:15:00+0200", std::nullopt},
        {"2024-05-07 07:15:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Date> read = HeadStartBundle::date(c.text);
        // Compares presence first. The value is read only when both sides have one, so a wrong
        // refusal is reported and does not read an empty optional.
        EXPECT_EQ(read.has_value(), c.seconds.has_value()) << c.text;
        if (read && c.seconds) {
            EXPECT_DOUBLE_EQ(read->secondsSince1970, *c.seconds) << c.text;
        }
    }
    // Nineteen characters without a zone read in the current zone.
    EXPECT_EQ(HeadStartBundle::date("2024-05-07T07:15:00"),
              dateFromCivil(CivilDateTime{CivilDate{2024, 5, 7}, 7, 15, 0}, currentTimeZoneId()));
}

TEST(HeadStartBundle, UnsavedNumberForm) {
    // The accepted form is one optional plus and then 7 to 15 digits, without separators. The
    // cases sit on the limits: seven and fifteen digits pass, six and sixteen do not.
    EXPECT_TRUE(HeadStartBundle::Unsaved::isNumber("+15557654321"));
    EXPECT_TRUE(HeadStartBundle::Unsaved::isNumber("5551234"));
    EXPECT_TRUE(HeadStartBundle::Unsaved::isNumber("+123456789012345"));
    EXPECT_FALSE(HeadStartBundle::Unsaved::isNumber("555123"));
    EXPECT_FALSE(HeadStartBundle::Unsaved::isNumber("+1234567890123456"));
    EXPECT_FALSE(HeadStartBundle::Unsaved::isNumber("555-1234"));
    EXPECT_FALSE(HeadStartBundle::Unsaved::isNumber("++5551234"));
    EXPECT_FALSE(HeadStartBundle::Unsaved::isNumber("555 1234"));
    // Seven digits, but not ASCII ones, so the length alone is not enough.
    EXPECT_FALSE(HeadStartBundle::Unsaved::isNumber("\u0665\u0665\u0665\u0661\u0662\u0663\u0664"));
}

TEST(HeadStartBundle, FileNameIgnoresDateAndZone) {
    // The name is a sentence for the person who receives the file, and it stays the same whatever
    // date and zone are passed.
    const std::string expected = "Tap Plimsy below to update your message data.plimsysignals";
    EXPECT_EQ(HeadStartBundle::fileName(), expected);
    EXPECT_EQ(HeadStartBundle::fileName(Date::since1970(0), "Asia/Tokyo"), expected);
    EXPECT_EQ(HeadStartBundle::fileName(Date::since1970(1715066100), "UTC"), expected);
}

TEST(HeadStartBundle, EveryValidationRefusal) {
    const HeadStartBundle valid = HeadStartBundle::decode(golden("bundle_full.json"));
    // Each case breaks one thing in this bundle, so it has to be valid to begin with or the
    // refusals would prove nothing.
    ASSERT_NO_THROW(valid.validate());
    using Edit = std::function<void(HeadStartBundle&)>;
    struct Case {
        const char* name;
        Edit edit;
        std::optional<Refusal> refusal;  // nothing: still valid
    };
    // The written return type matters: without it the lambda would return a copy of the row and
    // the edit would not reach the bundle.
    auto r0 = [](HeadStartBundle& b) -> HeadStartBundle::Row& { return b.rows[0]; };
    // Reads through the optional without a check, so it suits only cases that keep the threads.
    // The same holds for u0 and the unsaved list.
    auto t0 = [](HeadStartBundle& b) -> HeadStartBundle::Thread& { return (*b.threads)[0]; };
    auto u0 = [](HeadStartBundle& b) -> HeadStartBundle::Unsaved& { return (*b.unsaved)[0]; };
    // The largest list allowed. Numbers and keys all differ, because a repeat would be refused for
    // its own reason and hide the rule on the count.
    std::vector<HeadStartBundle::Unsaved> fifty;
    for (int i = 0; i < 50; ++i) {
        HeadStartBundle::Unsaved entry;
        // Gives ten digits, from 5550000000 to 5550000049, which is within the accepted number
        // form.
        entry.number = std::to_string(5550000000LL + i);
        // Room for 32 hexadecimal digits and the terminating zero.
        char key[33];
        // Pads with zeros to the full key length in lower case, so the last entry, 49, gives a key
        // ending in 31.
        std::snprintf(key, sizeof key, "%032x", i);
        entry.h = key;
        fifty.push_back(entry);
    }
    const Case cases[] = {
        {"format 3", [](auto& b) { b.format = 3; }, Refusal::unsupportedFormat(3)},
        {"format 0", [](auto& b) { b.format = 0; }, Refusal::unsupportedFormat(0)},
        {"format 2 without threads",
         [](auto& b) {
             b.threads.reset();
             // Removed as well, so that the missing threads are the only fault.
             b.unsaved.reset();
         },
         Refusal::malformed("threads")},
        {"format 1 with threads", [](auto& b) { b.format = 1; }, Refusal::malformed("threads")},
        {"empty threads",
         [](auto& b) {
             // An empty list satisfies format 2, which asks only that threads be present. The
             // unsaved entries go too, since the threads they name would no longer exist.
             b.threads->clear();
             b.unsaved.reset();
         },
         std::nullopt},
        {"nonce upper case", [](auto& b) { b.pairing_nonce = "00112233445566778899AABBCCDDEEFF"; },
         Refusal::malformed("pairing_nonce")},
        {"nonce short", [](auto& b) { b.pairing_nonce.pop_back(); }, Refusal::malformed("pairing_nonce")},
        {"fingerprint long", [](auto& b) { b.salt_fingerprint += "0"; },
         Refusal::malformed("salt_fingerprint")},
        {"fingerprint upper", [](auto& b) { b.salt_fingerprint = "CE5FF0C7"; },
         Refusal::malformed("salt_fingerprint")},
        {"generated_at", [](auto& b) { b.generated_at = "2024-05-07"; }, Refusal::malformed("generated_at")},
        {"since", [](auto& b) { b.since = "yesterday"; }, Refusal::malformed("since")},
        {"row key", [&](auto& b) { r0(b).h = "7783E44FB707CBF7958D1042CDCA5C03"; },
         Refusal::malformed("row key")},
        {"duplicate row key", [](auto& b) { b.rows[2].h = b.rows[0].h; },
         Refusal::malformed("duplicate row key")},
        {"negative count", [&](auto& b) { r0(b).group_chats = -1; }, Refusal::malformed("row counts")},
        {"calls_out above calls", [&](auto& b) { r0(b).calls_out = 6; }, Refusal::malformed("row counts")},
        {"calls_out equal calls", [&](auto& b) { r0(b).calls_out = 5; }, std::nullopt},
        {"msgs_me above msgs", [&](auto& b) { r0(b).msgs_me = 41; }, Refusal::malformed("row counts")},
        {"msgs_90d equal msgs", [&](auto& b) { r0(b).msgs_90d = 40; }, std::nullopt},
        {"msgs_90d above msgs", [&](auto& b) { r0(b).msgs_90d = 41; }, Refusal::malformed("row counts")},
        {"last_at", [&](auto& b) { r0(b).last_at = "2024-02-30"; }, Refusal::malformed("last_at")},
        {"created_at", [&](auto& b) { r0(b).created_at = "soon"; }, Refusal::malformed("created_at")},
        {"last_msg_at not a day", [&](auto& b) { r0(b).last_msg_at = "x"; },
         Refusal::malformed("last_msg_at")},
        {"last_msg_at after last_at", [&](auto& b) { r0(b).last_msg_at = "2024-05-08"; },
         Refusal::malformed("last_msg_at")},
        {"last_msg_at without last_at",
         [&](auto& b) {
             // The same day is refused in the case before, where last_at is earlier. With last_at
             // gone there is nothing to compare it with, so it passes.
             r0(b).last_msg_at = "2024-05-08";
             r0(b).last_at.reset();
         },
         std::nullopt},
        {"last_msg_at without messages",
         [&](auto& b) {
             // All three counts go to zero together. Leaving msgs_me or msgs_90d above msgs would
             // break the rule on counts, and the message day without messages would not be the
             // fault reported.
             r0(b).msgs = 0;
             r0(b).msgs_me = 0;
             r0(b).msgs_90d = 0;
         },
         Refusal::malformed("last_msg_at")},
        {"rank check key", [](auto& b) { (*b.rank_check_top150)[1].push_back("nope"); },
         Refusal::malformed("rank_check_top150")},
        {"rank check repeats",
         [](auto& b) {
             (*b.rank_check_top150)[1] = {kKeyA, kKeyA};
         },
         std::nullopt},
        {"thread id", [&](auto& b) { t0(b).id = "x"; }, Refusal::malformed("thread id")},
        {"duplicate thread id", [](auto& b) { (*b.threads)[1].id = (*b.threads)[0].id; },
         Refusal::malformed("duplicate thread id")},
        {"thread name spaces", [&](auto& b) { t0(b).name = " \n\t "; }, Refusal::malformed("thread name")},
        {"thread name empty", [&](auto& b) { t0(b).name = ""; }, Refusal::malformed("thread name")},
        {"thread name 256 scalars",
         [&](auto& b) {
             // The limit counts Unicode scalars and not bytes: this name is 256 scalars but 512
             // bytes in UTF-8, and it is accepted.
             std::string name;
             for (int i = 0; i < 256; ++i) name += "\u00e9";
             t0(b).name = name;
         },
         std::nullopt},
        {"thread name 257 scalars",
         [&](auto& b) {
             // One scalar over the limit.
             std::string name;
             for (int i = 0; i < 257; ++i) name += "\u00e9";
             t0(b).name = name;
         },
         Refusal::malformed("thread name")},
        {"thread name 255 and spaces", [&](auto& b) { t0(b).name = std::string(255, 'a') + "  "; },
         Refusal::malformed("thread name")},  // the untrimmed name is counted
        {"thread no members", [&](auto& b) { t0(b).members.clear(); }, Refusal::malformed("thread members")},
        {"thread member key", [&](auto& b) { t0(b).members.push_back("abc"); },
         Refusal::malformed("thread members")},
        {"thread member repeat", [&](auto& b) { t0(b).members.push_back(kKeyA); },
         Refusal::malformed("thread members")},
        {"thread last_at", [&](auto& b) { t0(b).last_at = "2024-05-06"; },
         Refusal::malformed("thread last_at")},
        {"thread counts", [&](auto& b) { t0(b).msgs_90d = -1; }, Refusal::malformed("thread counts")},
        {"unsaved in format 1",
         [](auto& b) {
             // Format 1 without threads is valid in itself, which leaves the unsaved list as the
             // only thing wrong.
             b.format = 1;
             b.threads.reset();
         },
         Refusal::malformed("unsaved")},
        {"fifty unsaved", [&](auto& b) { b.unsaved = fifty; }, std::nullopt},
        {"fifty-one unsaved",
         [&](auto& b) {
             b.unsaved = fifty;
             // The extra entry repeats the first one's number and key, yet the refusal expected is
             // the count, so the count has to be checked before repeats. Adding a vector's own
             // element with push_back is well defined even when the storage moves.
             b.unsaved->push_back((*b.unsaved)[0]);
         },
         Refusal::malformed("unsaved count")},
        {"unsaved number", [&](auto& b) { u0(b).number = "555-1234"; }, Refusal::malformed("unsaved number")},
        {"unsaved number repeat", [](auto& b) { (*b.unsaved)[1].number = (*b.unsaved)[0].number; },
         Refusal::malformed("unsaved number")},
        {"unsaved key", [&](auto& b) { u0(b).h = "x"; }, Refusal::malformed("unsaved key")},
        {"unsaved key repeat", [](auto& b) { (*b.unsaved)[1].h = (*b.unsaved)[0].h; },
         Refusal::malformed("unsaved key")},
        {"unsaved counts", [&](auto& b) { u0(b).msgs_90d = 8; }, Refusal::malformed("unsaved counts")},
        {"unsaved negative", [&](auto& b) { u0(b).msgs = -1; }, Refusal::malformed("unsaved counts")},
        {"unsaved unknown thread", [&](auto& b) { u0(b).threads = {kKeyB}; },
         Refusal::malformed("unsaved threads")},
        {"unsaved thread repeat",
         [&](auto& b) {
             // Repeats an id that is known, so the refusal comes from the repetition.
             u0(b).threads = {kThread, kThread};
         },
         Refusal::malformed("unsaved threads")},
        {"unsaved no threads", [&](auto& b) { u0(b).threads.clear(); }, std::nullopt},
        {"unsaved last_at", [&](auto& b) { u0(b).last_at = "2024-13-01"; },
         Refusal::malformed("unsaved last_at")},
        // The first rule broken wins.
        {"two faults",
         [&](auto& b) {
             // The nonce is checked before the rows, so its refusal is the one reported.
             b.pairing_nonce = "x";
             r0(b).h = "x";
         },
         Refusal::malformed("pairing_nonce")},
    };
    for (const Case& c : cases) {
        // Works on a copy, so one case's edit does not carry over into the next.
        HeadStartBundle bundle = valid;
        c.edit(bundle);
        EXPECT_EQ(refusalOf([&] { bundle.validate(); }), c.refusal) << c.name;
        // encoded() validates first and refuses the same way.
        EXPECT_EQ(refusalOf([&] { (void)bundle.encoded(); }), c.refusal) << c.name;
    }
}

TEST(HeadStartBundle, DecodingRefusals) {
    const std::string full = golden("bundle_full.json");
    // Changes the first match only. If the text is not found the test fails, so a changed fixture
    // cannot let a case run on unedited data unnoticed.
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = full;
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string data;
        std::optional<Refusal> refusal;
    };
    // Two kinds of refusal are kept apart. A missing required key, a wrong type or broken JSON is
    // unreadable, while data that reads well but breaks a rule is malformed, as with the row key
    // that starts with X. Numbers are judged by value: 2.0 is accepted as 2, but 5.5 is not whole
    // and 1e300 is too large. Unknown keys are ignored, so renaming msgs_me fails only because the
    // required key is then missing.
    const Case cases[] = {
        {"format 3", edited("\"format\":2", "\"format\":3"), Refusal::unsupportedFormat(3)},
        {"format as text", edited("\"format\":2", "\"format\":\"2\""), Refusal::unreadable()},
        {"format null", edited("\"format\":2", "\"format\":null"), Refusal::unreadable()},
        {"no format", edited("\"format\":2,", ""), Refusal::unreadable()},
        {"format 2.0", edited("\"format\":2", "\"format\":2.0"), std::nullopt},
        {"row without msgs_me", edited("\"msgs_me\":18", "\"msgs_mine\":18"), Refusal::unreadable()},
        {"count as text", edited("\"calls\":5", "\"calls\":\"5\""), Refusal::unreadable()},
        {"fractional count", edited("\"calls\":5", "\"calls\":5.5"), Refusal::unreadable()},
        {"sources missing a flag", edited("\"calls\":true,", ""), Refusal::unreadable()},
        {"pinned as number", edited("\"pinned\":true", "\"pinned\":1"), Refusal::unreadable()},
        {"since missing", edited("\"since\":null,", ""), std::nullopt},
        {"unknown keys", edited("\"format\":2", "\"format\":2,\"extra\":[1,{}]"), std::nullopt},
        {"malformed row", edited("\"h\":\"7783", "\"h\":\"X783"), Refusal::malformed("row key")},
        {"not JSON", "not json", Refusal::unreadable()},
        {"empty", "", Refusal::unreadable()},
        {"an array", "[1,2]", Refusal::unreadable()},
        {"huge format", edited("\"format\":2", "\"format\":1e300"), Refusal::unreadable()},
    };
    for (const Case& c : cases) {
        // Decoding also validates, so a caller gets either a valid bundle or a refusal.
        EXPECT_EQ(refusalOf([&] { (void)HeadStartBundle::decode(c.data); }), c.refusal) << c.name;
    }
    // A missing start and an explicit null decode to equal bundles, so the difference is not kept
    // after reading.
    EXPECT_EQ(HeadStartBundle::decode(edited("\"since\":null,", "")), HeadStartBundle::decode(full));
}

TEST(HeadStartBundle, ProbeFormat) {
    // The probe reports the number without judging it: 7 is returned here, although decoding would
    // refuse such a bundle. A caller can thus tell an unsupported format from a file that is no
    // bundle.
    EXPECT_EQ(HeadStartBundle::probeFormat("{\"format\":7}"), 7);
    EXPECT_EQ(HeadStartBundle::probeFormat("{\"format\":\"2\"}"), std::nullopt);
    EXPECT_EQ(HeadStartBundle::probeFormat("{\"schema\":\"x\"}"), std::nullopt);
    EXPECT_EQ(HeadStartBundle::probeFormat("[]"), std::nullopt);
    // Broken JSON gives nothing and does not throw, unlike decode.
    EXPECT_EQ(HeadStartBundle::probeFormat("{"), std::nullopt);
}

TEST(HeadStartBundle, VerifyWithCode) {
    HeadStartBundle bundle = HeadStartBundle::decode(golden("bundle_full.json"));
    // The code may be typed in lower case and with a hyphen. The rounds must equal those used to
    // make the fixture, since another number would derive another salt.
    EXPECT_EQ(bundle.verify("k7m-2qx", 1000), kSalt);
    EXPECT_EQ(refusalOf([&] { bundle.verify("K7M2QY", 1000); }), Refusal::wrongPairing());
    // A text that is not in the form of a code gets the same refusal as a wrong code, so callers
    // have one case to handle.
    EXPECT_EQ(refusalOf([&] { bundle.verify("nope", 1000); }), Refusal::wrongPairing());
    // Still a well-formed nonce, but it takes part in deriving the salt, so even the right code no
    // longer fits the fingerprint.
    bundle.pairing_nonce = "ffeeddccbbaa99887766554433221100";
    EXPECT_EQ(refusalOf([&] { bundle.verify("K7M2QX", 1000); }), Refusal::wrongPairing());
}

TEST(HeadStartBundle, RowJsonLeavesOutAndNullsPerField) {
    // With no optional field set, last_at is written as null while created_at and last_msg_at are
    // left out. The counts are written even when they are zero.
    HeadStartBundle::Row bare = row(kKeyA);
    EXPECT_EQ(json::encode(bare.json()),
              "{\"calls\":0,\"calls_out\":0,\"group_chats\":0,\"h\":\"7783e44fb707cbf7958d1042cdca5c03\","
              "\"last_at\":null,\"msgs\":0,\"msgs_90d\":0,\"msgs_me\":0}");
    // Reading treats null and a missing key alike, so the row comes back equal although the two
    // are written differently.
    EXPECT_EQ(HeadStartBundle::Row::fromJson(bare.json()), bare);
}

}  // namespace headstart_bundle_test
}  // namespace plimsy
