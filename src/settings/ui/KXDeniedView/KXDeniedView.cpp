/*
 * Each factory constructs the overlay, sets it up and then subscribes it to notifications. From
 * then on two inputs drive it: updateWithStatus sets both visibility and spinner, while the
 * notification handlers touch only the spinner and leave visibility as it was. Taps pass to a
 * delegate that is held weakly and may be gone.
 */
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"

#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "src/settings/ui/KXDeniedView/KXDeniedViewDelegate.h"
#include "src/settings/ui/KXDeniedView/KXNotifyAuth.h"

namespace ui = platform::ui;

std::shared_ptr<KXDeniedView> KXDeniedView::create(const std::optional<std::string>& description, const std::shared_ptr<ui::View>& parent,
                                                   const ui::Rect& frame) {
    auto view = std::make_shared<KXDeniedView>(frame);
    view->setUp(description, parent, nullptr);
    view->observeNotifications();
    return view;
}

std::shared_ptr<KXDeniedView> KXDeniedView::create(const std::optional<std::string>& description, const std::shared_ptr<ui::View>& parent) {
    return create(description, parent, parent ? parent->frame() : ui::Rect{});
}

std::shared_ptr<KXDeniedView> KXDeniedView::create(const std::optional<std::string>& description, const std::shared_ptr<ui::View>& parent,
                                                   const std::shared_ptr<ui::View>& childView) {
    // Without a child the overlay starts with an empty rectangle; the parent's frame is not used
    // as a substitute.
    auto view = std::make_shared<KXDeniedView>(childView ? childView->frame() : ui::Rect{});
    view->setUp(description, parent, childView);
    view->observeNotifications();
    return view;
}

// Needs the view to be owned by a shared_ptr already, so it has to follow make_shared and cannot
// run from the constructor.
void KXDeniedView::observeNotifications() {
    auto& centre = platform::NotificationCenter::defaultCenter();
    // The closures hold the view weakly, so a stored one does not keep the view alive, and a
    // notification that comes after the view is gone does nothing.
    std::weak_ptr<KXDeniedView> weakSelf = sharedAs<KXDeniedView>();
    auto observer = std::static_pointer_cast<const void>(sharedAs<KXDeniedView>());
    centre.addObserver(observer, KXNotifyAuth_terminalIsBeingLocked, [weakSelf](const platform::Notification&) {
        if (auto self = weakSelf.lock()) self->kxNotifyAuthTerminalIsBeingLocked();
    });
    for (const char* name : {KXNotifyAuth_terminalLockHadErrors, KXNotifyAuth_denyRealTimeData}) {
        centre.addObserver(observer, name, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->kxNotifyAuthTerminalLockHadErrors();
        });
    }
}

void KXDeniedView::updateWithStatus(std::int32_t status, bool showPrompt, bool animated) {
    if (m_contentView) m_contentView->setHidden(!showPrompt);
    switch (status) {
        case 1:
            stopAnimating();
            showAnimated(animated);
            break;
        case 3:
            startAnimating();
            showAnimated(animated);
            break;
        case 0:
        case 2:
            stopAnimating();
            hideAnimated(animated);
            break;
        default:
            break;
    }
}

void KXDeniedView::startAnimating() {
    setSpinnerRunning(true);
}

void KXDeniedView::stopAnimating() {
    setSpinnerRunning(false);
}

void KXDeniedView::kxNotifyAuthTerminalIsBeingLocked() {
    startAnimating();
}

void KXDeniedView::kxNotifyAuthTerminalLockHadErrors() {
    stopAnimating();
}

double KXDeniedView::centredOffset(double outer, double inner) const {
    // Rounds down to a whole number, also below zero: outer 101 and inner 50 give 25, outer 50 and
    // inner 101 give -26.
    return std::floor((outer - inner) / 2);
}

void KXDeniedView::didTap() {
    if (auto delegate = m_delegate.lock()) delegate->userIsInteractingWithDeniedView(*this);
}
