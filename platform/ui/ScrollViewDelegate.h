#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class ScrollView;
class View;

// What a scroll view tells its delegate; every operation is optional (the defaults do nothing
// or answer as the platform does). Velocities are in points per millisecond, as the platform
// gives them, positive towards larger offsets.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    // After every change of the content offset (by the user, by code, by deceleration).
    virtual void didScroll(ScrollView& scrollView) { (void)scrollView; }
    virtual void willBeginDragging(ScrollView& scrollView) { (void)scrollView; }
    // The finger lifted; `targetContentOffset` is where the content will come to rest and may be
    // changed.
    virtual void willEndDragging(ScrollView& scrollView, Point velocity, Point& targetContentOffset) {
        (void)scrollView;
        (void)velocity;
        (void)targetContentOffset;
    }
    virtual void didEndDragging(ScrollView& scrollView, bool willDecelerate) {
        (void)scrollView;
        (void)willDecelerate;
    }
    virtual void willBeginDecelerating(ScrollView& scrollView) { (void)scrollView; }
    virtual void didEndDecelerating(ScrollView& scrollView) { (void)scrollView; }
    // After an animated setContentOffset or scrollRectToVisible came to rest.
    virtual void didEndScrollingAnimation(ScrollView& scrollView) { (void)scrollView; }

    virtual std::shared_ptr<View> viewForZooming(ScrollView& scrollView) {
        (void)scrollView;
        return nullptr;
    }
    virtual void willBeginZooming(ScrollView& scrollView, View* view) {
        (void)scrollView;
        (void)view;
    }
    virtual void didZoom(ScrollView& scrollView) { (void)scrollView; }
    virtual void didEndZooming(ScrollView& scrollView, View* view, double scale) {
        (void)scrollView;
        (void)view;
        (void)scale;
    }

    virtual bool shouldScrollToTop(ScrollView& scrollView) {
        (void)scrollView;
        return true;
    }
    virtual void didScrollToTop(ScrollView& scrollView) { (void)scrollView; }
};

}  // namespace platform::ui
