/*
 * Checks the news fonts and the quote widget grey against fixed values, then follows an encoded
 * image from raw bytes to a decoded picture, with no data and with damaged data.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/ui/Model/F2NewsEncodedImageAdditions.h"
#include "src/news/ui/Views/F2NewsUI.h"
#include "testing/harness/ScreenHarness.h"

TEST(NewsFaces, FacesAndTheQuoteWidgetGrey) {
    testing_support::ScreenHarness harness;
    const auto grey = F2NewsUI::quoteWidgetNewsCellBackgroundColor();
    // Colour parts run from 0 to 1, so they are scaled to 255 first; the tolerance absorbs float
    // rounding.
    EXPECT_NEAR(grey.red * 255, 19, 0.01);
    EXPECT_NEAR(grey.green * 255, 19, 0.01);
    EXPECT_NEAR(grey.blue * 255, 19, 0.01);
    ASSERT_TRUE(F2NewsUI::bannerTimestampFont() && F2NewsUI::widgetTimestampFont());
    EXPECT_EQ(F2NewsUI::bannerTimestampFont()->size + 1, F2NewsUI::widgetTimestampFont()->size);
    ASSERT_TRUE(F2NewsUI::heroHeadlineFont() && F2NewsUI::sidebarTimestampFont());
    EXPECT_EQ(F2NewsUI::heroHeadlineFont()->size, 20);
    EXPECT_EQ(F2NewsUI::sidebarTimestampFont()->size, 10);
    EXPECT_EQ(F2NewsUI::headlineFont(), F2NewsUI::bannerHeadlineFont());
}

TEST(NewsFaces, EncodedImageDecodesItsBytesOrGivesNone) {
    F2NewsEncodedImage encoded;
    EXPECT_FALSE(F2NewsEncodedImageImage(encoded));
    encoded.rawData = platform::ui::Image::create(3, 2)->pngData();
    auto image = F2NewsEncodedImageImage(encoded);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 3);
    // Half a PNG is present but incomplete, so this covers a failed decode, unlike the empty case
    // above.
    encoded.rawData.resize(encoded.rawData.size() / 2);
    EXPECT_FALSE(F2NewsEncodedImageImage(encoded));
}
