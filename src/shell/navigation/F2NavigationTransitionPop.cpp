/*
 * Slides the outgoing screen off to the right, uncovering the incoming one beneath it. begin runs
 * the shared setup and prepares the layouts, then fills the peek container and gives the bars
 * their new content; both endings remove the seam line before the shared ending runs.
 */
#include "src/shell/navigation/F2NavigationTransitionPop.h"

#include <cmath>

#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "src/shell/bars/F2ActionBar.h"
#include "src/shell/navigation/F2NavigationBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationTransitionView.h"

std::shared_ptr<F2NavigationTransitionPop> F2NavigationTransitionPop::create(
    std::shared_ptr<platform::ui::ViewController> toViewController, const std::shared_ptr<F2NavigationController>& navigationController) {
    return std::make_shared<F2NavigationTransitionPop>(std::move(toViewController), navigationController);
}

void F2NavigationTransitionPop::begin() {
    F2NavigationTransition::begin();
    auto controller = navigationController();
    if (!controller) {
        return;
    }
    prepareLayouts(false);
    auto peek = controller->contentPeekContainer();
    peek->setViewController(toViewController_);
    // One level under the content, so the outgoing screen covers it although it is added to the
    // view later.
    peek->layer()->setZPosition(kF2NavigationContentLevel - 1);

    // The seam: the left edge of the outgoing screen.
    const double scale = platform::ui::Screen::main().scale();
    // Half a point in whole pixels: 0.5 at scale 2, 2/3 at scale 3 and a full point at scale 1.
    const double hairlineWidth = std::round(scale * 0.5) / scale;
    auto content = controller->contentContainer();
    const double height = content ? content->bounds().height() : 0;
    hairline_ = platform::ui::View::create(platform::ui::Rect(0, 0, hairlineWidth, height));
    hairline_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleHeight);
    hairline_->setBackgroundColor(platform::ui::Color::black());
    if (content) {
        content->addSubview(hairline_);
    }

    if (toViewController_) {
        toViewController_->beginAppearanceTransition(true, true);
    }
    controller->notifyWillShowViewController(toViewController_, true);
    if (fromViewController_) {
        fromViewController_->beginAppearanceTransition(false, true);
    }
    controller->view()->addSubview(peek);
    if (isInteractiveTransition()) {
        // The uncovered screen shows as a picture while the finger moves.
        peek->takeSnapshotAfterScreenUpdates(true);
    }
    // Must follow prepareLayouts, which pictures the old bar and settles barSnapshot_. With a
    // picture on top, the items change without animation.
    controller->navigationBar()->setItems(controller->items(), isAnimatedTransition() && !barSnapshot_);
    controller->actionBar()->setStackItem(F2NavigationStackItem::of(toViewController_.get()), isAnimatedTransition());
}

void F2NavigationTransitionPop::didComplete() {
    removeHairline();
    F2NavigationTransition::didComplete();
}

void F2NavigationTransitionPop::didCancel() {
    // The line sits in the outgoing screen's container, which stays after a cancel and would keep
    // showing it.
    removeHairline();
    F2NavigationTransition::didCancel();
}
