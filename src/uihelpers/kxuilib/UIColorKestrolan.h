#pragma once

#include "platform/ui/Color.h"

// The named colours of the older views (grid, custom cells, autocomplete, time formatter views,
// mail lists). Each is opaque unless noted.
class UIColorKestrolan {
public:
    UIColorKestrolan() = delete;

    // 0xFC9D0F on a phone; kxPadAmberColor on a tablet.
    static platform::ui::Color kxAmberColor();
    static platform::ui::Color kxDarkGrayColor();  // alpha 0.95
    static platform::ui::Color kxMediumDarkGrayColor();
    static platform::ui::Color kxMediumLightGrayColor();
    static platform::ui::Color kxLightGrayColor();
    static platform::ui::Color kxTextGrayColor();
    static platform::ui::Color kxLinkColor();
    static const platform::ui::Color& kxVeryVeryDarkGrey();
    static const platform::ui::Color& kxVeryDarkGrey();
    static platform::ui::Color kxLightYellow();
    static platform::ui::Color kxPadAmberColor();
    static platform::ui::Color kxPadDarkGrayColor();
    static platform::ui::Color kxPadLightGrayColor();
    static platform::ui::Color kxLightBlueColor();
    static platform::ui::Color kxGreenColor();
    static platform::ui::Color kxRedColor();
    static platform::ui::Color chartOrangeColour();
    static platform::ui::Color kxPadDarkRedColor();
    static platform::ui::Color kxPadLightRedColor();
    static platform::ui::Color kxPadDarkGreenColor();
    static platform::ui::Color kxPadLightGreenColor();
    static platform::ui::Color kxPadVeryLightGrayColor();
    static platform::ui::Color kxPadSearchBarBlueColor();
};
