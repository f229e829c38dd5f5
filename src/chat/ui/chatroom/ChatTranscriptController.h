#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/chat/ui/chatroom/ChatMessageTracker.h"

class ChatMessage;
class ChatTranscript;
class ChatTranscriptView;
class ChatUser;
namespace MSG {
class cColorHandler;
}
namespace platform::ui {
class ScrollView;
}

// Turns one room's transcript into calls of its transcript view: a rebuild with date lines
// (`populate`), single messages as they arrive, the sender headers, message texts prepared for
// the page (escaped, as text), presence, and the delivery marks the message tracker reports.
// Senders are coloured by the mail engine's person colours. Main thread only.
class ChatTranscriptController : public MessageTrackerListenerProtocol {
public:
    static constexpr long kOneDay = 86400;

    ChatTranscriptController(std::shared_ptr<ChatTranscriptView> view, std::shared_ptr<const ChatTranscript> transcript,
                             std::shared_ptr<const ChatUser> localUser, std::shared_ptr<MSG::cColorHandler> colorHandler);
    ChatTranscriptController(const ChatTranscriptController&) = delete;
    ChatTranscriptController& operator=(const ChatTranscriptController&) = delete;

    // Rebuilds the page from the transcript; nothing while the page is not ready.
    void populate();
    // A newly arrived message (expected to be the transcript's last): its header by the live rule;
    // the page follows to the bottom when it was there.
    void appendMessage(const std::shared_ptr<const ChatMessage>& message);
    void appendMessage(const std::shared_ptr<const ChatMessage>& message, bool includeHeader);
    void appendMessageWithoutScroll(const std::shared_ptr<const ChatMessage>& message, bool includeHeader);
    // Several messages in order, with the rebuild's header rule.
    void appendMessages(const std::vector<std::shared_ptr<const ChatMessage>>& messages);
    // One date line for every local day after `from`'s, up to and including `to`'s.
    void appendAllDatesFrom(long from, long to);
    void updateUser(int uuid, int presence);
    // The page no longer shows the message (a failed one taken back to be sent again).
    void forgetMessage(int messageId) { shown_.erase(messageId); }
    bool isShown(int messageId) const { return shown_.count(messageId) != 0; }

    // A message text for the page: HTML-escaped byte by byte, line feeds as "<br/>".
    static std::string conditionMessageText(const std::string& text);
    // A failure may be offered again unless the service refused the message for good (-16).
    static bool isChatMessageResendable(int errorCode) { return errorCode != -16; }
    // The sender's person colour, -1 without one.
    int colourForUser(int uuid) const;
    std::shared_ptr<platform::ui::ScrollView> scrollView() const;

    // --- The tracker's reports.
    void onMessagePending(int messageId) override;
    void onMessageSent(int messageId) override;
    void onMessageFailed(int messageId, int errorCode, const std::string& text) override;

private:
    std::shared_ptr<ChatTranscriptView> view_;
    std::shared_ptr<const ChatTranscript> transcript_;
    std::shared_ptr<const ChatUser> localUser_;
    std::shared_ptr<MSG::cColorHandler> colorHandler_;
    // Message ids on the page: a message is drawn once however often it is told.
    std::set<int> shown_;
};
