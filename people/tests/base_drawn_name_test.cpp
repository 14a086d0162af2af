// Names from outside as a view draws them in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/base/drawn_name.h"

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
        // An override stays inside the name: the isolate ends it with the name.
        {"\u202Eevil", "\u2068\u202Eevil\u2069"},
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

}  // namespace base_drawn_name_test
}  // namespace plimsy
