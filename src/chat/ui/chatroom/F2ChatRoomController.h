#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/chat/core/rooms/ChatRoomListenerProtocol.h"
#include "src/chat/ui/chatroom/ChatTranscriptView.h"
#include "src/chat/ui/chatroom/F2GrowingTextView.h"
#include "src/chat/ui/chatroom/users/F2ZQUserPresenceButton.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"
#include "platform/foundation/NotificationCenter.h"

class ChatMessageTracker;
class ChatTranscriptController;
class F2ModalLoadingView;
class CocoaChatRoomListener;
class F2ActionItem;
class F2ActionSheet;
class F2AlertView;
class F2BlockingView;
class F2ChatRoomView;
class F2ChatUserOverlayController;
class F2ChatUserOverlayView;
class F2ZQSessionModel;
class IChatRoom;
class IZQNotifier;
class PersistentChatRoom;
class TransientChatRoom;
namespace platform::ui {
class ActivityIndicatorView;
class BarButtonItem;
class Button;
class Label;
}  // namespace platform::ui

// One chat room on screen: its transcript page, the typing line, and the entry bar with "Enter
// Message" and "Send". Sending files the text in the room (pending, then sent or failed); a failed
// message's "resend" link asks before it goes again. Links of the page: http and https open, a
// kxacmd address runs its (percent-decoded) command; any other address is refused. Main thread.
class F2ChatRoomController : public F2ViewController,
                             public ChatTranscriptViewDelegate,
                             public ChatRoomListenerProtocol,
                             public F2PeoplePresenceSubscriber,
                             public F2GrowingTextViewDelegate,
                             public F2ZQUserPresenceButtonDelegate,
                             public KXKeyboardEventCallbacks {
public:
    static constexpr const char* kPlaceholder = "Enter Message";
    static constexpr const char* kSendTitle = "Send";
    static constexpr const char* kResendQuestion = "Your message was not sent. Tap \"Try Again\" to send this message.";
    static constexpr const char* kTryAgain = "Try Again";
    static constexpr double kEntryHeight = 44;
    static constexpr double kTypingHeight = 20;
    static constexpr double kTypingStopDelay = 10;
    static constexpr const char* kRefreshingText = "Refreshing...";
    static constexpr const char* kHistoryFailedTitle = "Chat history could not be updated.";
    static constexpr const char* kRefreshFailedTitle = "Unable to refresh chatroom.";
    static constexpr double kHideLoadingDelay = 0.5;
    static constexpr const char* kStartingChatText = "Starting chat...";

    F2ChatRoomController(std::shared_ptr<IChatRoom> room, std::shared_ptr<F2ZQSessionModel> session,
                         const std::shared_ptr<F2UserContext>& userContext);
    ~F2ChatRoomController() override;

    // Shows another room (the page loads afresh; the old room's calls never reach it).
    void prepareForReuse(std::shared_ptr<IChatRoom> room, std::shared_ptr<F2ZQSessionModel> session);
    const std::shared_ptr<IChatRoom>& chatRoom() const { return room_; }
    const std::shared_ptr<F2ZQSessionModel>& sessionModel() const { return session_; }

    void sendMessage();
    void resendMessage(int messageId);
    // The re-send sheet on screen (asked from a failed message's link), and its message; -1 when none.
    std::shared_ptr<F2ActionSheet> resendSheet() const { return alertWeakRef_.lock(); }
    int resendSheetMessageId() const { return alertMessageId_; }
    // On the pad the sheet is shown again at its message once the device has turned.
    void orientationChanged();
    // The container's refresh; the room screens decide what it does.
    virtual void refreshTranscript() {}
    // Refreshes the room's details under the "Refreshing..." overlay (one query at a time).
    void updateUserStatus();
    void hideLoading();
    // The reader's place in the room: kept when leaving it scrolled up, dropped at the bottom.
    void saveScrollPosition();
    void restoreScrollPosition();
    // Presence of the room's users, applied to the transcript and reported back to the room.
    void updateAllPresences();
    void updatePresenceForUuid(int uuid);
    const std::optional<PresenceMap>& presenceDictionary() const { return presenceDictionary_; }
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;
    // The entry changed: Send follows the text (and, for a new chat, the recipients); one start
    // notice while typing, the stop 10 s after the last change or at once when the entry is
    // emptied, sent or left. Nothing of it while inviting or while the room is being made.
    virtual void entryTextChanged();
    // Blank after dropping the spaces and tabs at both ends (line breaks count as text).
    static bool invalidMessageToSend(const std::string& text);
    // A new chat's Send: at least one recipient and a text (never while inviting).
    void duringInitialInviteSetSendButtonEnabled();
    void sendTypingNotificationStart();
    void sendTypingNotificationStop();

    // The room's stack (transcript, typing line, entry bar, participant overlay), under the
    // persistent room's title bar; it ends at the keyboard while the keyboard is up.
    const std::shared_ptr<F2ChatRoomView>& chatRoomView() const { return chatRoomView_; }
    const std::shared_ptr<ChatTranscriptView>& transcriptView() const { return transcriptView_; }
    const std::shared_ptr<F2GrowingTextView>& growingTextView() const { return entry_; }
    const std::shared_ptr<F2ChatEntryAreaView>& chatEntryAreaView() const { return entryBar_; }
    const std::shared_ptr<platform::ui::Button>& sendButton() const { return sendButton_; }
    const std::shared_ptr<platform::ui::Label>& typingLabel() const { return typingLabel_; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return loadingView_; }
    const std::shared_ptr<ChatMessageTracker>& tracker() const { return tracker_; }
    const std::shared_ptr<ChatTranscriptController>& transcriptController() const { return transcriptController_; }
    // The failure alert on screen (at most one), or none.
    std::shared_ptr<F2AlertView> activeAlert() const { return activeAlert_.lock(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The room is the hints' context "Chatroom" while on screen.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    static constexpr const char* kHintsContext = "Chatroom";
    static constexpr const char* kMessageEditedAction = "msgEdited";

    // The participants of the room in a popover from the bar button (on the pad a second tap
    // closes it); nothing for a room without subscribed users.
    void userInfo(const std::shared_ptr<platform::ui::BarButtonItem>& item);
    // The "Starting chat..." cover, made on first use.
    std::shared_ptr<F2BlockingView> blockingView();
    // A plain dark cover over the whole room, hidden until a room screen dims the room with it
    // (the pad's invite panel); it has no text and no spinner, unlike the cover above.
    const std::shared_ptr<platform::ui::View>& blockerView() const { return blockerView_; }
    void onBeingPreparedChanged() override;
    // A participant's bubble: the person's contact card.
    void zqUserPresenceButtonTapped(F2ZQUserPresenceButton& button) override;
    // The items the container shows in its bar for this screen, and the action of its toolbar.
    virtual std::vector<std::shared_ptr<platform::ui::BarButtonItem>> barButtonItems() const { return {}; }
    virtual std::shared_ptr<F2ActionItem> inviteAction() const { return nullptr; }

    // --- The keyboard: the room ends at its top edge (the transcript keeps its newest line in
    // sight); on the pad an undocked keyboard that floats above the entry bar leaves the room whole.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;
    void keyboardDidChangeFrame(const platform::Notification& notification) override;
    // The room's stack takes the height `height` (its own coordinates) with the given animation.
    void sizeView(double height, double duration, unsigned options);
    // The recipient field adds people to a running open chat ("Invite:") instead of addressing a new one.
    virtual bool invitingMode() const { return false; }
    // A new chat is being addressed (its recipient panel on screen), and the recipients it holds.
    virtual bool isComposing() const { return false; }
    virtual std::size_t recipientCount() const { return 0; }
    // The participants' overlay drops down or closes (the entry took the keyboard); the room
    // screens have one.
    virtual void showUsersScreen() {}
    virtual void hideUsersScreen() {}

    // --- The entry.
    void growingTextViewDidBeginEditing(F2GrowingTextView& view) override;
    void growingTextViewDidChange(F2GrowingTextView& view) override;
    void growingTextViewDidChangeHeight(F2GrowingTextView& view, double height) override;

    // --- The page.
    bool chatTranscriptViewDidFinishLoad(ChatTranscriptView& view) override;
    void resendLinkTapped(int messageId) override;
    void refreshLinkTapped() override;
    // The transcript's "gethistory" link: older messages, asked for by the user.
    void historyLinkTapped() override;
    void handleLink(const platform::Url& url) override;
    // Braced commands of a prepared message text become "kxacmd://" links (the command
    // percent-encoded, as commands hold blanks).
    std::string parseKXLinks(const std::string& text) override;

    // --- The room.
    void onStartTyping(const std::string& userName) override;
    void onStopTyping(const std::string& userName) override;
    void onTitleChanged(const std::string& title) override { setTitle(title); }
    void onChatHistoryUpdated() override;
    void onChatHistoryUpdateFailed(int code, const std::string& errorMessage, bool userInitiated) override;
    void onMessagePending(std::shared_ptr<ChatMessage> message) override;
    void onMessageSendFailed(std::shared_ptr<ChatMessage> message, int errorCode, const std::string& errorMessage) override;
    void onMessageReceived(std::shared_ptr<ChatMessage> message) override;
    void onUnreadMessageCountChanged() override;
    void onMarkedNonCopyable() override;
    void onUpdateUserStatusComplete() override;
    void onUpdateUserStatusFailed(int code, const std::string& errorMessage, bool userInitiated) override;

protected:
    // A room was taken up (the base's switch done): the room screens add theirs.
    virtual void roomDidChange();
    // What the page shows above the transcript once loaded.
    void addForward(const std::string& text);
    void addHistoryLink();
    // A room opened before anything of it was read asks for its history.
    virtual void fetchInitialHistory();
    // The view is laid out anew (a title bar shown or hidden).
    void layoutRoomViews();
    virtual double topBarHeight() const { return 0; }
    // The keyboard moved the room's end to `height`: the transient screen's recipient panel follows.
    virtual void sizeRecipientPanel(double height) { (void)height; }
    // What the keyboard means while people are being invited (the transient screen); false: the room follows.
    virtual bool keyboardWillShowWhileInviting(const platform::Notification& notification) { (void)notification; return false; }
    virtual bool keyboardWillHideWhileInviting(const platform::Notification& notification) { (void)notification; return false; }
    // Shows a failure alert unless one of this screen is on screen.
    void showFailureAlert(const std::string& title);
    std::shared_ptr<IZQNotifier> notifier() const;
    // The send step: true when the text went (the entry is then emptied). Blank text goes nowhere.
    virtual bool sendText(const std::string& text);
    // Send's state for the entry's text; false when the change goes no further (inviting, or the
    // room being made).
    bool applySendButtonRule();
    std::shared_ptr<platform::ui::View> entryBar() const { return entryBar_; }
    // A "Show" (`show`) or "Hide" button of the participants' overlay, at `frame`, flexible on its left.
    std::shared_ptr<platform::ui::Button> makeParticipantsButton(const char* title, const char* label, bool show,
                                                                 const platform::ui::Rect& frame);

private:
    void attach();
    void detach();
    void presentResendSheet(const std::shared_ptr<F2ActionSheet>& sheet, int messageId, bool animated);

    std::shared_ptr<IChatRoom> room_;
    std::shared_ptr<F2ZQSessionModel> session_;
    std::shared_ptr<ChatTranscriptView> transcriptView_;
    std::shared_ptr<ChatTranscriptController> transcriptController_;
    std::shared_ptr<ChatMessageTracker> tracker_;
    std::shared_ptr<CocoaChatRoomListener> listener_;
    std::shared_ptr<F2ModalLoadingView> loadingView_;
    std::shared_ptr<F2BlockingView> blockingView_;
    std::shared_ptr<platform::ui::View> blockerView_;
    std::weak_ptr<F2AlertView> activeAlert_;
    std::weak_ptr<F2ActionSheet> alertWeakRef_;
    int alertMessageId_ = -1;
    platform::ObserverToken orientationObserver_;
    std::optional<PresenceMap> presenceDictionary_;
    bool hadUnreadMessagesBeforeEnteringRoom_ = false;
    std::shared_ptr<F2ChatRoomView> chatRoomView_;
    // Where the keyboard ends the room (the screen view's coordinates); none while it is down.
    std::optional<double> keyboardTop_;
    std::shared_ptr<F2ChatEntryAreaView> entryBar_;
    std::shared_ptr<F2GrowingTextView> entry_;
    std::shared_ptr<platform::ui::Button> sendButton_;
    std::shared_ptr<platform::ui::Label> typingLabel_;
    std::string lastPendingChatText_;
    int typingRefCount_ = 0;
    bool canSendTypingStart_ = true;
};

// A persistent room ("PCHAT-" ids): a title bar with the room's name in the room's colour and
// its participant count (a spinner while the first details are fetched), the participant
// overlay, presence of the members, the history link; Send follows the text alone.
class F2PersistentChatRoomController : public F2ChatRoomController {
public:
    static constexpr double kTitleBarHeight = 32;
    static constexpr const char* kParticipantFormat = "%lu Participant";
    static constexpr const char* kParticipantsFormat = "%lu Participants";

    F2PersistentChatRoomController(std::shared_ptr<PersistentChatRoom> room, std::shared_ptr<F2ZQSessionModel> session,
                                   const std::shared_ptr<F2UserContext>& userContext);
    ~F2PersistentChatRoomController() override;

    void viewDidLoad() override;
    void refreshTranscript() override { updateUserStatus(); }
    void onUsersChanged() override { updateParticipants(); }
    void showUsersScreen() override;
    void hideUsersScreen() override;
    void entryTextChanged() override;
    void updateTitle();
    void updateParticipants();

    const std::shared_ptr<platform::ui::View>& persistentChatTitleBar() const { return titleBar_; }
    const std::shared_ptr<platform::ui::Label>& persistentChatTitleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& persistentChatAdditionalUsersLabel() const { return usersLabel_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& persistentChatTitleFetchingParticipants() const { return fetching_; }
    const std::shared_ptr<platform::ui::Button>& persistentChatDetailsButton() const { return detailsButton_; }
    const std::shared_ptr<platform::ui::Button>& persistentChatHideButton() const { return hideButton_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& userInfoButton() const { return userInfoButton_; }
    std::vector<std::shared_ptr<platform::ui::BarButtonItem>> barButtonItems() const override { return {userInfoButton_}; }
    const std::shared_ptr<F2ChatUserOverlayView>& userListOverlay() const { return userListOverlay_; }
    const std::shared_ptr<F2ChatUserOverlayController>& overlayController() const { return overlayController_; }

protected:
    void roomDidChange() override;
    void fetchInitialHistory() override;
    double topBarHeight() const override;

private:
    std::shared_ptr<PersistentChatRoom> persistentChatRoom_;
    std::shared_ptr<platform::ui::View> titleBar_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> usersLabel_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> fetching_;
    std::shared_ptr<platform::ui::Button> detailsButton_;
    std::shared_ptr<platform::ui::Button> hideButton_;
    std::shared_ptr<platform::ui::BarButtonItem> userInfoButton_;
    std::shared_ptr<F2ChatUserOverlayView> userListOverlay_;
    std::shared_ptr<F2ChatUserOverlayController> overlayController_;
};
