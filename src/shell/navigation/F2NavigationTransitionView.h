#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class ViewController;
}

// One layer of the navigation controller: its content view (a bar, or the view of the screen
// shown) and, while a transition runs, a snapshot of the former content laid over it.
class F2NavigationTransitionView : public platform::ui::View {
public:
    static std::shared_ptr<F2NavigationTransitionView> create(const platform::ui::Rect& frame = {});
    explicit F2NavigationTransitionView(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::View> view() const { return view_; }
    // Replaces the content view: sized to the bounds, flexible, at the bottom.
    void setView(std::shared_ptr<platform::ui::View> view);
    std::shared_ptr<platform::ui::ViewController> viewController() const { return viewController_; }
    // Shows the screen's view as the content.
    void setViewController(std::shared_ptr<platform::ui::ViewController> controller);
    std::shared_ptr<platform::ui::View> snapshot() const { return snapshot_; }
    // Replaces the snapshot: sized to the bounds, flexible, on top. Null removes it.
    void setSnapshot(std::shared_ptr<platform::ui::View> snapshot);
    // Lays a picture of the content view over it (now, or after the next screen update).
    void takeSnapshotAfterScreenUpdates(bool afterUpdates);

private:
    std::shared_ptr<platform::ui::View> view_;
    std::shared_ptr<platform::ui::ViewController> viewController_;
    std::shared_ptr<platform::ui::View> snapshot_;
};
