// The LinkedIn list's vocabulary: list rows, the filter's field tests and its queries.
#include "signals/linkedin-page/linkedin_list.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_list_test {

// The URL must be built before the name is moved into the row, since the name may be empty after
// the move.
LinkedInListRow listRow(std::string name, std::string company = "Acme", std::string title = "Engineer") {
    LinkedInRow row;
    row.profileURL = "https://www.linkedin.com/in/" + name;
    row.name = std::move(name);
    row.company = std::move(company);
    row.title = std::move(title);
    return LinkedInListRow(LinkedInRecord::make(std::move(row), {}, {}, false, 0, 0, std::nullopt));
}

// The caller folds the search text once and hands it to passes, so a long list needn't fold it
// again for each row. No phone places are given here.
bool searchPasses(const std::string& search, const LinkedInListRow& row) {
    LinkedInListFilter filter;
    filter.search = search;
    return filter.passes(row, filter.foldedSearch(), {});
}

TEST(LinkedInList, RowsAndTheirSearchKeys) {
    LinkedInListRow row = listRow("José Núñez", "ACME Labs", "CTO");
    // The key is lower case without accents and joins its fields with single spaces. Absent fields
    // still leave their separators, hence the two spaces at the end.
    EXPECT_EQ(row.searchKey, "jose nunez acme labs cto  ");
    EXPECT_EQ(row.id(), row.row().profileURL);
    // The search is one piece of text to find in the key, not a set of words: nunez acme matches
    // across name and company, but acme nunez doesn't. Spaces and tabs are trimmed from the ends
    // and a newline isn't. Accents fold, but a full-width letter isn't turned into a plain one.
    struct Case {
        std::string search;
        bool passes;
    } cases[] = {{"  \t", true},      {"\tnunez acme ", true}, {"acme nunez", false}, {"ACME", true},
                 {"jos\u00e9", true}, {"\uff41cme", false},    {"cto\n", false}};
    for (const Case& c : cases) EXPECT_EQ(searchPasses(c.search, row), c.passes) << c.search;

    // Makes a new row from the edited record so that its search key includes the employer. An
    // empty field sits between title and employer, so the key holds cto, two spaces, then bolt,
    // and a search with one space misses it.
    LinkedInRecord withEmployer = row.record;
    withEmployer.row.sharedEmployer = "Bolt";
    const LinkedInListRow noEra(withEmployer);
    EXPECT_FALSE(searchPasses("cto bolt", noEra));
    EXPECT_TRUE(searchPasses("cto  bolt", noEra));

    EXPECT_EQ(listRow("Ann Lee").firstName(), "Ann");
    EXPECT_EQ(listRow("Cher").firstName(), "Cher");
    // The first name ends at the first space character. A leading space therefore gives an empty
    // name, and a tab doesn't split one.
    EXPECT_EQ(listRow(" Ann").firstName(), "");
    EXPECT_EQ(listRow("Jean-Luc\tPicard").firstName(), "Jean-Luc\tPicard");
}

TEST(LinkedInList, InPhoneStatesAndSignals) {
    LinkedInListRow row = listRow("Ann Lee");
    row.record.row.match = LinkedInMatch::confirmed("p");
    EXPECT_EQ(row.inPhoneState(), LinkedInInPhone::confirmed);
    // When the phone no longer holds the person, even a confirmed match counts as not in the
    // phone.
    row.record.phoneHoldsNoOne = true;
    EXPECT_EQ(row.inPhoneState(), LinkedInInPhone::notInPhone);
    EXPECT_EQ(row.primary(), LinkedInPrimaryAction::addType);
    row.record.phoneHoldsNoOne = false;
    row.record.row.match = LinkedInMatch::likely("p");
    EXPECT_EQ(row.primary(), LinkedInPrimaryAction::samePerson);
    row.record.row.match = LinkedInMatch::rejected("p");
    EXPECT_EQ(row.inPhoneState(), LinkedInInPhone::notInPhone);

    // Two-way needs at least one message sent and one received; the total of 9 doesn't make up for
    // a missing direction.
    row.record.messagesSent = 4;
    row.record.row.messageCount = 9;
    EXPECT_FALSE(row.has(LinkedInSignal::twoWay));
    row.record.messagesReceived = 1;
    EXPECT_TRUE(row.has(LinkedInSignal::twoWay));
    EXPECT_FALSE(row.has(LinkedInSignal::email));
    // These signals ask whether the field is set, not whether it has text, so an empty string
    // counts.
    row.record.row.email = "";
    EXPECT_TRUE(row.has(LinkedInSignal::email));
    row.record.row.sharedEmployer = "";
    EXPECT_TRUE(row.has(LinkedInSignal::sharedEmployer));
}

TEST(LinkedInList, FieldTests) {
    LinkedInListRow row = listRow("Ann Lee");
    // The reason is compared without regard to case or doubled spaces, so old friend finds this
    // row. The company filter below is exact, and acme doesn't match Acme.
    row.record.row.reconnectReason = "Old  Friend";
    row.record.row.sharedEra = LinkedInSharedEra{"Bolt", "2015"};
    row.record.row.places = {LinkedInPlace(Layer::friend_, Ring::third, std::nullopt, std::nullopt)};
    LinkedInListRow business = listRow("Bo Ray");
    business.record.row.places = {LinkedInPlace(Layer::business, Ring::inner, std::nullopt, std::nullopt)};
    LinkedInListRow boss = listRow("Cy Po");
    boss.record.row.places = {LinkedInPlace(Layer::business, Ring::inner, std::nullopt, BusinessKind::boss)};
    LinkedInListRow capitalBoss = boss;
    capitalBoss.record.row.places.front().kindWord = "Boss";

    const auto passes = [](LinkedInListFilter filter, const LinkedInListRow& r,
                           std::vector<LinkedInPlace> phone = {}) {
        return filter.passes(r, filter.foldedSearch(), phone);
    };
    LinkedInListFilter f;
    f.reason = "old friend";
    EXPECT_TRUE(passes(f, row));
    // Resetting the filter keeps each field test alone; otherwise the conditions from the step
    // before would have to pass as well.
    f = {};
    f.company = "acme";
    EXPECT_FALSE(passes(f, row));
    f.company = "Acme";
    EXPECT_TRUE(passes(f, row));
    f = {};
    f.era = "Bolt";
    EXPECT_TRUE(passes(f, row));
    EXPECT_FALSE(passes(f, business));

    f = {};
    // Kind not set asks for a business place that has no kind. A row whose only place is in the
    // friend layer doesn't pass.
    f.placeKind = std::string(LinkedInListFilter::kindNotSet);
    EXPECT_TRUE(passes(f, business));
    EXPECT_FALSE(passes(f, row));
    EXPECT_TRUE(passes(f, capitalBoss));  // an unknown kind word is no kind
    f.placeKind = "boss";
    EXPECT_TRUE(passes(f, boss));
    EXPECT_FALSE(passes(f, capitalBoss));
    f = {};
    f.placeRing = Ring::outer;
    // The row's own place is in the third ring. The next check passes only through the phone's
    // place, so both sources count towards the place filters.
    EXPECT_FALSE(passes(f, row));
    EXPECT_TRUE(passes(f, row, {LinkedInPlace(Layer::family, Ring::outer, std::nullopt, std::nullopt)}));
    f = {};
    f.matchedAuto = true;
    EXPECT_FALSE(passes(f, row));
    row.record.row.match = LinkedInMatch::confirmed("p");
    row.record.row.matchAuto = true;
    EXPECT_TRUE(passes(f, row));
}

TEST(LinkedInList, FilterQueries) {
    LinkedInListFilter filter;
    // Eleven separators join twelve slots, and each slot is empty in a default filter.
    EXPECT_EQ(filter.scrollKey(), std::string(11, '\x1f'));
    filter.search = "   ";
    EXPECT_FALSE(filter.isSearching());
    EXPECT_TRUE(filter.isEmpty());
    // Neither showing everyone nor holding rows counts as filtering, so the filter still reports
    // itself empty.
    filter.showEveryone = true;
    filter.held = {"u"};
    EXPECT_TRUE(filter.isEmpty());

    LinkedInListFilter other = filter;
    // Held rows are left out of the scroll key but are part of equality, so a change of held rows
    // alone makes the filters differ while the key stays the same.
    other.held = {"v"};
    EXPECT_EQ(other.scrollKey(), filter.scrollKey());
    EXPECT_FALSE(other == filter);

    // A company set to an empty string is still in use; only an unset one isn't.
    filter.company = "";
    EXPECT_TRUE(filter.inUse(LinkedInFilterChip::company));
    EXPECT_FALSE(filter.isEmpty());
    filter.placeKind = std::string(LinkedInListFilter::kindNotSet);
    EXPECT_TRUE(filter.inUse(LinkedInFilterChip::placeKind));
    filter.placeLayer = Layer::business;
    filter.signal = LinkedInSignal::twoWay;
    // The expected text is split after some separators because a hex escape in C++ takes in each
    // hex digit that follows. Written in one piece, the e, or the b of business, would become part
    // of the escape.
    EXPECT_EQ(filter.scrollKey(),
              "   \x1f\x1f\x1f\x1ftwoWay\x1f\x1f"
              "e\x1f\x1f\x1f"
              "business\x1f\x1f-");

    LinkedInListFilter automatic;
    // With no rows to match, the automatic filter is offered only while it is already on.
    EXPECT_FALSE(automatic.offersMatchedAuto({}));
    automatic.matchedAuto = true;
    EXPECT_TRUE(automatic.offersMatchedAuto({}));

    for (auto chip : allLinkedInFilterChips) EXPECT_EQ(linkedInFilterChipFromRaw(rawValue(chip)), chip);
    EXPECT_EQ(linkedInListSortFromRaw("aToZ"), LinkedInListSort::aToZ);
    // Raw values are matched exactly, case included, and an unknown one gives nullopt.
    EXPECT_EQ(linkedInListSortFromRaw("AToZ"), std::nullopt);
}

}  // namespace linkedin_list_test
}  // namespace plimsy
