// The person row and line: what a line keeps, the row's derived values, context and relabelling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signals/cards/mac_person_row.h"

using namespace plimsy;

namespace people_row_test {

// Goes through Made and the row's constructor, so the sorting and the derived texts are those of a
// real row. An absent phone city is the default.
MacPersonRow rowWith(std::vector<MacLine> lines, std::string cardCity = "",
                     std::optional<std::string> phoneCity = {}) {
    MacPersonRow::Made made;
    made.id = "k1";
    made.keys = {"k1"};
    made.name = "Ann Lee";
    made.firstName = "Ann";
    made.city = std::move(cardCity);
    made.phoneCity = std::move(phoneCity);
    made.lines = std::move(lines);
    return MacPersonRow(std::move(made));
}

}  // namespace people_row_test

using people_row_test::rowWith;

// The layer decides which fields survive construction. Providers lose both pull and business kind,
// business keeps both, and a friend line loses the kind. Nothing is thrown for a field that
// doesn't fit.
TEST(MacLine, DropsWhatItsTypeCannotCarry) {
    const MacLine providers{Layer::providers, Ring::outer, Pull::leanIn, BusinessKind::vendor};
    EXPECT_EQ(providers.pull, std::nullopt);
    EXPECT_EQ(providers.kind, std::nullopt);
    const MacLine business{Layer::business, Ring::inner, Pull::hold, BusinessKind::boss};
    EXPECT_EQ(business.kind, BusinessKind::boss);
    EXPECT_EQ(business.pull, Pull::hold);
    const MacLine friendLine{Layer::friend_, Ring::inner, Pull::hold, BusinessKind::boss};
    EXPECT_EQ(friendLine.kind, std::nullopt);
    // A line with a layer but no ring is pending.
    EXPECT_TRUE(MacLine(Layer::family).isPending());
}

TEST(MacPersonRow, ConstructorSortsLinesAndBuildsSearchTexts) {
    MacPersonRow::Made made;
    made.name = "Zo\u00eb Adams";
    made.company = "Acme";
    made.city = "Z\u00fcrich";
    made.phoneCity = "";
    made.tags = {"Climbing", "Caf\u00e9"};
    // Given as providers, family, business. The constructor puts them in layer order, which the
    // checks below read back as family, business, providers.
    made.lines = {MacLine(Layer::providers, Ring::outer), MacLine(Layer::family, Ring::inner),
                  MacLine(Layer::business)};
    const MacPersonRow row(made);
    // An empty phone city becomes no phone city, and so city() falls back to the card's.
    EXPECT_EQ(row.phoneCity, std::nullopt);
    EXPECT_EQ(row.city(), "Z\u00fcrich");
    ASSERT_EQ(row.lines.size(), 3u);
    EXPECT_EQ(row.lines[0].layer, Layer::family);
    EXPECT_EQ(row.lines[1].layer, Layer::business);
    EXPECT_EQ(row.lines[2].layer, Layer::providers);
    // Name, company, city and phone city are joined by single spaces, then each tag follows with a
    // space before it. Case and accents are folded. The two spaces after "zurich" surround the
    // missing phone city.
    EXPECT_EQ(row.searchKey, "zoe adams acme zurich  climbing cafe");
    EXPECT_EQ(row.sortName, "zoe adams");
    EXPECT_EQ(row.callsTotal, 0);
    EXPECT_FALSE(row.onIPhone);

    MacPersonRow::Made bare;
    bare.name = "Bo";
    // Three spaces join the four fixed parts. With no tags nothing more is added.
    EXPECT_EQ(MacPersonRow(bare).searchKey, "bo   ");  // empty parts are not skipped
}

// Cities differ only when both are known and still unequal after folding case and accents and
// trimming spaces and tabs: "  Zürich" and "zurich" are the same city.
TEST(MacPersonRow, CitiesDiffer) {
    EXPECT_FALSE(rowWith({}, "Z\u00fcrich").citiesDiffer());
    EXPECT_FALSE(rowWith({}, "", "Zug").citiesDiffer());
    EXPECT_FALSE(rowWith({}, "  Z\u00fcrich", "zurich").citiesDiffer());
    EXPECT_FALSE(rowWith({}, "Zurich\t", " ZURICH").citiesDiffer());
    EXPECT_TRUE(rowWith({}, "Z\u00fcrich", "Zug").citiesDiffer());
    EXPECT_TRUE(rowWith({}, "Zurich\n", "Zurich").citiesDiffer());  // newlines are not trimmed
}

TEST(MacPersonRow, PlacedPendingAndMissing) {
    struct Case {
        std::vector<MacLine> lines;
        bool unplaced;
        bool needsPlacing;
    };
    // Unplaced means that no line has a ring. Needing placing means having no line, or at least
    // one still pending. The third case tells them apart: friend is placed, business is pending,
    // so the person is placed but still needs placing.
    const Case cases[] = {
        {{}, true, true},
        {{MacLine(Layer::friend_)}, true, true},
        {{MacLine(Layer::friend_, Ring::inner), MacLine(Layer::business)}, false, true},
        {{MacLine(Layer::friend_, Ring::inner)}, false, false},
    };
    for (const auto& c : cases) {
        const MacPersonRow row = rowWith(c.lines);
        EXPECT_EQ(row.isUnplaced(), c.unplaced);
        EXPECT_EQ(row.needsPlacing(), c.needsPlacing);
    }
    const MacPersonRow row = rowWith({MacLine(Layer::friend_, Ring::inner), MacLine(Layer::business)});
    // Missing layers are those without any line. The pending business line counts as present, so
    // business isn't listed.
    EXPECT_EQ(row.missingLayers(),
              (std::vector<Layer>{Layer::family, Layer::social, Layer::community, Layer::providers}));
    ASSERT_TRUE(row.line(Layer::business));
    EXPECT_TRUE(row.line(Layer::business)->isPending());
    EXPECT_FALSE(row.line(Layer::family));
}

TEST(MacPersonRow, SetContextCleansAndNeverRepeats) {
    MacPersonRow row = rowWith({});
    const std::string plain = row.searchKey;
    row.setContext("  Met at   the Climbing gym ");
    EXPECT_EQ(row.context, "Met at the Climbing gym");
    // Setting the same text again must replace the context in the search key, not append it a
    // second time.
    row.setContext("Met at the Climbing gym");
    EXPECT_EQ(row.searchKey, plain + " met at the climbing gym");
    // Text of nothing but white space clears the context, and the search key returns to what it
    // was before.
    row.setContext(" \n ");
    EXPECT_EQ(row.context, std::nullopt);
    EXPECT_EQ(row.searchKey, plain);
}

TEST(MacPersonRow, RelabelledSortsCrewsAndKeepsContext) {
    MacPersonRow row = rowWith({MacLine(Layer::friend_, Ring::inner)}, "Bern");
    row.setContext("from school");
    row.msgsTotal = 9;
    // Tags, phone city and crews are replaced and the rest is carried over, including msgsTotal,
    // which was set after construction. Crews sort by name without regard to case and with numbers
    // read as numbers, so 9 comes before 10. The ids move with their names.
    const MacPersonRow copy = row.relabelled({"Chess"}, "", {{"c2", "beta 10"}, {"c1", "Beta 9"}});
    EXPECT_EQ(copy.crews, (std::vector<std::string>{"Beta 9", "beta 10"}));
    EXPECT_EQ(copy.crewIDs, (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(copy.phoneCity, std::nullopt);
    EXPECT_EQ(copy.tags, (std::vector<std::string>{"Chess"}));
    EXPECT_EQ(copy.context, "from school");
    EXPECT_EQ(copy.searchKey, "ann lee  bern  chess from school");
    EXPECT_EQ(copy.msgsTotal, 9);
    // Relabelling a copy replaces its tags, so "chess" appears once. "bern" appears twice: once
    // for the card's city and once for the phone's.
    EXPECT_EQ(copy.relabelled({"Chess"}, "Bern", {}).searchKey, "ann lee  bern bern chess from school");
}

TEST(MacLine, HashesOverAllFourFields) {
    const std::hash<MacLine> hash;
    EXPECT_EQ(hash(MacLine(Layer::friend_, Ring::inner)), hash(MacLine(Layer::friend_, Ring::inner)));
    // Each unequal pair differs in one field, first the ring, then the business kind. Hashes of
    // unequal values may collide in general, so these checks rest on how the fields are mixed.
    EXPECT_NE(hash(MacLine(Layer::friend_, Ring::inner)), hash(MacLine(Layer::friend_, Ring::second)));
    EXPECT_NE(hash(MacLine(Layer::business, Ring::inner, std::nullopt, BusinessKind::boss)),
              hash(MacLine(Layer::business, Ring::inner)));
}
