#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "src/chat/core/rooms/TransientChatRoomListenerProtocol.h"
#include "src/chat/ui/F2MultipleContactSelectionViewController.h"
#include "src/chat/ui/chatroom/F2ChatRoomController.h"
#include "src/mail/ui/F2ExpandableViewDelegate.h"

class ChatRoomUser;
class CocoaTransientChatRoomListener;
class F2ActionItem;
class F2ChatUserOverlayController;
class F2ChatUserOverlayView;
class F2BlockingView;
class F2InviteSelectionView;
class IChatUserInfo;
namespace platform::ui {
class BarButtonItem;
class Button;
class ImageView;
class ScrollView;
}  // namespace platform::ui

// An open chat: one-to-one or a group of invited people. A new chat ("New Chat") is composed on
// the device: the "To:" field with the contact list over the room until the first Send, which
// asks the service to create the room with the chosen people and that first message ("Starting
// chat..." until it is active), or hands the message to the open one-to-one chat with the same
// person. More people are invited through "Invite:" (a modal "Invite Contacts" screen on the
// phone, a panel sliding over the room on the pad); who was invited and who was offline is told
// in the transcript. The "To:" field outlives the screen going away, parked on the room. Opening
// a chat accepts its invitation. Main thread.
class F2TransientChatRoomController : public F2ChatRoomController,
                                      public TransientChatRoomListenerProtocol,
                                      public F2ExpandableViewDelegate,
                                      public F2MultipleContactSelectionDelegate {
public:
    static constexpr const char* kNewChatTitle = "New Chat";
    static constexpr const char* kGroupChatTitle = "Group Chat";
    static constexpr const char* kInviteContactsTitle = "Invite Contacts";
    static constexpr const char* kAllInvitesFailed = "The recipients could not be added to this chat.";
    static constexpr double kToFieldSpacer = 0;
    static constexpr const char* kGroupChatImage = "group_icon_small.png";
    static constexpr double kGroupImageFade = 0.25;
    static constexpr double kStripHeight = 26;
    static constexpr double kStripButtonWidth = 48;
    static constexpr double kOverlayHeight = 160;

    F2TransientChatRoomController(std::shared_ptr<TransientChatRoom> room, std::shared_ptr<F2ZQSessionModel> session,
                                  const std::shared_ptr<F2UserContext>& userContext);
    ~F2TransientChatRoomController() override;

    const std::shared_ptr<TransientChatRoom>& transientChatRoom() const { return transientRoom_; }
    // "New Chat" until someone else is in the room, then the other person's name, "Group Chat" for more.
    std::string roomScreenTitle() const;
    void updateTitle();
    void updateParticipants();
    void hideBarButtonItems(bool hide);
    void closeChat();

    // --- Inviting.
    void invite();
    void dismissInviteViewController();
    void completeInviteViewController();
    void setInvitingMode(bool inviting);
    bool invitingMode() const override { return invitingMode_; }
    // The invitation sentences for a list of names ("Ann Lee has been invited to this chat", ...).
    static std::string invitedSentence(const std::vector<std::string>& names);
    static std::string offlineSentence(const std::vector<std::string>& names);
    const std::vector<std::shared_ptr<const IChatUserInfo>>& declinedUsers() const { return declinedUsers_; }

    // --- The recipient field and its contact list.
    void createToField();
    void embedSpdlList();
    void toFieldWasFocussed();
    const std::shared_ptr<F2InviteSelectionView>& inviteSelectionView() const { return inviteSelectionView_; }
    const std::shared_ptr<platform::ui::ScrollView>& contactSelectionContainer() const { return contactSelectionContainer_; }
    const std::shared_ptr<F2MultipleContactSelectionViewController>& multipleContactSelectionViewController() const {
        return picker_;
    }
    // The room's items while somebody else is in it: the participants' info item, and on the pad
    // the invite item beside it; the container shows them when it takes the screen up. On the
    // phone the invite item is an action of the container's toolbar (`inviteAction`).
    std::vector<std::shared_ptr<platform::ui::BarButtonItem>> barButtonItems() const override;
    const std::shared_ptr<platform::ui::BarButtonItem>& userInfoButton() const { return userInfoButton_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& inviteItem() const { return inviteItem_; }
    std::shared_ptr<F2ActionItem> inviteAction() const override { return inviteAction_; }

    // --- The other participants (the primary user aside): the group mark and the "Show" /
    // "Hide" buttons that drop the overlay of their bubbles.
    void showUsersScreen() override;
    void hideUsersScreen() override;
    const std::shared_ptr<platform::ui::Button>& transientChatDetailsButton() const { return detailsButton_; }
    const std::shared_ptr<platform::ui::Button>& transientChatHideButton() const { return hideButton_; }
    const std::shared_ptr<platform::ui::ImageView>& groupChatImageView() const { return groupChatImageView_; }
    const std::shared_ptr<F2ChatUserOverlayView>& userListOverlay() const { return userListOverlay_; }
    const std::shared_ptr<F2ChatUserOverlayController>& overlayController() const { return overlayController_; }
    bool isComposing() const override;
    std::size_t recipientCount() const override;

    void viewDidLoad() override;
    // On the pad: "Cancel" first among the left items of a new chat in the chat app, a blue
    // "Done" for a new chat shown over another app.
    void willMoveToParentViewController(const std::shared_ptr<platform::ui::ViewController>& parent) override;
    void dismissHomescreenWidget();
    const std::shared_ptr<platform::ui::BarButtonItem>& cancelButton() const { return cancelButton_; }
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // On the phone the contact list under a new chat's "To:" field is dimmed (its blocker) while
    // the message is being written.
    void growingTextViewDidBeginEditing(F2GrowingTextView& view) override;
    void growingTextViewDidEndEditing(F2GrowingTextView& view) override;

    // --- The room's events.
    void onActivated() override;
    void onCancelled() override;
    // Under the "Starting chat..." cover the "To:" field gives up the keyboard with the entry.
    void onBeingPreparedChanged() override;
    void onUsersInvited(const UserInfos& users) override;
    void onInvitesFailed(const UserInfos& users) override;
    void onAllInvitesFailed() override;
    // The page's "accepted" and "declined" links: the people of the room ("Participants"), the
    // people the chat did not reach ("<n> Offline").
    void acceptedUsersTapped() override;
    void declinedUsersTapped() override;
    void onUsersChanged() override;
    void onTitleChanged(const std::string& title) override;
    void refreshLinkTapped() override;
    void refreshTranscript() override;

    // --- The recipient field and the picker.
    void viewDidChangeHeight(platform::ui::View& view, double height) override;
    void viewBecameFirstResponder(platform::ui::View& view) override;
    void selectionViewControllerCompleted(F2MultipleContactSelectionViewController& controller, const Contacts& contacts,
                                          const Aliases& spdls) override;
    void selectionViewControllerWasCancelled(F2MultipleContactSelectionViewController& controller) override;
    void becameActive() override;
    void tableViewWillBeginDragging(platform::ui::TableView& tableView) override;

protected:
    void roomDidChange() override;
    bool sendText(const std::string& text) override;
    void sizeRecipientPanel(double height) override;
    bool keyboardWillShowWhileInviting(const platform::Notification& notification) override;
    bool keyboardWillHideWhileInviting(const platform::Notification& notification) override;

private:
    void recordInvitees();
    void restoreInvitees();
    void roomHasBeenPrepared();
    void roomPreparationFailed();
    void showContactPanel(bool show);
    void setPickerBlocked(bool blocked);
    void removedRecipient(const platform::Notification& notification, bool spdl);
    bool ownsField(const platform::Notification& notification) const;
    void layoutPanel();
    void buildParticipantStrip();
    void takeUpParticipants();
    void showUserList(std::vector<std::shared_ptr<const ChatRoomUser>> users, const std::string& title);
    bool isInChatApp() const;

    std::shared_ptr<TransientChatRoom> transientRoom_;
    std::shared_ptr<CocoaTransientChatRoomListener> transientListener_;
    std::shared_ptr<TransientChatRoom> listenedRoom_;
    std::vector<std::shared_ptr<const IChatUserInfo>> declinedUsers_;
    std::shared_ptr<platform::ui::ScrollView> contactSelectionContainer_;
    std::shared_ptr<F2InviteSelectionView> inviteSelectionView_;
    std::shared_ptr<F2MultipleContactSelectionViewController> picker_;
    std::shared_ptr<platform::ui::BarButtonItem> inviteItem_;
    std::shared_ptr<platform::ui::BarButtonItem> userInfoButton_;
    std::shared_ptr<F2ActionItem> inviteAction_;
    std::shared_ptr<platform::ui::Button> detailsButton_;
    std::shared_ptr<platform::ui::Button> hideButton_;
    std::shared_ptr<platform::ui::ImageView> groupChatImageView_;
    std::shared_ptr<F2ChatUserOverlayView> userListOverlay_;
    std::shared_ptr<F2ChatUserOverlayController> overlayController_;
    std::shared_ptr<platform::ui::BarButtonItem> cancelButton_;
    std::vector<std::shared_ptr<platform::ui::BarButtonItem>> barButtonItems_;
    std::shared_ptr<platform::ui::BarButtonItem> leftBarButtonItem_;
    std::weak_ptr<platform::ui::ViewController> inviteScreen_;
    std::vector<platform::ObserverToken> observers_;
    bool invitingMode_ = false;
    // The screen is on its way off screen: closing the chat dismisses no presentation.
    bool disappearing_ = false;
};
