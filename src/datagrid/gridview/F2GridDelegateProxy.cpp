/*
 * Keeps a drag on one axis by rewriting the scroll view's offset, and hands each message on to the
 * delegate behind it. A drag's start clears the axis, the first scroll after it picks one if the
 * lock is on, and later scrolls are held to it. The delegate is locked from its weak pointer for
 * the length of each call, so one that has gone is skipped.
 */
#include "src/datagrid/gridview/F2GridDelegateProxy.h"

#include <cmath>

#include "platform/ui/ScrollView.h"

using platform::ui::Point;
using platform::ui::ScrollView;

void F2GridDelegateProxy::willBeginDragging(ScrollView& scrollView) {
    direction_ = F2GridScrollDirectionUndetermined;
    scrollStart_ = scrollView.contentOffset();
    if (auto actual = actualDelegate()) actual->willBeginDragging(scrollView);
}

void F2GridDelegateProxy::didScroll(ScrollView& scrollView) {
    Point offset = scrollView.contentOffset();
    bool pin = true;
    // The axis can't be chosen when the drag begins, because nothing has moved yet.
    if (direction_ == F2GridScrollDirectionUndetermined) {
        if (!hardDirectionLock_) {
            pin = false;
        } else {
            double dx = std::fabs(scrollStart_.x - offset.x);
            double dy = std::fabs(scrollStart_.y - offset.y);
            direction_ = dy > dx ? F2GridScrollDirectionVertical : F2GridScrollDirectionHorizontal;
        }
    }
    if (pin) {
        // With a start of (100, 200) and a first offset of (103, 210), dx is 3 and dy is 10, so
        // the drag is vertical and the offset becomes (100, 210).
        Point pinned = direction_ == F2GridScrollDirectionHorizontal ? Point{offset.x, scrollStart_.y}
                                                                     : Point{scrollStart_.x, offset.y};
        // Setting the offset scrolls again; the nested call finds it pinned and leaves it.
        if (pinned.x != offset.x || pinned.y != offset.y) scrollView.setContentOffset(pinned);
    }
    // Comes after the pinning, so a delegate that reads the offset here doesn't see the sideways
    // drift.
    if (auto actual = actualDelegate()) actual->didScroll(scrollView);
}

// The target goes on by reference, so the delegate's change reaches the caller; it is not pinned
// here.
void F2GridDelegateProxy::willEndDragging(ScrollView& scrollView, Point velocity, Point& targetContentOffset) {
    if (auto actual = actualDelegate()) actual->willEndDragging(scrollView, velocity, targetContentOffset);
}

void F2GridDelegateProxy::didEndDragging(ScrollView& scrollView, bool willDecelerate) {
    if (auto actual = actualDelegate()) actual->didEndDragging(scrollView, willDecelerate);
}

void F2GridDelegateProxy::willBeginDecelerating(ScrollView& scrollView) {
    if (auto actual = actualDelegate()) actual->willBeginDecelerating(scrollView);
}

void F2GridDelegateProxy::didEndDecelerating(ScrollView& scrollView) {
    if (auto actual = actualDelegate()) actual->didEndDecelerating(scrollView);
}

void F2GridDelegateProxy::didEndScrollingAnimation(ScrollView& scrollView) {
    if (auto actual = actualDelegate()) actual->didEndScrollingAnimation(scrollView);
}

std::shared_ptr<platform::ui::View> F2GridDelegateProxy::viewForZooming(ScrollView& scrollView) {
    auto actual = actualDelegate();
    return actual ? actual->viewForZooming(scrollView) : nullptr;
}

void F2GridDelegateProxy::willBeginZooming(ScrollView& scrollView, platform::ui::View* view) {
    if (auto actual = actualDelegate()) actual->willBeginZooming(scrollView, view);
}

void F2GridDelegateProxy::didZoom(ScrollView& scrollView) {
    if (auto actual = actualDelegate()) actual->didZoom(scrollView);
}

void F2GridDelegateProxy::didEndZooming(ScrollView& scrollView, platform::ui::View* view, double scale) {
    if (auto actual = actualDelegate()) actual->didEndZooming(scrollView, view, scale);
}

bool F2GridDelegateProxy::shouldScrollToTop(ScrollView& scrollView) {
    auto actual = actualDelegate();
    // With no delegate the answer is yes, so scrolling to the top stays possible.
    return actual ? actual->shouldScrollToTop(scrollView) : true;
}

void F2GridDelegateProxy::didScrollToTop(ScrollView& scrollView) {
    if (auto actual = actualDelegate()) actual->didScrollToTop(scrollView);
}
