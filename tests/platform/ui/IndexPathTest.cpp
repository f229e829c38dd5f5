/*
 * Checks that index paths compare, hash, grow, shrink and move by their elements alone, however
 * they were built. A helper makes paths of consecutive numbers, which lets a test predict each
 * element from its position. One test runs the same operations over several lengths, the other
 * checks ordering over hand-picked pairs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ui/IndexPath.h"

using platform::ui::IndexPath;

namespace {

IndexPath pathOf(std::size_t length, std::size_t first = 1) {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < length; ++i) indexes.push_back(first + i);
    return IndexPath(indexes);
}

}  // namespace

// Short paths are held inside the value and long ones apart: every operation must read the
// same across that boundary.
TEST(IndexPathTest, ShortAndLongPathsBehaveAlike) {
    // Each length is also extended by one and cut back, so the steps 3 to 4 and 4 to 5 are crossed
    // in both directions.
    for (std::size_t length : {0u, 1u, 3u, 4u, 5u, 9u}) {
        SCOPED_TRACE(length);
        const IndexPath path = pathOf(length);
        ASSERT_EQ(path.length(), length);
        for (std::size_t i = 0; i < length; ++i) EXPECT_EQ(path.indexAt(i), i + 1);
        // Reading one past the end gives 0, which a caller can't tell from a stored 0 without
        // checking the length.
        EXPECT_EQ(path.indexAt(length), 0u);
        EXPECT_EQ(path.indexes(), pathOf(length).indexes());

        const IndexPath longer = path.appending(42);
        ASSERT_EQ(longer.length(), length + 1);
        EXPECT_EQ(longer.indexAt(length), 42u);
        // At length 0 this also says that a non-empty path descends from the empty one.
        EXPECT_TRUE(longer.isDescendantOf(path));
        EXPECT_FALSE(path.isDescendantOf(longer));
        EXPECT_EQ(longer.removingLast(), path);
        EXPECT_LT(path, longer);
        // Equal paths must hash alike even when one was reached by appending and removing, or
        // hashed containers would miss them.
        EXPECT_EQ(std::hash<IndexPath>{}(longer.removingLast()), std::hash<IndexPath>{}(path));

        IndexPath copy = longer;
        IndexPath moved = std::move(copy);
        EXPECT_EQ(moved, longer);
        EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from path is empty
        // A moved-from path must accept a new value as well as read as empty.
        copy = moved;
        EXPECT_EQ(copy, longer);
    }
}

TEST(IndexPathTest, OrdersElementByElementThenByLength) {
    // The first differing element decides before length does: {0, 9, 9} is below {1}, and the
    // five-element path is below {1, 2, 3, 5} because 4 < 5 at index 3. Length counts only when
    // one path is a prefix of the other.
    const std::vector<std::pair<IndexPath, IndexPath>> ordered = {
        {IndexPath{0, 1}, IndexPath{0, 2}},
        {IndexPath{0, 9, 9}, IndexPath{1}},
        {IndexPath{1, 2, 3, 4}, IndexPath{1, 2, 3, 4, 0}},
        {IndexPath{1, 2, 3, 4, 5}, IndexPath{1, 2, 3, 5}},
        {IndexPath{1, 2, 3, 4, 5, 6}, IndexPath{1, 2, 3, 4, 5, 7}},
    };
    for (const auto& [lower, higher] : ordered) {
        SCOPED_TRACE(lower.description() + " < " + higher.description());
        EXPECT_LT(lower, higher);
        EXPECT_NE(lower, higher);
        EXPECT_GT(higher, lower);
    }
    EXPECT_EQ((IndexPath{1, 2, 3, 4, 5}), pathOf(5));
    EXPECT_EQ(pathOf(6).description(), "{length = 6, path = 1 - 2 - 3 - 4 - 5 - 6}");
}
