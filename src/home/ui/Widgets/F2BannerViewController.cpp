/*
 * Ties the hosted widget's visibility to the container's appearing and disappearing, and hands
 * refreshes straight to refreshWidget, past the pending flags that F2WidgetController::refresh
 * keeps for a hidden widget.
 */
#include "src/home/ui/Widgets/F2BannerViewController.h"

#include "src/home/ui/Widgets/F2WidgetController.h"

std::shared_ptr<F2BannerViewController> F2BannerViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2BannerViewController>(userContext);
}

void F2BannerViewController::refresh(bool force) {
    if (widget()) widget()->refreshWidget(force);
}

void F2BannerViewController::viewDidAppear(bool animated) {
    F2RotatingWidgetContainer::viewDidAppear(animated);
    if (!widget()) return;
    // The flag goes up before widgetDidAppear and comes down after widgetDidDisappear, so both
    // hooks run on a visible widget.
    widget()->setIsWidgetVisible(true);
    widget()->widgetDidAppear();
}

void F2BannerViewController::viewDidDisappear(bool animated) {
    F2RotatingWidgetContainer::viewDidDisappear(animated);
    if (!widget()) return;
    widget()->widgetDidDisappear();
    widget()->setIsWidgetVisible(false);
}
