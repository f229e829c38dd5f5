/*
 * Shows a participant as a tappable bubble, alone or in a container with a label after it. A
 * bubble reads name, person and room state from its user once, at binding, and follows just the
 * status through an observation. A tap travels over weak delegates, from the bubble to its
 * container if it has one, and from there to the container's own delegate.
 */
#include "src/chat/ui/chatroom/users/F2ZQUserPresenceButton.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "src/chat/ui/chatroom/users/F2BubbleChatUser.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<F2ZQUserPresenceButton> F2ZQUserPresenceButton::buttonForChatUser(std::shared_ptr<F2BubbleChatUser> user) {
    auto button = std::make_shared<F2ZQUserPresenceButton>();
    button->setChatUser(std::move(user));
    // The user is bound before measuring, so the size asked for is that of a filled bubble.
    const auto size = button->suggestedSizeConstrainedToSize(Size{0, 0});
    button->setFrame(Rect(0, 0, size.width, size.height));
    return button;
}

F2ZQUserPresenceButton::F2ZQUserPresenceButton() {
    addAction(platform::ui::ControlEvents::TouchUpInside, [this](platform::ui::Control&, const platform::ui::Event*) {
        buttonWasPressed();
    });
}

// Users are compared by pointer, so another object for the same person is bound anew. The old
// observation ends before the switch, so changes of the former user no longer reach the bubble.
// Null unbinds but leaves the last title and presence showing.
void F2ZQUserPresenceButton::setChatUser(std::shared_ptr<F2BubbleChatUser> user) {
    if (user == chatUser_) return;
    statusObservation_.reset();
    chatUser_ = std::move(user);
    if (!chatUser_) return;
    statusObservation_ = chatUser_->keyValueObservable().observe("status", [this](const platform::KeyValueChange&) {
        if (chatUser_) setPresence(chatUser_->status());
    });
    setPerson(KXAMessagePerson::personWithUUID(static_cast<MSG::UUID>(chatUser_->uuid()), ""));
    setNonTruncatedTitle(chatUser_->name());
    setPresence(chatUser_->status());
    setInRoom(chatUser_->inRoom());
}

void F2ZQUserPresenceButton::buttonWasPressed() {
    if (const auto delegate = delegate_.lock()) delegate->zqUserPresenceButtonTapped(*this);
}

// The label is added here, once make_shared has given the container an owner; shared_from_this
// does not work inside a constructor. A container built without create has its label outside the
// view tree.
std::shared_ptr<F2PrimaryUserBubbleContainer> F2PrimaryUserBubbleContainer::create(const Rect& frame) {
    auto container = std::make_shared<F2PrimaryUserBubbleContainer>(frame);
    container->addSubview(container->additionalUsersLabel_);
    return container;
}

F2PrimaryUserBubbleContainer::F2PrimaryUserBubbleContainer(const Rect& frame) : platform::ui::View(frame) {
    additionalUsersLabel_ = platform::ui::Label::create();
    additionalUsersLabel_->setFrame(Rect(0, 0, 0, frame.height()));
}

// The first call makes the bubble and later calls rebind it, so its delegate is set once. Needs a
// container owned by a shared pointer.
void F2PrimaryUserBubbleContainer::setUser(std::shared_ptr<const ChatRoomUser> user) {
    auto bubbleUser = std::make_shared<F2BubbleChatUser>(std::move(user));
    if (userBubble_) {
        userBubble_->setChatUser(std::move(bubbleUser));
    } else {
        userBubble_ = F2ZQUserPresenceButton::buttonForChatUser(std::move(bubbleUser));
        userBubble_->setDelegate(std::static_pointer_cast<F2ZQUserPresenceButtonDelegate>(
            std::static_pointer_cast<F2PrimaryUserBubbleContainer>(shared_from_this())));
        addSubview(userBubble_);
    }
    setNeedsLayout();
}

void F2PrimaryUserBubbleContainer::setAdditionalUsersText(const std::string& text) {
    additionalUsersLabel_->setText(text);
    setNeedsLayout();
}

void F2PrimaryUserBubbleContainer::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    const Size bounds = this->bounds().size;
    Size label{0, 0};
    if (!additionalUsersLabel_->isHidden() && !additionalUsersLabel_->text().empty()) label = additionalUsersLabel_->sizeThatFits(bounds);
    const double bubbleRoom = (userBubble_ ? userBubble_->sizeThatFits(bounds).width : 0) + 5;
    // The label follows the bubble until it would leave the bounds, then the bubble gives way. In
    // a width of 200 with a label of 40, a bubble wanting 100 puts the label at 105 and keeps its
    // 100; one wanting 180 puts the label at 160 and is cut to 155.
    const double labelX = std::min(bounds.width - label.width, bubbleRoom);
    const auto labelFrame = additionalUsersLabel_->frame();
    additionalUsersLabel_->setFrame(Rect(labelX, labelFrame.minY(), label.width, labelFrame.height()));
    if (userBubble_) {
        const auto frame = userBubble_->frame();
        userBubble_->setFrame(Rect(0, frame.minY(), labelX - 5, frame.height()));
    }
}

void F2PrimaryUserBubbleContainer::zqUserPresenceButtonTapped(F2ZQUserPresenceButton& button) {
    if (const auto delegate = delegate_.lock()) delegate->zqUserPresenceButtonTapped(button);
}
