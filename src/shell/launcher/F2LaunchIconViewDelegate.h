#pragma once

class F2LaunchIconView;

// The launcher: told when a launch icon is pressed.
class F2LaunchIconViewDelegate {
public:
    virtual ~F2LaunchIconViewDelegate() = default;
    virtual void iconPressed(F2LaunchIconView& icon) = 0;
};
