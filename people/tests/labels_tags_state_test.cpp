/*
 * Checks that spellings of one tag lead to the same round ID, that a new TagsState is empty, and
 * that TagsRepository methods which a store does not override throw.
 */
#include "people/labels/tags_repository.h"
#include "people/labels/tags_state.h"

#include <gtest/gtest.h>

#include "people/repository/unsupported_operation.h"

namespace plimsy {
namespace labels_tags_state_test {

TEST(TagsStateTest, RoundIDsOfTagsUseTheKey) {
    EXPECT_EQ(TagRoundID::tag("Book Club"), "tag:book club");
    EXPECT_EQ(TagRoundID::tag("  BOOK\t\tclub "), "tag:book club");
    // Accents and full-width letters are folded as well as case and spaces. A blank name leaves
    // just the prefix.
    EXPECT_EQ(TagRoundID::tag("Caf\u00e9 \uFF23lub"), TagRoundID::tag("cafe club"));
    EXPECT_EQ(TagRoundID::tag(" \t"), "tag:");
    EXPECT_EQ(TagRoundID::tagPeople, "tags:people");
    EXPECT_EQ(TagRoundID::skippedTags, "skipped:tags");

    TagsState fresh;
    EXPECT_TRUE(fresh.tags.empty());
    EXPECT_TRUE(fresh.log.empty());
    EXPECT_FALSE(fresh.knownAtLastSitting);
    EXPECT_FALSE(fresh.lastSittingAt);
    EXPECT_EQ(fresh.settings, TagsSettings{});
}

TEST(TagsStateTest, AStoreWithoutTagsSaysSo) {
    // Nothing is overridden, so the calls reach the base class, whose error names the method.
    struct NoTags : TagsRepository {};
    NoTags store;
    try {
        store.tagsSettings();
        // Reached only if the call returns without throwing.
        ADD_FAILURE();
    } catch (const UnsupportedOperation& error) {
        EXPECT_STREQ(error.what(), "tagsSettings() is not supported by this store");
    }
    EXPECT_THROW(store.logRound("tags:people", "p1", RoundOutcome::yes), UnsupportedOperation);
    EXPECT_THROW(store.cityCandidates(), UnsupportedOperation);
}

}  // namespace labels_tags_state_test
}  // namespace plimsy
