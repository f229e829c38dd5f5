/*
 * Checks the theme's colour tables, its font loading and its resource bundle through their static
 * functions. The colour checks compare whole colours or their hex text, and need a ThemeScope only
 * once a named picture is looked up. Fonts stay registered beyond a single test, so the font test
 * works with differences in the load count. The bundle test pins down which folder a file name
 * leads to.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Color;

TEST(NamedColoursTest, ConstructorsHexTextAndTables) {
    // The top byte makes no difference: six digits and the same six digits after FF give an equal
    // colour.
    EXPECT_EQ(UIColorF2Theme::colorWithHex(0xFF292929), UIColorF2Theme::colorWithHex(0x292929));
    EXPECT_EQ(UIColorF2Theme::gridDividerColor(), UIColorF2Theme::colorWithHex(0x292929));
    EXPECT_EQ(UIColorF2Theme::hexString(UIColorF2Theme::F2amber()), "#ff9f0f");
    // Half of 255 is 127.5, and the text must say 80 (128), so the channel is rounded up and not
    // cut to 7f.
    EXPECT_EQ(UIColorF2Theme::hexString(Color(0.5, 0.5, 0.5)), "#808080");
    Color faded = UIColorF2Theme::F2UIColor(UIColorF2Theme::F2blue(), 0.25);
    EXPECT_EQ(faded.alpha, 0.25);
    // Restoring full alpha must give the exact original back, so F2UIColor may change nothing but
    // the alpha.
    EXPECT_EQ(faded.withAlpha(1), UIColorF2Theme::F2blue());
    // A pattern colour (a header's tiled picture) has no red, green and blue: black at that alpha.
    ThemeScope scope(themeOptions(false));
    auto header = platform::ui::Image::named("table_header_flat.png");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(UIColorF2Theme::F2UIColor(Color::patternWithImage(header), 0.5), Color(0, 0, 0, 0.5));
    EXPECT_EQ(UIColorF2Theme::F2green2().red, 0.4);
    // Compared as floats, because 0.9 has no exact binary form and float and double hold different
    // neighbours of it.
    EXPECT_FLOAT_EQ(static_cast<float>(UIColorF2Theme::F2graySectionBackground().alpha), 0.9f);
    EXPECT_EQ(UIColorF2Theme::F2loginMiscButtonTextPressed(), UIColorF2Theme::F2blue3());
    EXPECT_EQ(UIColorF2Theme::gridSelectionColor(), UIColorF2Theme::F2blue4());
    EXPECT_EQ(UIColorF2Theme::colorWithRedByte(255, 0, 0, 51), Color(1, 0, 0, C2F(51)));
    EXPECT_EQ(F2GlobalUIColor::gray21(), F2GlobalUIColor::naturalGray());
    EXPECT_EQ(UIColorF2Theme::hexString(F2GlobalUIColor::naturalGray()), "#aaaaaa");
    EXPECT_EQ(F2GlobalUIColor::blueGray2(), F2GlobalUIColor::amber3());
    EXPECT_EQ(UIColorF2Theme::hexString(F2GlobalUIColor::blueGray1()), "#3c3c40");
}

TEST(FontsTest, FacesRegisterOnceFromTheFontFolder) {
    ThemeScope scope(themeOptions(false));
    // The count runs on across tests in one process, so only differences from this reading mean
    // anything.
    std::size_t before = UIFontF2Theme::loadCountForTesting();
    auto first = UIFontF2Theme::F2kestrolanUnicodeI(13);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->faceName, "KestrolanPropUnicodeI");
    EXPECT_EQ(first->family, "Kestrolan Prop Unicode I");  // the shipped face, not a stand-in
    std::size_t afterFirst = UIFontF2Theme::loadCountForTesting();
    EXPECT_LE(afterFirst - before, 1u);  // an earlier test may have registered it already
    EXPECT_EQ(UIFontF2Theme::F2kestrolanUnicodeI(20)->size, 20);
    // A second size of a registered face must not load its file again.
    EXPECT_EQ(UIFontF2Theme::loadCountForTesting(), afterFirst);

    struct Case {
        std::optional<platform::ui::Font> font;
        const char* family;
    } faces[] = {
        {UIFontF2Theme::F2kestrolanUnicodeBBold(12), "Kestrolan Prop Unicode B"},
        {UIFontF2Theme::F2avenirHeavyStd(19), "Avenir LT Std Heavy"},
        {UIFontF2Theme::F2avenirHeavy(16), "Avenir LT Heavy"},
        {UIFontF2Theme::F2avenirBlack(12), "Avenir LT Black"},
        {F2GlobalUIFont::bpr12(), "Kestrolan Prop Unicode K"},
    };
    for (const auto& face : faces) {
        // Stops here on an empty optional, since the next line dereferences it.
        ASSERT_TRUE(face.font.has_value()) << face.family;
        EXPECT_EQ(face.font->family, face.family);
    }
    EXPECT_EQ(F2GlobalUIFont::am9()->size, 8);
    EXPECT_EQ(F2GlobalUIFont::am9(), F2GlobalUIFont::am8());
    // An unknown face with no file gives an empty optional, not a substitute font.
    EXPECT_FALSE(UIFontF2Theme::fontWithName("NoSuchFace-Regular", 12, "no_such_file.ttf").has_value());
    // Both pairs fit a factor of 1.2: 10 gives 12 and 12.5 gives 15.
    EXPECT_EQ(UIFontF2Theme::F2sizeForPx(10), 12.0f);
    EXPECT_EQ(UIFontF2Theme::F2sizeForPx(12.5f), 15.0f);
}

TEST(ResourceBundleTest, IconsAndFontsComeFromTheMainResources) {
    ThemeScope scope(themeOptions(false));
    auto bundle = R2Ezo::bundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(R2Ezo::bundle(), bundle);
    const std::filesystem::path main = platform::Bundle::main().path();
    EXPECT_EQ(bundle->pathForResource("kxa_icon_60.png"), main / "kxa_icon_60.png");
    // The match is case-sensitive: with PNG in capitals the name is not sent to the main resources
    // and gets a path in the bundle's own folder.
    EXPECT_EQ(bundle->pathForResource("kxa_icon_60.PNG"), bundle->bundlePath() / "kxa_icon_60.PNG");
    EXPECT_EQ(bundle->pathForResource("Kestrolan-PropU_K.ttf"), main / "font" / "Kestrolan-PropU_K.ttf");
    EXPECT_TRUE(std::filesystem::exists(bundle->pathForResource("avenir_lt_std_heavy.otf")));
    EXPECT_EQ(bundle->pathForResource("textfield_dark.png"), bundle->bundlePath() / "textfield_dark.png");

    auto button = bundle->imageNamed("global_btn_black_8_1_8_normal");  // no extension
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->scale(), 2);
    EXPECT_EQ(bundle->imageNamed("no_such_image"), nullptr);
}
