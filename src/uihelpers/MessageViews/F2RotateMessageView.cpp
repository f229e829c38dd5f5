/*
 * Fades a message over a host view and takes it away again. showInView() may arm
 * scheduleDismissWithDelay(); that timer and a touch both lead through
 * removeFromSuperviewAnimated() to finishRemoval(), which detaches the view and then reports it.
 * The animation and timer blocks hold strong references, so the view lives until they have run
 * even if its superview lets go of it.
 */
#include "src/uihelpers/MessageViews/F2RotateMessageView.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/LayoutFile.h"
#include "src/uihelpers/MessageViews/F2RotateMessageViewDelegate.h"

using platform::ui::LayoutError;
using platform::ui::LayoutFile;
using platform::ui::View;
using platform::ui::ViewAnimationOptions;

namespace {

constexpr const char* kLayoutName = "F2RotateMessageView";

// Needs a view already owned by a shared_ptr. The cast is unchecked, which holds because callers
// pass *this.
std::shared_ptr<F2RotateMessageView> asSelf(View& view) {
    return std::static_pointer_cast<F2RotateMessageView>(view.shared_from_this());
}

}  // namespace

std::shared_ptr<F2RotateMessageView> F2RotateMessageView::rotateMessageViewFromNib() {
    // The static initialiser runs once, before the first load, so the loader can build this class
    // by its name.
    static const bool registered = [] {
        LayoutFile::registerViewClass(kLayoutName, [](const platform::ui::Rect& frame) { return create(frame); });
        return true;
    }();
    (void)registered;
    auto layout = LayoutFile::load(kLayoutName);
    std::shared_ptr<View> first = layout.rootView();
    if (!first && !layout.topLevelViews().empty()) first = layout.topLevelViews().front();
    // The cast gives null for an empty layout as well as for a view of another class, so one check
    // covers both.
    auto view = std::dynamic_pointer_cast<F2RotateMessageView>(first);
    if (!view) throw LayoutError(std::string(kLayoutName) + ".layout.json: the first view is not an F2RotateMessageView");
    // Set only here: a view from create() keeps the default and ignores touches until told
    // otherwise.
    view->m_dismissOnTouch = true;
    return view;
}

std::shared_ptr<F2RotateMessageView> F2RotateMessageView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2RotateMessageView>(frame);
}

F2RotateMessageView::F2RotateMessageView(const platform::ui::Rect& frame) : View(frame) {}

void F2RotateMessageView::showInView(const std::shared_ptr<View>& view, bool animated, float dismissDelay,
                                     std::function<void()> didFinish) {
    // Bounds rather than frame, because a subview is placed in its host's own coordinates.
    setFrame(view->bounds());
    if (!animated) {
        setAlpha(1);
        view->addSubview(asSelf(*this));
        if (didFinish) didFinish();
        if (dismissDelay > 0) scheduleDismissWithDelay(dismissDelay, false);
        return;
    }
    setAlpha(0);
    view->addSubview(asSelf(*this));
    auto self = asSelf(*this);
    View::animate(
        kFadeDuration, 0, ViewAnimationOptions::CurveLinear, [self] { self->setAlpha(1); },
        [self, dismissDelay, didFinish = std::move(didFinish)](bool finished) {
            if (finished && didFinish) didFinish();
            // Outside the finished test, so an interrupted fade-in still arms the dismissal.
            if (dismissDelay > 0) self->scheduleDismissWithDelay(dismissDelay, true);
        });
}

void F2RotateMessageView::scheduleDismissWithDelay(double delay, bool animated) {
    auto self = asSelf(*this);
    platform::dispatch::Queue::main()->after(delay, [self, animated] { self->removeFromSuperviewAnimated(animated); });
}

void F2RotateMessageView::removeFromSuperviewAnimated(bool animated, std::function<void()> didFinish) {
    if (!animated) {
        finishRemoval(didFinish);
        return;
    }
    auto self = asSelf(*this);
    View::animate(
        kFadeDuration, 0, ViewAnimationOptions::CurveLinear, [self] { self->setAlpha(0); },
        [self, didFinish = std::move(didFinish)](bool finished) {
            // An interrupted fade leaves the view in place, transparent, and tells nobody.
            if (finished) self->finishRemoval(didFinish);
        });
}

void F2RotateMessageView::finishRemoval(const std::function<void()>& didFinish) {
    auto self = asSelf(*this);  // the superview may hold the last reference
    View::removeFromSuperview();
    // The block runs before the delegate, and both find the view already detached.
    if (didFinish) didFinish();
    if (auto delegate = m_delegate.lock()) delegate->rotateMessageViewDidDismiss(*self);
}

void F2RotateMessageView::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    if (!m_dismissOnTouch) {
        View::touchesBegan(touches, event);
        return;
    }
    removeFromSuperviewAnimated(true);
}
