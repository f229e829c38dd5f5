#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/theme/ThemeFixture.h"

namespace {
std::shared_ptr<platform::ui::Image> picture(double width, double height, double scale = 2) {
    auto context = platform::ui::GraphicsContext::createBitmap({width, height}, scale);
    context->setFillColor(platform::ui::Color::white(0.5));
    context->fillRect({0, 0, width / 2, height});
    return context->makeImage();
}
}  // namespace

TEST(ImageCacheTest, ExpiryWeakEntriesAndCounters) {
    ThemeScope scope(themeOptions(false));
    F2ImageCacheStore store;
    auto photo = picture(40, 40);
    store.cacheImage(photo, 17, 600.0);
    store.cacheImage(nullptr, 18);
    scope.harness().advance(599);
    EXPECT_EQ(store.findImageForKey(17), photo);
    scope.harness().advance(1);
    EXPECT_EQ(store.findImageForKey(17), nullptr);
    EXPECT_EQ(store.findImageForKey(18), nullptr);
    EXPECT_EQ(store.entryCount(), 0u);

    auto held = picture(10, 10);
    store.cacheImage(held, "held");
    store.cacheImage(picture(10, 10), "dropped");
    store.clearCache();  // the strong part goes; the dropped image dies
    EXPECT_EQ(store.entryCount(), 1u);
    EXPECT_EQ(store.findImageForKey("held"), held);
    EXPECT_TRUE(store.isStronglyCached("held"));
    EXPECT_EQ(store.findImageForKey("dropped"), nullptr);
    EXPECT_EQ(store.cacheHits(), 2u);
    EXPECT_EQ(store.cacheMisses(), 3u);
    EXPECT_DOUBLE_EQ(store.hitRatio(), 40.0);
    EXPECT_EQ(F2ImageCacheStore::imageCost(*picture(100, 50)), 10000u);
    EXPECT_NE(store.description().find("(held) => "), std::string::npos);
}

TEST(ImageCacheTest, StrongPartStaysUnderItsCostLimit) {
    ThemeScope scope(themeOptions(false));
    F2ImageCacheStore store;
    std::vector<std::shared_ptr<platform::ui::Image>> keep;
    for (int i = 0; i < 6; ++i) {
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
    auto before = cache->imageCacheStore().cacheMisses();
    EXPECT_EQ(cache->findCachedContactsImage(0), nullptr);
    EXPECT_EQ(cache->imageCacheStore().cacheMisses(), before);
    auto photo = picture(20, 20);
    cache->cacheContactsImage(photo, 42);
    EXPECT_EQ(cache->findCachedContactsImage(42), photo);
    auto cleanups = cache->imageCacheStore().cacheCleanups();
    cache->applicationDidReceiveMemoryWarning();
    EXPECT_EQ(cache->imageCacheStore().cacheCleanups(), cleanups + 1);

    auto icon = picture(20, 20);
    auto tinted = UIImageF2Utils::imageWithOverlayColor(icon, UIColorF2Theme::F2amber());
    EXPECT_EQ(UIImageF2Utils::imageWithOverlayColor(icon, UIColorF2Theme::F2amber()), tinted);
    EXPECT_EQ(UIColorF2Theme::hexString(tinted->pixel(2, 2)), "#ff9f0f");
    EXPECT_TRUE(tinted->pixel(30, 2).isClear());
    icon.reset();
    auto next = picture(20, 20);  // may take the freed address: it must not get the old result
    EXPECT_NE(UIImageF2Utils::imageWithOverlayColor(next, UIColorF2Theme::F2amber()), tinted);
    auto faded = UIImageF2Utils::imageWithMultiplyingAlpha(next, 0.5);
    EXPECT_NEAR(faded->pixel(2, 2).alpha, 0.5, 0.01);

    EXPECT_EQ(UIImageF2Utils::stretchableImageWithColor(UIColorF2Theme::F2red())->size().width, 0.5);
    auto half = UIImageF2Utils::imageFromRect(picture(8, 32), {4, 0, 4, 32});
    EXPECT_TRUE(half->pixel(1, 1).isClear());  // the right half: the unfilled one
    EXPECT_NE(cache->documentImageWithExtension("pdf"), nullptr);
    EXPECT_EQ(cache->documentImageWithExtension("pdf"), cache->documentImageWithExtension("pdf"));
}
