/*
 * Tests which people a grid filter lets through, and how a filter is edited through drafts before
 * it is applied. A draft holds ticked texts for one field and turns them into filter values,
 * dropping texts it cannot read. Matching is checked twice: row by row against a single rule, and
 * over a list through keys made beforehand, which give the passing indexes in sort order. The row
 * rule gets the folded search text and the quiet cutoff day from its caller, so both have to be
 * worked out before the rows are visited.
 */
#include <gtest/gtest.h>

#include <functional>

#include "people/base/date.h"
#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_grid_filter.h"
#include "signals/grid/mac_grid_keys.h"
#include "signals/grid/mac_orbit_grid.h"
#include "signals/linkedin-page/linkedin_list_build.h"

namespace plimsy {
namespace grid_filter_test {

// Gives the row two keys, of which the id is just the first, so a test can hang a LinkedIn mark on
// the second.
MacPersonRow gridFilterRow(std::vector<MacLine> lines, std::string city = {},
                           std::vector<std::string> tags = {}) {
    MacPersonRow::Made made;
    made.id = "k1";
    made.keys = {"k1", "k2"};
    made.name = "Ada Lovelace";
    made.company = "Analytical";
    made.city = std::move(city);
    made.tags = std::move(tags);
    made.lines = std::move(lines);
    return MacPersonRow(std::move(made));
}

// Builds the instant from whole days since 1970 plus seconds into the day, without going through
// any time zone.
Date gridFilterUtc(int year, int month, int day, int hour, int minute) {
    return Date::since1970(static_cast<double>(daysFromCivil({year, month, day})) * 86400 + hour * 3600 +
                           minute * 60);
}

TEST(GridFilter, EmptinessAndSingleValueViews) {
    EXPECT_TRUE(MacGridFilter::all().isEmpty());
    MacGridFilter filter;
    // Spaces and tabs count as no search, but a newline does not, so the next text makes the
    // filter non-empty.
    filter.search = " \t ";
    EXPECT_TRUE(filter.isEmpty());
    filter.search = "\n";
    EXPECT_FALSE(filter.isEmpty());

    filter = {};
    filter.setType(Layer::family);
    EXPECT_EQ(filter.type(), Layer::family);
    // type() can answer only for a single chosen type. With two in the set it gives nullopt,
    // though the filter is far from empty.
    filter.types.insert(Layer::friend_);
    EXPECT_EQ(filter.type(), std::nullopt);
    filter.setType(std::nullopt);
    EXPECT_TRUE(filter.types.empty());

    MacGridFilter::Made labels;
    labels.type = Layer::social;
    labels.tag = "Golf";
    // The single label and the set are merged, not alternatives: social joins family.
    labels.types = {Layer::family};
    MacGridFilter made = MacGridFilter::made(labels);
    EXPECT_EQ(made.types, (std::set<Layer>{Layer::family, Layer::social}));
    EXPECT_EQ(made.tag(), "Golf");
    EXPECT_TRUE(made.inUse(MacFilterField::tag));
    EXPECT_FALSE(made.inUse(MacFilterField::quiet));
}

TEST(GridFilter, DraftsTickUntickAndApply) {
    MacGridFilter golf;
    golf.tags = {"Golf"};
    MacFilterDraft tag(MacFilterField::tag, golf);
    EXPECT_TRUE(tag.isTicked("golf"));
    // Ticks are compared without case, so "GOLF" finds and removes "Golf" and leaves the draft
    // with nothing ticked, which means all.
    tag.toggle("GOLF");
    EXPECT_TRUE(tag.isAll());

    MacGridFilter month;
    month.quietSince = MacQuietSince::oneMonth;
    MacFilterDraft quiet(MacFilterField::quiet, month);
    EXPECT_EQ(quiet.ticked, (std::set<std::string>{"30"}));
    // Quiet takes one choice at a time: ticking 91 replaces 30, where tags and types can hold
    // several.
    quiet.toggle("91");
    EXPECT_EQ(quiet.ticked, (std::set<std::string>{"91"}));
    EXPECT_EQ(quiet.applied({}).quietSince, MacQuietSince::threeMonths);

    struct Case {
        MacFilterField field;
        std::set<std::string> ticked;
        MacGridFilter expected;
    };
    MacGridFilter friends;
    friends.types = {Layer::friend_};
    MacGridFilter week;
    week.addedWithin = MacAddedWithin::week;
    MacGridFilter has;
    has.linkedIn = LinkedInPresence::has;
    MacGridFilter portland;
    portland.cities = {"Portland, OR"};
    // Unreadable ticks drop out one by one. 90 is no quiet step and 14 no added step, so those
    // give an empty filter, while "pets" goes and "friend" stays. The tick text for without is
    // "none", which is why "without" has no effect here.
    const Case cases[] = {
        {MacFilterField::quiet, {"90"}, {}},
        {MacFilterField::quiet, {"+30x"}, {}},
        {MacFilterField::type, {"pets", "friend"}, friends},
        {MacFilterField::linkedIn, {"without"}, {}},
        {MacFilterField::linkedIn, {"has"}, has},
        {MacFilterField::added, {"7"}, week},
        {MacFilterField::added, {"14"}, {}},
        {MacFilterField::city, {"Portland, OR"}, portland},
    };
    for (const Case& c : cases) {
        MacFilterDraft draft(c.field, {});
        draft.ticked = c.ticked;
        EXPECT_EQ(draft.applied({}), c.expected) << MacFilterFields::rawValue(c.field);
    }

    MacFilterDraft city(MacFilterField::city, portland);
    // City ticks meet by their folded key, so "portland, oregon" and "Portland, OR" are one
    // choice.
    EXPECT_TRUE(city.isTicked("portland, oregon"));
    MacGridFilter without;
    without.linkedIn = LinkedInPresence::without;
    MacFilterDraft linkedIn(MacFilterField::linkedIn, without);
    EXPECT_EQ(linkedIn.ticked, (std::set<std::string>{"none"}));
}

TEST(GridFilter, QuietCutoffIsAUtcDay) {
    // Fourteen days before 15 March 2024 is 1 March, and before 14 March it is 29 February, as
    // 2024 is a leap year. The times lie near midnight on purpose: at 01:00 UTC it is still the
    // day before in zones to the west, so a local calendar would give another answer.
    EXPECT_EQ(MacQuietSinceRules::cutoffDay(MacQuietSince::twoWeeks, gridFilterUtc(2024, 3, 15, 1, 0)),
              "2024-03-01");
    EXPECT_EQ(MacQuietSinceRules::cutoffDay(MacQuietSince::twoWeeks, gridFilterUtc(2024, 3, 14, 23, 30)),
              "2024-02-29");
}

TEST(GridFilter, RowMatchRule) {
    const MacLinkedInMarks noMarks;
    const Date now = gridFilterUtc(2024, 3, 15, 12, 0);
    auto passes = [&](const MacPersonRow& row, const MacGridFilter& filter,
                      std::optional<std::string> cutoff = {}, const MacLinkedInMarks& marks = {}) {
        // The search text is folded here because matches expects it ready-made, along with the
        // cutoff day; neither is derived from the filter inside this call.
        return MacOrbitGrid::matches(row, filter, MacPersonRow::fold(filter.search), std::move(cutoff), now,
                                     marks);
    };

    // The business line has no ring yet. One such line is enough for the unplaced filter, even
    // beside a placed one, and so is having no lines at all.
    MacPersonRow placedAndPending = gridFilterRow({{Layer::family, Ring::inner}, {Layer::business}});
    MacPersonRow lineless = gridFilterRow({});
    MacPersonRow placedOnly = gridFilterRow({{Layer::family, Ring::inner}, {Layer::business, Ring::outer}});
    MacGridFilter unplaced;
    unplaced.unplacedOnly = true;
    EXPECT_TRUE(passes(placedAndPending, unplaced));
    EXPECT_TRUE(passes(lineless, unplaced));
    EXPECT_FALSE(passes(placedOnly, unplaced));

    MacGridFilter familyOuter;
    familyOuter.types = {Layer::family};
    familyOuter.rings = {Ring::outer};
    // The row has a family line and an outer line, but they are different lines. Checking Type and
    // Ring separately would wrongly let it through.
    EXPECT_FALSE(passes(placedOnly, familyOuter)) << "Type and Ring hold on one line";
    MacPersonRow pendingFamily = gridFilterRow({{Layer::family}});
    // A line without a ring fails any ring filter, though it still satisfies a filter on its Type
    // alone.
    EXPECT_FALSE(passes(pendingFamily, familyOuter));
    MacGridFilter family;
    family.types = {Layer::family};
    EXPECT_TRUE(passes(pendingFamily, family));
    EXPECT_FALSE(passes(lineless, family));

    MacGridFilter springfieldIL;
    springfieldIL.cities = {"Springfield, IL"};
    // A row that states no state might be the Springfield asked for, so it passes. A choice
    // without a state does not reach out the same way: it leaves out rows that name one.
    EXPECT_TRUE(passes(gridFilterRow({}, "Springfield"), springfieldIL));
    EXPECT_FALSE(passes(gridFilterRow({}, "Springfield, MO"), springfieldIL));
    MacGridFilter springfield;
    springfield.cities = {"Springfield"};
    EXPECT_FALSE(passes(gridFilterRow({}, "Springfield, IL"), springfield));

    MacGridFilter golf;
    golf.tags = {"golf"};
    EXPECT_TRUE(passes(gridFilterRow({}, "", {"Golf"}), golf));
    EXPECT_FALSE(passes(gridFilterRow({}), golf));

    MacGridFilter company;
    company.companies = {"ANALYTICAL"};
    EXPECT_TRUE(passes(lineless, company));

    MacGridFilter quiet;
    quiet.quietSince = MacQuietSince::oneMonth;
    MacPersonRow quietRow = lineless;
    // The cutoff is 30 days before 15 March 2024. A last day equal to it passes and the day after
    // fails; a row with no last day is not treated as quiet.
    quietRow.lastDay = "2024-02-14";
    EXPECT_TRUE(passes(quietRow, quiet, "2024-02-14"));
    quietRow.lastDay = "2024-02-15";
    EXPECT_FALSE(passes(quietRow, quiet, "2024-02-14"));
    EXPECT_FALSE(passes(lineless, quiet, "2024-02-14"));

    MacGridFilter added;
    added.addedWithin = MacAddedWithin::week;
    MacPersonRow addedRow = lineless;
    // Exactly seven days, or 604800 seconds, is still within the week and one second more is not.
    // A row with no added time fails.
    addedRow.addedAt = now.adding(-7 * 86400);
    EXPECT_TRUE(passes(addedRow, added));
    addedRow.addedAt = now.adding(-7 * 86400 - 1);
    EXPECT_FALSE(passes(addedRow, added));
    EXPECT_FALSE(passes(lineless, added));

    MacGridFilter without;
    without.linkedIn = LinkedInPresence::without;
    MacGridFilter withLinkedIn;
    withLinkedIn.linkedIn = LinkedInPresence::has;
    EXPECT_TRUE(passes(lineless, without, {}, noMarks));
    EXPECT_FALSE(passes(lineless, withLinkedIn, {}, noMarks));
    // The mark sits under k2, so all of the row's keys have to be looked up and not just its id. A
    // pending mark already counts as having LinkedIn.
    MacLinkedInMarks marks{{"k2", LinkedInGridMark::pending("Analytical")}};
    EXPECT_TRUE(passes(lineless, withLinkedIn, {}, marks));
    EXPECT_FALSE(passes(lineless, without, {}, marks));

    MacGridFilter search;
    search.search = "LOVE";
    EXPECT_TRUE(passes(lineless, search));
    search.search = "babbage";
    EXPECT_FALSE(passes(lineless, search));
}

// Rows sharing spellings of tags, cities and companies, filtered over keys made once: each
// pass decides every distinct text once and gives the rows the rule lets through.
TEST(GridFilter, PassesOverKeptKeys) {
    const auto row = [](std::string id, std::string city, std::vector<std::string> tags, std::string company,
                        std::string name) {
        MacPersonRow::Made made;
        made.id = id;
        made.keys = {id};
        made.name = std::move(name);
        made.city = std::move(city);
        made.tags = std::move(tags);
        made.company = std::move(company);
        // All rows get the same placed line, so placement cannot affect the order and the names,
        // Ann to Eve, give a to e.
        made.lines = {{Layer::friend_, Ring::third}};
        return MacPersonRow(std::move(made));
    };
    const std::vector<MacPersonRow> rows{
        row("a", "Springfield", {"Golf", "Chess"}, "Acme", "Ann"),
        row("b", "Springfield, IL", {"golf"}, "ACME", "Bob"),
        row("c", "Springfield, MO", {}, "Other", "Cat"),
        row("d", "springfield, il", {"Chess"}, "", "Dan"),
        row("e", "", {"GOLF", "tennis"}, "acme", "Eve"),
    };
    const MacGridKeys keys = MacGridKeys::of(rows);
    const auto filtered = [&](const std::function<void(MacGridFilter&)>& set) {
        MacGridFilter filter;
        set(filter);
        std::vector<std::string> ids;
        // The pass returns indexes into rows, not rows, so they are turned into ids for a readable
        // comparison.
        for (std::size_t index : MacOrbitGrid::shownIndexes(rows, keys, filter, MacGridSort::nameSort(),
                                                            Date::since1970(0), "UTC", {}))
            ids.push_back(rows[index].id);
        return ids;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(filtered([](MacGridFilter& f) { f.tags = {"golf"}; }), (Ids{"a", "b", "e"}));
    // Several values in one field widen the choice: a row passes if it has either tag, in whatever
    // case.
    EXPECT_EQ(filtered([](MacGridFilter& f) { f.tags = {"chess", "Tennis"}; }), (Ids{"a", "d", "e"}));
    // Row a names no state and passes along with the two spellings of the Illinois town; c states
    // Missouri and is left out.
    EXPECT_EQ(filtered([](MacGridFilter& f) { f.cities = {"Springfield, IL"}; }), (Ids{"a", "b", "d"}));
    EXPECT_EQ(filtered([](MacGridFilter& f) {
                  f.cities = {"Springfield, MO", "Springfield, IL"};
              }),
              (Ids{"a", "b", "c", "d"}));
    EXPECT_EQ(filtered([](MacGridFilter& f) { f.companies = {"Acme"}; }), (Ids{"a", "b", "e"}));
    // Different fields narrow the choice instead: golf leaves a, b and e, the city leaves a and b,
    // and the search leaves Bob.
    EXPECT_EQ(filtered([](MacGridFilter& f) {
                  f.tags = {"golf"};
                  f.cities = {"Springfield, IL"};
                  f.search = "B";
              }),
              (Ids{"b"}));
    EXPECT_EQ(filtered([](MacGridFilter&) {}), (Ids{"a", "b", "c", "d", "e"}));

    // Keys of other rows are not trusted: the pass makes its own.
    const std::vector<MacPersonRow> others{rows[2], rows[4]};
    MacGridFilter golf;
    golf.tags = {"golf"};
    // These two rows are Cat and Eve, and the index returned counts in this shorter list. Under
    // the kept keys position 0 would belong to Ann, who has Golf, so using them would let Cat
    // through.
    EXPECT_EQ(MacOrbitGrid::shownIndexes(others, keys, golf, MacGridSort::nameSort(), Date::since1970(0),
                                         "UTC", {}),
              (std::vector<std::size_t>{1}));
}

}  // namespace grid_filter_test
}  // namespace plimsy
