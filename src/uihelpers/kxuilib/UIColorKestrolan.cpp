/*
 * Builds the named colours from fixed literals, most of them as a fresh Color on each call. The
 * two very dark greys instead hand out a reference to one shared object apiece. kxAmberColor alone
 * consults the device, and borrows kxPadAmberColor for tablets.
 */
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

#include "platform/app/Device.h"

using platform::ui::Color;

Color UIColorKestrolan::kxAmberColor() {
    // The idiom is asked on every call and nothing is cached; any idiom other than Pad falls
    // through to the phone value.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) return kxPadAmberColor();
    return Color::hex(0xFC9D0F);
}
Color UIColorKestrolan::kxDarkGrayColor() { return Color::hex(0x262626, 0.95); }
Color UIColorKestrolan::kxMediumDarkGrayColor() { return Color::hex(0x666666); }
Color UIColorKestrolan::kxMediumLightGrayColor() { return Color::hex(0x999999); }
Color UIColorKestrolan::kxLightGrayColor() { return Color::hex(0xCCCCCC); }
Color UIColorKestrolan::kxTextGrayColor() { return Color::hex(0x333333); }
Color UIColorKestrolan::kxLinkColor() { return Color::hex(0x1BC4F5); }
const Color& UIColorKestrolan::kxVeryVeryDarkGrey() {
    // Built on the first call, under C++'s thread-safe initialisation of local statics, and kept
    // until program exit, so the returned reference does not dangle after the call.
    static const Color colour = Color::hex(0x141414);
    return colour;
}
const Color& UIColorKestrolan::kxVeryDarkGrey() {
    static const Color colour = Color::hex(0x202020);
    return colour;
}
Color UIColorKestrolan::kxLightYellow() { return Color::hex(0xFFD373); }
Color UIColorKestrolan::kxPadAmberColor() { return Color::hex(0xFF8533); }
Color UIColorKestrolan::kxPadDarkGrayColor() { return Color::hex(0x1E1E1E); }
Color UIColorKestrolan::kxPadLightGrayColor() { return Color::hex(0x686868); }
Color UIColorKestrolan::kxLightBlueColor() { return Color::hex(0x1084C6); }
Color UIColorKestrolan::kxGreenColor() { return Color::hex(0x01C605); }
Color UIColorKestrolan::kxRedColor() { return Color::hex(0xFA3333); }
// Components here are fractions of 1: 0.92, 0.49, 0.08 is roughly 235, 125, 20 out of 255.
Color UIColorKestrolan::chartOrangeColour() { return Color::rgb(0.92, 0.49, 0.08); }
Color UIColorKestrolan::kxPadDarkRedColor() { return Color::hex(0xDA2822); }
Color UIColorKestrolan::kxPadLightRedColor() { return Color::hex(0xF63535); }
Color UIColorKestrolan::kxPadDarkGreenColor() { return Color::hex(0x089808); }
Color UIColorKestrolan::kxPadLightGreenColor() { return Color::hex(0x57C25A); }
// Equal to kxLightGrayColor but a separate literal, so changing one leaves the other as it is.
Color UIColorKestrolan::kxPadVeryLightGrayColor() { return Color::hex(0xCCCCCC); }
Color UIColorKestrolan::kxPadSearchBarBlueColor() { return Color::hex(0x0B5783); }
