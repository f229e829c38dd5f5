#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2AlertView;
class F2ChatRoomController;
class F2PersistentChatRoomController;
class F2TransientChatRoomController;
class F2ZQSessionModel;

namespace platform::ui {
class BarButtonItem;
class Label;
class NavigationController;
}

// The room container: shows one chat room, found by its key in the session's chat list. A room is
// named by one text, the kind ("TRANSIENT"; any other word is a persistent room), a blank and the
// room id. An open chat not in the list yet is waited for ("Connecting to the requested room...",
// retried each second until found or cancelled); a persistent room that is missing gets an alert.
// It keeps one screen of each kind for reuse. It does not page between rooms: a room is changed by
// replacing the screen. The swipe back from the left edge begins only while the container is
// fully on screen (between its appearance and its disappearance). The chat module fills the
// maker; unfilled (or without a session) the container says the room is not available in this build.
class F2ChatRoomSwipeViewController : public F2ViewController, public platform::ui::GestureRecognizerDelegate {
public:
    static constexpr const char* kNotAvailableText = "Not available in this build";
    static constexpr const char* kConnectingText = "Connecting to the requested room...";
    static constexpr const char* kNoLongerSubscribedText = "You are no longer subscribed to the room you have tried to open.";

    using Maker = std::function<std::shared_ptr<F2ChatRoomSwipeViewController>(
        const std::shared_ptr<F2ZQSessionModel>& session, const std::shared_ptr<F2UserContext>& userContext,
        const std::string& initialChatRoom)>;
    // Process-wide: the room screens' module sets it once at start-up; empty gives the stand-in.
    static void setMaker(Maker maker);

    static std::shared_ptr<F2ChatRoomSwipeViewController> create(const std::shared_ptr<F2ZQSessionModel>& session,
                                                                 const std::shared_ptr<F2UserContext>& userContext,
                                                                 const std::string& initialChatRoom);
    // "PERSISTENT PCHAT-1" from a type text and a room id.
    static std::string roomText(const std::string& type, const std::string& roomId) { return type + " " + roomId; }

    F2ChatRoomSwipeViewController(const std::shared_ptr<F2UserContext>& userContext, std::string initialChatRoom);
    // The container of the room screens, over the session.
    static std::shared_ptr<F2ChatRoomSwipeViewController> containerWithSession(const std::shared_ptr<F2ZQSessionModel>& session,
                                                                              const std::shared_ptr<F2UserContext>& userContext,
                                                                              const std::string& initialChatRoom);

    // Starts over with another session and room (a landing screen keeps one pager for reuse); the
    // room's entry takes the keyboard when `becomesFirstResponder`. The user context stays as it was.
    virtual void prepareForReuse(const std::shared_ptr<F2ZQSessionModel>& session,
                                 const std::shared_ptr<F2UserContext>& userContext, const std::string& initialChatRoom,
                                 bool becomesFirstResponder = false);
    // Shows another room of the pager.
    virtual void changeChatRoom(const std::string& chatRoom);
    const std::string& currentChatRoom() const { return currentChatRoom_; }

    void viewDidLoad() override;
    // The stack's refresh reaches the room on screen, which shows its own progress; the container
    // has no refresh button of its own.
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }

    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Leave the container (popped, or dismissed when presented), clearing the chat's notices.
    void popSelf();
    void dismissSelf();
    // The phone's back button: "Done" when presented, else "ZQ" with the rooms holding unread messages.
    void updateBackButton();

    // The navigation's swipe back: only while the container is fully on screen.
    bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
    bool shouldAllowSwipeGesture() const { return shouldAllowSwipeGesture_; }
    // The chat settings may have changed the rooms' order: the pad's list, beside the room, re-sorts.
    void dismissedSettings() override;

    const std::shared_ptr<F2ChatRoomController>& currentChatRoomController() const { return current_; }
    bool tryingToCreateChatRoom() const { return trying_; }
    // The room's message entry takes the keyboard whenever a room screen has been set up.
    void setBecomesFirstResponder(bool becomes) { becomesFirstResponder_ = becomes; }
    bool becomesFirstResponder() const { return becomesFirstResponder_; }

private:
    void prepareForUse();
    void createChatRoomController();
    void takeKeyboardIfAsked();
    void clearChatRoomController();
    void show(const std::shared_ptr<F2ChatRoomController>& screen);
    void observeUnreadCount();
    void observeState();
    // With no room screen the bar keeps an info item that does nothing, and the toolbar is empty:
    // nothing of the room shown before may stay reachable.
    void showNoRoomItems();
    // The open chat screen's half-typed recipient goes with the container.
    void clearTransientEntries();

    std::string currentChatRoom_;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<F2ZQSessionModel> session_;
    std::shared_ptr<F2TransientChatRoomController> transientScreen_;
    std::shared_ptr<F2PersistentChatRoomController> persistentScreen_;
    std::shared_ptr<F2ChatRoomController> current_;
    std::shared_ptr<F2AlertView> alertView_;
    std::shared_ptr<platform::ui::BarButtonItem> noRoomInfoItem_;
    bool trying_ = false;
    bool becomesFirstResponder_ = false;
    platform::KeyValueObservation unreadObservation_;
    platform::KeyValueObservation stateObservation_;
    bool observingState_ = false;
    bool shouldAllowSwipeGesture_ = false;
    std::weak_ptr<platform::ui::GestureRecognizerDelegate> previousNavigationDelegate_;
    std::weak_ptr<platform::ui::NavigationController> swipeNavigation_;
};
