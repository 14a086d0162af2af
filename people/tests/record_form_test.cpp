/*
 * Checks how a form, a table of key, member and coding, writes a record to JSON and reads it back.
 * Many tests write the record from fullSample, change the JSON in one place and read it again; a
 * value that breaks a coding's rule ends in json::JsonError with a message naming the key. Later
 * tests hold hand-written coders, both parsers and payload cases to their own rules.
 */
#include "people/sync/record_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "people/base/json_coding.h"
#include "people/model/ranking_weights.h"
#include "people/model/signal_totals.h"
#include "people/orbit/kind_rules.h"
#include "people/sync/sync_coding.h"
#include "people/sync/sync_device.h"

namespace plimsy {
namespace record_form_test {

using namespace recordform;
using json::Json;

struct Inner {
    std::int64_t n = 0;
    bool operator==(const Inner&) const = default;
};

const Form<Inner> innerForm{{"n", &Inner::n, integer}};

// These conversions stand in Inner's own namespace, where argument-dependent lookup finds them,
// and leave the work to innerForm, so the keys are listed once.
void to_json(Json& json, const Inner& value) {
    innerForm.write(json, value);
}
void from_json(const Json& json, Inner& value) {
    value = innerForm.read(json);
}

// The defaulted comparison covers each field, so a round trip is checked as a whole. A new field
// needs an entry in sampleForm and a non-default value in fullSample, or its loss would go
// unnoticed.
struct Sample {
    std::string name;
    std::int64_t count = 0;
    bool on = false;
    Date at;
    Date day;
    Bytes blob;
    SyncDevice device = SyncDevice::phone;
    std::vector<std::string> tags;
    std::map<std::string, std::int64_t> tally;
    std::vector<Inner> inners;
    std::optional<std::string> note;
    std::optional<std::string> shown;  // written as null when absent
    std::optional<Inner> inner;
    double score = 0;
    bool running = false;          // missing reads as false
    std::vector<std::string> off;  // missing reads as empty
    bool operator==(const Sample&) const = default;
};

// Some keys differ from the member names, such as n for count and d for device, so renaming a
// member leaves the JSON alone. An absent optional loses its key unless WhenAbsent::null asks for
// a null. A member that is neither optional nor marked readsAsDefault must have its key when read.
const Form<Sample> sampleForm{
    {"name", &Sample::name, text},
    {"n", &Sample::count, integer},
    {"on", &Sample::on, flag},
    {"at", &Sample::at, wireDate},
    {"day", &Sample::day, isoDate},
    {"blob", &Sample::blob, base64},
    {"d", &Sample::device, enumeration<allSyncDevices>},
    {"tags", &Sample::tags, list<text>},
    {"tally", &Sample::tally, textMap<integer>},
    {"inners", &Sample::inners, list<coded<Inner>>},
    {"note", &Sample::note, text},
    {"shown", &Sample::shown, text, WhenAbsent::null},
    {"inner", &Sample::inner, coded<Inner>},
    {"score", &Sample::score, real},
    {"on2", &Sample::running, flag, WhenMissing::readsAsDefault},
    {"off", &Sample::off, list<text>, WhenMissing::readsAsDefault},
};

Sample fullSample() {
    Sample sample;
    sample.name = "Ann";
    sample.count = 7;
    sample.on = true;
    // The half second survives as 1700000000500 milliseconds. The ISO text for day shows whole
    // seconds, and its value has no fraction.
    sample.at = Date::since1970(1'700'000'000.5);
    sample.day = Date::since1970(1'700'000'000);
    // Three bytes fill four base64 characters without padding: 1, 2, 3 become AQID.
    sample.blob = {1, 2, 3};
    sample.device = SyncDevice::mac;
    sample.tags = {"b", "a"};
    sample.tally = {{"x", 1}};
    sample.inners = {{1}, {2}};
    sample.note = "hi";
    sample.shown = "Ann B";
    sample.inner = Inner{3};
    sample.score = 0.25;
    sample.running = true;
    sample.off = {"z"};
    return sample;
}

std::string written(const Sample& sample) {
    Json out;
    sampleForm.write(out, sample);
    return json::encode(out);
}

TEST(RecordFormTest, WritesEveryCodingWithKeysSorted) {
    // Keys come out sorted, d before day and on before on2, whatever the order in the form. Lists
    // keep their own order, so tags stays b, a.
    EXPECT_EQ(written(fullSample()),
              R"({"at":1700000000500,"blob":"AQID","d":"mac","day":"2023-11-14T22:13:20Z",)"
              R"("inner":{"n":3},"inners":[{"n":1},{"n":2}],"n":7,"name":"Ann","note":"hi","off":["z"],)"
              R"("on":true,"on2":true,"score":0.25,"shown":"Ann B","tags":["b","a"],"tally":{"x":1}})");

    Sample bare = fullSample();
    bare.note.reset();
    bare.shown.reset();
    bare.inner.reset();
    bare.tags.clear();
    bare.running = false;
    bare.off.clear();
    // A whole real is written as 3, without a fraction, and must still read back as a real.
    bare.score = 3;
    std::string text = written(bare);
    // Empty is not absent: the emptied lists and the false flag are still written, while note and
    // inner lose their keys and shown becomes null.
    EXPECT_NE(text.find(R"("off":[],"on":true,"on2":false,"score":3,)"), std::string::npos);
    EXPECT_EQ(text.find("\"note\""), std::string::npos);
    EXPECT_EQ(text.find("\"inner\""), std::string::npos);
    EXPECT_NE(text.find(R"("shown":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("tags":[])"), std::string::npos);

    for (const Sample& sample : {fullSample(), bare}) EXPECT_EQ(sampleForm.decode(written(sample)), sample);
}

TEST(RecordFormTest, OptionalMissingOrNullReadsAbsentAndUnknownKeysAreIgnored) {
    Json value = json::decode(written(fullSample()));
    // For an optional member a removed key and an explicit null mean the same. The unknown key
    // added below is skipped, so a record with extra keys can still be read.
    value.erase("note");
    value["shown"] = nullptr;
    value["inner"] = nullptr;
    value["later"] = Json{{"anything", {1, 2}}};
    Sample read = sampleForm.read(value);
    EXPECT_EQ(read.note, std::nullopt);
    EXPECT_EQ(read.shown, std::nullopt);
    EXPECT_EQ(read.inner, std::nullopt);
    EXPECT_EQ(read.name, "Ann");

    value.erase("on2");
    value["off"] = nullptr;
    read = sampleForm.read(value);
    EXPECT_FALSE(read.running);
    EXPECT_TRUE(read.off.empty());
}

TEST(RecordFormTest, WholeNumbersWrittenWithAFractionReadAsIntegers) {
    Json value = json::decode(written(fullSample()));
    // JSON has a single number type, so a writer may send 7 as 7.0. A whole value is accepted as
    // an integer, also inside a map.
    value["n"] = 7.0;
    value["tally"]["x"] = -2.0;
    Sample read = sampleForm.read(value);
    EXPECT_EQ(read.count, 7);
    EXPECT_EQ(read.tally.at("x"), -2);
}

TEST(RecordFormTest, RefusesWhatItsCodingsRefuse) {
    struct Case {
        const char* what;
        const char* key;
        Json value;  // null with `erase` set removes the key instead
        bool erase;
        const char* error;
    };
    // Keys are put before the complaint from the outside in: "inners: n:" tells which field
    // failed, but not which list element. A missing key and a null one give different messages.
    // 18446744073709551615 is the largest unsigned 64-bit number, beyond the signed limit of
    // 9223372036854775807.
    const Case cases[] = {
        {"required missing", "name", nullptr, true, "json: missing name"},
        {"required null", "name", nullptr, false, "json: name: expected text"},
        {"required list missing", "tags", nullptr, true, "json: missing tags"},
        {"fraction as integer", "n", 7.5, false, "json: n: expected an integer"},
        {"integer out of range", "n", Json(18446744073709551615ULL), false, "json: n: integer out of range"},
        {"text as integer", "n", "7", false, "json: n: expected an integer"},
        {"flag as integer", "n", true, false, "json: n: expected an integer"},
        {"number as flag", "on", 1, false, "json: on: expected true or false"},
        {"text as flag", "on", "true", false, "json: on: expected true or false"},
        {"number as text", "name", 5, false, "json: name: expected text"},
        {"unknown enumeration value", "d", "tablet", false, "json: d: unknown raw value tablet"},
        {"enumeration as number", "d", 1, false, "json: d: expected text"},
        {"text as wire date", "at", "2023-11-14", false, "json: at: date is not a number"},
        {"number as ISO date", "day", 1700000000, false, "json: day: date is not text"},
        {"bad ISO date", "day", "yesterday", false, "json: day: date is not ISO-8601"},
        {"bad base64", "blob", "AQ!D", false, "json: blob: bad base64"},
        {"object as list", "tags", Json::object(), false, "json: tags: expected an array"},
        {"wrong list element", "tags", Json::array({"a", 1}), false, "json: tags: expected text"},
        {"list as map", "tally", Json::array(), false, "json: tally: expected an object"},
        {"wrong map value", "tally", Json{{"x", 1.5}}, false, "json: tally: expected an integer"},
        {"nested required missing", "inner", Json::object(), false, "json: inner: missing n"},
        {"nested in list wrong", "inners", Json::array({Json{{"n", false}}}), false,
         "json: inners: n: expected an integer"},
        {"nested not an object", "inner", 3, false, "json: inner: expected an object"},
        {"optional of wrong type", "note", false, false, "json: note: expected text"},
        {"defaulted of wrong type", "on2", 0, false, "json: on2: expected true or false"},
        {"text as real", "score", "0.25", false, "json: score: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a complete record makes the one changed key the sole cause of the error.
        Json value = json::decode(written(fullSample()));
        if (c.erase) {
            value.erase(c.key);
        } else {
            value[c.key] = c.value;
        }
        try {
            sampleForm.read(value);
            // Reached when read accepts the value; without it, a case that throws nothing would
            // pass.
            ADD_FAILURE() << "read";
        } catch (const json::JsonError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
    EXPECT_THROW(sampleForm.read(Json::array()), json::JsonError);
}

TEST(RecordFormTest, BothParseEntriesRefuseAKeyNamedTwice) {
    struct Case {
        const char* text;
        const char* refused;  // the key named twice; nothing: the text parses
    };
    // A key may return in a sibling object or at another depth, as x does in the last case; twice
    // within one object is refused, nested or not.
    const Case cases[] = {
        {R"({"count":1,"count":2})", "count"},
        {R"({"a":{"x":1,"y":2,"x":1}})", "x"},
        {R"([{"k":null},{"k":1,"k":1}])", "k"},
        {R"({"":1,"":2})", ""},
        {R"({"a":{"x":1},"b":{"x":2},"x":[{"x":3}]})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // std::function gives both parsers one type, so the same cases run through each.
        const std::function<Json(std::string_view)> entries[] = {json::decode, synccoding::parseBody};
        for (const auto& parse : entries) {
            if (!c.refused) {
                EXPECT_NO_THROW(parse(c.text));
                continue;
            }
            try {
                parse(c.text);
                ADD_FAILURE() << "parsed";
            } catch (const json::JsonError& error) {
                EXPECT_EQ(std::string(error.what()), std::string("json: duplicate key ") + c.refused);
            }
        }
    }
    // Through a form: the record never sees the second value.
    std::string text = written(fullSample());
    // Index 1 is just after the opening brace, so the text names n twice, first with 8 and then
    // with 7.
    text.insert(1, "\"n\":8,");
    EXPECT_THROW(sampleForm.decode(text), json::JsonError);
}

// The coders written by hand beside the forms read their integers by the forms' rule.
TEST(RecordFormTest, HandWrittenCodersReadIntegersAsTheFormsDo) {
    // This lambda and the four after it read a value through one coder and return the integer.
    // Apart from person flags, where the value is the whole document, they put it into an
    // otherwise complete one, so one table of cases serves all five.
    const auto inForm = [](const Json& value) {
        Json sample = json::decode(written(fullSample()));
        sample["n"] = value;
        return sampleForm.read(sample).count;
    };
    const auto signalCount = [](const Json& value) {
        Json totals = SignalTotals{};
        totals["calls"] = value;
        return totals.get<SignalTotals>().calls;
    };
    const auto signalDay = [](const Json& value) {
        Json totals = SignalTotals{};
        totals["lastAt"] = Json{{"value", value}};
        return totals.get<SignalTotals>().lastAt->value;
    };
    const auto personFlags = [](const Json& value) { return value.get<PersonFlags>().rawValue; };
    const auto headSize = [](const Json& value) {
        Json weights =
            json::decode(R"({"calendar_events":0.8,"calls":1,"group_chats":0.25,"half_life_days":120,
            "head_max":150,"head_min":25,"head_share":0.8,"msgs":0.6,"plimsy_signals":0.5,"recency_floor":0.15,
            "screenshot_hits":0.3})");
        weights["head_min"] = value;
        return weights.get<RankingWeights>().headMin;
    };
    const std::pair<const char*, std::function<std::int64_t(const Json&)>> coders[] = {
        {"a form's integer", inForm},  {"a signal count", signalCount},   {"a signal day", signalDay},
        {"person flags", personFlags}, {"a ranking head size", headSize},
    };
    struct Case {
        const char* what;
        Json value;
        std::optional<std::int64_t> read;  // nothing: refused
    };
    // The largest signed value must stay exact: a detour through double would round it up to 2^63,
    // which is out of range.
    const Case cases[] = {
        {"an integer", 7, 7},
        {"a whole number with a fraction", 7.0, 7},
        {"a negative whole number with a fraction", -2.0, -2},
        {"the largest signed integer", Json(std::int64_t{9223372036854775807}), 9223372036854775807},
        {"an unsigned integer past the signed range", Json(18446744073709551615ULL), std::nullopt},
        {"a fraction", 7.5, std::nullopt},
        {"null", nullptr, std::nullopt},
        {"text", "7", std::nullopt},
        {"a flag", true, std::nullopt},
    };
    for (const auto& [coder, read] : coders) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(coder) + ", " + c.what);
            std::optional<std::int64_t> got;
            try {
                // The assignment happens after the read returns, so a refusal leaves got empty and
                // one comparison covers accepted and refused values.
                got = read(c.value);
            } catch (const json::JsonError&) {
                // a refused value: `got` stays empty, as the case expects
            }
            EXPECT_EQ(got, c.read);
        }
    }
}

TEST(RecordFormTest, DecodeParsesWithTheSyncDepthLimit) {
    auto nested = [](int depth) {
        std::string text = written(fullSample());
        // Drops the closing brace so that an unknown key holding the nested arrays can be added
        // before the object is closed again.
        text.pop_back();
        return text + ",\"later\":" + std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']') + "}";
    };
    // 60 nested arrays are within the limit and their key is ignored, so the sample comes back
    // unchanged; 100 are beyond it. The exact limit is not pinned here.
    EXPECT_EQ(sampleForm.decode(nested(60)), fullSample());
    EXPECT_THROW(sampleForm.decode(nested(100)), json::JsonError);
    EXPECT_THROW(sampleForm.decode("{\"name\":"), json::JsonError);
}

TEST(RecordFormTest, PayloadCases) {
    Json written;
    // The case name becomes the outer key, and its payload sits under _0.
    writeCase(written, "second", Inner{4}, coded<Inner>);
    EXPECT_EQ(json::encode(written), R"({"second":{"_0":{"n":4}}})");

    Case found = readCase(written, {"first", "second"});
    // The index is the position in the list of names passed in, so the order of that list matters
    // to the caller.
    EXPECT_EQ(found.index, 1u);
    EXPECT_EQ(innerForm.read(*found.payload), Inner{4});

    Json withOther = written;
    // Keys outside the list are not counted, so the one match still stands.
    withOther["unrelated"] = 1;
    EXPECT_EQ(readCase(withOther, {"first", "second"}).index, 1u);

    // No known case and two known cases are refused with the same message. The other two rows have
    // one match, but its value lacks _0 or isn't an object.
    const char* refused[][2] = {
        {R"({})", "Invalid number of keys found, expected one."},
        {R"({"first":{"_0":1},"second":{"_0":2}})", "Invalid number of keys found, expected one."},
        {R"({"second":{"n":4}})", "json: missing _0"},
        {R"({"second":4})", "json: expected an object"},
    };
    for (const auto& [text, error] : refused) {
        SCOPED_TRACE(text);
        try {
            readCase(json::decode(text), {"first", "second"});
            ADD_FAILURE() << "read";
        } catch (const json::JsonError& thrown) {
            EXPECT_STREQ(thrown.what(), error);
        }
    }
}

TEST(RecordFormTest, AFormNamingAKeyTwiceIsRefused) {
    // The form throws while it is being built, before a record is read, and with logic_error
    // instead of JsonError because the mistake is in the table, not the data. The extra
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_THROW((Form<Inner>{{"n", &Inner::n, integer}, {"n", &Inner::n, integer}}), std::logic_error);
}

}  // namespace record_form_test
}  // namespace plimsy
