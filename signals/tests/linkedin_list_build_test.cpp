// The LinkedIn list build, its options, rows to confirm and marks; the table's header sort and
// its stored state.
#include "signals/linkedin-page/linkedin_list_build.h"

#include <gtest/gtest.h>

#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace linkedin_list_build_test {

// The slug serves as both profile URL and name, so a test can name its rows by id and know their
// alphabetical order too. History defaults to true because the list leaves out rows without it
// unless they are held or everyone is shown.
LinkedInListRow buildRow(const std::string& slug, bool history = true) {
    LinkedInRow row;
    row.profileURL = slug;
    row.name = slug;
    row.company = "Acme";
    row.hasHistory = history;
    return LinkedInListRow(LinkedInRecord::make(std::move(row), {}, {}, false, 0, 0, std::nullopt));
}

// Keeps the order of the rows, so one comparison checks both which rows were listed and how they
// were sorted.
template <typename Rows>
std::vector<std::string> ids(const Rows& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.id());
    return out;
}

// Copies the rows into a shared, read-only vector for the list builder and leaves the inputs these
// tests don't vary empty. The previous argument is the id order of the list as last shown, which
// decides where held rows go.
LinkedInList build(const std::vector<LinkedInListRow>& rows, const LinkedInListFilter& filter,
                   LinkedInListSort sort = LinkedInListSort::aToZ,
                   const std::vector<std::string>& previous = {},
                   const std::optional<LinkedInHeaderSort>& header = std::nullopt) {
    return LinkedInListBuild::list(std::make_shared<const std::vector<LinkedInListRow>>(rows), {}, filter,
                                   sort, {}, previous, header, {});
}

TEST(LinkedInListBuild, HistoryHeldAndArchivedRows) {
    // The archived flag is set on the finished row, so the builder has to read it from the record
    // at build time.
    LinkedInListRow archived = buildRow("arch");
    archived.record.row.archived = true;
    const std::vector<LinkedInListRow> rows{buildRow("a"), buildRow("quiet", false),
                                            buildRow("quiet2", false), archived};
    LinkedInListFilter filter;
    LinkedInList list = build(rows, filter);
    EXPECT_EQ(ids(list.rows), (std::vector<std::string>{"a"}));
    // Only the two quiet rows count as hidden for lack of history. The archived row is left out as
    // well but isn't part of this number.
    EXPECT_EQ(list.hiddenWithoutHistory, 2);

    filter.search = "  ";  // not a search
    EXPECT_EQ(build(rows, filter).hiddenWithoutHistory, 2);
    // Holding a row keeps it listed even without history, so quiet returns and the hidden count
    // falls from 2 to 1, for quiet2. Holding doesn't bring back an archived row, so arch stays
    // out.
    filter.held = {"quiet", "arch"};
    list = build(rows, filter);
    EXPECT_EQ(ids(list.rows), (std::vector<std::string>{"a", "quiet"}));
    EXPECT_EQ(list.hiddenWithoutHistory, 1);
    filter.search = "zzz";  // a held row failing the search stays
    EXPECT_EQ(ids(build(rows, filter).rows), (std::vector<std::string>{"quiet"}));
    // While this search is on, quiet2 is still absent but is no longer counted as hidden.
    EXPECT_EQ(build(rows, filter).hiddenWithoutHistory, 0);

    LinkedInListFilter everyone;
    // Showing everyone lifts the history rule but not the archive rule, so three of the four rows
    // are listed and nothing is left to count as hidden.
    everyone.showEveryone = true;
    list = build(rows, everyone);
    EXPECT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.hiddenWithoutHistory, 0);
    LinkedInListFilter company;
    // Each row works at Acme, so none passes this filter. Rows that fail it aren't counted as
    // hidden for lack of history.
    company.company = "Other";
    EXPECT_EQ(build(rows, company).hiddenWithoutHistory, 0);
    EXPECT_EQ(build({}, LinkedInListFilter{}), LinkedInList{});
}

// A held row is taken out of the newly sorted list and put back at the index it had in the
// previous one. In the last case the header sorts by person to A, B, C; A had index 2 in the
// previous B, C, A, so the result is B, C, A.
TEST(LinkedInListBuild, SortsAndHeldPlaces) {
    // A score of 0 still ranks above no score at all. The unscored row is named a, so it would
    // come first if names decided.
    LinkedInListRow scored = buildRow("b"), zero = buildRow("c"), none = buildRow("a");
    scored.record.row.reachBackOutScore = 5;
    zero.record.row.reachBackOutScore = 0;
    EXPECT_EQ(ids(build({none, zero, scored}, {}, LinkedInListSort::reachBackOut).rows),
              (std::vector<std::string>{"b", "c", "a"}));
    // A row without a connection date goes after the dated ones, whichever way its name would
    // sort.
    LinkedInListRow old = buildRow("x"), recent = buildRow("y"), undated = buildRow("a");
    old.record.row.connectedOn = Date::since1970(1);
    recent.record.row.connectedOn = Date::since1970(2);
    EXPECT_EQ(ids(build({undated, old, recent}, {}, LinkedInListSort::recentlyConnected).rows),
              (std::vector<std::string>{"y", "x", "a"}));

    // previous [A, B, C], held {A}, sorted [C, B, A]: [A, C, B].
    LinkedInListRow a = buildRow("A"), b = buildRow("B"), c = buildRow("C");
    a.record.row.reachBackOutScore = 1;
    b.record.row.reachBackOutScore = 2;
    c.record.row.reachBackOutScore = 3;
    LinkedInListFilter held;
    held.held = {"A"};
    EXPECT_EQ(ids(build({a, b, c}, held, LinkedInListSort::reachBackOut, {"A", "B", "C"}).rows),
              (std::vector<std::string>{"A", "C", "B"}));
    // A was at index 4 before, but the list now has only three rows, so it goes to the end instead
    // of past it.
    EXPECT_EQ(ids(build({a, b, c}, held, LinkedInListSort::reachBackOut, {"X", "Y", "Z", "W", "A"}).rows),
              (std::vector<std::string>{"C", "B", "A"}));
    // A held row that the previous list didn't contain has no old place to return to and stays
    // where the sort put it.
    EXPECT_EQ(ids(build({a, b, c}, held, LinkedInListSort::reachBackOut, {"B"}).rows),
              (std::vector<std::string>{"C", "B", "A"}));
    // A header sort replaces the list sort; held rows still go back.
    EXPECT_EQ(ids(build({c, b, a}, held, LinkedInListSort::reachBackOut, {"B", "C", "A"},
                        LinkedInHeaderSort{LinkedInColumn::person, false})
                      .rows),
              (std::vector<std::string>{"B", "C", "A"}));
}

TEST(LinkedInListBuild, OptionsRowsToConfirmAndMarks) {
    std::vector<LinkedInListRow> rows;
    for (int i = 0; i < 41; ++i) {
        LinkedInListRow row = buildRow("r" + std::to_string(i));
        // The leading zero makes text order agree with number order, so C02 sorts before C10.
        row.record.row.company = "C" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        rows.push_back(row);
    }
    // Renames the companies of rows 40, 39 and 38 to Zeta, which leaves C00 to C37 with one row
    // each.
    for (int i = 0; i < 3; ++i) rows[40 - static_cast<std::size_t>(i)].record.row.company = "Zeta";
    const auto options = LinkedInListBuild::options(rows);
    ASSERT_EQ(options.companies.size(), 39u);  // 38 single companies and Zeta
    // Companies with more rows come first, so Zeta with three leads although its name sorts last.
    // Companies with equal counts follow by name, which puts C00 next.
    EXPECT_EQ(options.companies.front(), "Zeta");
    EXPECT_EQ(options.companies[1], "C00");

    LinkedInListRow rank0 = buildRow("z0"), rank1 = buildRow("z1"), unranked = buildRow("a"),
                    rank9 = buildRow("b");
    for (LinkedInListRow* row : {&rank0, &rank1, &unranked, &rank9})
        row->record.row.match = LinkedInMatch::likely("p");
    // The match rank decides the order before the score does: b has a score but rank 9, so it
    // follows z1 with rank 1. The row without a rank goes last even though its id is a.
    rank0.record.row.matchRank = 0;
    rank1.record.row.matchRank = 1;
    rank9.record.row.matchRank = 9;
    rank9.record.row.reachBackOutScore = 1;
    // This copy has the same id as rank0. If a likely match whose phone person is gone were kept,
    // z0 would appear twice in the result.
    LinkedInListRow lost = rank0;
    lost.record.phoneHoldsNoOne = true;
    EXPECT_EQ(ids(LinkedInListBuild::toConfirm({unranked, rank9, rank1, rank0, lost})),
              (std::vector<std::string>{"z0", "z1", "b", "a"}));

    LinkedInListRow pending = buildRow("p"), confirmed = buildRow("c");
    pending.record.row.match = LinkedInMatch::likely("k");
    pending.record.row.company = "Pending Co";
    pending.record.matchKeys = {"K1"};
    confirmed.record.row.match = LinkedInMatch::confirmed("k");
    confirmed.record.row.company = "Sure Co";
    confirmed.record.matchKeys = {"K1", "K2"};
    // Both rows claim K1. Trying them in either order shows that the confirmed mark wins over the
    // pending one by its state, not by coming first or last.
    for (const auto& order : {std::vector<LinkedInListRow>{pending, confirmed},
                              std::vector<LinkedInListRow>{confirmed, pending}}) {
        const auto marks = LinkedInMarks::index(order);
        EXPECT_EQ(marks.at("K1"), LinkedInGridMark::confirmed("Sure Co"));
    }
    const auto marks = LinkedInMarks::index({pending});
    // K0 has no mark, so the lookup moves on to K1 instead of stopping at the first key.
    EXPECT_EQ(LinkedInMarks::mark({"K0", "K1"}, marks), LinkedInGridMark::pending("Pending Co"));
    EXPECT_EQ(LinkedInMarks::mark({"K1"}, {}), std::nullopt);
}

TEST(LinkedInTable, HeaderSortAndColumns) {
    // The first click on a column sorts it unreversed, and further clicks on it flip the direction
    // back and forth without ever clearing the sort. Clicking another column starts unreversed
    // again, even if the old one was reversed.
    EXPECT_EQ(LinkedInHeaderSort::clicked(LinkedInColumn::signals, std::nullopt),
              (LinkedInHeaderSort{LinkedInColumn::signals, false}));
    const auto second = LinkedInHeaderSort::clicked(LinkedInColumn::signals,
                                                    LinkedInHeaderSort{LinkedInColumn::signals, false});
    EXPECT_TRUE(second.reversed);
    EXPECT_FALSE(LinkedInHeaderSort::clicked(LinkedInColumn::signals, second).reversed);
    EXPECT_FALSE(LinkedInHeaderSort::clicked(LinkedInColumn::last, second).reversed);
    // Only the sorted column has an arrow. Its value says whether the sort is reversed, so nullopt
    // and false mean different things.
    EXPECT_EQ(LinkedInHeaderSort::arrow(LinkedInColumn::last, second), std::nullopt);
    EXPECT_EQ(LinkedInHeaderSort::arrow(LinkedInColumn::signals, second), true);

    // The last column draws on both the phone's date and the last LinkedIn message, so r and o can
    // be compared although each has just one of them. Unreversed means newest first, and a row
    // with neither date stays at the end in both directions.
    LinkedInListRow recent = buildRow("r"), old = buildRow("o"), never = buildRow("n");
    recent.record.row.phoneLastAt = Date::since1970(20);
    old.record.row.lastMessageAt = Date::since1970(10);
    const std::vector<LinkedInListRow> rows{never, old, recent};
    EXPECT_EQ(ids(LinkedInHeaderSort{LinkedInColumn::last, false}.sorted(rows)),
              (std::vector<std::string>{"r", "o", "n"}));
    EXPECT_EQ(ids(LinkedInHeaderSort{LinkedInColumn::last, true}.sorted(rows)),
              (std::vector<std::string>{"o", "r", "n"}));

    // Layer and ring together give one sort number, and family inner comes out lower than business
    // third. The unplaced row stays last in both directions, although its id is a.
    LinkedInListRow family = buildRow("f"), business = buildRow("b"), unplaced = buildRow("a");
    family.record.row.places = {LinkedInPlace(Layer::family, Ring::inner, std::nullopt, std::nullopt)};
    business.record.row.places = {LinkedInPlace(Layer::business, Ring::third, std::nullopt, std::nullopt)};
    EXPECT_EQ(linkedInSortKey(LinkedInColumn::place, business)->number, 42);
    EXPECT_EQ(ids(LinkedInHeaderSort{LinkedInColumn::place, false}.sorted({unplaced, business, family})),
              (std::vector<std::string>{"f", "b", "a"}));
    EXPECT_EQ(ids(LinkedInHeaderSort{LinkedInColumn::place, true}.sorted({unplaced, family, business})),
              (std::vector<std::string>{"b", "f", "a"}));
    // Equal keys go by search key in both directions.
    LinkedInListRow sameB = buildRow("b"), sameA = buildRow("a");
    // The rows go in as b, a, so keeping the input order for ties would fail here.
    sameB.record.row.messageCount = 2;
    sameA.record.row.messageCount = 2;
    for (bool reversed : {false, true})
        EXPECT_EQ(ids(LinkedInHeaderSort{LinkedInColumn::signals, reversed}.sorted({sameB, sameA})),
                  (std::vector<std::string>{"a", "b"}));

    // Widths are held within limits when set: 100 is raised to 160 for person and 9000 is cut to
    // 600 for phone. Setting nullopt forgets the width, which then reads the same as for a column
    // never set.
    LinkedInTableState state;
    state.set(LinkedInColumn::person, 100);
    state.set(LinkedInColumn::phone, 9000);
    EXPECT_EQ(state.width(LinkedInColumn::person), 160);
    EXPECT_EQ(state.width(LinkedInColumn::phone), 600);
    state.set(LinkedInColumn::phone, std::nullopt);
    EXPECT_EQ(state.width(LinkedInColumn::phone), std::nullopt);
    EXPECT_EQ(state.width(LinkedInColumn::place), std::nullopt);
    // The drag would give 100 - 70 = 30, which is raised to 60, so the least width differs between
    // columns.
    EXPECT_EQ(LinkedInTableState::dragged(LinkedInColumn::known, 100, -70), 60);
}

TEST(LinkedInTable, StoredState) {
    testing::ScratchDir dir;
    const LinkedInTableStore store = LinkedInTableStore::inStateDir(dir / "state");
    // Nothing has been saved yet, and loading then gives the default state instead of an error.
    EXPECT_EQ(store.load(), LinkedInTableState{});
    LinkedInTableState state;
    state.set(LinkedInColumn::signals, 200);
    store.save(state);
    // Without a header sort the header key is left out altogether, not written as null.
    EXPECT_EQ(testing::readText(store.url()), R"({"widths":{"signals":200.0}})");
    state.header = LinkedInHeaderSort{LinkedInColumn::last, true};
    store.save(state);
    EXPECT_EQ(testing::readText(store.url()),
              R"({"header":{"column":"last","reversed":true},"widths":{"signals":200.0}})");
    EXPECT_EQ(store.load(), state);

    // One bad part discards the whole state: the first text has a good signals width, yet an
    // unknown column name drops that too. A missing widths object or a header without its reversed
    // flag has the same result as text that isn't JSON.
    for (const char* bad : {R"({"header":{"column":"nope","reversed":true},"widths":{"signals":200}})",
                            R"({"header":{"column":"last","reversed":true}})", "not json",
                            R"({"header":{"column":"last"},"widths":{}})"}) {
        testing::writeText(store.url(), bad);
        EXPECT_EQ(store.load(), LinkedInTableState{}) << bad;
    }
}

}  // namespace linkedin_list_build_test
}  // namespace plimsy
