#pragma once

class F2Toolbar;

// The root user view: told when the toolbar's menu button is pressed.
class F2ToolbarDelegate {
public:
    virtual ~F2ToolbarDelegate() = default;
    virtual void toolbarPressedMenuButton(F2Toolbar& toolbar) = 0;
    // Declared for the home button; the toolbar never sends it.
    virtual void toolbarPressedHomeButton(F2Toolbar& toolbar) = 0;
};
