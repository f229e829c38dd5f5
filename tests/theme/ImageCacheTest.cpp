/*
 * Checks the image store on instances of its own and through the shared cache, with tinted, faded
 * and document icons on top. The store has a strong part, which it may empty, and weak entries,
 * which find an image again as long as someone else holds it. Many checks therefore depend on
 * whether the test still owns the image. Time moves only when the harness advances it. A cache hit
 * shows as the same pointer coming back, a fresh result as a different one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/theme/ThemeFixture.h"

namespace {
// Draws a picture whose left half is opaque mid-grey and whose right half stays clear. Sizes are
// in points: 20 by 20 at scale 2 gives 40 by 40 pixels, filled for x from 0 to 19 and clear from
// 20 on. The pixel checks below rely on this.
std::shared_ptr<platform::ui::Image> picture(double width, double height, double scale = 2) {
    auto context = platform::ui::GraphicsContext::createBitmap({width, height}, scale);
    context->setFillColor(platform::ui::Color::white(0.5));
    context->fillRect({0, 0, width / 2, height});
    return context->makeImage();
}

// A new image at the address of one that is gone. The allocator may hold freed blocks back for a
// while (the address checker does), so more memory than it holds back is cycled first.
std::shared_ptr<platform::ui::Image> imageAtAddressOf(const void* freed) {
    // Takes and frees 64 MiB six times, 384 MiB in all, to push older freed blocks out of the
    // allocator's hold.
    for (int i = 0; i < 6; ++i) {
        std::unique_ptr<char[]> churn(new char[64 << 20]);
        // The volatile write keeps the compiler from dropping an allocation that nothing else
        // uses.
        static_cast<volatile char*>(churn.get())[0] = 1;
    }
    std::vector<std::shared_ptr<platform::ui::Image>> others;  // held, so that each try takes a new block
    for (int i = 0; i < 20000; ++i) {
        auto image = platform::ui::Image::create(1, 1, 2);
        // Compares the address alone; the freed memory is never read.
        if (image.get() == freed) return image;
        others.push_back(std::move(image));
    }
    // Null means that none of the 20,000 tries landed on the address, and the caller must cope
    // with that.
    return nullptr;
}

}  // namespace

TEST(ImageCacheTest, ExpiryWeakEntriesAndCounters) {
    ThemeScope scope(themeOptions(false));
    // A new store, so its counters start from zero and can be checked exactly at the end.
    F2ImageCacheStore store;
    auto photo = picture(40, 40);
    store.cacheImage(photo, 17, 600.0);
    // Caching a null image must leave no entry behind: key 18 finds nothing and the entry count
    // below is 0.
    store.cacheImage(nullptr, 18);
    scope.harness().advance(599);
    EXPECT_EQ(store.findImageForKey(17), photo);
    scope.harness().advance(1);
    // The test still holds the photo, so this miss comes from the expiry and not from the image
    // being gone. The entry ends when its 600 seconds are reached, not after them.
    EXPECT_EQ(store.findImageForKey(17), nullptr);
    EXPECT_EQ(store.findImageForKey(18), nullptr);
    EXPECT_EQ(store.entryCount(), 0u);

    auto held = picture(10, 10);
    store.cacheImage(held, "held");
    // The temporary has no owner but the store once this statement ends.
    store.cacheImage(picture(10, 10), "dropped");
    store.clearCache();  // the strong part goes; the dropped image dies
    EXPECT_EQ(store.entryCount(), 1u);
    EXPECT_EQ(store.findImageForKey("held"), held);
    // clearCache had emptied the strong part; the successful lookup just above put the image back
    // into it.
    EXPECT_TRUE(store.isStronglyCached("held"));
    EXPECT_EQ(store.findImageForKey("dropped"), nullptr);
    // Hits are key 17 at 599 seconds and "held". Misses are key 17 after its expiry, key 18 and
    // "dropped". The ratio is a percentage: 2 of 5 lookups is 40. Asking isStronglyCached does not
    // count.
    EXPECT_EQ(store.cacheHits(), 2u);
    EXPECT_EQ(store.cacheMisses(), 3u);
    EXPECT_DOUBLE_EQ(store.hitRatio(), 40.0);
    // The picture has 200 by 100 pixels at scale 2, but the cost expected is 10,000, which equals
    // 100 * 50 * 2.
    EXPECT_EQ(F2ImageCacheStore::imageCost(*picture(100, 50)), 10000u);
    EXPECT_NE(store.description().find("(held) => "), std::string::npos);
}

// Keys are equal when their values are: a number and a text that read alike are two keys, while a
// number finds its image whether it is written whole or as a real.
TEST(ImageCacheTest, KeysMatchByKindAndValue) {
    ThemeScope scope(themeOptions(false));
    // One of the cases stores an image under this dictionary's printed text and asks with the
    // dictionary itself, which must not match.
    const platform::Value dictionary = platform::Value::dictionary({{"a", 1}});
    const struct {
        const char* what;
        platform::Value stored, asked;
        bool same;
    } cases[] = {
        {"number and text", 5, "5", false},
        {"text and number", "42", 42, false},
        {"whole and real", 5, 5.0, true},
        {"real and real", 0.5, 0.5, true},
        {"different reals", 0.5, 0.25, false},
        {"text spelled as a dictionary", platform::Value(dictionary.description()), dictionary, false},
        {"dictionary entries of other kinds", platform::Value::dictionary({{"image", 7}, {"alpha", "0.5"}}),
         platform::Value::dictionary({{"image", "7"}, {"alpha", 0.5}}), false},
        {"equal dictionaries", platform::Value::dictionary({{"image", 7}, {"alpha", 0.5}}),
         platform::Value::dictionary({{"alpha", 0.5}, {"image", 7}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case, so that no key from an earlier case can answer.
        F2ImageCacheStore store;
        auto image = picture(10, 10);
        store.cacheImage(image, c.stored);
        EXPECT_EQ(store.findImageForKey(c.asked), c.same ? image : nullptr);
        // The control: the stored key must still find the image, so a miss above is due to the key
        // and not to a lost entry.
        EXPECT_EQ(store.findImageForKey(c.stored), image);
    }
}

TEST(ImageCacheTest, StrongPartStaysUnderItsCostLimit) {
    ThemeScope scope(themeOptions(false));
    F2ImageCacheStore store;
    // Keeps the images alive after the strong part drops them, which the lookup of key 0 below
    // needs.
    std::vector<std::shared_ptr<platform::ui::Image>> keep;
    for (int i = 0; i < 6; ++i) {
        // Six of these come to 6,000,000, and the first must be pushed out. The test therefore
        // needs a limit below that sum; a higher limit would call for more pictures.
        keep.push_back(picture(1000, 1000, 1));  // cost 1,000,000 each
        store.cacheImage(keep.back(), i);
    }
    EXPECT_LE(store.totalCost(), F2ImageCacheStore::kTotalCostLimit);
    EXPECT_FALSE(store.isStronglyCached(0));
    EXPECT_EQ(store.findImageForKey(0), keep[0]);  // still alive elsewhere: found, and cached again
    EXPECT_TRUE(store.isStronglyCached(0));
}

TEST(ImageCacheTest, SharedCacheContactsMemoryWarningAndTintKeys) {
    ThemeScope scope(themeOptions(false));
    auto cache = F2ImageCache::sharedCache();
    // The shared cache's counters may not start from zero, so they are compared with a reading
    // taken beforehand.
    auto before = cache->imageCacheStore().cacheMisses();
    EXPECT_EQ(cache->findCachedContactsImage(0), nullptr);
    // Contact 0 is turned away before the store is asked, so no miss is counted.
    EXPECT_EQ(cache->imageCacheStore().cacheMisses(), before);
    auto photo = picture(20, 20);
    cache->cacheContactsImage(photo, 42);
    EXPECT_EQ(cache->findCachedContactsImage(42), photo);
    auto cleanups = cache->imageCacheStore().cacheCleanups();
    scope.harness().memoryWarning();
    EXPECT_EQ(cache->imageCacheStore().cacheCleanups(), cleanups + 1);
    // The contact's number is itself the key in the store. The warning empties the strong part,
    // and the image is then found through its weak entry.
    EXPECT_FALSE(cache->imageCacheStore().isStronglyCached(42));
    EXPECT_EQ(cache->findCachedContactsImage(42), photo);  // still held here

    auto icon = picture(20, 20);
    auto tinted = UIImageF2Utils::imageWithOverlayColor(icon, UIColorF2Theme::F2amber());
    // The same source and colour must give the same object, not a second drawing.
    EXPECT_EQ(UIImageF2Utils::imageWithOverlayColor(icon, UIColorF2Theme::F2amber()), tinted);
    EXPECT_EQ(UIColorF2Theme::hexString(tinted->pixel(2, 2)), "#ff9f0f");
    // Pixel 30 lies in the clear half: the tint colours what is drawn and does not fill the rest.
    EXPECT_TRUE(tinted->pixel(30, 2).isClear());
    auto next = picture(20, 20);
    EXPECT_NE(UIImageF2Utils::imageWithOverlayColor(next, UIColorF2Theme::F2amber()), tinted);
    auto faded = UIImageF2Utils::imageWithMultiplyingAlpha(next, 0.5);
    // The source is opaque there, so half of it is 0.5; the tolerance allows for rounding in the
    // stored channel.
    EXPECT_NEAR(faded->pixel(2, 2).alpha, 0.5, 0.01);

    EXPECT_EQ(UIImageF2Utils::stretchableImageWithColor(UIColorF2Theme::F2red())->size().width, 0.5);
    // The rectangle is in points and covers x from 4 to 8 of a picture 8 wide.
    auto half = UIImageF2Utils::imageFromRect(picture(8, 32), {4, 0, 4, 32});
    EXPECT_TRUE(half->pixel(1, 1).isClear());  // the right half: the unfilled one
    // Checked first, because two null results would also be equal in the next line.
    EXPECT_NE(cache->documentImageWithExtension("pdf"), nullptr);
    EXPECT_EQ(cache->documentImageWithExtension("pdf"), cache->documentImageWithExtension("pdf"));
}

// A tinted or faded icon stays cached while someone holds it, after its source image is gone; a
// new image that the allocator puts at the source's address must get results of its own.
TEST(ImageCacheTest, ANewImageAtAFreedAddressGetsItsOwnTintAndFade) {
    ThemeScope scope(themeOptions(false));
    auto icon = picture(20, 20);
    // The results are held to the end of the test, so their cache entries stay findable after the
    // source is gone.
    const auto tinted = UIImageF2Utils::imageWithOverlayColor(icon, UIColorF2Theme::F2amber());
    const auto faded = UIImageF2Utils::imageWithMultiplyingAlpha(icon, 0.5);
    ASSERT_TRUE(tinted && faded);
    // Taken before the reset, as a bare address that does not keep the icon alive.
    const void* iconAddress = icon.get();
    icon.reset();
    const auto next = imageAtAddressOf(iconAddress);
    // Without a reused address the test would prove nothing, so it is skipped rather than passed.
    if (!next) GTEST_SKIP() << "this allocator gave the freed address to no new image";
    // A cache that knew its sources by address alone would hand back the old icon's tint here.
    EXPECT_NE(UIImageF2Utils::imageWithOverlayColor(next, UIColorF2Theme::F2amber()), tinted);
    EXPECT_NE(UIImageF2Utils::imageWithMultiplyingAlpha(next, 0.5), faded);
}

TEST(ImageCacheTest, SharedCacheKeepsAnImageUntilADateAndListsIt) {
    ThemeScope scope(themeOptions(false));
    auto cache = F2ImageCache::sharedCache();
    auto chart = picture(20, 20);
    // The lifetime is given as a point in time instead of a number of seconds. The listing shows
    // 09:40, so the harness clock stands at 09:30 here.
    cache->cacheImage(chart, "chart until ten to", platform::Date::now().addingTimeInterval(600));
    const std::string listing = cache->imageCacheStore().description();
    EXPECT_NE(listing.find("(chart until ten to) => "), std::string::npos) << listing;
    EXPECT_NE(listing.find("expires after 2019-03-14 09:40:00 +0000, cached\n"), std::string::npos) << listing;
    scope.harness().advance(599);
    EXPECT_EQ(cache->findCachedImage("chart until ten to"), chart);
    scope.harness().advance(1);
    // The chart is still held by the test, so only the expiry can explain the miss.
    EXPECT_EQ(cache->findCachedImage("chart until ten to"), nullptr);
}

// The extension is written on the document from 24 points down, centred across it.
TEST(ImageCacheTest, DocumentIconLabelStartsTwentyFourPointsDown) {
    struct Case {
        bool pad;
        double scale;
        const char* extension;
    };
    // The extensions differ, which keeps the saved file names apart: two cases are pad ones, and
    // the scale is not part of the name.
    for (const Case& c : {Case{false, 2, "xls"}, Case{true, 1, "doc"}, Case{true, 2, "ppt"}}) {
        auto options = themeOptions(c.pad);
        options.scale = c.scale;
        ThemeScope scope(options);
        auto cache = F2ImageCache::sharedCache();
        const std::pair<std::shared_ptr<platform::ui::Image>, const char*> icons[] = {
            {cache->documentImageWithExtension(c.extension), "research_document.png"},
            {cache->documentHighlightedImageWithExtension(c.extension), "research_document_highlighted.png"}};
        for (const auto& [icon, backgroundName] : icons) {
            auto bare = platform::ui::Image::named(backgroundName);
            ASSERT_TRUE(icon && bare);
            ASSERT_EQ(icon->scale(), c.scale);
            // The rows where the label changed the background.
            const int width = icon->pixelWidth();
            const int height = icon->pixelHeight();
            // The box starts inside out, so the first changed pixel sets all four sides. If
            // nothing changed, bottom stays -1, which the check after the loops catches.
            int top = height, bottom = -1, left = width, right = -1;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    auto drawn = icon->pixel(x, y);
                    auto under = bare->pixel(x, y);
                    double change = std::abs(drawn.red - under.red) + std::abs(drawn.green - under.green) + std::abs(drawn.blue - under.blue) +
                                    std::abs(drawn.alpha - under.alpha);
                    // The sum runs over four channels, and small differences are ignored so that
                    // they do not widen the box.
                    if (change > 0.1) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            ASSERT_GE(bottom, 0) << c.extension << ": no label drawn";
            // Pixels are turned into points first: at scale 2 a label starting in row 50 starts at
            // 25 points, within the allowed 24 to 27.
            EXPECT_GE(top / c.scale, 24) << c.extension << " @" << c.scale;
            EXPECT_LT(top / c.scale, 27) << c.extension << " @" << c.scale;
            // Compares the untouched columns on both sides, within 2 points. In an icon 100 wide,
            // a label from 30 to 68 leaves 30 and 31.
            EXPECT_NEAR(left, width - 1 - right, 2 * c.scale) << c.extension << " is not centred";
        }
        scope.harness().savePng(std::string("document-icon-") + c.extension + (c.pad ? "-pad" : "-phone"),
                                *platform::ui::ImageView::create(cache->documentImageWithExtension(c.extension)));
    }
}
