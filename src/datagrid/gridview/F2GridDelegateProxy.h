/*
 * Declares a delegate that stands in front of another one. The drag's start and axis are set when
 * a drag begins and used on each scroll, while the remaining messages pass through without
 * touching that state.
 */
#pragma once

#include <memory>

#include "src/datagrid/gridview/F2GridViewDelegate.h"

// The scroll view delegate of every grid: holds a drag to the axis its first scroll moved most on
// (a tie counts as sideways) until the next drag begins, and passes every scroll view message on
// to the delegate the grid's owner set.
class F2GridDelegateProxy : public F2GridViewDelegate {
public:
    // Undetermined lasts from the start of a drag to its first scroll, or through the whole drag
    // while the lock is off.
    enum ScrollDirection { F2GridScrollDirectionVertical = 0, F2GridScrollDirectionHorizontal = 1,
                           F2GridScrollDirectionUndetermined = 2 };

    static std::shared_ptr<F2GridDelegateProxy> create() { return std::make_shared<F2GridDelegateProxy>(); }

    // Null when no delegate was set or it has been destroyed, so callers test the result and hold
    // it during the call.
    std::shared_ptr<platform::ui::ScrollViewDelegate> actualDelegate() const { return actualDelegate_.lock(); }
    void setActualDelegate(std::weak_ptr<platform::ui::ScrollViewDelegate> delegate) {
        actualDelegate_ = std::move(delegate);
    }
    bool hardDirectionLock() const { return hardDirectionLock_; }
    // Read only while the axis is undetermined: turning it off does not free a drag that already
    // has its axis, and turning it on during a free drag takes effect at the next scroll.
    void setHardDirectionLock(bool lock) { hardDirectionLock_ = lock; }
    ScrollDirection scrollDirection() const { return direction_; }
    platform::ui::Point scrollStart() const { return scrollStart_; }

    void willBeginDragging(platform::ui::ScrollView& scrollView) override;
    void didScroll(platform::ui::ScrollView& scrollView) override;

    void willEndDragging(platform::ui::ScrollView& scrollView, platform::ui::Point velocity,
                         platform::ui::Point& targetContentOffset) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    void willBeginDecelerating(platform::ui::ScrollView& scrollView) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void didEndScrollingAnimation(platform::ui::ScrollView& scrollView) override;
    std::shared_ptr<platform::ui::View> viewForZooming(platform::ui::ScrollView& scrollView) override;
    void willBeginZooming(platform::ui::ScrollView& scrollView, platform::ui::View* view) override;
    void didZoom(platform::ui::ScrollView& scrollView) override;
    void didEndZooming(platform::ui::ScrollView& scrollView, platform::ui::View* view, double scale) override;
    bool shouldScrollToTop(platform::ui::ScrollView& scrollView) override;
    void didScrollToTop(platform::ui::ScrollView& scrollView) override;

private:
    // The coordinate across the chosen axis is put back to this point's value.
    platform::ui::Point scrollStart_;
    ScrollDirection direction_ = F2GridScrollDirectionVertical;
    bool hardDirectionLock_ = false;
    // Weak, because an owner that holds the grid and is also its delegate would otherwise form an
    // ownership cycle.
    std::weak_ptr<platform::ui::ScrollViewDelegate> actualDelegate_;
};
