#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

// The named colours of the screens, the colour constructors from bytes and 0xRRGGBB integers,
// and a colour as "#rrggbb" text. Colours are values: every call gives the same value.
class UIColorF2Theme {
public:
    using Color = platform::ui::Color;
    UIColorF2Theme() = delete;

    static Color colorWithRedByte(int red, int green, int blue, int alpha);
    static Color colorWithWhiteByte(int white, int alpha);
    // Bits 24 to 31 are ignored: an alpha byte written into the integer has no effect.
    static Color colorWithHex(std::uint32_t hex);
    static Color colorWithHex(std::uint32_t hex, double alpha);
    // The colour's red, green and blue with another alpha; black with that alpha for a pattern
    // colour, which has no red, green and blue of its own.
    static Color F2UIColor(const Color& color, double alpha);
    // "#rrggbb", lower case, each component × 255 rounded half away from zero; alpha not written.
    static std::string hexString(const Color& color);

    // The general background of the current theme; nothing while no theme is set.
    static std::optional<Color> gridBackgroundColor();

    static Color F2white();
    static Color F2black();
    static Color F2darkAmber();
    static Color F2amber();
    static Color F2amber2();
    static Color F2lightAmber();
    static Color F2yellow();
    static Color F2red();
    static Color F2green();
    static Color F2green2();
    static Color F2blue();
    static Color F2blue2();
    static Color F2blue3();
    static Color F2blue4();
    static Color F2gray1();
    static Color F2gray2();
    static Color F2gray3();
    static Color F2gray4();
    static Color F2gray5();
    static Color F2gray6();
    static Color F2gray7();
    static Color F2gray8();
    static Color F2gray9();
    static Color F2gray10();
    static Color F2gray11();
    static Color F2gray12();
    static Color F2graySearchOrLabelBackground();
    static Color F2graySearchText();
    static Color F2graySectionBackground();
    static Color F2graySeparatorShadow();
    static Color F2tableViewCellBackgroundColor();
    static Color F2tableViewCellBackgroundColorPad();
    static Color F2tableViewCellSelectedBackgroundColorPad();
    static Color F2tableViewHeaderColor();
    static Color F2tableViewMSGHeaderColor();
    static Color F2tableViewDarkCellSeparatorColor();
    static Color F2tableViewDarkSectionHeaderBackgroundColor();
    static Color F2textViewBackgroundColor();
    static Color F2textViewBorderColor();
    static Color F2grayButtonText();
    static Color F2widgetBorderColor();
    static Color F2textColorForSearchPlaceholder();
    static Color F2textColorForLaunchViewIcon();
    static Color F2textColorForLaunchViewIconHighlighted();
    static Color F2backgroundColorForLaunchViewIconHighlighted();
    static Color F2loginMiscButtonText();
    static Color F2loginMiscButtonTextPressed();
    static Color F2loginPlaceholderText();
    static Color gridDividerColor();
    static Color gridSelectionColor();
    static Color actionBarFadedWhite();
    static Color F2HighUpChangeBackground();
    static Color F2HighUpChangeText();
    static Color F2MidUpChangeBackground();
    static Color F2MidUpChangeText();
    static Color F2LowUpChangeBackground();
    static Color F2LowUpChangeText();
    static Color F2LowDownChangeBackground();
    static Color F2LowDownChangeText();
    static Color F2MidDownChangeBackground();
    static Color F2MidDownChangeText();
    static Color F2HighDownChangeBackground();
    static Color F2HighDownChangeText();
    static Color F2UpAbsChangeText();
    static Color F2DownAbsChangeText();
};

// Byte to component: byte ÷ 255 in single precision.
float C2F(int byte);
