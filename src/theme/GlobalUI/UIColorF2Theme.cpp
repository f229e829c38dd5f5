/*
 * Builds platform colours from bytes and packed integers, and defines the fixed palette on top of
 * those constructors. A byte channel goes through C2F, which maps 0 to 255 onto 0 to 1, and the
 * result is handed to a Color factory. Palette entries pass through colorWithHex, call a factory
 * directly where the value is a fraction, or return another entry, so that changing the other one
 * changes both. Nothing is cached here, and only gridBackgroundColor depends on outside state, the
 * current theme.
 */
#include "src/theme/GlobalUI/UIColorF2Theme.h"

#include <cmath>
#include <cstdio>

#include "src/theme/F2Theme/KXTheme.h"

using platform::ui::Color;

// There is no clamping, so callers keep the byte within 0 to 255: 0 gives 0, 255 gives exactly 1,
// and 256 would give slightly more than 1.
float C2F(int byte) { return static_cast<float>(byte) / 255.0f; }

Color UIColorF2Theme::colorWithRedByte(int red, int green, int blue, int alpha) { return Color::rgb(C2F(red), C2F(green), C2F(blue), C2F(alpha)); }

// One grey level serves for the whole colour; the alpha is a byte too, so 255 means opaque, not 1.
Color UIColorF2Theme::colorWithWhiteByte(int white, int alpha) { return Color::white(C2F(white), C2F(alpha)); }

// Opaque form: the palette entries that need no transparency come through here with an alpha of 1.
Color UIColorF2Theme::colorWithHex(std::uint32_t hex) { return colorWithHex(hex, 1.0); }

Color UIColorF2Theme::colorWithHex(std::uint32_t hex, double alpha) {
    // Each shift brings one channel down to the low byte and the mask drops the channels above it.
    // 0xFF9F0F splits into 255, 159 and 15, which become 1.0, about 0.624 and about 0.059. The
    // alpha is already a fraction and skips C2F.
    return Color::rgb(C2F((hex >> 16) & 0xFF), C2F((hex >> 8) & 0xFF), C2F(hex & 0xFF), alpha);
}

// A pattern colour has no red, green and blue to keep: it gives black with the alpha.
Color UIColorF2Theme::F2UIColor(const Color& color, double alpha) {
    // This test must come before the components are read, since a pattern has none that mean
    // anything.
    if (color.isPattern()) return Color::rgb(0, 0, 0, alpha);
    return Color::rgb(color.red, color.green, color.blue, alpha);
}

std::string UIColorF2Theme::hexString(const Color& color) {
    // Rounding instead of truncating lets a byte survive the trip through C2F: 159 / 255 × 255 may
    // land just under 159, and a plain cast would then give 158.
    auto byte = [](double component) { return static_cast<int>(std::round(component * 255.0)); };
    // Room for the "#", six hex digits and the terminating null, which is enough while every
    // component lies within 0 to 1.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(color.red), byte(color.green), byte(color.blue));
    return text;
}

// The theme is asked on each call, so the answer can change while the program runs, unlike the
// fixed entries below. Callers must handle the empty result.
std::optional<Color> UIColorF2Theme::gridBackgroundColor() {
    auto theme = KXTheme::theme();
    if (!theme) return std::nullopt;
    return theme->generalBackgroundColor();
}

Color UIColorF2Theme::F2white() { return Color::whiteColor(); }
Color UIColorF2Theme::F2black() { return Color::black(); }
Color UIColorF2Theme::F2darkAmber() { return colorWithHex(0x7F4F07); }
Color UIColorF2Theme::F2amber() { return colorWithHex(0xFF9F0F); }
Color UIColorF2Theme::F2amber2() { return colorWithHex(0x644210); }
Color UIColorF2Theme::F2lightAmber() { return colorWithHex(0xFDD172); }
Color UIColorF2Theme::F2yellow() { return colorWithHex(0xFFC40F); }
Color UIColorF2Theme::F2red() { return colorWithHex(0xFF211E); }
Color UIColorF2Theme::F2green() { return colorWithHex(0x7ECA09); }
// The red fraction 0.4 is byte 102 (0.4 × 255), or 0x66, so hexString writes this colour as
// "#66a407".
Color UIColorF2Theme::F2green2() { return Color::rgb(0.4, C2F(0xA4), C2F(0x07)); }
Color UIColorF2Theme::F2blue() { return colorWithHex(0x52A8FF); }
Color UIColorF2Theme::F2blue2() { return colorWithHex(0x0053A6); }
Color UIColorF2Theme::F2blue3() { return colorWithHex(0x6F8098); }
Color UIColorF2Theme::F2blue4() { return colorWithHex(0x0D85FF); }
Color UIColorF2Theme::F2gray1() { return colorWithHex(0x181818); }
Color UIColorF2Theme::F2gray2() { return colorWithHex(0x909090); }
Color UIColorF2Theme::F2gray3() { return colorWithHex(0x7E7E7E); }
Color UIColorF2Theme::F2gray4() { return colorWithHex(0x292929); }
// A grey given as a fraction: 0.8 × 255 is 204, the same level as byte 0xCC.
Color UIColorF2Theme::F2gray5() { return Color::white(0.8); }
Color UIColorF2Theme::F2gray6() { return colorWithHex(0x454545); }
Color UIColorF2Theme::F2gray7() { return colorWithHex(0x393939); }
Color UIColorF2Theme::F2gray8() { return colorWithHex(0xAAAAAA); }
Color UIColorF2Theme::F2gray9() { return colorWithHex(0x121212); }
Color UIColorF2Theme::F2gray10() { return colorWithHex(0x242424); }
Color UIColorF2Theme::F2gray11() { return colorWithHex(0x1F1F1F); }
Color UIColorF2Theme::F2gray12() { return colorWithHex(0xD8D8D8); }
Color UIColorF2Theme::F2graySearchOrLabelBackground() { return colorWithHex(0x393939); }
Color UIColorF2Theme::F2graySearchText() { return colorWithHex(0x4B4B4B); }
// Slightly see-through: at an alpha of 0.9 a tenth of what lies behind shows through, so the
// result depends on the view underneath.
Color UIColorF2Theme::F2graySectionBackground() { return colorWithHex(0x313131, 0.9); }
Color UIColorF2Theme::F2graySeparatorShadow() { return colorWithHex(0x1F1F1F); }
Color UIColorF2Theme::F2tableViewCellBackgroundColor() { return colorWithHex(0x1F1F1F); }
Color UIColorF2Theme::F2tableViewCellBackgroundColorPad() { return colorWithHex(0x2C2C2C); }
Color UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad() { return colorWithHex(0x3C3C3C); }
Color UIColorF2Theme::F2tableViewHeaderColor() { return colorWithHex(0x2C2C2C); }
Color UIColorF2Theme::F2tableViewMSGHeaderColor() { return colorWithHex(0x2C2C2C); }
Color UIColorF2Theme::F2tableViewDarkCellSeparatorColor() { return colorWithHex(0x191919); }
Color UIColorF2Theme::F2tableViewDarkSectionHeaderBackgroundColor() { return colorWithHex(0x191919, 0.9); }
Color UIColorF2Theme::F2textViewBackgroundColor() { return colorWithHex(0x1F1F1F); }
Color UIColorF2Theme::F2textViewBorderColor() { return colorWithHex(0x242424); }
Color UIColorF2Theme::F2grayButtonText() { return colorWithHex(0xAEAEAE); }
// Level 44 is 0x2C, the grey level also used by F2tableViewCellBackgroundColorPad, but written
// separately, so the two change independently.
Color UIColorF2Theme::F2widgetBorderColor() { return colorWithWhiteByte(44, 255); }
Color UIColorF2Theme::F2textColorForSearchPlaceholder() { return colorWithHex(0x4D4D4D); }
Color UIColorF2Theme::F2textColorForLaunchViewIcon() { return colorWithHex(0xD6D6D6); }
Color UIColorF2Theme::F2textColorForLaunchViewIconHighlighted() { return colorWithHex(0x0098F9); }
Color UIColorF2Theme::F2backgroundColorForLaunchViewIconHighlighted() { return colorWithHex(0x0D85FE); }
// One step of blue away from F2blue4 (0xFE against 0xFF), so this is not an alias of it.
Color UIColorF2Theme::F2loginMiscButtonText() { return colorWithHex(0x0D85FE); }
Color UIColorF2Theme::F2loginMiscButtonTextPressed() { return F2blue3(); }
Color UIColorF2Theme::F2loginPlaceholderText() { return F2gray8(); }
Color UIColorF2Theme::gridDividerColor() { return colorWithHex(0x292929); }
Color UIColorF2Theme::gridSelectionColor() { return F2blue4(); }
Color UIColorF2Theme::actionBarFadedWhite() { return Color::white(0.321); }
// The change colours below come in background and text pairs for three strengths. The dominant
// background channel grows with the strength: green goes 36, 59, 77 from low to high for up, and
// red goes 48, 70, 105 for down.
Color UIColorF2Theme::F2HighUpChangeBackground() { return colorWithHex(0x124D13); }
Color UIColorF2Theme::F2HighUpChangeText() { return colorWithHex(0x7ECA09); }
Color UIColorF2Theme::F2MidUpChangeBackground() { return colorWithHex(0x143B15); }
Color UIColorF2Theme::F2MidUpChangeText() { return colorWithHex(0x5E9F0D); }
Color UIColorF2Theme::F2LowUpChangeBackground() { return colorWithHex(0x172417); }
Color UIColorF2Theme::F2LowUpChangeText() { return colorWithHex(0x5F990D); }
Color UIColorF2Theme::F2LowDownChangeBackground() { return colorWithHex(0x301919); }
Color UIColorF2Theme::F2LowDownChangeText() { return colorWithHex(0xC71818); }
Color UIColorF2Theme::F2MidDownChangeBackground() { return colorWithHex(0x461A19); }
Color UIColorF2Theme::F2MidDownChangeText() { return colorWithHex(0xC80807); }
Color UIColorF2Theme::F2HighDownChangeBackground() { return colorWithHex(0x691B1A); }
Color UIColorF2Theme::F2HighDownChangeText() { return colorWithHex(0xFF0000); }
Color UIColorF2Theme::F2UpAbsChangeText() { return colorWithHex(0x66A407); }
Color UIColorF2Theme::F2DownAbsChangeText() { return colorWithHex(0xDB3333); }
