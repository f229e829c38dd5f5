#pragma once

#include <memory>

#include "platform/ui/BarButtonItem.h"

class F2SegmentedNavigator;
class F2SegmentedNavigatorDelegate;

// A bar item with an up/down pair for stepping through a list: the segmented form before system
// version 7, the button form (F2BarButtonItemNavigatorOS7) from 7 on.
class F2BarButtonItemNavigator : public platform::ui::BarButtonItem {
public:
    static std::shared_ptr<F2BarButtonItemNavigator> navigatorItemWithDelegate(std::weak_ptr<F2SegmentedNavigatorDelegate> delegate);
    // Wraps `control` in a container view that follows its height.
    static std::shared_ptr<F2BarButtonItemNavigator> createWithNavigatorControl(std::shared_ptr<F2SegmentedNavigator> control);

    const std::shared_ptr<F2SegmentedNavigator>& navigatorControl() const { return navigatorControl_; }
    virtual void setUpEnabled(bool enabled);
    virtual void setDownEnabled(bool enabled);

protected:
    std::shared_ptr<F2SegmentedNavigator> navigatorControl_;
};
