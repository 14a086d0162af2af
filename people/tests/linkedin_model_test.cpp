// The LinkedIn switch over a temporary settings store, update rules and walk words, samples and
// fixture rows.
#include <gtest/gtest.h>

#include <map>

#include "people/base/json.h"
#include "people/linkedin/linkedin_answer.h"
#include "people/linkedin/linkedin_fixture.h"
#include "people/linkedin/linkedin_samples.h"
#include "people/linkedin/linkedin_switch.h"
#include "people/linkedin/linkedin_update_rule.h"
#include "people/sessions/linkedin_switch_sync.h"
#include "people/sync/sync_person_key.h"

namespace plimsy {
namespace linkedin_model_test {

const Date kNow = Date::since1970(1'700'000'000);

// Keeps settings in a map and counts each setValue() call, even one that stores the same text, so
// a test can tell a kept stamp from one written again.
class MemorySettings : public LinkedInSwitchSettings {
public:
    std::optional<std::string> value(std::string_view key) override {
        auto found = values.find(std::string(key));
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void setValue(std::string_view key, const std::string& value) override {
        ++writes;
        values[std::string(key)] = value;
    }

    std::map<std::string, std::string> values;
    int writes = 0;
};

TEST(LinkedInSwitchTest, StampIsAlwaysOnAndKeptOnce) {
    using By = LinkedInSwitchStamp::By;
    MemorySettings settings;
    const LinkedInSwitchStamp first{true, kNow, By::debug};
    // The empty store makes the first call write a stamp. The second, 100 seconds later, must
    // return the stored one with its old time and write nothing.
    EXPECT_EQ(LinkedInSwitch::stamp(settings, kNow), first);
    EXPECT_EQ(LinkedInSwitch::stamp(settings, kNow.adding(100)), first);
    EXPECT_EQ(settings.writes, 1);
    // Seconds since 2001 in the settings, milliseconds since 1970 on the wire.
    nlohmann::json stored = json::decode(settings.values.at("PlimsyLinkedInSwitchStamp"));
    // The two forms use different epochs and units, so they cannot stand in for each other: the
    // stored number is sinceReference(), while on the wire 1,700,000,000 seconds become
    // 1700000000000.
    EXPECT_EQ(stored["at"], kNow.sinceReference());
    EXPECT_EQ(stored["by"], "debug");
    EXPECT_EQ(json::encode(nlohmann::json(first)), R"({"at":1700000000000,"by":"debug","on":true})");

    struct Case {
        const char* name;
        std::string stored;
        std::optional<LinkedInSwitchStamp> kept;  // nothing: replaced by a fresh stamp
    };
    // A stored stamp is kept only if it can be read and is on. An off stamp, an unknown setter and
    // broken JSON all lead to a new one.
    const Case cases[] = {
        {"off", LinkedInSwitch::storedForm({false, kNow.adding(-50), By::member}), std::nullopt},
        {"on by the member", LinkedInSwitch::storedForm({true, kNow.adding(-50), By::member}),
         LinkedInSwitchStamp{true, kNow.adding(-50), By::member}},
        {"unknown setter", R"({"on":true,"at":1,"by":"robot"})", std::nullopt},
        {"not JSON", "{", std::nullopt},
    };
    for (const Case& c : cases) {
        MemorySettings one;
        one.values["PlimsyLinkedInSwitchStamp"] = c.stored;
        // A replacement is made at the same kNow, so it equals first.
        const LinkedInSwitchStamp expected = c.kept.value_or(first);
        EXPECT_EQ(LinkedInSwitch::stamp(one, kNow), expected) << c.name;
        // Keeping a stamp costs no write, and replacing one costs exactly one.
        EXPECT_EQ(one.writes, c.kept ? 0 : 1) << c.name;
    }
    // adopt() returns false even for a stamp that is on.
    EXPECT_FALSE(LinkedInSwitch::adopt(first, settings));

    // The silent form has no stamp to give and takes none.
    EXPECT_FALSE(LinkedInSwitchSync::silent().stamp());
    EXPECT_FALSE(LinkedInSwitchSync::silent().adopt(first));
    // The test shares ownership of the store with the sync so that it can read the write count
    // afterwards.
    auto shared = std::make_shared<MemorySettings>();
    LinkedInSwitchSync sync = LinkedInSwitchSync::kept(shared, [] { return kNow; });
    EXPECT_EQ(sync.stamp(), first);
    EXPECT_FALSE(sync.adopt(LinkedInSwitchStamp{false, kNow, By::member}));
    // The one write is from stamp(); the refused off stamp left the store alone.
    EXPECT_EQ(shared->writes, 1);
}

TEST(LinkedInUpdateRuleTest, DefaultsAndAdoption) {
    using C = LinkedInUpdateRuleChoice;
    // Text made only of spaces, line breaks and tabs counts as empty, so the new value is added
    // and not treated as a replacement.
    EXPECT_EQ(LinkedInUpdateRule::defaultChoice("Acme", " \n\t "), C::add);
    EXPECT_EQ(LinkedInUpdateRule::defaultChoice("", "Acme"), C::replace);
    const std::string note = "met at Sam's wedding in 2019, friend of Dana";
    // A longer note about the person is moved to the context instead of being overwritten. Passing
    // false rules that choice out, and the default falls back to replace.
    EXPECT_EQ(LinkedInUpdateRule::defaultChoice("Acme", note), C::moveToContext);
    EXPECT_EQ(LinkedInUpdateRule::defaultChoice("Acme", note, false), C::replace);

    struct Case {
        C choice;
        C filled;
        C empty;
    };
    // filled is the choice when the field already has text, empty when it has none. Replacing or
    // moving nothing turns into add, and adding to a filled field turns into replace. addToNotes
    // and leave do not depend on the field.
    const Case table[] = {{C::replace, C::replace, C::add},
                          {C::add, C::replace, C::add},
                          {C::moveToContext, C::moveToContext, C::add},
                          {C::addToNotes, C::addToNotes, C::addToNotes},
                          {C::leave, C::leave, C::leave}};
    for (const Case& c : table) {
        EXPECT_EQ(LinkedInUpdateRule::adopted(c.choice, true), c.filled) << rawValue(c.choice);
        EXPECT_EQ(LinkedInUpdateRule::adopted(c.choice, false), c.empty) << rawValue(c.choice);
        // The raw name must lead back to the same choice; below, a capital letter is enough for no
        // match.
        EXPECT_EQ(linkedInUpdateRuleChoiceFromRaw(rawValue(c.choice)), c.choice);
    }
    EXPECT_FALSE(linkedInUpdateRuleChoiceFromRaw("Replace"));

    // The dot appears only when there are words to follow it.
    EXPECT_EQ(Walk570LinkedInWords::inReconnect({}), "\u2713 In Reconnect");
    EXPECT_EQ(Walk570LinkedInWords::inReconnect({"golf"}), "\u2713 In Reconnect \u00B7 golf");
    EXPECT_EQ(Walk570LinkedInWords::saved({"a", "b"}), "Saved \u00B7 a, b");
    EXPECT_EQ(Walk570LinkedInWords::linkOnlyLabel("Ada"),
              "Link Ada's LinkedIn to this contact without changing the contact");
}

TEST(LinkedInSamplesTest, ListsAndDerivedTexts) {
    const auto& all = LinkedInSamples::all();
    // The 40 are 8 shown samples followed by 32 generated ones, which is why the loops below run
    // to 32 and index from 8.
    ASSERT_EQ(all.size(), 40u);
    EXPECT_EQ(LinkedInSamples::shown(), std::vector<LinkedInSample>(all.begin(), all.begin() + 8));
    EXPECT_EQ(LinkedInSamples::examples().size(), 5u);
    EXPECT_EQ(LinkedInSamples::examples().front().id, "reachBackOut");
    // Each invented surname has to be used by at least one generated sample, so a surname added to
    // the list without being reached fails here.
    for (const std::string& surname : LinkedInSamples::inventedSurnames()) {
        bool found = false;
        for (std::size_t i = 0; i < 32; ++i)
            found = found || LinkedInSamples::generated(i).name.ends_with(surname);
        EXPECT_TRUE(found) << surname;
    }
    struct Generated {
        std::size_t i;
        std::int64_t messages;
        bool endorsed;
        bool emailed;
    };
    for (const Generated& g : {Generated{0, 0, true, false}, Generated{1, 7, false, true},
                               Generated{5, 16, true, true}, Generated{19, 0, false, false}}) {
        // Generated sample i sits behind the 8 shown ones: number 19 is all[27].
        const LinkedInSample& sample = all[8 + g.i];
        EXPECT_EQ(sample.messages, g.messages) << g.i;
        EXPECT_EQ(sample.endorsed, g.endorsed) << g.i;
        EXPECT_EQ(sample.emailed, g.emailed) << g.i;
    }
    LinkedInSample sample;
    sample.company = "Acme";
    // With no second part set, the separator and its spaces still stay.
    EXPECT_EQ(sample.subtitle(), "Acme \u00B7 ");
}

TEST(LinkedInFixtureTest, RowsCycleThroughTheirStates) {
    EXPECT_TRUE(LinkedInFixture::rows(0, kNow).empty());
    // 3001 rows make 3000 a valid index, so the row at the far end can be checked too.
    const std::vector<LinkedInRow> rows = LinkedInFixture::rows(3001, kNow);
    // The same count and time must give equal rows; anything random in the fixture would break
    // this.
    EXPECT_EQ(rows, LinkedInFixture::rows(3001, kNow));
    const LinkedInRow& zero = rows[0];
    EXPECT_TRUE(zero.match.isConfirmed());
    EXPECT_TRUE(zero.matchAuto);
    EXPECT_TRUE(zero.email);
    EXPECT_TRUE(zero.hasHistory);
    EXPECT_EQ(zero.messageCount, 2);
    EXPECT_EQ(zero.lastMessageAt, kNow.adding(-200 * 86'400.0));
    EXPECT_TRUE(zero.endorsedYou && zero.youEndorsed);
    EXPECT_TRUE(zero.sharedEra);
    EXPECT_TRUE(zero.reconnectReason);
    // The score of row 0 equals the number of rows asked for, so it changes with the size of the
    // fixture.
    EXPECT_EQ(zero.reachBackOutScore, 3001.0);
    EXPECT_EQ(rows[12].match.kind, LinkedInMatch::Kind::likely);
    // A likely match is still open, and this row offers two candidates to choose from.
    EXPECT_EQ(rows[12].candidates.size(), 2u);
    EXPECT_TRUE(rows[30].match.isConfirmed() && rows[30].matchAuto);
    // The last row was connected at the very time passed in, with no days taken off.
    EXPECT_EQ(rows[3000].connectedOn, kNow);
    // Row 2000 has the same last message time as row 0, so these dates repeat along the list.
    EXPECT_EQ(rows[2000].lastMessageAt, kNow.adding(-200 * 86'400.0));
    // Rows 0 and 10 share a first name, but their full names differ, so a first name alone does
    // not identify a row.
    EXPECT_EQ(rows[0].name.substr(0, rows[0].name.find(' ')),
              rows[10].name.substr(0, rows[10].name.find(' ')));
    EXPECT_NE(rows[0].name, rows[10].name);
    // The stores' rule holds in the fixture: only a confirmed match is automatic.
    for (const LinkedInRow& row : rows)
        if (row.matchAuto) {
            // The URL in the message names the row at fault among the 3001.
            EXPECT_TRUE(row.match.isConfirmed()) << row.profileURL;
        }
}

TEST(LinkedInPersonKeyTest, SmallestKeyWhateverTheOrder) {
    EXPECT_EQ(SyncPersonKey::id({"c3"}), "c3");
    EXPECT_EQ(SyncPersonKey::id({"c3", "b2", "a1"}), "a1");
    // The duplicate a1 changes nothing, and neither does the order of the keys.
    EXPECT_EQ(SyncPersonKey::id({"b2", "a1", "c3", "a1"}), "a1");
    // Case is not folded: "A" is 0x41 and "a" is 0x61, so "AB" is the smaller.
    EXPECT_EQ(SyncPersonKey::id({"ab", "AB"}), "AB");                // upper-case hex sorts first
    EXPECT_EQ(SyncPersonKey::id({"e\u0301", "\u00E9"}), "e\u0301");  // canonically equal: the first met
}

}  // namespace linkedin_model_test
}  // namespace plimsy
