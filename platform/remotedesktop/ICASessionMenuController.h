#pragma once

#include <functional>

namespace platform::remotedesktop {

// The kit's session menu as a session drives it: the application-switch button with the number
// of applications running in the session, enabled when there is one at least, the menu's open
// state, and the kit's touch pad view, which the session screen toggles (`toggleTrackpadView`).
// The session keeps it up to date and says what the switcher button opens. Main thread.
class ICASessionMenuController {
public:
    int displayNumber() const { return displayNumber_; }
    // The switch icon's number and the switcher button's state.
    void setDisplayNumber(int number);
    bool isAppSwitcherEnabled() const { return appSwitcherEnabled_; }
    void setAppSwitcherEnabled(bool enabled);
    // What a press of the switcher button opens (the session's application switcher).
    void setAppSwitcherAction(std::function<void()> action) { appSwitcherAction_ = std::move(action); }
    // The switcher button pressed: does nothing while it is disabled.
    void appSwitcherPressed();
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
    std::function<void()> appSwitcherAction_;
};

}  // namespace platform::remotedesktop
