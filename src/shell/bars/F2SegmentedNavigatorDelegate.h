#pragma once

class F2SegmentedNavigator;

// Told of a press of the up ("Previous") or down ("Next") control. The older segmented form passes
// itself; the newer button form passes nothing (null).
class F2SegmentedNavigatorDelegate {
public:
    virtual ~F2SegmentedNavigatorDelegate() = default;
    virtual void navigatorDidPressUp(F2SegmentedNavigator* navigator) = 0;
    virtual void navigatorDidPressDown(F2SegmentedNavigator* navigator) = 0;
};
