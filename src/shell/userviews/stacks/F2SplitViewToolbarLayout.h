#pragma once

class F2SplitViewController;

// A toolbar that lays itself out for a split view (the pad's toolbar: its master and pin buttons
// follow the layout and the master's visibility). The split app stack calls it on the toolbar of
// the detail item whenever the items or the layout change.
class F2SplitViewToolbarLayout {
public:
    virtual ~F2SplitViewToolbarLayout() = default;
    virtual void layoutForSplitView(F2SplitViewController& splitViewController, bool animated) = 0;
};
