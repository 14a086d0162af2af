// The import section's words and the shared count and relative-date rules.
#include "signals/linkedin-page/linkedin_import_words.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_import_words_test {

TEST(LinkedInImportWords, RelativeDates) {
    // A fixed clock keeps the ages exact, and daysAgo subtracts whole or part days at 86400
    // seconds each.
    const Date now = Date::since1970(2'000'000'000);
    const auto daysAgo = [&now](double days) { return now.adding(-days * 86400.0); };
    // Ages round down, so 44.9 days reads as 44, and a moment one second ahead of now still reads
    // as today. Months take over at 45 days and years at 731. The results fit a 365.25-day year:
    // 1095 / 365.25 is just under 3 and gives 2 yrs, while 1096 / 365.25 is just over and gives 3.
    struct Case {
        double days;
        const char* text;
    } cases[] = {{-1.0 / 86400, "today"}, {1, "1 days ago"},   {44.9, "44 days ago"},
                 {45, "1 mos ago"},       {730, "23 mos ago"}, {731, "2 yrs ago"},
                 {1095, "2 yrs ago"},     {1096, "3 yrs ago"}, {100000, "273 yrs ago"}};
    for (const Case& c : cases) EXPECT_EQ(LinkedInMacCopy::ago(daysAgo(c.days), now), c.text) << c.days;
    EXPECT_EQ(LinkedInMacCopy::readAgo(daysAgo(2), now), "read 2 days ago");
}

TEST(LinkedInImportWords, CountsAndTexts) {
    EXPECT_EQ(LinkedInMacCopy::noProfileLink(1500, "en_US"),
              "1,500 connections have no profile link in the file, so Plimsy left them out.");
    // The locale changes only the digit grouping; the sentence around the number stays English.
    EXPECT_EQ(LinkedInMacCopy::noProfileLink(1500, "de_DE").substr(0, 5), "1.500");
    EXPECT_EQ(LinkedInMacCopy::noProfileLink(1, "en_US").substr(0, 14), "1 connections ");
    EXPECT_EQ(LinkedInMacCopy::archived(1234, "en_US"), "Archived \u00b7 1,234");
    EXPECT_EQ(LinkedInMacCopy::matchUpdateMe(3, "de_DE"), "Match & update \u00b7 3");
    EXPECT_EQ(LinkedInMacCopy::missing({"messages", "positions"}),
              "Not in this file: messages \u00b7 positions. Plimsy used what was there.");
    EXPECT_EQ(MacCopy::threadMembers(1, "en_US"), "1 person");
    // Zero takes the plural, so the singular is for exactly one.
    EXPECT_EQ(MacCopy::threadMembers(0, "en_US"), "0 people");
    EXPECT_EQ(MacCopy::threadMembers(2000, "de_DE"), "2.000 people");
    EXPECT_EQ(LinkedInMacCopy::reading(LinkedInImportStep::saving), "Saving\u2026");
    EXPECT_EQ(LinkedInMacCopy::failure(LinkedInArchiveError::notAnArchive()),
              "That isn't a LinkedIn .zip. Choose the file LinkedIn emailed you.");
    // The steps array counts from zero, so index 1 holds the second step.
    EXPECT_EQ(LinkedInMacCopy::steps[1], LinkedInMacCopy::step2);
}

}  // namespace linkedin_import_words_test
}  // namespace plimsy
