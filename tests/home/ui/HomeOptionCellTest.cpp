// The "without banner" option cell of "Customize Home", made from its layout file.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/home/ui/Customize/F2HomeWithoutBannerCell.h"

TEST(HomeOptionCell, LoadsFromItsLayoutAndShowsTheCheckboxOfItsState) {
    auto cell = F2HomeWithoutBannerCell::loadFromLayout();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "F2HomeWithoutBannerCell");
    EXPECT_FALSE(cell->checked());
    const auto empty = cell->imageView()->image();
    cell->toggleChecked();
    EXPECT_TRUE(cell->checked());
    ASSERT_TRUE(cell->imageView()->image());
    EXPECT_NE(cell->imageView()->image(), empty);
    cell->setChecked(false);
    EXPECT_FALSE(cell->checked());
}
