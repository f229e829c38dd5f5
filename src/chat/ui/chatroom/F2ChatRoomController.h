#pragma once

#include <memory>
#include <string>

#include "src/chat/core/rooms/ChatRoomListenerProtocol.h"
#include "src/chat/ui/chatroom/ChatTranscriptView.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class ChatTranscriptController;
class CocoaChatRoomListener;
class F2AlertView;
class F2ZQSessionModel;
class IChatRoom;
class PersistentChatRoom;
class TransientChatRoom;
namespace platform::ui {
class Button;
class Label;
class TextField;
}  // namespace platform::ui

// One chat room on screen: its transcript page, the typing line, and the entry bar with "Enter
// Message" and "Send". Sending files the text in the room (pending, then sent or failed); a failed
// message's "resend" link asks before it goes again. Links of the page: http and https open, a
// kxacmd address runs its (percent-decoded) command; any other address is refused. Main thread.
class F2ChatRoomController : public F2ViewController,
                             public ChatTranscriptViewDelegate,
                             public ChatRoomListenerProtocol {
public:
    static constexpr const char* kPlaceholder = "Enter Message";
    static constexpr const char* kSendTitle = "Send";
    static constexpr const char* kResendQuestion = "Your message was not sent. Tap \"Try Again\" to send this message.";
    static constexpr const char* kTryAgain = "Try Again";
    static constexpr double kEntryHeight = 44;
    static constexpr double kTypingHeight = 20;
    static constexpr double kTypingStopDelay = 10;

    F2ChatRoomController(std::shared_ptr<IChatRoom> room, std::shared_ptr<F2ZQSessionModel> session,
                         const std::shared_ptr<F2UserContext>& userContext);
    ~F2ChatRoomController() override;

    // Shows another room (the page loads afresh; the old room's calls never reach it).
    void prepareForReuse(std::shared_ptr<IChatRoom> room, std::shared_ptr<F2ZQSessionModel> session);
    const std::shared_ptr<IChatRoom>& chatRoom() const { return room_; }
    const std::shared_ptr<F2ZQSessionModel>& sessionModel() const { return session_; }

    void sendMessage();
    void resendMessage(int messageId);
    void refreshTranscript();
    // The entry changed: one start notice while typing, the stop 10 s after the last change or at
    // once when the entry is emptied, sent or left.
    void entryTextChanged();
    void sendTypingNotificationStart();
    void sendTypingNotificationStop();

    const std::shared_ptr<ChatTranscriptView>& transcriptView() const { return transcriptView_; }
    const std::shared_ptr<platform::ui::TextField>& growingTextView() const { return entry_; }
    const std::shared_ptr<platform::ui::Button>& sendButton() const { return sendButton_; }
    const std::shared_ptr<platform::ui::Label>& typingLabel() const { return typingLabel_; }

    void loadView() override;
    void viewDidLoad() override;

    // --- The page.
    bool chatTranscriptViewDidFinishLoad(ChatTranscriptView& view) override;
    void resendLinkTapped(int messageId) override;
    void historyLinkTapped() override;
    void handleLink(const platform::Url& url) override;

    // --- The room.
    void onStartTyping(const std::string& userName) override;
    void onStopTyping(const std::string& userName) override;
    void onTitleChanged(const std::string& title) override { setTitle(title); }
    // An older page arrived or failed: the link comes back in place of its progress.
    void onChatHistoryUpdated() override { historyArrived(); }
    void onChatHistoryUpdateFailed(int, const std::string&, bool) override { historyArrived(); }

protected:
    virtual void roomDidChange();
    // The send step: true when the text went (the entry is then emptied). Blank text goes nowhere.
    virtual bool sendText(const std::string& text);
    const std::shared_ptr<platform::ui::View>& entryBar() const { return entryBar_; }

private:
    void attach();
    void detach();
    void historyArrived();

    std::shared_ptr<IChatRoom> room_;
    std::shared_ptr<F2ZQSessionModel> session_;
    std::shared_ptr<ChatTranscriptView> transcriptView_;
    std::shared_ptr<ChatTranscriptController> transcriptController_;
    std::shared_ptr<CocoaChatRoomListener> listener_;
    std::shared_ptr<platform::ui::View> entryBar_;
    std::shared_ptr<platform::ui::TextField> entry_;
    std::shared_ptr<platform::ui::Button> sendButton_;
    std::shared_ptr<platform::ui::Label> typingLabel_;
    std::string lastPendingChatText_;
    int typingRefCount_ = 0;
    bool canSendTypingStart_ = true;
};

// A persistent room ("PCHAT-" ids): its title in the room's colour.
class F2PersistentChatRoomController : public F2ChatRoomController {
public:
    F2PersistentChatRoomController(std::shared_ptr<PersistentChatRoom> room, std::shared_ptr<F2ZQSessionModel> session,
                                   const std::shared_ptr<F2UserContext>& userContext);
};
