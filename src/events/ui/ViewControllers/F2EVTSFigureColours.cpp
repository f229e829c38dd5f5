/*
 * Maps a colour choice to a theme colour, with gray as the result for whatever is not green, red
 * or white.
 */
#include "src/events/ui/ViewControllers/F2EVTSFigureColours.h"

#include "src/theme/GlobalUI/UIColorF2Theme.h"

platform::ui::Color F2EVTSFigureColours::color(F2EVTSFigureColor choice) {
    switch (choice) {
    case F2EVTSFigureColor::Green: return UIColorF2Theme::F2green();
    case F2EVTSFigureColor::Red: return UIColorF2Theme::F2red();
    case F2EVTSFigureColor::White: return UIColorF2Theme::F2white();
    // Gray leaves the switch for the shared return below, which also covers a value outside the
    // enumeration. Leaving out a default label lets compilers warn when a new choice is not
    // handled.
    case F2EVTSFigureColor::Gray2: break;
    }
    return UIColorF2Theme::F2gray2();
}
