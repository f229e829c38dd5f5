/*
 * Opens maps with one or several items and reads back the log of openings, which MapItem keeps in
 * static state together with whether maps are available. An opening takes a snapshot of its items
 * and launch options; a refused one returns false and leaves the log as it was.
 */
#include <gtest/gtest.h>

#include "platform/location/MapItem.h"
#include "platform/location/Placemark.h"

namespace {

using platform::location::MapItem;
using platform::location::Placemark;

class MapItemTest : public ::testing::Test {
protected:
    // Both the log and the availability are static, so one test's values would reach the next.
    void TearDown() override { MapItem::resetForTesting(); }
};

TEST_F(MapItemTest, OpeningsAreRecordedInOrderWithTheirOptions) {
    auto place = MapItem::create(Placemark::create({40.758, -73.9855}, {{platform::location::kAddressCityKey, "New York"}}));
    place->setName("Blue Table");
    place->setPhoneNumber("+12125550101");
    ASSERT_TRUE(MapItem::canOpenMapsWithItems());
    EXPECT_TRUE(place->openInMapsWithLaunchOptions());
    EXPECT_TRUE(MapItem::openMapsWithItems({MapItem::mapItemForCurrentLocation(), place},
                                           {{platform::location::kLaunchOptionsDirectionsModeKey,
                                             platform::location::kLaunchOptionsDirectionsModeWalking}}));
    // What was handed over is kept as it was then.
    place->setName("Renamed");
    const auto openings = MapItem::openings();
    ASSERT_EQ(openings.size(), 2u);
    ASSERT_EQ(openings[0].items.size(), 1u);
    EXPECT_EQ(openings[0].items[0].name(), "Blue Table");
    EXPECT_EQ(openings[0].items[0].placemark()->addressDictionary().at(platform::location::kAddressCityKey), "New York");
    EXPECT_TRUE(openings[0].launchOptions.empty());
    ASSERT_EQ(openings[1].items.size(), 2u);
    EXPECT_TRUE(openings[1].items[0].isCurrentLocation());
    // The current-location item has no placemark, so a reader of the log must check before asking
    // for an address.
    EXPECT_FALSE(openings[1].items[0].placemark());
    EXPECT_EQ(openings[1].launchOptions.at(platform::location::kLaunchOptionsDirectionsModeKey),
              platform::location::kLaunchOptionsDirectionsModeWalking);
}

TEST_F(MapItemTest, NothingOpensWithoutItemsOrWithoutTheMapsApplication) {
    EXPECT_FALSE(MapItem::openMapsWithItems({}));
    // A list with nothing but a null item counts as empty.
    EXPECT_FALSE(MapItem::openMapsWithItems({nullptr}));
    MapItem::setAvailableForTesting(false);
    EXPECT_FALSE(MapItem::canOpenMapsWithItems());
    EXPECT_FALSE(MapItem::mapItemForCurrentLocation()->openInMapsWithLaunchOptions());
    // The three refused openings, two for want of items and one for want of maps, must leave no
    // entry.
    EXPECT_TRUE(MapItem::openings().empty());
    MapItem::resetForTesting();
    EXPECT_TRUE(MapItem::canOpenMapsWithItems());
}

}  // namespace
