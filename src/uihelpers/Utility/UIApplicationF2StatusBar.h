#pragma once

class UIApplicationF2StatusBar {
public:
    UIApplicationF2StatusBar() = delete;
    // The status bar's height whatever the orientation (0 when hidden). The screen reports the
    // status bar's frame in the interface's own coordinates, so its height is the answer in
    // landscape too.
    static double f2StatusBarHeight();
};
