#pragma once

class F2SplitViewController;

// Told after every positioning of a split view: the layout just applied and whether the caller
// animates it (the split app stack saves the layouts and follows the master's visibility).
class F2SplitViewControllerDelegate {
public:
    virtual ~F2SplitViewControllerDelegate() = default;
    virtual void splitViewControllerWillLayout(F2SplitViewController& controller, int layout, bool animated) = 0;
};
