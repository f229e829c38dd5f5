/*
 * Turns fixed hex values into colours through UIColorF2Theme::colorWithHex, building a new value
 * on each call. The entries hold no state and do not depend on the highlight, a theme setting or
 * the order of calls. Only gray21 goes through another entry, so a change to naturalGray changes
 * both. Numbers within a family are labels and not always a scale of brightness.
 */
#include "src/theme/GlobalUI/F2GlobalUIColor.h"

#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::Color;

Color F2GlobalUIColor::gray21() { return naturalGray(); }
// From gray0 to gray20 the values rise steadily, from 0x13 to 0xF2 in each channel. An entry
// changed out of turn would break that order.
Color F2GlobalUIColor::gray0() { return UIColorF2Theme::colorWithHex(0x131313); }
Color F2GlobalUIColor::gray1() { return UIColorF2Theme::colorWithHex(0x181818); }
Color F2GlobalUIColor::gray2() { return UIColorF2Theme::colorWithHex(0x1F1F1F); }
Color F2GlobalUIColor::gray3() { return UIColorF2Theme::colorWithHex(0x222222); }
Color F2GlobalUIColor::gray4() { return UIColorF2Theme::colorWithHex(0x242424); }
Color F2GlobalUIColor::gray5() { return UIColorF2Theme::colorWithHex(0x292929); }
Color F2GlobalUIColor::gray6() { return UIColorF2Theme::colorWithHex(0x2C2C2C); }
Color F2GlobalUIColor::gray7() { return UIColorF2Theme::colorWithHex(0x383838); }
Color F2GlobalUIColor::gray8() { return UIColorF2Theme::colorWithHex(0x4D4D4D); }
Color F2GlobalUIColor::gray9() { return UIColorF2Theme::colorWithHex(0x555555); }
Color F2GlobalUIColor::gray10() { return UIColorF2Theme::colorWithHex(0x666666); }
Color F2GlobalUIColor::gray11() { return UIColorF2Theme::colorWithHex(0x737373); }
Color F2GlobalUIColor::gray12() { return UIColorF2Theme::colorWithHex(0x7E7E7E); }
Color F2GlobalUIColor::gray13() { return UIColorF2Theme::colorWithHex(0x909090); }
Color F2GlobalUIColor::gray14() { return UIColorF2Theme::colorWithHex(0x999999); }
Color F2GlobalUIColor::gray15() { return UIColorF2Theme::colorWithHex(0xA6A6A6); }
Color F2GlobalUIColor::gray16() { return UIColorF2Theme::colorWithHex(0xB1B1B1); }
Color F2GlobalUIColor::gray17() { return UIColorF2Theme::colorWithHex(0xCCCCCC); }
Color F2GlobalUIColor::gray18() { return UIColorF2Theme::colorWithHex(0xD8D8D8); }
Color F2GlobalUIColor::gray19() { return UIColorF2Theme::colorWithHex(0xE6E6E6); }
Color F2GlobalUIColor::gray20() { return UIColorF2Theme::colorWithHex(0xF2F2F2); }
// Also the value of gray21. Each channel is 0xAA, or 170 of 255, which puts it between gray15
// (0xA6) and gray16 (0xB1) in brightness.
Color F2GlobalUIColor::naturalGray() { return UIColorF2Theme::colorWithHex(0xAAAAAA); }
Color F2GlobalUIColor::amber1() { return UIColorF2Theme::colorWithHex(0x644210); }
// Shares its red 0xFF and blue 0x0F with yellow1 and yellow2; only green differs: 0x9F (159) here,
// then 0xC4 (196) and 0xE6 (230).
Color F2GlobalUIColor::amber2() { return UIColorF2Theme::colorWithHex(0xFF9F0F); }
Color F2GlobalUIColor::amber3() { return UIColorF2Theme::colorWithHex(0xFFD373); }
Color F2GlobalUIColor::blueGray1() { return UIColorF2Theme::colorWithHex(0x3C3C40); }
Color F2GlobalUIColor::blueGray2() { return UIColorF2Theme::colorWithHex(0xFFD373); }
Color F2GlobalUIColor::blueGray3() { return UIColorF2Theme::colorWithHex(0x6F8098); }
Color F2GlobalUIColor::blueGray4() { return UIColorF2Theme::colorWithHex(0xC8C6D2); }
// The digits are read as 0xRRGGBB: red 0x0D (13), green 0x85 (133), blue 0xFE (254).
Color F2GlobalUIColor::blue1() { return UIColorF2Theme::colorWithHex(0x0D85FE); }
Color F2GlobalUIColor::blue2() { return UIColorF2Theme::colorWithHex(0x52A8FF); }
Color F2GlobalUIColor::blue3() { return UIColorF2Theme::colorWithHex(0x74B5F4); }
// The darkest of the blues in spite of its number, as 0, 89, 237.
Color F2GlobalUIColor::blue4() { return UIColorF2Theme::colorWithHex(0x0059ED); }
Color F2GlobalUIColor::blue5() { return UIColorF2Theme::colorWithHex(0x2591FF); }
Color F2GlobalUIColor::blue6() { return UIColorF2Theme::colorWithHex(0x00D2FF); }
Color F2GlobalUIColor::green1() { return UIColorF2Theme::colorWithHex(0x66A407); }
Color F2GlobalUIColor::green2() { return UIColorF2Theme::colorWithHex(0x7ECA09); }
// Darker than green1 and green2, so the greens do not run from dark to light either.
Color F2GlobalUIColor::green3() { return UIColorF2Theme::colorWithHex(0x008616); }
Color F2GlobalUIColor::green4() { return UIColorF2Theme::colorWithHex(0x10AB00); }
Color F2GlobalUIColor::green5() { return UIColorF2Theme::colorWithHex(0x86DD00); }
Color F2GlobalUIColor::yellow1() { return UIColorF2Theme::colorWithHex(0xFFC40F); }
Color F2GlobalUIColor::yellow2() { return UIColorF2Theme::colorWithHex(0xFFE60F); }
Color F2GlobalUIColor::orange1() { return UIColorF2Theme::colorWithHex(0xF06000); }
Color F2GlobalUIColor::orange2() { return UIColorF2Theme::colorWithHex(0xFF6B05); }
Color F2GlobalUIColor::red1() { return UIColorF2Theme::colorWithHex(0xFF211E); }
Color F2GlobalUIColor::red2() { return UIColorF2Theme::colorWithHex(0xD30008); }
// The palest red, as green and blue are both 0x55 (85); red2 is the darkest, with red at 0xD3
// (211).
Color F2GlobalUIColor::red3() { return UIColorF2Theme::colorWithHex(0xFF5555); }
Color F2GlobalUIColor::red4() { return UIColorF2Theme::colorWithHex(0xFF0300); }
Color F2GlobalUIColor::red5() { return UIColorF2Theme::colorWithHex(0xFF2F4C); }
Color F2GlobalUIColor::magenta1() { return UIColorF2Theme::colorWithHex(0xF303FC); }
Color F2GlobalUIColor::magenta2() { return UIColorF2Theme::colorWithHex(0xFE269B); }
Color F2GlobalUIColor::purple() { return UIColorF2Theme::colorWithHex(0xB22AEB); }
Color F2GlobalUIColor::taffy() { return UIColorF2Theme::colorWithHex(0xB667FF); }
// All six digits are written out for alignment with the rest; the value is plain zero.
Color F2GlobalUIColor::black() { return UIColorF2Theme::colorWithHex(0x000000); }
Color F2GlobalUIColor::white() { return UIColorF2Theme::colorWithHex(0xFFFFFF); }
