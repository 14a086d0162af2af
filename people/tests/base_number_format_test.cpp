// Whole numbers as the interface writes them: the locale's digit grouping, and English grouping
// under the C or POSIX locale, whose own numbers would carry none.
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "people/base/number_format.h"

namespace plimsy {
namespace {

TEST(NumberFormat, WholeNumbersCarryTheLocalesGrouping) {
    struct Case {
        const char* locale;
        std::int64_t value;
        const char* written;
    };
    for (const Case& c : std::vector<Case>{{"en_US", 4834, "4,834"},
                                           {"en_US_POSIX", 4834, "4,834"},
                                           {"de_DE", 30000, "30.000"},
                                           {"en_US", 999, "999"},
                                           {"en_US", -1204, "-1,204"}})
        EXPECT_EQ(formatWholeNumber(c.value, c.locale), c.written) << c.locale;
    EXPECT_EQ(formatDecimal(1234.5, 1, "en_US_POSIX"), "1,234.5");
}

// A system with no language chosen (LANG=C) is read by ICU as the POSIX locale.
TEST(NumberFormat, TheCurrentPosixLocaleGroupsAsEnglish) {
    const icu::Locale before = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US_POSIX"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    const std::string written = formatWholeNumber(4834);
    icu::Locale::setDefault(before, status);
    EXPECT_EQ(written, "4,834");
}

}  // namespace
}  // namespace plimsy
