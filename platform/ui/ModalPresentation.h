#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class View;

// One modal presentation: a presenter, the controller it presents, the style in effect and where
// the presented view was put. ViewController::presentViewController and dismissViewController
// run through here; the presenter holds its presentation (and through it the presented controller).
//
// Where the presented view goes, by the style in effect on this device:
//  - FullScreen, OverFullScreen (and, on a phone, PageSheet, FormSheet and Popover): a container
//    covering the presenter's window, on top of it; the presented view fills it.
//  - PageSheet on a pad: 768 points wide (at most the window's width), full height, centred, over
//    a dimmed container. FormSheet: 540 × 620 (or the presented controller's preferred content
//    size), centred, over a dimmed container. Popover: the preferred content size (320 × 480
//    when none), centred, over a clear container that dismisses the presentation when tapped.
//    Both follow later changes of the preferred size while presented.
//  - CurrentContext: the presenter's own place in its superview (its frame and resizing).
// FullScreen and CurrentContext cover the presenter: its view leaves its superview once the
// presented view is in place and comes back when the presentation is dismissed; the presenter
// disappears and reappears. The other styles leave it on screen and its appearance unchanged.
//
// Appearance order: the controller that disappears gets its will… call first, then the one that
// appears; the did… calls come in the same order.
//
// Animation: kTransitionDuration seconds through View::animate / View::transition. Cover vertical
// slides the view up from below the container (down again when dismissed); cross dissolve fades
// it; flip and curl add a transition of that type to the container (or the presenter's superview).
// Main thread only.
class ModalPresentation {
public:
    static constexpr double kTransitionDuration = 0.3;
    static constexpr double kDimmingAlpha = 0.4;
    static constexpr double kPageSheetWidth = 768;
    static constexpr Size kFormSheetSize{540, 620};
    static constexpr Size kPopoverDefaultSize{320, 480};

    // The style a presentation of `style` takes on the current device.
    static ModalPresentationStyle effectiveStyle(ModalPresentationStyle style);
    // Whether a presentation in `effectiveStyle` takes its presenter off the screen.
    static bool coversPresenter(ModalPresentationStyle effectiveStyle);

    static void present(ViewController& caller, std::shared_ptr<ViewController> presented, bool animated,
                        std::function<void()> completion);
    static void dismiss(ViewController& caller, bool animated, std::function<void()> completion);

    ModalPresentation() = default;
    ModalPresentation(const ModalPresentation&) = delete;
    ModalPresentation& operator=(const ModalPresentation&) = delete;

    std::shared_ptr<ViewController> presented() const { return presented_; }
    std::shared_ptr<ViewController> presenter() const { return presenter_.lock(); }
    ModalPresentationStyle style() const { return style_; }
    bool isInTransition() const { return inTransition_; }
    // The view that holds the presented view (null for CurrentContext).
    std::shared_ptr<View> containerView() const { return container_; }

private:
    Rect presentedFrame(const Rect& containerBounds) const;
    void finishPresenting(const std::function<void()>& completion);
    void restorePresenterView();

    std::weak_ptr<ViewController> presenter_;
    std::shared_ptr<ViewController> presented_;
    ModalPresentationStyle style_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transition_ = ModalTransitionStyle::CoverVertical;
    std::shared_ptr<View> container_;
    KeyValueObservation contentSizeObservation_;
    bool inTransition_ = false;
    // Where the presenter's view was before a covering presentation took it off the screen.
    std::weak_ptr<View> presenterSuperview_;
    std::size_t presenterIndex_ = 0;
    Rect presenterFrame_;
    bool presenterFilledSuperview_ = false;
    bool presenterRemoved_ = false;
};

}  // namespace platform::ui
