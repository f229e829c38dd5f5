/*
 * Declares the chat's toast, its phone layout, and two notifiers that turn chat events into
 * something visible. A toast carries the segue to open and a message count, and has a phone view
 * and a pad button as its two forms. The toast notifier works from the app, the settings, the
 * toast queue and the segue factory, and has one private path for building a toast from a segue
 * and four pieces of text. The status bar notifier reduces the three kinds of event to a single
 * mark.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "src/chat/app/F2ZQNotifier.h"
#include "src/theme/Toast/F2ToastNotification.h"

class F2ToastNotificationQueue;
class F2ZQApp;
class F2ZQSegueFactory;
class IZQSettingsProvider;
namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

// The phone's chat toast: title, "FROM" and the sender, the time, the text, a close button.
class F2ZQNotificationPhone : public platform::ui::View {
public:
    static constexpr double kWidth = 310;
    static constexpr double kHeight = 70;
    static std::shared_ptr<F2ZQNotificationPhone> create();
    F2ZQNotificationPhone();
    void build();

    std::shared_ptr<platform::ui::View> backgroundView, tapArea;
    std::shared_ptr<platform::ui::Label> titleLabel, nameLabel, timeLabel, bodyTextLabel;
    std::shared_ptr<platform::ui::Button> closeButton;
};

// The toast of chat activity while the chat is not on screen. A chat toast on screen absorbs
// later ones and counts their messages; a tap opens the room (or the landing screen). Main thread.
class F2ZQToastNotification : public F2ToastNotification {
public:
    static constexpr const char* kManyMessagesFormat = "You have %d new messages!";
    // The body's box. Against the phone view's 310 by 70 it takes 206 of the width, leaving 104,
    // and half of the height.
    static constexpr double kBodyWidth = 206;
    static constexpr double kBodyHeight = 35;

    static std::shared_ptr<F2ZQToastNotification> initWithSegue(std::shared_ptr<F2Segue> segue);
    explicit F2ZQToastNotification(std::shared_ptr<F2Segue> segue);
    ~F2ZQToastNotification() override;

    std::shared_ptr<platform::ui::View> toastView() override;
    float preferredDurationInSeconds() const override { return 5.0f; }
    // The other toast arrives as the base type, so its kind has to be established before its
    // messageCount() can be read.
    bool attemptToConsolidate(const std::shared_ptr<F2ToastNotification>& other) override;
    std::optional<std::string> toastTitle() const override;
    // The segue given at construction, unchanged by later messages through any setter here.
    std::shared_ptr<F2Segue> toastSegue() const override { return segue_; }

    void setTitle(const std::string& title);
    void setSender(const std::string& sender);
    void setTime(long seconds);
    void setBodyText(const std::string& text);
    // Shorthand for a count of one; a caller that merges several messages at once passes their
    // number to increaseMessageCount.
    void incrementMessageCount() { increaseMessageCount(1); }
    void increaseMessageCount(int count);
    int messageCount() const { return messageCount_; }
    void toastPressed();
    // Only dismisses: unlike a press on the toast itself, closing has no use for the segue.
    void closeButtonPressed() { dismiss(); }

    // Both accessors return a reference to the toast's own pointer; copy it to keep the view
    // longer than the toast.
    const std::shared_ptr<F2ZQNotificationPhone>& phoneView() const { return phoneView_; }
    const std::shared_ptr<platform::ui::Button>& padButton() const { return padButton_; }

private:
    void build();

    // Starts at 1 for the event that raised the toast, so one increment makes it 2 and the
    // many-messages text reads "You have 2 new messages!".
    int messageCount_ = 1;
    std::shared_ptr<F2Segue> segue_;
    std::shared_ptr<F2ZQNotificationPhone> phoneView_;
    std::shared_ptr<platform::ui::Button> padButton_;
};

// Toasts chat events while the chat app's stack is not the current one, as the settings ask.
class F2ZQToastNotifier : public F2IZQSpecificNotifier {
public:
    static constexpr const char* kNewMessageTitle = "NEW ZQ";
    static constexpr const char* kNewChatTitle = "NEW CHAT";
    static constexpr const char* kInvitedText = "You have been invited to chat.";

    F2ZQToastNotifier(const std::shared_ptr<F2ZQApp>& app, std::shared_ptr<IZQSettingsProvider> settings,
                      std::shared_ptr<F2ToastNotificationQueue> queue, const std::shared_ptr<F2ZQSegueFactory>& segueFactory);

    void fireNewTransientMessageReceived(const std::shared_ptr<TransientChatRoom>& room,
                                         const std::shared_ptr<const ChatMessage>& message) override;
    void fireNewPersistentMessageReceived(const std::shared_ptr<PersistentChatRoom>& room,
                                          const std::shared_ptr<const ChatMessage>& message) override;
    void fireNewTransientChatReceived(const std::shared_ptr<TransientChatRoom>& room,
                                      const std::shared_ptr<const ChatUser>& inviter) override;
    void clear() override;

private:
    bool chatIsInFront() const;
    void toast(std::shared_ptr<F2Segue> segue, const std::string& title, const std::string& sender, long time,
               const std::string& text);

    // Weak, so that a notifier does not keep the app alive. Lock it at each use and expect null
    // once the app is gone; the same holds for segueFactory_.
    std::weak_ptr<F2ZQApp> app_;
    std::shared_ptr<IZQSettingsProvider> settings_;
    std::shared_ptr<F2ToastNotificationQueue> queue_;
    std::weak_ptr<F2ZQSegueFactory> segueFactory_;
};

// Marks chat activity in the status strip while the chat's list is out of sight.
class F2ZQStatusBarNotifier : public F2IZQSpecificNotifier {
public:
    F2ZQStatusBarNotifier(const std::shared_ptr<F2ZQApp>& app, std::weak_ptr<IZQNotifier> notifier);

    void fireNewTransientMessageReceived(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<const ChatMessage>&) override {
        fire();
    }
    void fireNewPersistentMessageReceived(const std::shared_ptr<PersistentChatRoom>&, const std::shared_ptr<const ChatMessage>&) override {
        fire();
    }
    // The room, message and inviter are ignored in all three events: the mark says that something
    // happened, not what.
    void fireNewTransientChatReceived(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<const ChatUser>&) override { fire(); }
    void clear() override;

private:
    void fire();

    std::weak_ptr<F2ZQApp> app_;
    // Weak because the composition adds this object to the very notifier it points to; strong
    // links both ways would form a cycle.
    std::weak_ptr<IZQNotifier> notifier_;
};
