/*
 * Checks the themes' values, the handling of the current theme, the generated bar pictures and
 * what bars on screen take from the theme. A ThemeScope is opened before a theme is made, because
 * many values depend on the idiom and system version it sets up. Two tests walk tables of cases
 * with a fresh scope for each row, so no row sees the theme or version of the one before. The
 * others run as a phone on the default version.
 */
#include <gtest/gtest.h>

#include "platform/ui/Appearance.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Color;
using platform::ui::KeyboardAppearance;

namespace {

// The flag has to match the idiom of the open scope, since it picks only the theme class and does
// not touch the device.
std::shared_ptr<KXTheme> themeFor(bool pad) {
    if (pad) return F2ThemePad::create();
    return F2Theme::create();
}

// Counts the calls to applyUIAppearance and does not pass them on, so making it current leaves the
// shared appearance settings alone.
class CountingTheme : public F2Theme {
public:
    // Hides the inherited create, so that the caller gets the derived type and can read the
    // counter.
    static std::shared_ptr<CountingTheme> create() { return std::shared_ptr<CountingTheme>(new CountingTheme()); }
    void applyUIAppearance() override { ++applied; }
    int applied = 0;
};

}  // namespace

TEST(ThemeTest, ValuesByIdiomAndVersion) {
    struct Case {
        bool pad;
        const char* version;
        std::uint32_t gridBackground;
        std::uint32_t headerForColumn;
        double viewLibCellHeight, gutter, imapOffset;
        KeyboardAppearance keyboard;
        // The toolbar picture: the flat one-pixel strip from version 7, below it the older look's
        // framework picture of the idiom (the phone's 320 points wide, the tablet's 1024).
        double toolbarWidth;
    } cases[] = {
        {false, "12.0", 0x1F1F1F, 0x7E7E7E, 35, 0, 20, KeyboardAppearance::Dark, 0.5},
        {false, "6.1", 0x1F1F1F, 0x7E7E7E, 35, 0, 20, KeyboardAppearance::Default, 320},
        {true, "7.0", 0x131313, 0x909090, 44, 15, 5, KeyboardAppearance::Dark, 0.5},
        {true, "6.0", 0x131313, 0x909090, 44, 15, 5, KeyboardAppearance::Default, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pad ? "pad " : "phone ") + c.version);
        ThemeScope scope(themeOptions(c.pad, c.version));
        auto theme = themeFor(c.pad);
        EXPECT_EQ(UIColorF2Theme::hexString(theme->colorForGridBackground()), UIColorF2Theme::hexString(UIColorF2Theme::colorWithHex(c.gridBackground)));
        EXPECT_EQ(theme->colorForCellStyleHeaderForColumn(), UIColorF2Theme::colorWithHex(c.headerForColumn));
        EXPECT_EQ(theme->heightForDefaultViewLibCell(), c.viewLibCellHeight);
        EXPECT_EQ(theme->leftGutterForViewLib(), c.gutter);
        EXPECT_EQ(theme->imapColorScaleYOffset(), c.imapOffset);
        EXPECT_EQ(theme->keyboardAppearance(), c.keyboard);
        EXPECT_EQ(theme->maxViewLibColumn0Width(), 140);
        EXPECT_EQ(theme->tableSectionHeaderHeight(), 35);
        EXPECT_EQ(theme->generalBackgroundColor(), UIColorF2Theme::colorWithHex(0x181818));
        EXPECT_TRUE(theme->bgColorForCellStyleHeader().isPattern());
        auto toolbar = theme->imageForGlobalToolbar();
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(toolbar->size(), (platform::ui::Size{c.toolbarWidth, 44}));
        // The half point strip has one inset, 0.5 at the bottom. The framework pictures, 320 or
        // 1024 wide, have none. A width below 1 tells the two kinds apart.
        EXPECT_EQ(toolbar->capInsets(), (platform::ui::EdgeInsets{0, 0, c.toolbarWidth < 1 ? c.toolbarWidth : 0, 0}));
        EXPECT_NE(theme->imageForSortAscending(), nullptr);
        // A disabled title differs from an enabled one by colour and keeps the font.
        EXPECT_EQ(theme->chromeButtonTitleDisabledAttributes().font, theme->chromeButtonTitleAttributes().font);
        EXPECT_EQ(theme->chromeButtonTitleDisabledAttributes().color, UIColorF2Theme::colorWithHex(0x808080));
    }
}

TEST(ThemeTest, CurrentThemeAppliesOnceAndBareThemeRefuses) {
    ThemeScope scope(themeOptions(false));
    // Without a current theme the static colour is an empty optional, not an exception as with the
    // bare theme below.
    EXPECT_FALSE(UIColorF2Theme::gridBackgroundColor().has_value());
    auto theme = CountingTheme::create();
    KXTheme::setTheme(theme);
    // Setting the theme that is already current must not apply it a second time.
    KXTheme::setTheme(theme);
    EXPECT_EQ(theme->applied, 1);
    // The expected colour is 0x181818, the value the themes give as generalBackgroundColor, and
    // not the 0x1F1F1F of the phone's colorForGridBackground.
    EXPECT_EQ(UIColorF2Theme::gridBackgroundColor(), UIColorF2Theme::colorWithHex(0x181818));

    auto bare = KXTheme::create();
    try {
        bare->amberColor();
        // Reached only if the getter returns instead of throwing.
        FAIL() << "a bare theme answered";
    } catch (const KXInvalidArgumentException& failure) {
        EXPECT_STREQ(failure.what(), "No KXTheme selected");
    }
    // Applying is the exception to the refusal: a bare theme accepts the call.
    EXPECT_NO_THROW(bare->applyUIAppearance());
}

TEST(ThemeTest, FlatToolbarImageIsOneDevicePixelWithHairline) {
    ThemeScope scope(themeOptions(false));
    auto image = F2Theme::create()->imageForGlobalToolbar();
    // Half a point is one pixel at two pixels per point, and the 44 point height gives 44 * 2 = 88
    // pixel rows.
    EXPECT_EQ(image->size().width, 0.5);
    EXPECT_EQ(image->pixelHeight(), 88);
    // Pixel coordinates count from the top: row 0 is the black hairline and row 40 lies in the
    // plain fill.
    EXPECT_EQ(image->pixel(0, 0), Color::black());
    EXPECT_EQ(UIColorF2Theme::hexString(image->pixel(0, 40)), "#3c3c40");
    // The bottom inset is one pixel high, the same 0.5 as the width.
    EXPECT_EQ(image->capInsets().bottom, 0.5);
}

TEST(ThemeTest, LandscapeBarBackgroundFollowsScreen) {
    // Landscape metrics take the screen's long side as the width: 568 or 480 on phones, 1024 on
    // the tablet. The height falls to 32 on the phone only. Default metrics keep the phone's 320
    // by 44 even though the screen is 480 high.
    struct Case {
        bool pad;
        double screenHeight;
        platform::ui::BarMetrics metrics;
        double width, height;
    } cases[] = {
        {false, 568, platform::ui::BarMetrics::LandscapePhone, 568, 32},
        {false, 480, platform::ui::BarMetrics::LandscapePhone, 480, 32},
        {false, 480, platform::ui::BarMetrics::Default, 320, 44},
        {true, 1024, platform::ui::BarMetrics::LandscapePhone, 1024, 44},
    };
    for (const auto& c : cases) {
        auto options = themeOptions(c.pad, "6.1");
        // The size is given upright, with the long side as height, and has to be in the options
        // before the scope builds its harness from them.
        options.screenSize = platform::ui::Size{c.pad ? 768.0 : 320.0, c.screenHeight};
        ThemeScope scope(options);
        auto image = F2Theme::create()->generateNavigationBarBackgroundForBarMetrics(c.metrics);
        EXPECT_EQ(image->size().width, c.width);
        EXPECT_EQ(image->size().height, c.height);
        EXPECT_EQ(UIColorF2Theme::hexString(image->pixel(0, 0)), "#333333");  // grey 0.2 on top
    }
}

TEST(ThemeTest, AppearanceReachesLaterBarsAndBarsInThePhonePopover) {
    ThemeScope scope(themeOptions(false));
    // The theme is set before the bars exist, so they can get its look only from the appearance
    // settings, not from a direct call.
    KXTheme::setTheme(F2Theme::create());
    auto root = platform::ui::View::create({0, 0, 320, 568});
    auto bar = platform::ui::NavigationBar::create({0, 20, 320, 44});
    bar->pushNavigationItem(platform::ui::NavigationItem::create("Quotes"), false);
    auto popover = platform::ui::View::create({0, 100, 320, 300});
    // The name makes this plain view count as the phone popover's container, so rules limited to
    // that container reach the bar inside it.
    platform::ui::Appearance::addContainerName(*popover, F2Theme::kPopoverControllerPhone);
    auto popoverBar = platform::ui::NavigationBar::create({0, 0, 320, 44});
    auto toolbar = platform::ui::Toolbar::create({0, 524, 320, 44});
    popover->addSubview(popoverBar);
    root->addSubview(bar);
    root->addSubview(popover);
    root->addSubview(toolbar);
    scope.harness().show(root);

    EXPECT_EQ(bar->effectiveBarTintColor(), UIColorF2Theme::colorWithHex(0x3C3C40));
    EXPECT_EQ(bar->effectiveTitleTextAttributes().color, Color::whiteColor());
    EXPECT_EQ(bar->effectiveTitleTextAttributes().font->faceName, "AvenirLT-Heavy");
    EXPECT_EQ(UIColorF2Theme::hexString(bar->effectiveBackgroundImage(platform::ui::BarMetrics::Default)->pixel(0, 0)), "#3c3c40");
    // Both bars are asked for the same metrics, so the lighter grey here, against #3c3c40 above,
    // can come only from the container.
    EXPECT_EQ(UIColorF2Theme::hexString(popoverBar->effectiveBackgroundImage(platform::ui::BarMetrics::Default)->pixel(0, 0)), "#717171");
    EXPECT_EQ(UIColorF2Theme::hexString(
                  toolbar->effectiveBackgroundImage(platform::ui::BarPosition::Bottom, platform::ui::BarMetrics::Default)->pixel(0, 0)),
              "#3c3c40");
    scope.harness().savePng("theme-bars-phone");
}
