#pragma once

#include <memory>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/View.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"

class ChatRoomUser;
class F2BubbleChatUser;
class F2ZQUserPresenceButton;
namespace platform::ui {
class Label;
}

class F2ZQUserPresenceButtonDelegate {
public:
    virtual ~F2ZQUserPresenceButtonDelegate() = default;
    virtual void zqUserPresenceButtonTapped(F2ZQUserPresenceButton& button) { (void)button; }
};

// A participant's bubble: a person pill bound to a bubble user, whose presence dot follows the
// user's status while bound. A tap reaches the delegate. Main thread.
class F2ZQUserPresenceButton : public F2MessagePresenceButton {
public:
    static std::shared_ptr<F2ZQUserPresenceButton> buttonForChatUser(std::shared_ptr<F2BubbleChatUser> user);
    F2ZQUserPresenceButton();

    // Binds another user (the same one again changes nothing).
    void setChatUser(std::shared_ptr<F2BubbleChatUser> user);
    const std::shared_ptr<F2BubbleChatUser>& chatUser() const { return chatUser_; }
    void setDelegate(const std::shared_ptr<F2ZQUserPresenceButtonDelegate>& delegate) { delegate_ = delegate; }
    void buttonWasPressed();

private:
    std::shared_ptr<F2BubbleChatUser> chatUser_;
    platform::KeyValueObservation statusObservation_;
    std::weak_ptr<F2ZQUserPresenceButtonDelegate> delegate_;
};

// One participant's bubble followed by a label that tells of more participants; the bubble is as
// wide as it needs but never reaches into the label, 5 points apart. Main thread.
class F2PrimaryUserBubbleContainer : public platform::ui::View, public F2ZQUserPresenceButtonDelegate {
public:
    static std::shared_ptr<F2PrimaryUserBubbleContainer> create(const platform::ui::Rect& frame);
    explicit F2PrimaryUserBubbleContainer(const platform::ui::Rect& frame);

    void setUser(std::shared_ptr<const ChatRoomUser> user);
    void setAdditionalUsersText(const std::string& text);
    const std::shared_ptr<platform::ui::Label>& additionalUsersLabel() const { return additionalUsersLabel_; }
    const std::shared_ptr<F2ZQUserPresenceButton>& userBubble() const { return userBubble_; }
    void setDelegate(const std::shared_ptr<F2ZQUserPresenceButtonDelegate>& delegate) { delegate_ = delegate; }

    void layoutSubviews() override;
    void zqUserPresenceButtonTapped(F2ZQUserPresenceButton& button) override;

private:
    std::shared_ptr<F2ZQUserPresenceButton> userBubble_;
    std::shared_ptr<platform::ui::Label> additionalUsersLabel_;
    std::weak_ptr<F2ZQUserPresenceButtonDelegate> delegate_;
};
