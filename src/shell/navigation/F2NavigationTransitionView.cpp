/*
 * Keeps two subviews stacked in one layer, the live content at the bottom and a snapshot above it.
 * Content arrives through setViewController or straight through setView.
 * takeSnapshotAfterScreenUpdates pictures the content held when it is called, so it has to come
 * before the swap if the picture is to show the former content.
 */
#include "src/shell/navigation/F2NavigationTransitionView.h"

#include "platform/ui/ViewController.h"
#include "src/shell/navigation/F2SnapshotView.h"

using platform::ui::AutoresizingMask;

namespace {
constexpr AutoresizingMask kContentFlexibleSize = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;
}

std::shared_ptr<F2NavigationTransitionView> F2NavigationTransitionView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2NavigationTransitionView>(frame);
}

F2NavigationTransitionView::F2NavigationTransitionView(const platform::ui::Rect& frame) : View(frame) {}

void F2NavigationTransitionView::setView(std::shared_ptr<platform::ui::View> view) {
    // Setting the same view again changes nothing, so its frame and its place among the subviews
    // stay as they are.
    if (view == view_) {
        return;
    }
    if (view_) {
        view_->removeFromSuperview();
    }
    view_ = std::move(view);
    if (view_) {
        view_->setFrame(bounds());
        view_->setAutoresizingMask(kContentFlexibleSize);
        // Index 0 puts new content beneath a snapshot that is already showing.
        insertSubview(view_, 0);
    }
}

void F2NavigationTransitionView::setViewController(std::shared_ptr<platform::ui::ViewController> controller) {
    if (controller == viewController_) {
        return;
    }
    viewController_ = std::move(controller);
    // A null controller clears the content view too.
    setView(viewController_ ? viewController_->view() : nullptr);
}

void F2NavigationTransitionView::setSnapshot(std::shared_ptr<platform::ui::View> snapshot) {
    if (snapshot == snapshot_) {
        return;
    }
    if (snapshot_) {
        snapshot_->removeFromSuperview();
    }
    snapshot_ = std::move(snapshot);
    if (snapshot_) {
        snapshot_->setFrame(bounds());
        snapshot_->setAutoresizingMask(kContentFlexibleSize);
        addSubview(snapshot_);
    }
}

void F2NavigationTransitionView::takeSnapshotAfterScreenUpdates(bool afterUpdates) {
    // Platform views have no snapshot operation of their own: a picture view stands in.
    setSnapshot(F2SnapshotView::snapShotFromView(view_, afterUpdates));
}
