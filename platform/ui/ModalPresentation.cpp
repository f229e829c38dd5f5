/*
 * Puts one controller's view over another's and takes it away again, keeping appearance callbacks,
 * links between controllers and animation in step. present() chooses the presenter, ties both
 * controllers to a ModalPresentation record, places the view and ends in finishPresenting(), at
 * once or after the animation. dismiss() collects the records from the presenter upwards, animates
 * the top view alone and undoes the whole chain in one closing step. Between start and end a
 * record has inTransition_ set, and dismiss() refuses to act on it.
 */
#include "platform/ui/ModalPresentation.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/app/Device.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// What covers the window under a presented view: clear, or dimmed behind a sheet. A popover's
// container closes the presentation when a finger lifts on it outside the presented view.
class PresentationContainerView : public View {
public:
    // The presenter is held weakly because it owns the record that owns this container; a strong
    // pointer would close a cycle.
    PresentationContainerView(const Rect& frame, std::weak_ptr<ViewController> presenter, bool dismissesOnTap)
        : View(frame), presenter_(std::move(presenter)), dismissesOnTap_(dismissesOnTap) {}

    // The empty overrides swallow touches that reach the container, in place of View's own
    // handling.
    void touchesBegan(const TouchSet&, const Event*) override {}
    void touchesMoved(const TouchSet&, const Event*) override {}
    void touchesCancelled(const TouchSet&, const Event*) override {}
    void touchesEnded(const TouchSet&, const Event*) override {
        if (!dismissesOnTap_) return;
        // The presenter has a presentation of its own, so dismiss() picks it at once and closes
        // what it presents.
        if (auto presenter = presenter_.lock()) presenter->dismissViewController(true);
    }

private:
    std::weak_ptr<ViewController> presenter_;
    bool dismissesOnTap_;
};

std::shared_ptr<ViewController> modalRootAncestor(std::shared_ptr<ViewController> controller) {
    while (auto parent = controller->parentViewController()) controller = parent;
    return controller;
}

// Walks up the parents, starting with the controller itself; a null controller gives false.
bool modalIsAncestorOrSelf(const ViewController* candidate, std::shared_ptr<ViewController> controller) {
    for (; controller; controller = controller->parentViewController()) {
        if (controller.get() == candidate) return true;
    }
    return false;
}

// Dismissal gets the opposite of the presenting effect. present() and dismiss() animate
// CoverVertical and CrossDissolve themselves and do not ask here for those.
ViewAnimationOptions modalTransitionOptions(ModalTransitionStyle style, bool presenting) {
    switch (style) {
        case ModalTransitionStyle::FlipHorizontal:
            return presenting ? ViewAnimationOptions::TransitionFlipFromRight : ViewAnimationOptions::TransitionFlipFromLeft;
        case ModalTransitionStyle::PartialCurl:
            return presenting ? ViewAnimationOptions::TransitionCurlUp : ViewAnimationOptions::TransitionCurlDown;
        default:
            return ViewAnimationOptions::TransitionCrossDissolve;
    }
}

}  // namespace

// On a phone a sheet or popover becomes FullScreen, so it also covers its presenter, with the
// callbacks and view removal that follow from that. Other styles pass through unchanged.
ModalPresentationStyle ModalPresentation::effectiveStyle(ModalPresentationStyle style) {
    if (Device::current().idiom() == Device::Idiom::Phone) {
        switch (style) {
            case ModalPresentationStyle::PageSheet:
            case ModalPresentationStyle::FormSheet:
            case ModalPresentationStyle::Popover:
                return ModalPresentationStyle::FullScreen;
            default:
                break;
        }
    }
    return style;
}

// For these styles the presenter gets disappearance callbacks and its view is taken out once the
// presented one is in place. OverFullScreen fills the window too but is not among them, so its
// presenter's view stays behind it.
bool ModalPresentation::coversPresenter(ModalPresentationStyle style) {
    return style == ModalPresentationStyle::FullScreen || style == ModalPresentationStyle::CurrentContext;
}

// Sizes are cut to the bounds and then centred: a form sheet preferring 600 by 900 in 1024 by 768
// becomes 600 by 768 at (212, 0). A page sheet takes the full height and ignores the preferred
// size.
Rect ModalPresentation::presentedFrame(const Rect& bounds) const {
    auto centred = [&](Size size) {
        size.width = std::min(size.width, bounds.width());
        size.height = std::min(size.height, bounds.height());
        return Rect(bounds.midX() - size.width / 2, bounds.midY() - size.height / 2, size.width, size.height);
    };
    Size preferred = presented_->preferredContentSize();
    // Both sides must be positive; 300 by 0 counts as no preference and the default size is used.
    bool hasPreferred = preferred.width > 0 && preferred.height > 0;
    switch (style_) {
        case ModalPresentationStyle::PageSheet:
            return centred({kPageSheetWidth, bounds.height()});
        case ModalPresentationStyle::FormSheet:
            return centred(hasPreferred ? preferred : kFormSheetSize);
        case ModalPresentationStyle::Popover:
            return centred(hasPreferred ? preferred : kPopoverDefaultSize);
        default:
            return bounds;
    }
}

// A null controller is ignored and one already in use throws. The other refusals, a busy presenter
// or one without a window, return silently and do not call the completion.
void ModalPresentation::present(ViewController& caller, std::shared_ptr<ViewController> presented, bool animated,
                                std::function<void()> completion) {
    if (!presented) return;
    auto self = caller.sharedAs<ViewController>();
    // In use means the caller itself, something already presented, a child of another controller,
    // or an ancestor of the caller. Accepting one would give a controller two places at once or
    // make the chain loop.
    if (presented == self || presented->presenting_.lock() || presented->parentViewController() ||
        modalIsAncestorOrSelf(presented.get(), self)) {
        throw std::invalid_argument("present: " + presented->className() + " is already active on the screen");
    }

    // Who presents: the nearest context for CurrentContext, else the outermost ancestor.
    std::shared_ptr<ViewController> presenter;
    ModalPresentationStyle style = effectiveStyle(presented->modalPresentationStyle());
    if (style == ModalPresentationStyle::CurrentContext) {
        for (auto c = self; c; c = c->parentViewController()) {
            if (c->definesPresentationContext()) {
                presenter = c;
                break;
            }
        }
    }
    if (!presenter) presenter = modalRootAncestor(self);
    // One presenter holds one record, so a second presentation has to start from the controller
    // already presented.
    if (presenter->presentation_ || presenter->isBeingPresented() || presenter->isBeingDismissed()) return;
    auto presenterView = presenter->viewIfLoaded();
    auto window = presenterView ? presenterView->window() : nullptr;
    if (!window) return;
    // CurrentContext puts the view beside the presenter's, which takes a superview; without one
    // the window-wide container is used.
    if (style == ModalPresentationStyle::CurrentContext && !presenterView->superview()) {
        style = ModalPresentationStyle::FullScreen;
    }

    auto presentation = std::make_shared<ModalPresentation>();
    // The presenter owns the record and the record owns the presented controller; the pointers
    // back are weak, so dropping the presenter's record releases the rest.
    presentation->presenter_ = presenter;
    presentation->presented_ = presented;
    presentation->style_ = style;
    presentation->transition_ = presented->modalTransitionStyle();
    presentation->inTransition_ = true;
    // The links are set before the view loads and the appearance callbacks start, so code run from
    // those already finds the presenter, and another present() on it is turned away.
    presenter->presentation_ = presentation;
    presented->presenting_ = presenter;
    presented->beingPresented_ = true;

    auto presentedView = presented->view();
    bool covers = coversPresenter(style);
    // finishPresenting() ends this under the same coversPresenter() test; the two have to agree,
    // or the presenter would be left halfway through disappearing.
    if (covers) presenter->beginAppearance(false, animated, ViewController::AppearanceDriver::Explicit);
    presented->beginAppearance(true, animated, ViewController::AppearanceDriver::Explicit);

    // Put the presented view in place.
    std::shared_ptr<View> host;
    Rect finalFrame;
    // The presented view takes the presenter's frame and resizing mask and sits directly above it.
    // There is no container in this case, so container_ stays null and later steps check for that.
    if (style == ModalPresentationStyle::CurrentContext) {
        host = presenterView->superview();
        finalFrame = presenterView->frame();
        presentedView->setAutoresizingMask(presenterView->autoresizingMask());
        presentedView->setFrame(finalFrame);
        host->insertSubviewAbove(presentedView, presenterView.get());
    } else {
        bool sheet = style == ModalPresentationStyle::PageSheet || style == ModalPresentationStyle::FormSheet;
        auto container = std::make_shared<PresentationContainerView>(window->bounds(), presenter,
                                                                     style == ModalPresentationStyle::Popover);
        container->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        presentation->container_ = container;
        finalFrame = presentation->presentedFrame(container->bounds());
        // Full-window views stretch with the container; the others keep their size and let the
        // margins flex, which keeps them centred when the window changes size.
        if (style == ModalPresentationStyle::FullScreen || style == ModalPresentationStyle::OverFullScreen) {
            presentedView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        } else {
            presentedView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                               AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
        }
        presentedView->setFrame(finalFrame);
        if (style == ModalPresentationStyle::FormSheet || style == ModalPresentationStyle::Popover) {
            // These take the presented screen's preferred size, which it may learn only later
            // (a table measured once its rows are in): the view follows, centred again.
            std::weak_ptr<ModalPresentation> weakPresentation = presentation;
            // The record owns this observation, so the callback holds the record weakly to avoid a
            // cycle.
            presentation->contentSizeObservation_ =
                presented->keyValueObservable().observe("preferredContentSize", [weakPresentation](const KeyValueChange&) {
                    auto p = weakPresentation.lock();
                    if (!p || !p->container_) return;
                    // The view is moved only while it still sits in this container.
                    if (auto view = p->presented_->viewIfLoaded(); view && view->superview() == p->container_) {
                        view->setFrame(p->presentedFrame(p->container_->bounds()));
                    }
                });
        }
        // An animated sheet starts with a clear background and is dimmed by the animation below;
        // otherwise the dimming is there from the start.
        if (sheet) container->setBackgroundColor(Color::black().withAlpha(animated ? 0 : kDimmingAlpha));
        container->addSubview(presentedView);
        window->addSubview(container);
        host = container;
        if (sheet && animated) {
            View::animate(kTransitionDuration, [container] { container->setBackgroundColor(Color::black().withAlpha(kDimmingAlpha)); });
        }
    }

    std::weak_ptr<ModalPresentation> weakPresentation = presentation;
    // The record may be dropped while the animation runs; the late call then does nothing.
    auto finish = [weakPresentation, completion](bool) {
        if (auto p = weakPresentation.lock()) p->finishPresenting(completion);
    };
    if (!animated) {
        presentation->finishPresenting(completion);
        return;
    }
    switch (presentation->transition_) {
        case ModalTransitionStyle::CoverVertical: {
            // Starts one host height lower: in a host 800 high, a view meant for y 100 starts at
            // 900 and slides up.
            presentedView->setFrame(finalFrame.offsetBy(0, host->bounds().height()));
            View::animate(kTransitionDuration, 0, ViewAnimationOptions::CurveEaseOut,
                          [presentedView, finalFrame] { presentedView->setFrame(finalFrame); }, finish);
            break;
        }
        case ModalTransitionStyle::CrossDissolve: {
            // The fade ends at the view's own alpha, which need not be 1.
            double alpha = presentedView->alpha();
            presentedView->setAlpha(0);
            View::animate(kTransitionDuration, 0, ViewAnimationOptions::CurveEaseInOut,
                          [presentedView, alpha] { presentedView->setAlpha(alpha); }, finish);
            break;
        }
        default:
            // The view is already in the host, so there is no change left to make and the block is
            // empty.
            View::transition(host, kTransitionDuration, modalTransitionOptions(presentation->transition_, true), [] {},
                             finish);
            break;
    }
}

// Runs once per presentation: the flag is cleared below, and a second call returns here.
void ModalPresentation::finishPresenting(const std::function<void()>& completion) {
    if (!inTransition_) return;
    auto presenter = presenter_.lock();
    // Holds the controller through the callbacks below, whatever they do to this record.
    auto keep = presented_;
    // The presenter's view leaves only now, not in present(), so it stays visible behind the
    // incoming view during the animation.
    if (presenter && coversPresenter(style_)) {
        if (auto view = presenter->viewIfLoaded(); view && view->superview()) {
            auto super = view->superview();
            const auto& siblings = super->subviews();
            presenterSuperview_ = super;
            presenterIndex_ = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), view) - siblings.begin());
            presenterFrame_ = view->frame();
            // Remembered as a fact, not just a frame, because the superview may change size while
            // the view is out of it.
            presenterFilledSuperview_ = view->frame() == super->bounds();
            presenterRemoved_ = true;
            view->removeFromSuperview();
        }
        presenter->endAppearance();
    }
    // Cleared before the callbacks and the completion, so that either may call dismiss(), which
    // refuses while this is set.
    inTransition_ = false;
    keep->beingPresented_ = false;
    keep->endAppearance();
    if (completion) completion();
}

// Does nothing unless finishPresenting() took the view out, and leaves a view alone that has since
// found another superview.
void ModalPresentation::restorePresenterView() {
    if (!presenterRemoved_) return;
    presenterRemoved_ = false;
    auto presenter = presenter_.lock();
    auto super = presenterSuperview_.lock();
    if (!presenter || !super) return;
    auto view = presenter->viewIfLoaded();
    if (!view || view->superview()) return;
    // A view that filled a superview of 320 by 480 comes back at 480 by 320 if that is the size
    // now; the saved frame would be stale.
    if (presenterFilledSuperview_) {
        view->setFrame(super->bounds());
    } else if (style_ == ModalPresentationStyle::CurrentContext && presented_->isViewLoaded()) {
        // The presented view took the presenter's place and followed the superview's size.
        view->setFrame(presented_->viewIfLoaded()->frame());
    } else {
        view->setFrame(presenterFrame_);
    }
    // Siblings may have left meanwhile: a saved index of 3 with two left becomes 2, on top of
    // them.
    super->insertSubview(view, std::min(presenterIndex_, super->subviews().size()));
}

void ModalPresentation::dismiss(ViewController& caller, bool animated, std::function<void()> completion) {
    auto self = caller.sharedAs<ViewController>();
    // The presenter: the first of this controller and its ancestors that presents something,
    // else the presenter of the first of them that was presented.
    std::shared_ptr<ViewController> presenter;
    // If A presents B and B presents C, a call on B or C closes C alone, while a call on A closes
    // both. Looking for a presentation first is what makes B close its own rather than itself.
    for (auto c = self; c && !presenter; c = c->parentViewController()) {
        if (c->presentation_) presenter = c;
    }
    for (auto c = self; c && !presenter; c = c->parentViewController()) {
        presenter = c->presenting_.lock();
    }
    // With nothing to dismiss the completion still runs, unlike the refusal during a transition
    // below, which drops it.
    if (!presenter || !presenter->presentation_) {
        if (completion) completion();
        return;
    }

    // Everything presented from here up, bottom first.
    std::vector<std::shared_ptr<ModalPresentation>> chain;
    for (auto p = presenter->presentation_; p; p = p->presented_->presentation_) {
        if (p->inTransition_) return;  // the platform refuses to dismiss during a transition
        chain.push_back(p);
    }
    // A separate loop, so that a refusal above leaves no record marked.
    for (auto& p : chain) {
        p->inTransition_ = true;
        p->presented_->beingDismissed_ = true;
    }
    auto bottom = chain.front();
    auto top = chain.back();

    // Goes from the top down. A controller covered by the one above it has already disappeared, so
    // it gets no second round of callbacks.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        auto state = (*it)->presented_->appearState();
        if (state == AppearState::Appeared || state == AppearState::Appearing) {
            (*it)->presented_->beginAppearance(false, animated, ViewController::AppearanceDriver::Explicit);
        }
    }
    // The presenter's view goes back before the animation starts, so it is what shows behind the
    // departing view.
    bool presenterReturns = bottom->presenterRemoved_ || coversPresenter(bottom->style_);
    if (presenterReturns) {
        presenter->beginAppearance(true, animated, ViewController::AppearanceDriver::Explicit);
        bottom->restorePresenterView();
    }

    auto topView = top->presented_->viewIfLoaded();
    // The dismissal animation fades or hides the view; a later presentation must find it as it was.
    double topAlpha = topView ? topView->alpha() : 1;
    bool topHidden = topView ? topView->isHidden() : false;
    // The captured chain keeps the records and their controllers alive through the animation and
    // until the links are cut below. The order matters: views leave first, then appearance ends,
    // then the links go, and the completion runs last, when the presenter is free to present
    // again.
    auto finish = [chain, presenter, presenterReturns, completion, topView, topAlpha, topHidden](bool) {
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            auto& p = *it;
            // Ends the size tracking before the view it moves is taken out.
            p->contentSizeObservation_.reset();
            if (auto view = p->presented_->viewIfLoaded()) view->removeFromSuperview();
            if (p->container_) p->container_->removeFromSuperview();
        }
        if (topView) {
            // Put back after the view has left its superview, so it does not flash into sight.
            topView->setAlpha(topAlpha);
            topView->setHidden(topHidden);
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            // Ends only what the loop before the animation began; controllers that were already
            // gone are skipped.
            if ((*it)->presented_->appearState() == AppearState::Disappearing) (*it)->presented_->endAppearance();
        }
        if (presenterReturns) presenter->endAppearance();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            auto& p = *it;
            p->inTransition_ = false;
            p->presented_->beingDismissed_ = false;
            p->presented_->presenting_.reset();
            p->presented_->presentation_.reset();
        }
        // Dropped only while it is still the record this dismissal started from.
        if (presenter->presentation_ == chain.front()) presenter->presentation_.reset();
        if (completion) completion();
    };

    // Without a view on screen there is nothing to animate, so the closing step runs before this
    // call returns.
    if (!animated || !topView || !topView->superview()) {
        finish(true);
        return;
    }
    // The dimming behind the top view fades along with it; containers further down stay until the
    // closing step removes them.
    if (top->container_ && top->container_->backgroundColor()) {
        auto container = top->container_;
        View::animate(kTransitionDuration, [container] { container->setBackgroundColor(Color::clear()); });
    }
    switch (top->transition_) {
        case ModalTransitionStyle::CoverVertical: {
            // The view is left at this lower frame, unlike its alpha and hidden state, because
            // present() sets the frame anew each time.
            Rect to = topView->frame().offsetBy(0, topView->superview()->bounds().height());
            View::animate(kTransitionDuration, 0, ViewAnimationOptions::CurveEaseIn, [topView, to] { topView->setFrame(to); },
                          finish);
            break;
        }
        case ModalTransitionStyle::CrossDissolve:
            View::animate(kTransitionDuration, 0, ViewAnimationOptions::CurveEaseInOut, [topView] { topView->setAlpha(0); },
                          finish);
            break;
        default:
            // Hiding the view is the change the transition animates; the closing step undoes it.
            View::transition(topView->superview(), kTransitionDuration, modalTransitionOptions(top->transition_, false),
                             [topView] { topView->setHidden(true); }, finish);
            break;
    }
}

}  // namespace platform::ui
