/*
 * Turns integer colour codes into colours through a single switch that keeps no state. The switch
 * draws on the literals defined here, on three colours of UIColorKestrolan, and on plain black and
 * white. A change to one of those three therefore also changes the text drawn for its code.
 */
#include "src/uihelpers/kxuilib/UIColorKestrolanTerminalColors.h"

#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

using platform::ui::Color;

Color UIColorKestrolanTerminalColors::kxTerminalLightGreenColor() { return Color::hex(0x31C631); }
Color UIColorKestrolanTerminalColors::kxTerminalDarkBlueColor() { return Color::hex(0x101042); }
Color UIColorKestrolanTerminalColors::kxTerminalBlueColor() { return Color::hex(0x0000F7); }
Color UIColorKestrolanTerminalColors::kxTerminalGreenColor() { return Color::hex(0x00A500); }
Color UIColorKestrolanTerminalColors::kxTerminalDarkRedColor() { return Color::hex(0xA51021); }
Color UIColorKestrolanTerminalColors::kxTerminalLightRedColor() { return Color::hex(0xF74242); }
Color UIColorKestrolanTerminalColors::kxTerminalMagentaColor() { return Color::hex(0xFF00FF); }
Color UIColorKestrolanTerminalColors::kxTerminalOrangeColor() { return Color::hex(0xF76300); }
Color UIColorKestrolanTerminalColors::kxTerminalYellowColor() { return Color::hex(0xE7C610); }

Color UIColorKestrolanTerminalColors::uiColorForkxColorCode(int code) {
    // Each int ends in a return, so callers need no range check first. A new code needs its own
    // case, or it shows as white.
    switch (code) {
        case 0: return Color::black();
        case 1: return kxTerminalDarkBlueColor();
        // The one code whose result depends on the device: 0xFF8533 on a Pad, 0xFC9D0F elsewhere.
        case 2: return UIColorKestrolan::kxAmberColor();
        case 6: return kxTerminalYellowColor();
        case 7: return kxTerminalMagentaColor();
        case 8: return UIColorKestrolan::kxMediumLightGrayColor();
        case 9: return kxTerminalOrangeColor();
        case 10: return kxTerminalLightRedColor();
        case 11: return kxTerminalLightGreenColor();
        case 12: return UIColorKestrolan::kxLightBlueColor();
        case 13: return kxTerminalDarkRedColor();
        case 14: return kxTerminalGreenColor();
        case 15: return kxTerminalBlueColor();
        default: return Color::whiteColor();  // 3, 4, 5 and every unknown code
    }
}
