/*
 * Drops the participant overlay into its parent view and takes it out again, and keeps its bubbles
 * in step with the model. The maker fills the list and then observes "userCount"; each notice
 * rebuilds all the bubbles and settles which button is visible. The flag showing_ decides between
 * the two cases: while hidden only the details button follows the count, while shown an empty list
 * closes the overlay. Taps on bubbles are passed on to the controller's own delegate.
 */
#include "src/chat/ui/chatroom/users/F2ChatUserOverlayController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "src/chat/ui/chatroom/users/F2BubbleChatUser.h"
#include "src/chat/ui/chatroom/users/F2ChatUserListModel.h"

std::shared_ptr<F2ChatUserOverlayController> F2ChatUserOverlayController::create(
    std::shared_ptr<F2ChatUserListProtocol> model, std::shared_ptr<platform::ui::View> listView,
    std::shared_ptr<platform::ui::View> overlayView, std::shared_ptr<platform::ui::ScrollView> scrollView,
    std::shared_ptr<platform::ui::View> parentView, std::shared_ptr<platform::ui::Button> detailsButton,
    std::shared_ptr<platform::ui::Button> hideButton) {
    auto controller = std::make_shared<F2ChatUserOverlayController>(std::move(model), std::move(listView), std::move(overlayView),
                                                                    std::move(scrollView), std::move(parentView),
                                                                    std::move(detailsButton), std::move(hideButton));
    // Both calls use shared_from_this, so they have to wait until the shared_ptr exists.
    controller->clearAndPopulateUserListView();
    controller->observeCount();
    return controller;
}

F2ChatUserOverlayController::F2ChatUserOverlayController(
    std::shared_ptr<F2ChatUserListProtocol> model, std::shared_ptr<platform::ui::View> listView,
    std::shared_ptr<platform::ui::View> overlayView, std::shared_ptr<platform::ui::ScrollView> scrollView,
    std::shared_ptr<platform::ui::View> parentView, std::shared_ptr<platform::ui::Button> detailsButton,
    std::shared_ptr<platform::ui::Button> hideButton)
    : model_(std::move(model)), listView_(std::move(listView)), overlayView_(std::move(overlayView)),
      scrollView_(std::move(scrollView)), parentView_(std::move(parentView)), detailsButton_(std::move(detailsButton)),
      hideButton_(std::move(hideButton)) {
    if (detailsButton_ && model_ && model_->userCount() == 0) detailsButton_->setHidden(true);
}

F2ChatUserOverlayController::~F2ChatUserOverlayController() { countObservation_.reset(); }

void F2ChatUserOverlayController::observeCount() {
    if (!model_) return;
    // The block holds the controller weakly: the controller keeps the observation, and a strong
    // capture could keep both alive through each other.
    std::weak_ptr<F2ChatUserOverlayController> weak = shared_from_this();
    countObservation_ = model_->keyValueObservable().observe("userCount", [weak](const platform::KeyValueChange&) {
        if (auto self = weak.lock()) self->countChanged();
    });
}

void F2ChatUserOverlayController::countChanged() {
    // Runs even when the count is the same, since one person may have replaced another.
    clearAndPopulateUserListView();
    const bool none = !model_ || model_->userCount() == 0;
    // While the overlay is shown the details button stays hidden; hide decides about it later.
    if (!showing_) {
        if (detailsButton_) detailsButton_->setHidden(none);
    } else if (none) {
        hide();
    }
}

void F2ChatUserOverlayController::clearAndPopulateUserListView() {
    if (!listView_) return;
    // A copy, because removing a subview changes the list being walked.
    const auto old = listView_->subviews();
    for (const auto& subview : old) subview->removeFromSuperview();
    if (model_) {
        const auto delegate = std::static_pointer_cast<F2ZQUserPresenceButtonDelegate>(shared_from_this());
        model_->forEachUser([&](const std::shared_ptr<const ChatRoomUser>& user) {
            // Each rebuild makes a new bubble with its own F2BubbleChatUser, so nothing outside
            // should hold on to a bubble across a change of the list.
            auto bubble = F2ZQUserPresenceButton::buttonForChatUser(std::make_shared<F2BubbleChatUser>(user));
            bubble->setDelegate(delegate);
            listView_->addSubview(bubble);
        });
    }
    listView_->setNeedsLayout();
    if (scrollView_) scrollView_->setNeedsLayout();
    if (overlayView_) {
        // As tall as its bubbles need, up to the overlay's own height.
        const auto frame = overlayView_->frame();
        overlayView_->setFrame(platform::ui::Rect(frame.minX(), frame.minY(), frame.width(), overlayView_->sizeThatFits(frame.size).height));
        overlayView_->setNeedsLayout();
    }
    if (parentView_) parentView_->setNeedsLayout();
}

void F2ChatUserOverlayController::show() {
    // A second show, or one with nobody to list, changes nothing, so the buttons keep their state.
    if (showing_ || !model_ || model_->userCount() == 0 || !overlayView_) return;
    showing_ = true;
    if (detailsButton_) detailsButton_->setHidden(true);
    if (hideButton_) hideButton_->setHidden(false);
    overlayView_->setHidden(false);
    if (parentView_) {
        // Laid out while out of the parent: it takes the parent's width now.
        const auto frame = overlayView_->frame();
        // The overlay keeps its left edge and reaches the parent's right one: at 10 in a parent
        // 320 wide it becomes 310 wide.
        overlayView_->setFrame(platform::ui::Rect(frame.minX(), frame.minY(), parentView_->bounds().width() - frame.minX(), frame.height()));
        // A different width can break the lines elsewhere, so the bubbles and the overlay's height
        // are made anew before it goes on screen.
        clearAndPopulateUserListView();
        parentView_->addSubview(overlayView_);
    }
    overlayView_->layoutIfNeeded();
    // Held weakly, so the delayed flash does not keep the scroll view alive; if it is gone by
    // then, nothing happens.
    std::weak_ptr<platform::ui::ScrollView> scroll = scrollView_;
    platform::RunLoop::main().performAfter(kFlashDelay, [scroll] {
        if (const auto view = scroll.lock()) view->flashScrollIndicators();
    });
}

void F2ChatUserOverlayController::hide() {
    if (!showing_) return;
    // The details button returns only if there is still somebody to show. When countChanged closes
    // the overlay for an empty list, both buttons end up hidden.
    if (detailsButton_) detailsButton_->setHidden(!model_ || model_->userCount() == 0);
    if (hideButton_) hideButton_->setHidden(true);
    if (overlayView_) {
        overlayView_->setHidden(true);
        overlayView_->removeFromSuperview();
    }
    showing_ = false;
}

// The bubbles report to this controller, which hands the tap on; with no delegate left the tap is
// dropped.
void F2ChatUserOverlayController::zqUserPresenceButtonTapped(F2ZQUserPresenceButton& button) {
    if (const auto delegate = delegate_.lock()) delegate->zqUserPresenceButtonTapped(button);
}
