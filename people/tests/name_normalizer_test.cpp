/*
 * Pins down the single comparison form that names are reduced to, so differently typed versions of
 * a name match. Text is lower-cased, accents and full-width letters are folded, and punctuation,
 * emoji and whitespace runs become single breaks. Tokens are the words of that form, and a
 * full-name key joins them only when there is both a first and a last part.
 */
#include "people/model/name_normalizer.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace name_normalizer_test {

TEST(NameNormalizer, NormalForms) {
    struct Case {
        const char* input;
        const char* normal;
    };
    for (const Case& c : {
             Case{"  José   O'Brien ", "jose o brien"},
             Case{"\uFF2D\uFF21\uFF32\uFF39-Ann", "mary ann"},  // full-width capitals
             Case{"Dr. Bob \U0001F600", "dr bob"},
             Case{"Unit 7", "unit 7"},
             Case{"...", ""},
             Case{"", ""},
             Case{"Zoë\tÅsa\nMüller", "zoe asa muller"},
         }) {
        EXPECT_EQ(NameNormalizer::normalize(c.input), c.normal) << c.input;
    }
}

TEST(NameNormalizer, TokensKeepOrderAndRepeats) {
    EXPECT_EQ(NameNormalizer::tokens("  José   O'Brien "), (std::vector<std::string>{"jose", "o", "brien"}));
    EXPECT_EQ(NameNormalizer::tokens("Ann ann"), (std::vector<std::string>{"ann", "ann"}));
    EXPECT_TRUE(NameNormalizer::tokens("...").empty());
}

TEST(NameNormalizer, FullNameKeys) {
    // Both forms of the call must agree: the two-part name here and the single string at the end
    // of the test give the same key.
    EXPECT_EQ(NameNormalizer::fullNameKey("Anne-Marie", "Dupré"), "anne marie dupre");
    EXPECT_EQ(NameNormalizer::fullNameKey("", "Smith"), std::nullopt);
    EXPECT_EQ(NameNormalizer::fullNameKey("!!", "Smith"), std::nullopt);
    EXPECT_EQ(NameNormalizer::fullNameKey("Ann", " "), std::nullopt);
    // One word cannot be split into first and last.
    EXPECT_EQ(NameNormalizer::fullNameKey("Ana"), std::nullopt);
    EXPECT_EQ(NameNormalizer::fullNameKey("anne-marie DUPRE"), "anne marie dupre");
}

}  // namespace name_normalizer_test
}  // namespace plimsy
