/*
 * Checks that list items are compared by code, survive archiving under a version number, and can
 * be looked up in arrays of mixed objects. The name plays no part in equality, so two items with
 * different names can stand for the same choice. The array lookups take any objects and pass over
 * whatever does not fit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "src/foundation/kxlib/F2Utils.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/theme/core/ListItem/F2ListItemArray.h"

namespace {
// Gives the lookups an object of another class to pass over.
class NotAnItem : public platform::Object {};
}  // namespace

TEST(F2ListItemTest, EqualByCodeOnly) {
    auto english = F2ListItem::itemWithName("English", "EN");
    auto other = F2ListItem::itemWithName("Anglais", "EN");
    auto french = F2ListItem::itemWithName("French", "FR");
    EXPECT_EQ(*english, *other);
    EXPECT_FALSE(*english == *french);
    // Two missing codes count as equal, whatever the names are.
    EXPECT_EQ(*F2ListItem::itemWithName("a", std::nullopt), *F2ListItem::itemWithName("b", std::nullopt));
    // The hash must agree with equality: "English" and "Anglais" share the code EN and collapse
    // into one entry, which leaves two.
    std::unordered_set<std::shared_ptr<F2ListItem>, F2ListItemHash, F2ListItemEqual> set{english, other, french};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(english->description(), " F2ListItem: { name: English , code: EN }");
    EXPECT_EQ(*english->copy()->name(), "English");
}

TEST(F2ListItemTest, ArchiveKeepsNameAndCodeAndOtherVersionsReadEmpty) {
    auto item = F2ListItem::itemWithName("Newswire", "NWS");
    std::string stored = F2Utils::encodedStringFromObject(*item);
    auto restored = F2ListItem::itemWithName(std::nullopt, std::nullopt);
    ASSERT_TRUE(F2Utils::objectFromEncodedString(stored, *restored));
    EXPECT_EQ(restored->name(), "Newswire");
    EXPECT_EQ(restored->code(), "NWS");

    Archivable::Coder coder;
    item->encodeWithCoder(coder);
    EXPECT_EQ(coder.at(F2ListItem::kVersionKey), platform::Value(1));
    // Changes the version alone. Name and code are still in the coder, but a version other than 1
    // makes the reader ignore them.
    coder[F2ListItem::kVersionKey] = 2;
    auto newer = F2ListItem::itemWithCoder(coder);
    EXPECT_FALSE(newer->name().has_value());
    EXPECT_FALSE(newer->code().has_value());
}

TEST(F2ListItemTest, ArrayLookupsSkipOtherElements) {
    // Holds a foreign object, a null and an item without a name. The nameless item is missing from
    // the names, yet its code XX is still listed.
    std::vector<std::shared_ptr<platform::Object>> elements{
        F2ListItem::itemWithName("Tokyo", "JP"), std::make_shared<NotAnItem>(), nullptr,
        F2ListItem::itemWithName(std::nullopt, "XX"), F2ListItem::itemWithName("London", "GB")};
    EXPECT_EQ(F2ListItemArray::F2ListItemNames(elements), (std::vector<std::string>{"Tokyo", "London"}));
    EXPECT_EQ(F2ListItemArray::F2ListItemCodes(elements), (std::vector<std::string>{"JP", "XX", "GB"}));
    EXPECT_EQ(*F2ListItemArray::F2ListItemWithMatchingName(elements, "London")->code(), "GB");
    EXPECT_EQ(*F2ListItemArray::F2ListItemWithMatchingCode(elements, "GB")->name(), "London");
    EXPECT_EQ(F2ListItemArray::F2ListItemWithMatchingCode(elements, "US"), nullptr);
}
