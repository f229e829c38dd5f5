// The shared font map keeps every fontset pango hands out until pango's font matching thread
// (which holds a fontset's patterns until it has matched and sorted them, and edits the font
// map's tables when it lets go of the last hold) is known to be done with it. These cases
// watch fontsets die and check that none dies before that thread has been waited for.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/TextLayout.h"

using namespace platform::ui;

namespace {

// A fontset watched for its end, with the drains counted when it was loaded.
struct WatchedFontset {
    bool gone = false;
    std::uint64_t drainsAtLoad = 0;
};

void fontMapTestGone(gpointer data, GObject*) { static_cast<WatchedFontset*>(data)->gone = true; }

// Loads the fontset of `font` as a layout would (the caller holds the text lock), watches it and
// drops the reference the load gave.
void fontMapTestWatch(PangoContext* context, const Font& font, WatchedFontset& watched) {
    PangoFontDescription* description = FontMap::createDescription(font);
    PangoFontset* set = pango_context_load_fontset(context, description, nullptr);
    pango_font_description_free(description);
    ASSERT_TRUE(set);
    g_object_weak_ref(G_OBJECT(set), fontMapTestGone, &watched);
    g_object_unref(set);
}

// Lays out a line in a size no one used before: a fontset pango makes anew.
void fontMapTestLayOutNewSize(int index) {
    TextLayout layout("Quote " + std::to_string(index), Font::systemFont(9 + index / 97.0));
    layout.size();
}

}  // namespace

// Pango's own cache lets a fontset go once 256 newer ones were used; the font map keeps it until
// it has waited for the matching thread, so pango's release is never the last hold.
TEST(FontMap, AFontsetPangoLetsGoLivesUntilTheMatchingThreadWasWaitedFor) {
    WatchedFontset watched;
    watched.drainsAtLoad = FontMap::drainsForTesting();
    PangoContext* context = nullptr;
    {
        std::lock_guard lock(FontMap::pangoMutex());
        context = FontMap::createContext();
        fontMapTestWatch(context, Font::systemFont(8.123), watched);
    }
    ASSERT_FALSE(watched.gone) << "pango's cache and the font map hold it";
    for (int i = 0; i < 700 && !watched.gone; ++i) {
        fontMapTestLayOutNewSize(i);
        if (watched.gone) {
            EXPECT_GT(FontMap::drainsForTesting(), watched.drainsAtLoad) << "gone at layout " << i;
        }
    }
    EXPECT_TRUE(watched.gone) << "what the font map keeps is bounded";
    EXPECT_LE(FontMap::keptFontsetsForTesting(), 256u);
    std::lock_guard lock(FontMap::pangoMutex());
    g_object_unref(context);
}

// Pango lays out text of its own inside some calls (a font's metrics measure a sample line on a
// context made on the font's own map): the fontsets those layouts load are kept as well.
TEST(FontMap, FontsetsLoadedThroughPangosOwnMapAreKeptToo) {
    PangoContext* ours = nullptr;
    PangoFont* font = nullptr;
    PangoContext* pangos = nullptr;
    {
        std::lock_guard lock(FontMap::pangoMutex());
        ours = FontMap::createContext();
        PangoFontDescription* description = FontMap::createDescription(Font::systemFont(6.789));
        font = pango_context_load_font(ours, description);
        pango_font_description_free(description);
        ASSERT_TRUE(font);
        pangos = pango_font_map_create_context(pango_font_get_font_map(font));
        ASSERT_NE(pango_context_get_font_map(pangos), FontMap::fontMap()) << "a context on pango's map, not ours";
    }

    const std::size_t keptBefore = FontMap::keptFontsetsForTesting();
    const std::uint64_t drainsBefore = FontMap::drainsForTesting();
    {
        std::lock_guard lock(FontMap::pangoMutex());
        PangoFontDescription* other = FontMap::createDescription(Font::systemFont(6.987));
        g_object_unref(pango_context_load_fontset(pangos, other, nullptr));
        pango_font_description_free(other);
    }
    EXPECT_TRUE(FontMap::keptFontsetsForTesting() > keptBefore || FontMap::drainsForTesting() > drainsBefore)
        << "the fontset is held by the font map, not only by pango's cache";

    std::lock_guard lock(FontMap::pangoMutex());
    // A font's metrics go through that path too, and still read as they should.
    PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
    EXPECT_GT(pango_font_metrics_get_ascent(metrics), 0);
    pango_font_metrics_unref(metrics);
    g_object_unref(pangos);
    g_object_unref(font);
    g_object_unref(ours);
}

// A change of fonts empties pango's caches at once and starts another matching thread: the font
// map waits for the old one first.
TEST(FontMap, AChangeOfFontsWaitsForTheMatchingThreadBeforePangoEmptiesItsCaches) {
    WatchedFontset watched;
    watched.drainsAtLoad = FontMap::drainsForTesting();
    {
        std::lock_guard lock(FontMap::pangoMutex());
        PangoContext* context = FontMap::createContext();
        fontMapTestWatch(context, Font::systemFont(7.321), watched);
        g_object_unref(context);
        FontMap::fontsChanged();
        EXPECT_TRUE(watched.gone) << "pango's caches were emptied and the font map let go";
    }
    EXPECT_GT(FontMap::drainsForTesting(), watched.drainsAtLoad);
    // Text still lays out on the fonts as they are now.
    EXPECT_GT(measureText("After the change", Font::systemFont(12)).width, 0);
}

// Layouts on several threads at once, with fonts changing meanwhile: every fontset load runs
// under the text lock and the matching thread never has the last hold.
TEST(FontMap, LayoutsOnManyThreadsWhileFontsChange) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 150; ++i) fontMapTestLayOutNewSize(1000 * (t + 1) + i);
        });
    for (int i = 0; i < 5; ++i) {
        std::lock_guard lock(FontMap::pangoMutex());
        FontMap::fontsChanged();
    }
    for (auto& thread : threads) thread.join();
    EXPECT_LE(FontMap::keptFontsetsForTesting(), 256u);
}

TEST(FontMapDeathTest, LoadingFontsWithoutTheTextLockAborts) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is compiled out";
#endif
    PangoContext* context = nullptr;
    {
        std::lock_guard lock(FontMap::pangoMutex());
        context = FontMap::createContext();
    }
    EXPECT_DEATH(
        {
            PangoFontDescription* description = FontMap::createDescription(Font::systemFont(13.5));
            g_object_unref(pango_context_load_fontset(context, description, nullptr));
        },
        "instead of a thread holding the text lock");
    std::lock_guard lock(FontMap::pangoMutex());
    g_object_unref(context);
}
