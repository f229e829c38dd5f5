/*
 * Pins the palette used by the screens and the mapping from terminal colour codes to colours.
 * Amber depends on the kind of device, and terminal code 2 follows it, so tests that touch either
 * one set the device kind first. Codes outside the table fall back to white.
 */
#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"
#include "src/uihelpers/kxuilib/UIColorKestrolanTerminalColors.h"

using platform::Device;
using platform::ui::Color;

namespace {

// Sets the device kind for one scope and resets it on leaving, so that later tests do not inherit
// it. The object needs a name: an unnamed temporary would reset at the end of its own statement.
struct IdiomScope {
    explicit IdiomScope(Device::Idiom idiom) { Device::current().setIdiom(idiom); }
    ~IdiomScope() { Device::resetForTesting(); }
};

}  // namespace

TEST(KestrolanColours, TerminalCodesMapToTheirColoursAndUnknownCodesToWhite) {
    IdiomScope phone(Device::Idiom::Phone);
    // Codes 16 and -1 lie just outside the range 0 to 15 and cover the fallback. The value for
    // code 2 is the phone's amber, hence the phone scope above.
    const struct {
        int code;
        Color colour;
    } cases[] = {
        {0, Color::black()},          {1, Color::hex(0x101042)},    {2, Color::hex(0xFC9D0F)},
        {3, Color::whiteColor()},     {4, Color::whiteColor()},     {5, Color::whiteColor()},
        {6, Color::hex(0xE7C610)},    {7, Color::hex(0xFF00FF)},    {8, Color::hex(0x999999)},
        {9, Color::hex(0xF76300)},    {10, Color::hex(0xF74242)},   {11, Color::hex(0x31C631)},
        {12, Color::hex(0x1084C6)},   {13, Color::hex(0xA51021)},   {14, Color::hex(0x00A500)},
        {15, Color::hex(0x0000F7)},   {16, Color::whiteColor()},    {-1, Color::whiteColor()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIColorKestrolanTerminalColors::uiColorForkxColorCode(c.code), c.colour) << "code " << c.code;
    }
}

TEST(KestrolanColours, AmberFollowsTheDeviceKind) {
    {
        // The inner block ends the phone scope, so its reset runs before the pad is set.
        IdiomScope phone(Device::Idiom::Phone);
        EXPECT_EQ(UIColorKestrolan::kxAmberColor(), Color::hex(0xFC9D0F));
    }
    IdiomScope pad(Device::Idiom::Pad);
    EXPECT_EQ(UIColorKestrolan::kxAmberColor(), Color::hex(0xFF8533));
    EXPECT_EQ(UIColorKestrolanTerminalColors::uiColorForkxColorCode(2), Color::hex(0xFF8533));
}

TEST(KestrolanColours, TranslucentAndComputedColours) {
    EXPECT_EQ(UIColorKestrolan::kxDarkGrayColor(), Color::hex(0x262626, 0.95));
    EXPECT_EQ(UIColorKestrolan::chartOrangeColour(), Color::rgb(0.92, 0.49, 0.08));
    // Compares addresses, not values: the function has to return a reference to one lasting object
    // on each call.
    EXPECT_EQ(&UIColorKestrolan::kxVeryDarkGrey(), &UIColorKestrolan::kxVeryDarkGrey());
    EXPECT_EQ(UIColorKestrolan::kxVeryVeryDarkGrey(), Color::hex(0x141414));
}
