/*
 * Draws sample screens of the theme's colours, fonts and controls, saves them as pictures and
 * checks two pixels of each. The test picks a device, installs the matching theme and only then
 * builds the screen, because the builder reads the current theme. The builder stacks its rows from
 * top to bottom with a running y and can leave out the colour part or the control part, so that a
 * small screen holds what is asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/theme/F2ThemedInput/F2TextField.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/theme/F2ThemedInput/UIViewF2Theme.h"
#include "src/theme/GlobalUI/F2ButtonAvenirBlackRounded.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/F2LabelKXUnicodeBBold.h"
#include "src/theme/GlobalUI/F2LabelKXUnicodeI.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace {

using Swatch = std::pair<const char*, Color>;

// The order here is the order on the screen, filled row by row. There are 36 entries, which makes
// six full rows of 6 or three of 12.
std::vector<Swatch> paletteSwatches() {
    using C = UIColorF2Theme;
    return {{"F2amber", C::F2amber()}, {"F2darkAmber", C::F2darkAmber()}, {"F2amber2", C::F2amber2()}, {"F2lightAmber", C::F2lightAmber()},
            {"F2yellow", C::F2yellow()}, {"F2red", C::F2red()}, {"F2green", C::F2green()}, {"F2green2", C::F2green2()},
            {"F2blue", C::F2blue()}, {"F2blue2", C::F2blue2()}, {"F2blue3", C::F2blue3()}, {"F2blue4", C::F2blue4()},
            {"F2gray1", C::F2gray1()}, {"F2gray2", C::F2gray2()}, {"F2gray3", C::F2gray3()}, {"F2gray4", C::F2gray4()},
            {"F2gray5", C::F2gray5()}, {"F2gray6", C::F2gray6()}, {"F2gray7", C::F2gray7()}, {"F2gray8", C::F2gray8()},
            {"F2gray9", C::F2gray9()}, {"F2gray10", C::F2gray10()}, {"F2gray11", C::F2gray11()}, {"F2gray12", C::F2gray12()},
            {"HighUp", C::F2HighUpChangeBackground()}, {"MidUp", C::F2MidUpChangeBackground()}, {"LowUp", C::F2LowUpChangeBackground()},
            {"LowDown", C::F2LowDownChangeBackground()}, {"MidDown", C::F2MidDownChangeBackground()}, {"HighDown", C::F2HighDownChangeBackground()},
            {"UpAbs", C::F2UpAbsChangeText()}, {"DownAbs", C::F2DownAbsChangeText()}, {"gridDivider", C::gridDividerColor()},
            {"blueGray1", F2GlobalUIColor::blueGray1()}, {"taffy", F2GlobalUIColor::taffy()}, {"magenta2", F2GlobalUIColor::magenta2()}};
}

// A theme has to be installed before the call. The bar is drawn in either case; the toolbar at the
// bottom belongs to the controls part.
std::shared_ptr<platform::ui::View> themeSampleScreen(double width, double height, bool colours, bool controls) {
    auto theme = KXTheme::theme();
    auto root = platform::ui::View::create({0, 0, width, height});
    root->setBackgroundColor(theme->generalBackgroundColor());
    auto bar = platform::ui::NavigationBar::create({0, 20, width, 44});
    bar->pushNavigationItem(platform::ui::NavigationItem::create("Theme"), false);
    root->addSubview(bar);

    // The next free y, moved on by each row. The bar ends at 20 + 44 = 64, so the content starts a
    // little below it.
    double y = 70;
    if (colours) {
    root->addSubview(UIViewF2Theme::F2viewForTableViewHeader({0, y, width, 22}, "NAMED COLOURS"));
    y += 26;
    auto swatches = paletteSwatches();
    const int columns = width > 400 ? 12 : 6;
    // Five points stay free at each side: a width of 320 gives (320 - 10) / 6, about 51.7 per
    // cell, and 768 gives 758 / 12, about 63.2.
    double cell = (width - 10) / columns;
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        double x = 5 + cell * static_cast<double>(i % columns);
        // The division is done in whole numbers before the cast, which gives the row: with 6
        // columns, index 7 is in row 1, 26 points down, and i % columns puts it in column 1.
        double top = y + 26 * static_cast<double>(i / columns);
        auto swatch = platform::ui::View::create({x + 1, top, cell - 2, 14});
        swatch->setBackgroundColor(swatches[i].second);
        root->addSubview(swatch);
        auto name = platform::ui::Label::create(Rect{x, top + 14, cell, 10});
        name->setFont(platform::ui::Font::systemFont(6));
        name->setTextColor(UIColorF2Theme::F2gray2());
        name->setText(swatches[i].first);
        root->addSubview(name);
    }
    // Adding columns - 1 rounds the number of rows up, so a last row that is only partly filled
    // still gets its space: 36 swatches in 6 columns take 6 rows, 37 would take 7.
    y += 26 * static_cast<double>((swatches.size() + columns - 1) / columns) + 4;

    auto headerStrip = platform::ui::View::create({0, y, width, 35});
    headerStrip->setBackgroundColor(theme->bgColorForCellStyleHeader());
    root->addSubview(headerStrip);
    auto headerText = F2LabelAvenirBlack::create({10, y, width - 20, 35});
    // The theme must supply a header font, since the optional is dereferenced here.
    headerText->setFont(*theme->fontForCellStyleHeader());
    headerText->setTextColor(theme->colorForCellStyleHeaderForColumn());
    headerText->setText("HEADER PATTERN  LAST  CHG  %CHG");
    root->addSubview(headerText);
    y += 39;
    }
    // A colours-only screen ends here, without the toolbar.
    if (!controls) return root;

    struct Face {
        const char* name;
        // Empty when the font could not be had; the label then keeps its own font, and the line
        // still appears under the name asked for.
        std::optional<platform::ui::Font> font;
    };
    Face faces[] = {{"KestrolanPropUnicodeI 13", UIFontF2Theme::F2kestrolanUnicodeI(13)},
                    {"KestrolanPropUnicodeB-Bold 12", UIFontF2Theme::F2kestrolanUnicodeBBold(12)},
                    {"KestrolanPropUnicodeK 14", UIFontF2Theme::fontWithName("KestrolanPropUnicodeK", 14, "Kestrolan-PropU_K.ttf")},
                    {"AvenirLT-Black 12", UIFontF2Theme::F2avenirBlack(12)},
                    {"AvenirLT-Heavy 16", UIFontF2Theme::F2avenirHeavy(16)},
                    {"AvenirLTStd-Heavy 19", UIFontF2Theme::F2avenirHeavyStd(19)},
                    {"Avenir-Medium 16", UIFontF2Theme::F2avenirMedium(16)},
                    {"HelveticaNeue 14", UIFontF2Theme::F2helveticaNeue(14)}};
    // Eight lines of 22 points take 176, so on the phone's controls screen they run from 70 to
    // 246.
    for (const auto& face : faces) {
        auto label = platform::ui::Label::create(Rect{10, y, width - 20, 22});
        if (face.font) label->setFont(*face.font);
        label->setTextColor(theme->amberColor());
        label->setText(std::string(face.name) + "  ABC xyz 0123.45");
        root->addSubview(label);
        y += 22;
    }
    y += 4;

    auto styled = F2StyledLabel::create({10, y, width - 20, 40});
    styled->setFont(*UIFontF2Theme::F2avenirHeavy(12));
    styled->setTextColor(UIColorF2Theme::F2white());
    // The letter and line spacing are the point of this sample; the text is long enough to need
    // the two lines allowed, so both can be seen in the picture.
    styled->setTextKerning(1.5);
    styled->setTextLineSpacing(4.0);
    styled->setNumberOfLines(2);
    styled->setText("Styled label with letter spacing and line spacing over two lines of text");
    root->addSubview(styled);
    y += 46;

    auto rounded = F2ButtonAvenirBlackRounded::create({10, y, 120, 32});
    rounded->setTitle("Rounded");
    root->addSubview(rounded);
    auto pressed = F2ButtonAvenirBlackRounded::create({140, y, 120, 32});
    pressed->setTitle("Selected");
    // Set so that the picture shows the selected look next to the normal one.
    pressed->setSelected(true);
    root->addSubview(pressed);
    y += 40;

    auto padded = F2TextField::create({10, y, width - 20, 40});
    // The padded field wraps an inner text field, which takes the text and the placeholder; the
    // dark field below is set directly.
    padded->textField()->setPlaceholder("Padded field");
    padded->textField()->setText("ABC US Equity");
    root->addSubview(padded);
    y += 46;
    auto dark = F2DarkTextField::create({10, y, width - 20, 30});
    dark->setPlaceholder("Dark field placeholder");
    root->addSubview(dark);

    // Placed from the bottom edge and not from y: on the phone it starts at 436, below the dark
    // field, which ends at 412.
    auto toolbar = platform::ui::Toolbar::create({0, height - 44, width, 44});
    root->addSubview(toolbar);
    return root;
}

}  // namespace

TEST(SampleScreensTest, ThemeOnPhoneAndTablet) {
    // The phone gets two pictures because one cannot hold everything: the colours end at 295 and
    // the controls need another 342, which makes 637 of the 480 points there are. On the tablet
    // both parts end at 559 of 1024.
    struct Case {
        bool pad;
        const char* name;
        bool colours, controls;
    } cases[] = {{false, "theme-phone-colours", true, false}, {false, "theme-phone-controls", false, true}, {true, "theme-pad", true, true}};
    for (const auto& c : cases) {
        auto options = themeOptions(c.pad);
        // Must agree with the size the sample screen is built with below; the tablet keeps the
        // size from themeOptions.
        if (!c.pad) options.screenSize = platform::ui::Size{320, 480};
        ThemeScope scope(options);
        // The two branches create different types, so the tablet theme is converted to the base
        // pointer to give the expression one type.
        KXTheme::setTheme(c.pad ? std::shared_ptr<KXTheme>(F2ThemePad::create()) : F2Theme::create());
        auto size = c.pad ? platform::ui::Size{768, 1024} : platform::ui::Size{320, 480};
        auto screen = themeSampleScreen(size.width, size.height, c.colours, c.controls);
        scope.harness().show(screen);
        auto picture = scope.harness().screenshot();
        double scale = picture->scale();
        // Frames are in points and pixels are not, hence the scale: at scale 2, y 40 is pixel row
        // 80, inside the bar that runs from 20 to 64. Column 2 is close to the left edge, away
        // from the title.
        EXPECT_EQ(UIColorF2Theme::hexString(picture->pixel(2, static_cast<int>(40 * scale))), "#3c3c40");  // the bar
        // The point lies clear of the samples: on the phone it is x 318, y 408, to the right of
        // the dark field that ends at 310 and above the toolbar at 436. Moving or widening the
        // controls can put something under it.
        EXPECT_EQ(UIColorF2Theme::hexString(picture->pixel(static_cast<int>((size.width - 2) * scale), static_cast<int>(size.height * 0.85 * scale))),
                  "#181818");  // the background
        scope.harness().savePng(c.name);
    }
}
