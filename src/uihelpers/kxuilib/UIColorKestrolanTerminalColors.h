#pragma once

#include "platform/ui/Color.h"

// Text colours for the colour codes the service keeps for the persons of the mail address book.
class UIColorKestrolanTerminalColors {
public:
    UIColorKestrolanTerminalColors() = delete;

    // Codes 0 to 15; any other code (negative ones too) gives white.
    static platform::ui::Color uiColorForkxColorCode(int code);

    static platform::ui::Color kxTerminalLightGreenColor();
    static platform::ui::Color kxTerminalDarkBlueColor();
    static platform::ui::Color kxTerminalBlueColor();
    static platform::ui::Color kxTerminalGreenColor();
    static platform::ui::Color kxTerminalDarkRedColor();
    static platform::ui::Color kxTerminalLightRedColor();
    static platform::ui::Color kxTerminalMagentaColor();
    static platform::ui::Color kxTerminalOrangeColor();
    static platform::ui::Color kxTerminalYellowColor();
};
