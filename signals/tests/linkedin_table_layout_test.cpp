// The LinkedIn table's column layout, its selection and each row's actions.
#include <gtest/gtest.h>

#include "signals/linkedin-page/linkedin_row_actions.h"
#include "signals/linkedin-page/linkedin_selection.h"
#include "signals/linkedin-page/linkedin_table_layout.h"

namespace plimsy {
namespace linkedin_table_layout_test {

const std::vector<double> kBaseWidths{160, 160, 160, 160, 160, 160};  // 960 together

TEST(LinkedInTableLayout, Widths) {
    // The fixed 162 and the base widths need 1122, more than the 1000 given. Nothing is left to
    // share out, so the person column stays at 220 and the others keep their base widths.
    const LinkedInTableLayout narrow(1000, 1200, 162, kBaseWidths);
    EXPECT_EQ(narrow.person, 220);
    EXPECT_EQ(narrow.others, kBaseWidths);

    // Here 500 is left after the fixed part and the base widths. The person column takes 360 of
    // it, and the remaining 140 is split evenly over the six others, about 23.3 each.
    const LinkedInTableLayout wide(162 + 960 + 500, 1600, 162, kBaseWidths);
    EXPECT_EQ(wide.person, 360);
    EXPECT_DOUBLE_EQ(wide.width(LinkedInColumn::known), 160 + 140.0 / 6);
    EXPECT_EQ(wide.rowSize, 13);
    EXPECT_EQ(wide.nameSize, 14.5);
    // The second argument decides the text sizes: 1600 still gives the smaller pair and 1601 the
    // larger. The column widths' own argument is the same in both layouts.
    const LinkedInTableLayout bigger(162 + 960 + 500, 1601, 162, kBaseWidths);
    EXPECT_EQ(bigger.rowSize, 14.5);
    EXPECT_EQ(bigger.nameSize, 16);

    LinkedInTableState kept;
    // Kept widths are held within limits: 900 for the person column comes down to 720, and 10 for
    // the phone column goes up to 60.
    kept.widths = {{"person", 900}, {"phone", 10}};
    const LinkedInTableLayout keptLayout(162 + 960 + 500, 1400, 162, kBaseWidths, kept);
    EXPECT_EQ(keptLayout.person, 720);
    EXPECT_EQ(keptLayout.width(LinkedInColumn::phone), 60);
    // Free width 500 + 160 - 60 = 600 beyond the person column's kept 720: none left over.
    EXPECT_EQ(keptLayout.width(LinkedInColumn::place), 160);
    // With a single base width given, the place column has no entry and gets 0.
    EXPECT_EQ(LinkedInTableLayout(1000, 1000, 0, {100}).width(LinkedInColumn::place), 0);
}

TEST(LinkedInSelection, ClicksAndRanges) {
    const std::vector<std::string> order{"a", "b", "c", "d", "e"};
    LinkedInSelection selection;
    selection.click("d", true, order);  // no anchor: a plain toggle
    EXPECT_EQ(selection.ids, (std::set<std::string>{"d"}));
    selection.click("b", true, order);  // above the anchor: the whole range
    EXPECT_EQ(selection.ids, (std::set<std::string>{"b", "c", "d"}));
    EXPECT_EQ(selection.anchor, "b");
    // Without the range flag only the clicked row changes: b goes out while c and d stay. The
    // anchor is b even though b is no longer selected, so a later range can start from an
    // unselected row.
    selection.click("b", false, order);
    EXPECT_FALSE(selection.contains("b"));
    EXPECT_EQ(selection.anchor, "b");
    // An anchor that is not in the order counts as no anchor, so the range click on e is a plain
    // toggle. It adds e to c and d and leaves b out.
    selection.anchor = "gone";
    selection.click("e", true, order);
    EXPECT_EQ(selection.ids, (std::set<std::string>{"c", "d", "e"}));
    // The answer follows the order of the list passed in, not that of the set, and drops a, which
    // is not selected.
    EXPECT_EQ(selection.picked({"e", "a", "c"}), (std::vector<std::string>{"e", "c"}));
    // Selecting all of an empty list clears the selection and the anchor together. With rows, the
    // last one becomes the anchor.
    selection.selectAll({});
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(selection.anchor, std::nullopt);
    selection.selectAll(order);
    EXPECT_EQ(selection.count(), 5u);
    EXPECT_EQ(selection.anchor, "e");
}

// Builds a list row that differs only in what decides its actions. The phoneHoldsNoOne flag is set
// on the finished row's record.
LinkedInListRow actionRow(LinkedInMatch match, bool automatic = false, bool phoneHoldsNoOne = false) {
    LinkedInRow row;
    row.profileURL = "u";
    row.match = std::move(match);
    row.matchAuto = automatic;
    LinkedInListRow out(LinkedInRecord::make(std::move(row), {}, {}, false, 0, 0, std::nullopt));
    out.record.phoneHoldsNoOne = phoneHoldsNoOne;
    return out;
}

TEST(LinkedInRowActions, PerMatchState) {
    using A = LinkedInActionItem;
    using M = LinkedInMoreItem;
    // Shared by two cases below: a row without a match, and a confirmed one whose phoneHoldsNoOne
    // flag is set. The second thus loses call, message and unlink and is offered addToContacts and
    // linkToContact again.
    const std::vector<A> notInPhone{A::place,         A::reconnect, A::reachOut,      A::addToContacts,
                                    A::linkToContact, A::archive,   A::openOnLinkedIn};
    EXPECT_EQ(LinkedInRowActions::items(actionRow(LinkedInMatch::none()), true), notInPhone);
    EXPECT_EQ(LinkedInRowActions::items(actionRow(LinkedInMatch::confirmed("p"), false, true), true),
              notInPhone);
    // A likely match can still be linked, but call and message are offered only once it is
    // confirmed.
    EXPECT_EQ(LinkedInRowActions::items(actionRow(LinkedInMatch::likely("p")), false),
              (std::vector<A>{A::addType, A::reconnect, A::reachOut, A::linkToContact, A::archive,
                              A::openOnLinkedIn}));
    // A confirmed match that was not automatic offers unlink. An automatic one, as in the next
    // check, has undoAuto at the end in its place.
    EXPECT_EQ(LinkedInRowActions::items(actionRow(LinkedInMatch::confirmed("p")), true),
              (std::vector<A>{A::addType, A::reconnect, A::reachOut, A::call, A::message, A::unlink,
                              A::archive, A::openOnLinkedIn}));
    EXPECT_EQ(LinkedInRowActions::items(actionRow(LinkedInMatch::confirmed("p"), true), false),
              (std::vector<A>{A::place, A::reconnect, A::reachOut, A::call, A::message, A::archive,
                              A::openOnLinkedIn, A::undoAuto}));

    // A rejected match gets addToContacts here, as nobody in the phone is tied to the row. The
    // confirmed one below does not.
    EXPECT_EQ(LinkedInRowActions::moreItems(actionRow(LinkedInMatch::rejected("p"))),
              (std::vector<M>{M::reachOut, M::addToContacts, M::archive, M::openOnLinkedIn}));
    EXPECT_EQ(LinkedInRowActions::moreItems(actionRow(LinkedInMatch::confirmed("p"), true)),
              (std::vector<M>{M::reachOut, M::archive, M::openOnLinkedIn, M::undoAuto}));

    // Grey needs a likely match and somebody in the phone: the phoneHoldsNoOne flag turns it off,
    // and so does confirming.
    EXPECT_TRUE(LinkedInProfileMark::isGrey(actionRow(LinkedInMatch::likely("p"))));
    EXPECT_FALSE(LinkedInProfileMark::isGrey(actionRow(LinkedInMatch::likely("p"), false, true)));
    EXPECT_FALSE(LinkedInProfileMark::isGrey(actionRow(LinkedInMatch::confirmed("p"))));
    EXPECT_EQ(linkedInActionItemFromRaw("linkToContact"), A::linkToContact);
    // The name "call" belongs to a row action but to no item of the other menu. An unknown name
    // gives no value rather than an error.
    EXPECT_EQ(linkedInMoreItemFromRaw("call"), std::nullopt);
}

}  // namespace linkedin_table_layout_test
}  // namespace plimsy
