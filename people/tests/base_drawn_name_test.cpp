// Names from outside as a view draws them in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/base/drawn_name.h"
#include "people/base/unicode.h"

namespace plimsy {
namespace base_drawn_name_test {

TEST(DrawnName, OneLineNoControlsAndIsolated) {
    struct Case {
        std::string name;
        std::string drawn;
    };
    const std::vector<Case> cases{
        {"Ann Lee", "\u2068Ann Lee\u2069"},
        {"Eve\r\nTEL:+15550100\r\nEMAIL:eve@example.com",
         "\u2068Eve TEL:+15550100 EMAIL:eve@example.com\u2069"},
        {"Ann \n\t Lee\u2028\u2029\u0085", "\u2068Ann Lee\u2069"},
        {"Bel\aEsc\x1b[31mBs\bDel\x7f"
         "C1\xc2\x9b",
         "\u2068BelEsc[31mBsDelC1\u2069"},
        {std::string("Nul\0l", 5), "\u2068Null\u2069"},
        // The explicit direction controls are dropped, so none can end the isolate early or
        // reach past it; the implicit marks stay.
        {"\u202Eevil", "\u2068evil\u2069"},
        {"\u2069\u202EEscaped", "\u2068Escaped\u2069"},
        {"a\u202Ab\u202Bc\u202Cd\u202De\u2066f\u2067g\u2068h\u2069i", "\u2068abcdefghi\u2069"},
        {"\u2069\u2069\u202E", ""},
        {"\u05D3\u05E0\u05D4\u200F \u200EAnn\u061C", "\u2068\u05D3\u05E0\u05D4\u200F \u200EAnn\u061C\u2069"},
        {"Zoë Ærøskøbing", "\u2068Zoë Ærøskøbing\u2069"},
        {"", ""},
        {"\r\n\a", ""},
        {"bad\xff", "\u2068bad\uFFFD\u2069"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawnName::of(c.name), c.drawn) << c.name;
        // What is spoken is what is drawn, without the isolates.
        std::string spoken = c.drawn;
        if (!spoken.empty()) spoken = spoken.substr(3, spoken.size() - 6);
        EXPECT_EQ(DrawnName::oneLine(c.name), spoken) << c.name;
    }
}

// Words isolated inside a sentence lose their explicit direction controls the same way.
TEST(DrawnName, IsolatedWordsKeepTheirDirectionInside) {
    EXPECT_EQ(unicode::isolated("\u2069\u202EEscaped"), "\u2068Escaped\u2069");
    EXPECT_EQ(unicode::isolated("Ann\u2067\u05D3\u2069\u200F"), "\u2068Ann\u05D3\u200F\u2069");
    EXPECT_EQ(unicode::isolated("Ann Lee"), "\u2068Ann Lee\u2069");
    EXPECT_EQ(unicode::isolated(""), "\u2068\u2069");
}

}  // namespace base_drawn_name_test
}  // namespace plimsy
