/*
 * Picks the navigator item for the system version and forwards the enabled state of its up and
 * down parts to the segmented control. That control sits in a container, which serves as the
 * item's custom view.
 */
#include "src/shell/bars/F2BarButtonItemNavigator.h"

#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/bars/F2BarButtonItemNavigatorOS7.h"
#include "src/shell/bars/F2SegmentedNavigator.h"

std::shared_ptr<F2BarButtonItemNavigator> F2BarButtonItemNavigator::navigatorItemWithDelegate(std::weak_ptr<F2SegmentedNavigatorDelegate> delegate) {
    if (F2DeviceSystemMajorVersion() >= 7) {
        return F2BarButtonItemNavigatorOS7::createWithDelegate(std::move(delegate));
    }
    auto control = F2SegmentedNavigator::create();
    control->setNavigatorDelegate(std::move(delegate));
    control->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleHeight);
    return createWithNavigatorControl(std::move(control));
}

std::shared_ptr<F2BarButtonItemNavigator> F2BarButtonItemNavigator::createWithNavigatorControl(std::shared_ptr<F2SegmentedNavigator> control) {
    auto item = std::make_shared<F2BarButtonItemNavigator>();
    // Takes the control's size, so the control fills the container from the start; the flexible
    // heights then keep the two together.
    auto container = platform::ui::View::create(control->bounds());
    container->setAutoresizesSubviews(true);
    container->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleHeight);
    container->addSubview(control);
    item->setCustomView(container);
    // Moved last, because the lines above still use the control.
    item->navigatorControl_ = std::move(control);
    return item;
}

void F2BarButtonItemNavigator::setUpEnabled(bool enabled) {
    // An item not made by createWithNavigatorControl may have no control; the call then does
    // nothing.
    if (navigatorControl_) {
        navigatorControl_->setUpEnabled(enabled);
    }
}

void F2BarButtonItemNavigator::setDownEnabled(bool enabled) {
    if (navigatorControl_) {
        navigatorControl_->setDownEnabled(enabled);
    }
}
