/*
 * Supplies the theme's colours, fonts, sizes and images, and writes them into the platform's
 * appearance settings. The getters can be used on their own, and the appearance methods draw on
 * several of them, so changing a chrome colour also changes the bars. applyUIAppearance() picks
 * one of two sets by system version: flat colours from 7 on, or drawn gradients and stretched
 * bundle images below. Each set styles the bars in general first and then gives bars inside
 * popovers their own values. Images for the bars are drawn at the main screen's scale or loaded by
 * name.
 */
#include "src/theme/F2Theme/F2Theme.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Appearance;
using platform::ui::BarMetrics;
using platform::ui::BarPosition;
using platform::ui::Color;
using platform::ui::ControlState;
using platform::ui::Image;

namespace {

bool themeIsPhone() { return platform::Device::current().idiom() == platform::Device::Idiom::Phone; }

// A pattern colour of a main-resource image; clear when the image is missing.
Color themePatternColorOfImage(const char* name) {
    auto image = Image::named(name);
    return image ? Color::patternWithImage(image) : Color::clear();
}

// Looks in the framework bundle, whereas Image::named() is used for the main resources. The result
// is null when there is no bundle, so callers must allow for that.
std::shared_ptr<Image> themeFrameworkImage(const char* name) {
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

}  // namespace

std::shared_ptr<F2Theme> F2Theme::create() { return std::shared_ptr<F2Theme>(new F2Theme()); }

Color F2Theme::amberColor() const { return UIColorF2Theme::F2amber(); }
Color F2Theme::colorForCellStyleDefault() const { return UIColorF2Theme::F2amber(); }
Color F2Theme::colorForCellStyleSecurity() const { return Color::whiteColor(); }
Color F2Theme::colorForCellStyleHeaderForColumn() const { return UIColorF2Theme::F2gray3(); }
Color F2Theme::colorForCellStyleHeaderForSortColumn() const { return UIColorF2Theme::F2blue(); }
Color F2Theme::colorForCellStyleSection() const { return UIColorF2Theme::F2amber(); }
Color F2Theme::colorForCellStyleTotals() const { return UIColorF2Theme::F2amber(); }
Color F2Theme::colorGreenForViewLib() const { return UIColorF2Theme::F2green(); }
Color F2Theme::colorRedForViewLib() const { return UIColorF2Theme::F2red(); }
Color F2Theme::bgColorForCellStyleDefault() const { return UIColorF2Theme::F2gray1(); }
Color F2Theme::bgColorForCellStyleTotals() const { return UIColorF2Theme::colorWithWhiteByte(50, 255); }
Color F2Theme::generalBackgroundColor() const { return UIColorF2Theme::colorWithHex(0x181818); }
Color F2Theme::popoverNavigationBarBackgroundColor() const { return UIColorF2Theme::colorWithHex(0x717171); }

// The pattern colours are made on first use and kept for the life of the process.
Color F2Theme::bgColorForCellStyleHeader() const {
    // The first result is kept whatever it is: if the image is missing at that moment, the clear
    // colour stays and the image is not looked up again. The other two pattern colours work the
    // same way.
    static const Color kept = themePatternColorOfImage("table_header_flat.png");
    return kept;
}
Color F2Theme::bgColorForCellStyleSection() const {
    static const Color kept = themePatternColorOfImage("section_header_tapable.png");
    return kept;
}
Color F2Theme::bgColorForCellStyleExceptionHeader() const {
    static const Color kept = themePatternColorOfImage("prt_exception_header.png");
    return kept;
}

// Components run from 0 to 1, so byte values are divided by 255.0, here giving about 0.12. The
// decimal point matters: 31 / 255 in integers would be 0.
Color F2Theme::colorForGridBackground() const { return Color(31 / 255.0, 31 / 255.0, 31 / 255.0); }
Color F2Theme::bgColorForViewLibChangeUp() const { return Color(0, 91 / 255.0, 0); }
Color F2Theme::bgColorForViewLibChangeDown() const { return Color(114 / 255.0, 5 / 255.0, 24 / 255.0); }
Color F2Theme::bgColorForViewLibChangeText() const { return UIColorF2Theme::F2darkAmber(); }

// These font getters return optionals, so callers have to handle the case of no font.
std::optional<platform::ui::Font> F2Theme::fontForCellStyleDefault() const { return UIFontF2Theme::F2kestrolanUnicodeI(13); }
std::optional<platform::ui::Font> F2Theme::fontForCellStyleSecurity() const { return UIFontF2Theme::F2kestrolanUnicodeBBold(12); }
std::optional<platform::ui::Font> F2Theme::fontForCellStyleHeader() const { return UIFontF2Theme::F2avenirBlack(12); }
std::optional<platform::ui::Font> F2Theme::fontForCellStyleSection() const { return UIFontF2Theme::F2avenirBlack(12); }

double F2Theme::imapColorScaleYOffset() const { return 20; }
double F2Theme::tableSectionHeaderHeight() const { return 35; }
double F2Theme::heightForDefaultViewLibCell() const { return 35; }
double F2Theme::leftGutterForViewLib() const { return 0; }
double F2Theme::maxViewLibColumn0Width() const { return 140; }

std::shared_ptr<Image> F2Theme::imageForSortAscending() const { return Image::named("sort_arrow_ascending.png"); }
std::shared_ptr<Image> F2Theme::imageForSortDescending() const { return Image::named("sort_arrow_descending.png"); }
std::shared_ptr<Image> F2Theme::imageForHeaderBackground() const {
    return UIImageF2Utils::stretchableImage(Image::named("table_header_flat.png"), 0, 0);
}

// Draws a narrow strip of chrome colour with a black hairline, meant to be stretched across the
// bar. The strip is only as wide as the line is thick, since all its columns are alike.
std::shared_ptr<Image> F2Theme::flatToolbarImage() const {
    double scale = platform::ui::Screen::main().scale();
    // Half a point, rounded to whole pixels so that the line stays sharp: at scale 1 it is 1 point
    // (1 pixel), at scale 2 it is 0.5 (1 pixel), and at scale 3 it is 2/3 (2 pixels).
    double t = std::round(scale * 0.5) / scale;
    auto context = platform::ui::GraphicsContext::createBitmap({t, 44}, scale);
    // The colour fills the whole strip first; drawn after the black line, it would cover it.
    context->setFillColor(chromeBackgroundColor());
    context->fillRect({0, 0, t, 44});
    context->setFillColor(Color::black());
    context->fillRect({0, 0, t, t});
    return context->makeImage()->stretchable({0, 0, t, 0});
}

std::shared_ptr<Image> F2Theme::imageForGlobalToolbar() const {
    if (F2DeviceSystemMajorVersion() >= 7) return flatToolbarImage();
    return UIImageF2Utils::stretchableImage(themeFrameworkImage("global_toolbar_background_os6.png"), 0, 0);
}

Color F2Theme::chromeBackgroundColor() const { return UIColorF2Theme::colorWithHex(0x3C3C40); }
Color F2Theme::chromeTitleColor() const { return Color::whiteColor(); }

platform::ui::TextAttributes F2Theme::chromeTitleAttributes() const {
    platform::ui::TextAttributes attributes;
    attributes.font = UIFontF2Theme::F2avenirHeavy(16);
    attributes.color = chromeTitleColor();
    // With no offset and a blur of 10, the shadow spreads evenly around the letters as a dark
    // halo.
    attributes.shadow = platform::ui::TextShadow{{0, 0}, 10, Color::black()};
    return attributes;
}

Color F2Theme::chromeButtonTitleColor() const { return UIColorF2Theme::colorWithHex(0xCCCCCC); }
Color F2Theme::chromeButtonTitleDisabledColor() const { return UIColorF2Theme::colorWithHex(0x808080); }

platform::ui::TextAttributes F2Theme::chromeButtonTitleAttributes() const {
    platform::ui::TextAttributes attributes;
    attributes.font = UIFontF2Theme::F2avenirMedium(16);
    attributes.color = chromeButtonTitleColor();
    return attributes;
}

platform::ui::TextAttributes F2Theme::chromeButtonTitleDisabledAttributes() const {
    // Starts from the normal attributes, so a button keeps its font when it is disabled and only
    // the colour differs.
    platform::ui::TextAttributes attributes = chromeButtonTitleAttributes();
    attributes.color = chromeButtonTitleDisabledColor();
    return attributes;
}

platform::ui::KeyboardAppearance F2Theme::keyboardAppearance() const {
    return F2DeviceSystemMajorVersion() >= 7 ? platform::ui::KeyboardAppearance::Dark : platform::ui::KeyboardAppearance::Default;
}

// Exactly one of the two sets is applied per call, and the version 7 set leaves out the gradient
// and button images of the older one.
void F2Theme::applyUIAppearance() {
    if (F2DeviceSystemMajorVersion() >= 7) {
        applyUIAppearanceOS7();
    } else {
        applyUIAppearanceOS6();
    }
}

void F2Theme::applyUIAppearanceOS7() {
    // One image serves both the navigation bar and the toolbar, so the two match.
    auto background = UIImageF2Utils::stretchableImageWithColor(chromeBackgroundColor());
    Appearance::forClass("NavigationBar")
        .setBarStyle(platform::ui::BarStyle::Default)
        .setBarTintColor(chromeBackgroundColor())
        .setBackgroundImage(background, BarMetrics::Default)
        .setTintColor(chromeButtonTitleColor())
        .setShadowImage(UIImageF2Utils::stretchableImageWithColor(Color::black()))
        .setTitleTextAttributes(chromeTitleAttributes());
    // The general background above would otherwise reach bars inside this popover class too; the
    // null image takes it away for them alone.
    Appearance::whenContainedIn("NavigationBar", {kPopoverController}).setBackgroundImage(nullptr, BarMetrics::Default);
    Appearance::forClass("Toolbar").setBackgroundImage(background, BarPosition::Any, BarMetrics::Default);
    // Bars in the phone popover class get a lighter flat grey in place of the chrome colour.
    Appearance::whenContainedIn("NavigationBar", {kPopoverControllerPhone})
        .setBackgroundImage(UIImageF2Utils::stretchableImageWithColor(popoverNavigationBarBackgroundColor()), BarMetrics::Default);
    // Disabled needs an entry of its own, or the dimmed title colour would not be used.
    Appearance::forClass("BarButtonItem")
        .setTitleTextAttributes(chromeButtonTitleAttributes(), ControlState::Normal)
        .setTitleTextAttributes(chromeButtonTitleDisabledAttributes(), ControlState::Disabled);
}

// Sets the shared gradient for the default bar height, then lets the three setup methods add
// tints, titles, button images and the popover exceptions.
void F2Theme::applyUIAppearanceOS6() {
    auto gradient = generateNavigationBarBackgroundForBarMetrics(BarMetrics::Default);
    Appearance::forClass("NavigationBar").setBackgroundImage(gradient, BarMetrics::Default);
    Appearance::forClass("Toolbar").setBackgroundImage(gradient, BarPosition::Any, BarMetrics::Default);
    setupNavigationBarAppearance();
    setupToolbarAppearance();
    setupBarButtonItemAppearance();
}

void F2Theme::setupNavigationBarAppearance() {
    auto bar = Appearance::forClass("NavigationBar");
    // A phone on its side has a bar 32 points high instead of 44, so it gets an image drawn for
    // that height. Other devices go without one.
    if (themeIsPhone()) bar.setBackgroundImage(generateNavigationBarBackgroundForBarMetrics(BarMetrics::LandscapePhone), BarMetrics::LandscapePhone);
    // The title shift is set for the default metrics only, so the lower landscape bar is not
    // adjusted here.
    bar.setTintColor(Color::black()).setTitleVerticalPositionAdjustment(4, BarMetrics::Default);
    // Both the general and the popover rule below call this, which keeps their titles the same:
    // size 19 on a phone and 21 elsewhere, over a sharp black shadow at 40% opacity, one point
    // off.
    auto titleAttributes = [] {
        platform::ui::TextAttributes attributes;
        attributes.font = UIFontF2Theme::F2avenirHeavyStd(themeIsPhone() ? 19 : 21);
        attributes.color = Color::whiteColor();
        attributes.shadow = platform::ui::TextShadow{{0, 1}, 0, Color::white(0, 0.4)};
        return attributes;
    };
    bar.setTitleTextAttributes(titleAttributes());
    // Repeats the title style but clears the gradient, which is meant for full bars and not for
    // this popover class.
    Appearance::whenContainedIn("NavigationBar", {kPopoverController})
        .setTitleTextAttributes(titleAttributes())
        .setBackgroundImage(nullptr, BarMetrics::Default);
    Appearance::whenContainedIn("NavigationBar", {kPopoverControllerPhone})
        .setBackgroundImage(UIImageF2Utils::stretchableImageWithColor(popoverNavigationBarBackgroundColor()), BarMetrics::Default);
}

void F2Theme::setupToolbarAppearance() { Appearance::forClass("Toolbar").setTintColor(Color::black()); }

void F2Theme::setupBarButtonItemAppearance() {
    auto item = Appearance::forClass("BarButtonItem");
    item.setTintColor(Color::black());
    // Normal and disabled titles share font and shadow and differ only in the colour passed in:
    // nearly white, or a light grey at a quarter of full opacity.
    auto attributes = [](Color text) {
        platform::ui::TextAttributes result;
        result.font = platform::ui::Font::boldSystemFont(12);
        result.color = text;
        result.shadow = platform::ui::TextShadow{{0, 0}, 0, Color::white(0.1, 0.05)};
        return result;
    };
    item.setTitleTextAttributes(attributes(Color::white(0.95)), ControlState::Normal);
    item.setTitleTextAttributes(attributes(Color::white(0.8, 0.25)), ControlState::Disabled);
    // Each image is tied to the control state it is shown in; a further state needs its own pair
    // here.
    const std::pair<const char*, ControlState> backgrounds[] = {{"global_btn_black_8_1_8_normal", ControlState::Normal},
                                                                {"global_btn_black_8_1_8_pressed", ControlState::Highlighted},
                                                                {"global_btn_black_8_1_8_disabled", ControlState::Disabled}};
    for (const auto& [name, state] : backgrounds) {
        // The caps of 8 keep the button's edges and corners from being stretched as titles grow
        // wider.
        item.setBackgroundImage(UIImageF2Utils::stretchableImage(themeFrameworkImage(name), 8, 8), state, BarMetrics::Default);
    }
    auto resizable = [](const char* name, platform::ui::EdgeInsets insets) {
        // The check is needed because calling stretchable() through a null pointer would be
        // undefined behaviour; a missing image is handed on as null instead.
        auto image = themeFrameworkImage(name);
        return image ? image->stretchable(insets) : nullptr;
    };
    // The insets run top, left, bottom, right. The left end, 17 wide against 7 on the right, is
    // kept unstretched. The landscape image below has smaller ones, 11 instead of 16 at top and
    // bottom, to suit the lower bar.
    item.setBackButtonBackgroundImage(resizable("global_barbtn_back.png", {16, 17, 16, 7}), ControlState::Normal, BarMetrics::Default);
    item.setBackButtonBackgroundImage(resizable("global_barbtn_back_landscape.png", {11, 15, 11, 5}), ControlState::Normal,
                                      BarMetrics::LandscapePhone);
    // Back buttons in the phone popover class get an image of their own for the default metrics,
    // with a fixed cap of 17 on the left.
    Appearance::whenContainedIn("BarButtonItem", {kPopoverControllerPhone})
        .setBackButtonBackgroundImage(UIImageF2Utils::stretchableImage(themeFrameworkImage("global_barbtn_popover_back.png"), 17, 0),
                                      ControlState::Normal, BarMetrics::Default);
}

// Chooses the size to draw. A pad gets 1024 by 44 whatever the metrics, a phone 320 by 44, or a
// height of 32 for the landscape metrics.
std::shared_ptr<Image> F2Theme::generateNavigationBarBackgroundForBarMetrics(BarMetrics metrics) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) return generateNavigationBarBackground({1024, 44});
    if (metrics != BarMetrics::LandscapePhone) return generateNavigationBarBackground({320, 44});
    // The screen's height becomes the bar's width once the phone is turned: a height of exactly
    // 568 gives 568 by 32, and any other height gives 480 by 32.
    double width = themeIsPhone() && platform::ui::Screen::main().bounds().size.height == 568 ? 568 : 480;
    return generateNavigationBarBackground({width, 32});
}

// Draws at the screen's scale, so the size is in points and the bitmap has the matching number of
// pixels.
std::shared_ptr<Image> F2Theme::generateNavigationBarBackground(platform::ui::Size size) {
    auto context = platform::ui::GraphicsContext::createBitmap(size, platform::ui::Screen::main().scale());
    // The grey darkens slightly over the first 95% and falls to black in the rest, which reads as
    // a bottom edge. In a bar 44 high the fall starts at 41.8 and takes 2.2 points; at 32 high it
    // starts at 30.4 and takes 1.6.
    platform::ui::Gradient gradient{{{0.0, Color::white(0.2)}, {0.95, Color::white(0.16)}, {1.0, Color::black()}}};
    // Both points share the same x, so the gradient runs straight down and every column is alike.
    context->drawLinearGradient(gradient, {size.width / 2, 0}, {size.width / 2, size.height}, false);
    return context->makeImage();
}
