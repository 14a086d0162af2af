// The words of a LinkedIn row, its answers, the link sheet and the selection bar.
#include "signals/linkedin-page/linkedin_row_words.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_row_words_test {

using namespace LinkedInMacCopy;

TEST(LinkedInRowWords, ToastsAndCounts) {
    // Both the noun and its count change between one and two people, while the way back to them
    // stays the same.
    EXPECT_EQ(archivedMany(1, "en_US"), "1 person archived. Bring them back from Setup \u203a LinkedIn.");
    EXPECT_EQ(archivedMany(2, "en_US"), "2 people archived. Bring them back from Setup \u203a LinkedIn.");
    EXPECT_EQ(linkedToast("Ann Lee", "Annie"), "Ann Lee is linked to Annie.");
    EXPECT_EQ(linkTitle("Ann"), "Link Ann to a contact");
    EXPECT_EQ(confirmTickedN(1234, "en_US"), "Confirm 1,234\u2026");
    EXPECT_EQ(selected(3, "de_DE"), "3 selected");
    LinkedInRow row;
    // A row without name or title leaves the bare label, with no separator.
    EXPECT_EQ(cardLikely(row), "Likely: ");
    row.name = "Ann Lee";
    row.title = "CTO";
    // Name and title each stand between U+2068 and U+2069, the Unicode isolate marks, so a
    // right-to-left name cannot reorder the label or the separator around it.
    EXPECT_EQ(cardLikely(row), "Likely: \u2068Ann Lee\u2069 \u00b7 \u2068CTO\u2069");
    EXPECT_EQ(helpLink, "Link to a phone contact\u2026");
}

}  // namespace linkedin_row_words_test
}  // namespace plimsy
