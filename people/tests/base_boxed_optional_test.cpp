// A value kept on the heap reads, copies and compares as a std::optional of it would.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "people/base/boxed_optional.h"

namespace base_boxed_optional_test {

using plimsy::BoxedOptional;

TEST(BoxedOptional, ComparesAsAnOptional) {
    struct Case {
        std::optional<std::string> one;
        std::optional<std::string> other;
    };
    // Both empty, one side empty each way, equal values and different values: each path a
    // comparison can take.
    const Case cases[] = {
        {std::nullopt, std::nullopt}, {std::nullopt, "a"}, {"a", std::nullopt}, {"a", "a"}, {"a", "b"},
    };
    for (const Case& c : cases) {
        const BoxedOptional<std::string> one(c.one), other(c.other);
        // The expected answer comes from std::optional itself, so the table needs no column of
        // results.
        EXPECT_EQ(one == other, c.one == c.other) << c.one.value_or("-") << " " << c.other.value_or("-");
        EXPECT_EQ(one == std::nullopt, !c.one);
        EXPECT_EQ(one.has_value(), c.one.has_value());
        if (one) EXPECT_EQ(*one, *c.one);
    }
}

TEST(BoxedOptional, ACopyHoldsAValueOfItsOwn) {
    BoxedOptional<std::string> original = std::string("kept");
    BoxedOptional<std::string> copy = original;
    *copy = "changed";
    // Fails if the copy shared the original's heap value, since the write through copy would show
    // here.
    EXPECT_EQ(*original, "kept");

    BoxedOptional<std::string> assigned;
    assigned = original;
    // Emptying the source after the assignment shows that assigned owns its value; assigning the
    // now empty source must then clear it.
    original.reset();
    ASSERT_TRUE(assigned.has_value());
    EXPECT_EQ(*assigned, "kept");
    assigned = original;
    EXPECT_FALSE(assigned);
}

}  // namespace base_boxed_optional_test
