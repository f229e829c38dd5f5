#pragma once

namespace platform::remotedesktop {

// The kit's session menu as a session drives it: the application-switch button with the number
// of applications running in the session, enabled when there is one at least, the menu's open
// state, and the kit's touch pad view, which the session screen toggles (`toggleTrackpadView`).
// The tablet shows none of it; the session keeps it up to date. Main thread.
class ICASessionMenuController {
public:
    int displayNumber() const { return displayNumber_; }
    // The switch icon's number and the switcher button's state.
    void setDisplayNumber(int number);
    bool isAppSwitcherEnabled() const { return appSwitcherEnabled_; }
    void setAppSwitcherEnabled(bool enabled);
    bool isOpen() const { return open_; }
    void toggleMenu(bool open);
    // Shows the touch pad view when it is hidden and hides it when it shows.
    void toggleTouchView();
    bool isTouchViewVisible() const { return touchViewVisible_; }

private:
    int displayNumber_ = 0;
    bool appSwitcherEnabled_ = false;
    bool open_ = false;
    bool touchViewVisible_ = false;
};

}  // namespace platform::remotedesktop
