/*
 * Checks how reconnect settings and their cycles are read, built and limited, and the rules worked
 * out from them. Settings that are set up but hold no cycles get one, made from the older
 * single-schedule values such as perDay and minuteOfDay. Cycles and rows built through their
 * factory functions have counts and minutes forced into range, while those read from JSON keep
 * what was stored. The remaining tests cover which cycles and rows count and whom a cycle admits.
 */
#include "people/reconnect/reconnect_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/reconnect/reconnect_due.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_settings_test {

using namespace reconnecttest;

ReconnectSettings decoded(std::string_view text) {
    return json::decode(text).get<ReconnectSettings>();
}

TEST(ReconnectSettingsTest, ReadingFillsDefaultsAndMigratesTheSingleSchedule) {
    EXPECT_EQ(decoded("{}"), ReconnectSettings{});
    EXPECT_TRUE(decoded("{}").cycles.empty());

    ReconnectSettings setUp;
    setUp.setUp = true;
    // setUp is what triggers the migration: the empty object above yields no cycles, while this
    // one yields a single cycle built from the default schedule.
    ReconnectSettings migrated = decoded(R"({"setUp":true})");
    ASSERT_EQ(migrated.cycles.size(), 1u);
    EXPECT_EQ(migrated.cycles[0], ReconnectCycle::migrated(setUp));
    // A null "cycles" migrates too; an empty array is kept as stored.
    EXPECT_EQ(decoded(R"({"setUp":true,"cycles":null})"), migrated);
    EXPECT_TRUE(decoded(R"({"setUp":true,"cycles":[]})").cycles.empty());
    // Null keys take the default, not an empty value.
    EXPECT_EQ(decoded(R"({"rings":null,"lostTouchWeeks":null})").rings,
              (std::set<Ring>{Ring::second, Ring::third}));
    EXPECT_EQ(decoded(R"({"perDay":7,"minuteOfDay":600,"setUp":true})").cycles[0].when[0].minute, 600);
}

TEST(ReconnectSettingsTest, WritingCarriesEveryKeyAndReadsBack) {
    json::Json written = ReconnectSettings{};
    EXPECT_EQ(written.size(), 14u);
    EXPECT_EQ(written["rings"], (json::Json{"second", "third"}));
    EXPECT_EQ(written.get<ReconnectSettings>(), ReconnectSettings{});

    ReconnectSettings values;
    values.setUp = true;
    values.on = true;
    values.layers = {Layer::friend_};
    values.quietWeekdays = {1, 7};
    values.confirmPending = true;
    // make migrates just as reading does: the values are set up and have no cycles, so one
    // appears.
    ReconnectSettings full = ReconnectSettings::make(values);
    ASSERT_EQ(full.cycles.size(), 1u);
    full.cycles.push_back(ReconnectBuild2::starters()[1]);
    EXPECT_EQ(json::Json(full).get<ReconnectSettings>(), full);
}

TEST(ReconnectSettingsTest, BadValuesFailTheWholeRead) {
    // One bad value, even deep inside a list or a cycle, throws for the whole object instead of
    // falling back to a default.
    for (const char* text : {R"({"perDay":"3"})", R"({"layers":[1]})", R"({"layers":["cousins"]})",
                             R"({"on":1})", R"({"cycles":[{"id":"a"}]})", R"({"quietWeekdays":[1.5]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(decoded(text), json::JsonError);
    }
}

TEST(ReconnectSettingsTest, PreCycleBytes) {
    // Only a JSON object without a "cycles" key counts. A null under that key is enough to give
    // false, although reading the same bytes still migrates them. Text that does not parse gives
    // false instead of throwing.
    const std::pair<const char*, bool> cases[] = {
        {"{}", true},
        {R"({"setUp":true})", true},
        {R"({"setUp":true,"cycles":null})", false},
        {R"({"cycles":[]})", false},
        {"[]", false},
        {"3", false},
        {"not json", false},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(ReconnectSettings::isPreCycles(bytes), expected);
    }
}

TEST(ReconnectSettingsTest, DerivedValuesAndRules) {
    ReconnectSettings settings;
    for (auto [perDay, count] : {std::pair{0, 1}, {-4, 1}, {10, 10}, {25, 10}, {4, 4}}) {
        settings.perDay = perDay;
        EXPECT_EQ(settings.dailyCount(), count) << perDay;
    }
    // The hero needs at least 50 and settings that are not yet set up.
    EXPECT_TRUE(ReconnectEngine::showsHero(50, settings));
    EXPECT_FALSE(ReconnectEngine::showsHero(49, settings));
    settings.setUp = true;
    EXPECT_FALSE(ReconnectEngine::showsHero(50, settings));
    EXPECT_FALSE(settings.isRunning());

    ReconnectPersonState own;
    own.cadenceOverrideDays = 10;
    settings.lostTouchWeeks = 2;
    // A person's own cadence beats the settings: 10 * 86400 = 864000 seconds, not the two weeks
    // set above. Without an override the default six weeks give 3628800.
    EXPECT_EQ(ReconnectEngine::cadence(&own, settings), 864000);
    EXPECT_EQ(ReconnectEngine::cadence(nullptr, ReconnectSettings{}), 3628800);
    // Zero is a real override and must not fall back to the two weeks.
    own.cadenceOverrideDays = 0;
    EXPECT_EQ(ReconnectEngine::cadence(&own, settings), 0);

    settings.quietWeekdays = {1};
    // Weekdays count from 1 for Sunday, and 8 March 2026 is a Sunday.
    EXPECT_TRUE(ReconnectEngine::isQuiet(local(2026, 3, 8, 12), settings, kNewYork));
    EXPECT_FALSE(ReconnectEngine::isQuiet(local(2026, 3, 9, 12), settings, kNewYork));
    EXPECT_EQ(settings.pool(), (PeopleFilter{{}, {Ring::second, Ring::third}, {Pull::leanIn, Pull::hold}}));
}

TEST(ReconnectCycleTest, RowsClampTheirMinute) {
    ReconnectWhen early = ReconnectWhen::time(-5, "t");
    // Minutes of the day run from 0 to 1439, so values outside end up at the nearer limit.
    EXPECT_EQ(early.minute, 0);
    EXPECT_TRUE(early.on);
    ReconnectWhen late = ReconnectWhen::day(2, 2000, "d");
    EXPECT_EQ(late.minute, 1439);
    EXPECT_EQ(late.weekday, 2);
    EXPECT_EQ(ReconnectWhen::firstWeekdayOfMonth(6, 60, "f").firstWeekday, 6);
    EXPECT_EQ(ReconnectWhen::date(31, 60, "m").kind, ReconnectWhen::Kind::dateTime);
}

TEST(ReconnectCycleTest, NewCyclesCountNameAndRows) {
    auto make = [](std::int64_t count, std::optional<std::string> name = std::nullopt,
                   ReconnectPeriod period = ReconnectPeriod::day) {
        return ReconnectCycle::make("c", std::move(name), {Layer::business, Layer::family}, {}, {}, count,
                                    period, std::nullopt, 6, true);
    };
    EXPECT_EQ(make(0).count, 1);
    EXPECT_EQ(make(25).count, 10);
    EXPECT_EQ(make(7).count, 7);
    // The name follows the fixed order of the layers, not the order given, which has business
    // first.
    EXPECT_EQ(make(3).name, "Family & Business");
    EXPECT_TRUE(make(3).nameIsAuto);
    ReconnectCycle work = make(3, "Work");
    EXPECT_FALSE(work.nameIsAuto);
    work.layers = {Layer::social};
    // Only automatic names follow a change of layers; a name that was given stays.
    work.renameIfAuto();
    EXPECT_EQ(work.name, "Work");
    ReconnectCycle automatic = make(3);
    automatic.layers = {Layer::social};
    automatic.renameIfAuto();
    EXPECT_EQ(automatic.name, "Social");

    ReconnectCycle monthly = make(3, std::nullopt, ReconnectPeriod::month);
    ASSERT_EQ(monthly.when.size(), 1u);
    EXPECT_EQ(monthly.when[0].kind, ReconnectWhen::Kind::dateTime);
    EXPECT_EQ(monthly.when[0].minute, 480);
    EXPECT_EQ(monthly.when[0].monthDay, 1);
    // A default row gets a fresh ID in upper case with the length of a UUID, so two default rows
    // made in a row must differ.
    EXPECT_EQ(monthly.when[0].id.size(), 36u);
    EXPECT_EQ(monthly.when[0].id.find_first_of("abcdef"), std::string::npos);
    EXPECT_NE(ReconnectBuild2::defaultWhen(ReconnectPeriod::week).id,
              ReconnectBuild2::defaultWhen(ReconnectPeriod::week).id);

    EXPECT_EQ(ReconnectBuild2::autoName({}), "Everyone");
    // Choosing every layer spells them all out; "Everyone" is kept for an empty choice.
    EXPECT_EQ(ReconnectBuild2::autoName({allLayers.begin(), allLayers.end()}),
              "Family, Friends, Social, Community, Business & Providers");
}

TEST(ReconnectCycleTest, OnlyRowsOfThePeriodCount) {
    // A time row does not fit a weekly cycle and is ignored even while it is on. With the day row
    // off nothing is left to release cards, so the cycle cannot be saved.
    ReconnectCycle weekly = cycle("w", ReconnectPeriod::week, 2,
                                  {ReconnectWhen::time(600, "t"), ReconnectWhen::day(3, 600, "d")});
    weekly.when[1].on = false;
    EXPECT_TRUE(weekly.onRows().empty());
    EXPECT_FALSE(weekly.canSave());
    weekly.when[1].on = true;
    EXPECT_TRUE(weekly.canSave());
    EXPECT_EQ(weekly.onRows().size(), 1u);
}

TEST(ReconnectCycleTest, Admits) {
    ReconnectCycle family = cycle("f", ReconnectPeriod::day, 1, {});
    family.layers = {Layer::family};
    family.pulls = {Pull::leanIn};
    ReconnectCycle anyType = family;
    anyType.layers = {};
    ReconnectCycle everyone = cycle("e", ReconnectPeriod::day, 1, {});
    // Empty layers, rings or pulls set no limit. A placement without a pull passes a pull
    // condition when the cycle names its layer, as with family, but fails when the layers are
    // open, as with anyType. If the cycle has no pull condition either, as with everyone, it
    // passes again.
    struct Case {
        const ReconnectCycle* cycle;
        Placement placement;
        bool admitted;
    } cases[] = {
        {&family, placed("p", Layer::family, Ring::outer, Pull::leanIn), true},
        {&family, placed("p", Layer::family, Ring::outer, std::nullopt), true},
        {&family, placed("p", Layer::family, Ring::outer, Pull::hold), false},
        {&family, placed("p", Layer::friend_, Ring::outer, Pull::leanIn), false},
        {&anyType, placed("p", Layer::providers, Ring::inner, std::nullopt), false},
        {&anyType, placed("p", Layer::providers, Ring::inner, Pull::leanIn), true},
        {&everyone, placed("p", Layer::providers, Ring::inner, std::nullopt), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.placement.layer())) + " in " + c.cycle->id);
        EXPECT_EQ(c.cycle->admits(c.placement), c.admitted);
    }
}

TEST(ReconnectCycleTest, MigratedAndStarters) {
    ReconnectCycle migrated = ReconnectCycle::migrated(ReconnectSettings{});
    EXPECT_EQ(migrated.id, "migrated-476");
    EXPECT_EQ(migrated.name, "Everyone");
    EXPECT_TRUE(migrated.nameIsAuto && migrated.enabled);
    EXPECT_EQ(migrated.count, 3);
    EXPECT_EQ(migrated.lostTouchWeeks, 6);
    EXPECT_EQ(migrated.period, ReconnectPeriod::day);
    EXPECT_EQ(migrated.when, std::vector{ReconnectWhen::time(1080, "migrated-476-time")});
    ReconnectSettings none;
    none.perDay = 0;
    none.minuteOfDay = 5000;
    // Migration limits the old values as well: 0 per day becomes 1, and minute 5000 becomes 1439.
    EXPECT_EQ(ReconnectCycle::migrated(none).count, 1);
    EXPECT_EQ(ReconnectCycle::migrated(none).when[0].minute, 1439);

    std::vector<ReconnectCycle> starters = ReconnectBuild2::starters();
    ASSERT_EQ(starters.size(), 3u);
    EXPECT_EQ(starters[0].name, "Friends & Social");
    EXPECT_EQ(starters[1].name, "Business");
    EXPECT_EQ(starters[1].rings, (std::set<Ring>{Ring::second, Ring::third, Ring::fourth}));
    EXPECT_EQ(starters[1].when, std::vector{ReconnectWhen::day(2, 480, "starter-b-mon")});
    EXPECT_EQ(starters[2].when, std::vector{ReconnectWhen::day(1, 600, "starter-f-sun")});
    EXPECT_FALSE(starters[2].enabled);
    EXPECT_TRUE(starters[2].rings.empty());
    for (const ReconnectCycle& c : starters) EXPECT_TRUE(c.nameIsAuto) << c.id;
}

TEST(ReconnectCycleTest, JsonTakesValuesAsStored) {
    ReconnectCycle stored = ReconnectBuild2::starters()[0];
    json::Json written = stored;
    // Fields that do not belong to a row's kind are left out instead of being written as null.
    EXPECT_FALSE(written["when"][0].contains("weekday"));
    EXPECT_EQ(written.get<ReconnectCycle>(), stored);

    written["count"] = 40;
    written["when"][0]["minute"] = 2000;
    ReconnectCycle read = written.get<ReconnectCycle>();
    // Reading applies no limits, unlike ReconnectCycle::make, which would have cut 40 down to 10.
    // Code that uses a cycle from storage cannot assume its count or minutes are in range.
    EXPECT_EQ(read.count, 40);
    EXPECT_EQ(read.when[0].minute, 2000);

    json::Json noEnabled = stored;
    noEnabled.erase("enabled");
    EXPECT_THROW(noEnabled.get<ReconnectCycle>(), json::JsonError);
    json::Json rowWithoutOn = stored;
    rowWithoutOn["when"][0].erase("on");
    EXPECT_THROW(rowWithoutOn.get<ReconnectCycle>(), json::JsonError);
    json::Json badPeriod = stored;
    badPeriod["period"] = "year";
    EXPECT_THROW(badPeriod.get<ReconnectCycle>(), json::JsonError);
}

TEST(ReconnectCycleTest, ActiveCyclesAndLookup) {
    ReconnectSettings settings =
        running({cycle("A", ReconnectPeriod::day, 1, {}), cycle("B", ReconnectPeriod::day, 1, {}, false),
                 cycle("C", ReconnectPeriod::day, 1, {})});
    std::vector<std::string> ids;
    for (const ReconnectCycle& c : settings.activeCycles()) ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "C"}));
    // Lookup by ID also finds a disabled cycle, which activeCycles leaves out. A missing or
    // unknown ID gives an empty optional.
    EXPECT_EQ(settings.cycle("B")->id, "B");
    EXPECT_EQ(settings.cycle(std::nullopt), std::nullopt);
    EXPECT_EQ(settings.cycle("Z"), std::nullopt);
}

}  // namespace reconnect_settings_test
}  // namespace plimsy
