// The list's own containers: the ordered row sets of a batch and the flat table that finds rows
// and pending updates by their address's hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "src/mail/lists/F2IndexHashTable.h"
#include "src/mail/lists/F2IndexSet.h"

TEST(IndexSetTest, StaysOrderedAndUniqueWhateverTheInsertOrder) {
    const std::vector<std::vector<std::size_t>> orders = {
        {0, 1, 2, 3}, {9, 7, 5, 3, 1}, {4, 0, 8, 2, 6, 2, 4, 10}, {3, 3, 3}, {5, 1, 5, 0, 9, 1}, {}};
    for (const auto& order : orders) {
        F2IndexSet set;
        std::set<std::size_t> model;
        for (const auto i : order) EXPECT_EQ(set.insert(i).second, model.insert(i).second);
        EXPECT_TRUE(std::equal(set.begin(), set.end(), model.begin(), model.end()));
        EXPECT_TRUE(std::equal(set.rbegin(), set.rend(), model.rbegin(), model.rend()));
        EXPECT_EQ(set.size(), model.size());
        for (std::size_t i = 0; i <= 11; ++i) EXPECT_EQ(set.contains(i), model.count(i) == 1) << i;
    }
    // A hint that is wrong keeps the order; erase takes out only what is there.
    F2IndexSet set{6, 2};
    set.insert(set.end(), 4);
    set.insert(set.begin(), 8);
    EXPECT_EQ(set, (F2IndexSet{2, 4, 6, 8}));
    EXPECT_EQ(set.erase(5), 0u);
    EXPECT_EQ(set.erase(4), 1u);
    EXPECT_EQ(set, (F2IndexSet{2, 6, 8}));
}

TEST(IndexHashTableTest, FindsEveryPositionThroughCollisionsGrowthAndClear) {
    // Keys whose hashes collide in sevens, so probe runs cross each other and the table's growth.
    std::vector<std::size_t> keys;
    for (std::size_t k = 0; k < 1000; ++k) keys.push_back(k * 37 + 11);
    const auto hashOf = [](std::size_t key) { return key % 7 + (key % 3 << 40); };
    F2IndexHashTable table;
    for (std::uint32_t p = 0; p < keys.size(); ++p) {
        bool added = false;
        const auto key = keys[p];
        EXPECT_EQ(table.findOrAdd(hashOf(key), [&](std::uint32_t q) { return keys[q] == key; }, p, added), p);
        EXPECT_TRUE(added);
    }
    EXPECT_EQ(table.size(), keys.size());
    for (std::uint32_t p = 0; p < keys.size(); ++p) {
        const auto key = keys[p];
        ASSERT_EQ(table.find(hashOf(key), [&](std::uint32_t q) { return keys[q] == key; }), p);
    }
    // A key already there is found, not added, and its slot can be pointed elsewhere.
    bool added = true;
    auto& slot = table.findOrAdd(hashOf(keys[5]), [&](std::uint32_t q) { return keys[q] == keys[5]; }, 999, added);
    EXPECT_FALSE(added);
    EXPECT_EQ(slot, 5u);
    slot = 6;
    EXPECT_EQ(table.find(hashOf(keys[5]), [&](std::uint32_t q) { return q == 6; }), 6u);
    EXPECT_EQ(table.find(hashOf(12), [](std::uint32_t) { return false; }), F2IndexHashTable::kNone);

    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(hashOf(keys[0]), [](std::uint32_t) { return true; }), F2IndexHashTable::kNone);
    table.reserve(3000);
    table.findOrAdd(hashOf(keys[1]), [](std::uint32_t) { return false; }, 1, added);
    table.reserve(5000);  // growing keeps what is there
    EXPECT_EQ(table.find(hashOf(keys[1]), [](std::uint32_t q) { return q == 1; }), 1u);
}
