#include "people/model/member_tag.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/repository/orbit_error.h"

namespace plimsy {
namespace member_tag_test {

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

MemberTag memberTagNamed(const std::string& id, const std::string& name, std::int64_t people) {
    return {id, name, Date::since1970(1700000000), people};
}

TEST(MemberTagTest, OrderedByPeopleThenNameIgnoringCase) {
    std::vector<MemberTag> tags{memberTagNamed("1", "two", 2),   memberTagNamed("2", "Banana", 5),
                                memberTagNamed("3", "apple", 5), memberTagNamed("4", "Same", 1),
                                memberTagNamed("5", "same", 1),  memberTagNamed("6", "\u00e9clair", 1),
                                memberTagNamed("7", "Eclair", 1)};
    std::vector<std::string> ids;
    for (const MemberTag& tag : MemberTag::ordered(tags)) ids.push_back(tag.id);
    // Accents still count (é after E), case does not: Same and same keep their order.
    EXPECT_EQ(ids, (std::vector<std::string>{"3", "2", "1", "7", "6", "4", "5"}));
}

TEST(MemberTagTest, JsonNeedsEveryKeyAndInvalidTagReads) {
    MemberTag tag = memberTagNamed("id-1", "Book club", 3);
    nlohmann::json json = tag;
    EXPECT_EQ(json.get<MemberTag>(), tag);
    json["extra"] = true;
    EXPECT_EQ(json.get<MemberTag>(), tag);
    for (const char* key : {"id", "name", "createdAt", "people"}) {
        nlohmann::json copy = json;
        copy.erase(key);
        EXPECT_THROW(copy.get<MemberTag>(), json::JsonError) << key;
    }
    OrbitError error = OrbitError::invalidTag("blank");
    EXPECT_EQ(error.kind(), OrbitError::Kind::storage);
    EXPECT_STREQ(error.what(), "tag: blank");
}

}  // namespace member_tag_test
}  // namespace plimsy
