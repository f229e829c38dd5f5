/*
 * Takes the height from the main screen's status bar frame.
 */
#include "src/uihelpers/Utility/UIApplicationF2StatusBar.h"

#include "platform/ui/Screen.h"

double UIApplicationF2StatusBar::f2StatusBarHeight() { return platform::ui::Screen::main().statusBarFrame().size.height; }
