#include "people/model/member_tag.h"

#include <gtest/gtest.h>

#include <string>

namespace plimsy {
namespace {

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(MemberTagTest, CleanJoinsWordsAndDropsBlanks) {
    EXPECT_EQ(MemberTag::clean(""), std::nullopt);
    EXPECT_EQ(MemberTag::clean(" \t\n\u00A0\u3000\r\n"), std::nullopt);
    EXPECT_EQ(MemberTag::clean("  Book \tclub\r\n"), "Book club");
    EXPECT_EQ(MemberTag::clean("Caf\u00E9\u2003Society"), "Caf\u00E9 Society");
    // Zero-width characters are not white space; case and punctuation stay.
    EXPECT_EQ(MemberTag::clean("a\u200Bb, C!"), "a\u200Bb, C!");
    // A mark after a space belongs to that space, which is white space as a whole.
    EXPECT_EQ(MemberTag::clean("a \u0301b"), "a b");
}

TEST(MemberTagTest, CleanCutsAtFortyCharacters) {
    EXPECT_EQ(MemberTag::clean(repeated("a", 41)), repeated("a", 40));
    EXPECT_EQ(MemberTag::clean(repeated("a", 40)), repeated("a", 40));
    // The cut is taken after joining and not trimmed again.
    EXPECT_EQ(MemberTag::clean(repeated("b", 39) + "   word"), repeated("b", 39) + " ");
    // Characters, not scalars: e + combining acute and a family emoji are one character each.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    EXPECT_EQ(MemberTag::clean(repeated(family, 40)), repeated(family, 40));
    EXPECT_EQ(MemberTag::clean(repeated(family, 41)), repeated(family, 40));
    EXPECT_EQ(MemberTag::clean(repeated("e\u0301", 45)), repeated("e\u0301", 40));
}

TEST(MemberTagTest, KeyFoldsAndKeepsEveryCharacter) {
    EXPECT_EQ(MemberTag::key("Caf\u00E9  Society"), MemberTag::key("cafe society"));
    EXPECT_EQ(MemberTag::key("\uFF22\uFF4F\uFF4F\uFF4B"), MemberTag::key("book"));
    EXPECT_EQ(MemberTag::key("word "), MemberTag::key("word"));
    EXPECT_EQ(MemberTag::key(" \t "), "");
    EXPECT_EQ(MemberTag::key(repeated("x", 50)).size(), 50u);
}

}  // namespace
}  // namespace plimsy
