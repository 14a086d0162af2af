/*
 * Checks how the tag settings are stored and how they decide whether to ask for tags after a
 * message is sent. Reading JSON fills absent fields with defaults and refuses wrong types, apart
 * from two fields that fall back to empty. AfterSendGate::afterSend() counts the send, decides,
 * and returns the decision with the changed settings. The caller must pass those settings to the
 * next call, or the count does not grow and the day's ask is forgotten.
 */
#include "people/labels/after_send_gate.h"
#include "people/labels/tags_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy {
namespace labels_tags_settings_test {

TEST(TagsSettingsTest, JsonDefaultsAndLenientFields) {
    EXPECT_EQ(nlohmann::json::object().get<TagsSettings>(), TagsSettings{});
    TagsSettings fresh;
    // Two fields are left out while they are unset: a fresh value writes 11 keys, the filled one
    // below 13.
    EXPECT_EQ(nlohmann::json(fresh).size(), 11u);

    TagsSettings full;
    full.enabled = true;
    full.askAfterSend = AskAfterSend::always;
    full.tagsMoreWhenPlacing = false;
    // The quarter of a second must survive the round trip, or the comparison with full fails.
    full.lastAskedAt = Date::since1970(1700000000.25);
    full.sendsSinceAsk = 4;
    full.myCity = "Denver";
    full.skippedSuggestions = {"book club"};
    full.suggestionWords = {{"book club", "Readers"}};
    full.tagPeopleFocus = {"hikers"};
    full.savedRounds = {{"r1", "Hikers", {RoundRule::noTown()}, {}}};
    full.superTags = {{"hikers", {"p1", "p2"}}};
    nlohmann::json json = full;
    EXPECT_EQ(json.size(), 13u);
    EXPECT_EQ(json["askAfterSend"], "always");
    EXPECT_EQ(json.get<TagsSettings>(), full);

    nlohmann::json nulls = json;
    // Null reads like an absent key: enabled was true in the source and falls back to its default,
    // false.
    nulls["myCity"] = nullptr;
    nulls["enabled"] = nullptr;
    TagsSettings read = nulls.get<TagsSettings>();
    EXPECT_FALSE(read.myCity);
    EXPECT_FALSE(read.enabled);

    // A bad super-tag map or saved round empties that field alone.
    nlohmann::json lenient = json;
    // A list stands where a map is expected; this field becomes empty and the others keep their
    // values.
    lenient["superTags"] = nlohmann::json::array({"hikers"});
    // The added round holds a rule of an unknown kind. The whole list is emptied, including the
    // good round r1, not just the bad entry.
    lenient["savedRounds"].push_back({{"id", "r2"}, {"tag", "x"}, {"rules", {{{"bogus", {}}}}}});
    read = lenient.get<TagsSettings>();
    EXPECT_TRUE(read.superTags.empty());
    EXPECT_TRUE(read.savedRounds.empty());
    EXPECT_EQ(read.myCity, "Denver");
    EXPECT_EQ(read.suggestionWords, full.suggestionWords);

    // The other fields tried here are strict and make the whole read throw. Nothing is converted:
    // 1 is not true and "4" is not a number.
    for (auto [key, value] :
         std::vector<std::pair<const char*, nlohmann::json>>{{"askAfterSend", "sometimes"},
                                                             {"enabled", 1},
                                                             {"sendsSinceAsk", "4"},
                                                             {"tagPeopleFocus", "hikers"},
                                                             {"suggestionWords", {{"a", 1}}},
                                                             {"lastAskedAt", "yesterday"}}) {
        // A new copy for each pass leaves exactly one bad field, so the failure belongs to the key
        // in the message.
        nlohmann::json bad = json;
        bad[key] = value;
        EXPECT_THROW((void)bad.get<TagsSettings>(), json::JsonError) << key;
    }
    EXPECT_THROW((void)nlohmann::json::array().get<TagsSettings>(), json::JsonError);
}

TEST(TagsSettingsTest, SuperTagsByKey) {
    TagsSettings settings;
    settings.setSuperTagged("p1", "Book Club", true);
    settings.setSuperTagged("p2", "book club", true);
    // The three spellings share one key. Tagging p1 again does not list it twice but moves it
    // behind p2.
    settings.setSuperTagged("p1", "BOOK  CLUB", true);
    EXPECT_EQ(settings.superTags,
              (std::map<std::string, std::vector<std::string>>{{"book club", {"p2", "p1"}}}));
    EXPECT_TRUE(settings.isSuperTagged("p1", "book  club"));
    EXPECT_FALSE(settings.isSuperTagged("p3", "Book Club"));
    // Taking the tag from someone who does not have it changes nothing.
    settings.setSuperTagged("p3", "Book Club", false);
    EXPECT_EQ(settings.superTags.at("book club"), (std::vector<std::string>{"p2", "p1"}));
    // When the last person goes, the key goes too, so no empty list stays in the map.
    settings.setSuperTagged("p1", "Book Club", false);
    settings.setSuperTagged("p2", "book club", false);
    EXPECT_TRUE(settings.superTags.empty());
}

TEST(TagsSettingsTest, VocabulariesAndCounts) {
    EXPECT_EQ(rawValue(TagSource::afterSend), "after_send");
    EXPECT_EQ(tagSourceFromRaw("Manual"), std::nullopt);
    EXPECT_EQ(askAfterSendFromRaw("every_few_sends"), AskAfterSend::everyFewSends);
    TagsCounts counts{1, 2, 3, 4, 5};
    EXPECT_EQ(nlohmann::json(counts).get<TagsCounts>(), counts);
    nlohmann::json missing = counts;
    // The counts have no defaults: unlike the settings, one missing key makes the read fail.
    missing.erase("roundCardsSince");
    EXPECT_THROW((void)missing.get<TagsCounts>(), json::JsonError);
}

TEST(AfterSendGateTest, OneAskPerDayAtTheChosenPace) {
    // The zone is fixed because one ask per day goes by the local calendar day, and the result
    // must not depend on the machine.
    Calendar calendar = Calendar::inZone("America/New_York");
    Date morning = Date::since1970(1718460000);  // 2024-06-15 10:00 in New York
    auto hoursLater = [&](double hours) { return morning.adding(hours * 3600); };

    TagsSettings off;
    // Switched off, the gate does not ask but still counts the send.
    auto outcome = AfterSendGate::afterSend(off, morning, calendar);
    EXPECT_FALSE(outcome.ask);
    EXPECT_EQ(outcome.settings.sendsSinceAsk, 1);

    TagsSettings every;
    every.enabled = true;
    std::vector<bool> asks;
    // The count goes 1, 2, 3; the third send asks and sets it back to 0, and the fourth makes it
    // 1. Handing outcome.settings on carries the count from send to send.
    for (double hours : {0.0, 1.0, 2.0, 3.0}) {
        outcome = AfterSendGate::afterSend(every, hoursLater(hours), calendar);
        asks.push_back(outcome.ask);
        every = outcome.settings;
    }
    EXPECT_EQ(asks, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(every.lastAskedAt, hoursLater(2));
    EXPECT_EQ(every.sendsSinceAsk, 1);
    // The next send raises 2 to 3. Only 22 hours have passed since the last ask, but it is a new
    // calendar day, so the gate asks.
    every.sendsSinceAsk = 2;
    EXPECT_TRUE(AfterSendGate::afterSend(every, hoursLater(24), calendar).ask);

    TagsSettings always;
    always.enabled = true;
    always.askAfterSend = AskAfterSend::always;
    // At 23:30 the day's ask is used up; at 00:30 a new day has begun, only an hour and a half
    // after the last ask. In UTC both times fall on one date, so the local zone is what decides
    // here.
    always.lastAskedAt = hoursLater(13);  // 23:00
    EXPECT_FALSE(AfterSendGate::afterSend(always, hoursLater(13.5), calendar).ask);
    outcome = AfterSendGate::afterSend(always, hoursLater(14.5), calendar);  // 00:30 the next day
    EXPECT_TRUE(outcome.ask);
    EXPECT_EQ(outcome.settings.sendsSinceAsk, 0);

    TagsSettings never = always;
    never.askAfterSend = AskAfterSend::never;
    // Clearing the last ask leaves the chosen pace as the only reason to refuse. The send is still
    // counted.
    never.lastAskedAt.reset();
    outcome = AfterSendGate::afterSend(never, morning, calendar);
    EXPECT_FALSE(outcome.ask);
    EXPECT_EQ(outcome.settings.sendsSinceAsk, 1);

    TagsSettings pace;
    pace.enabled = true;
    // shouldAsk() expects a count that already includes the present send: 3 asks and 2 does not.
    // It only reads the settings and adds nothing.
    pace.sendsSinceAsk = 3;
    EXPECT_TRUE(AfterSendGate::shouldAsk(pace, morning, calendar));
    pace.sendsSinceAsk = 2;
    EXPECT_FALSE(AfterSendGate::shouldAsk(pace, morning, calendar));
    EXPECT_EQ(pace.sendsSinceAsk, 2);
}

}  // namespace labels_tags_settings_test
}  // namespace plimsy
