#pragma once

#include <memory>
#include <set>
#include <string>

#include "src/chat/core/rooms/ChatRoomListenerProtocol.h"

class ChatMessage;
class CocoaChatRoomListener;
class ChatTranscriptView;
class IChatRoom;

// Fills a transcript view from one room and keeps it current: a date line where the day changes,
// a sender header where the sender changes (or after a date line), every message with its state;
// pending, sent and failed messages follow the room. Message texts reach the page HTML-escaped, as
// text. Main thread only; made with `create` (the room's listener holds it weakly).
class ChatTranscriptController : public ChatRoomListenerProtocol, public std::enable_shared_from_this<ChatTranscriptController> {
public:
    static std::shared_ptr<ChatTranscriptController> create(std::shared_ptr<IChatRoom> room, std::shared_ptr<ChatTranscriptView> view);
    ChatTranscriptController(std::shared_ptr<IChatRoom> room, std::shared_ptr<ChatTranscriptView> view);
    ~ChatTranscriptController() override;
    ChatTranscriptController(const ChatTranscriptController&) = delete;
    ChatTranscriptController& operator=(const ChatTranscriptController&) = delete;

    // Rebuilds the page from the room.
    void populate();
    // Leaves the room (the view stays).
    void detach();

    // A message as the page's HTML text: escaped, line breaks as "<br/>".
    static std::string messageHtml(const std::string& text);
    // Failed states that may be sent again.
    static bool resendable(int state);

    void onChatHistoryUpdated() override { populate(); }
    void onMessagePending(std::shared_ptr<ChatMessage> message) override { append(*message); }
    void onMessageReceived(std::shared_ptr<ChatMessage> message) override { append(*message); }
    void onMessageSent(std::shared_ptr<ChatMessage> message) override;
    void onMessageSendFailed(std::shared_ptr<ChatMessage> message, int errorCode, const std::string& errorMessage) override;

private:
    void append(const ChatMessage& message);

    std::shared_ptr<IChatRoom> room_;
    std::shared_ptr<ChatTranscriptView> view_;
    std::shared_ptr<CocoaChatRoomListener> listener_;
    std::set<int> shown_;  // message ids on the page
    long lastDay_ = -1;
    int lastSender_ = -1;
};
