#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "src/chat/core/rooms/messages/IChatMessageListener.h"

class ChatMessage;
class IChatRoom;

// What the tracker tells of the messages it follows (the transcript controller marks the page).
class MessageTrackerListenerProtocol {
public:
    virtual ~MessageTrackerListenerProtocol() = default;
    virtual void onMessagePending(int messageId) = 0;
    virtual void onMessageSent(int messageId) = 0;
    virtual void onMessageFailed(int messageId, int errorCode, const std::string& text) = 0;
};

// What a state listener reports to its owner; each call optional.
class ChatMessageStateListenerProtocol {
public:
    virtual ~ChatMessageStateListenerProtocol() = default;
    virtual void stopMonitoringMessage(const std::shared_ptr<ChatMessage>& message) { (void)message; }
    virtual void notifyMessageSent(int messageId) { (void)messageId; }
    virtual void notifyMessagePending(int messageId) { (void)messageId; }
};

// Attached to one followed message: pending and sent reach the owner, which it holds without
// owning (the owner detaches it before going away). Failures come through the room instead.
class ChatMessageStateListener : public IChatMessageListener {
public:
    static std::shared_ptr<ChatMessageStateListener> create(std::shared_ptr<ChatMessage> message,
                                                            ChatMessageStateListenerProtocol* target);
    ChatMessageStateListener(std::shared_ptr<ChatMessage> message, ChatMessageStateListenerProtocol* target);
    ~ChatMessageStateListener() override = default;
    void onMessageStateChanged(ChatMessageState::Value state) override;

private:
    // Held weakly: the message owns its listeners, and a strong link back would keep both alive.
    std::weak_ptr<ChatMessage> message_;
    ChatMessageStateListenerProtocol* target_;
};

// Follows the delivery of the messages the local user sends in one room, from pending until sent;
// a failed message stays followed, so that a later re-send still reaches the page. Each followed
// message carries exactly one listener of the tracker. Main thread; the maps are still guarded.
class ChatMessageTracker : public ChatMessageStateListenerProtocol {
public:
    explicit ChatMessageTracker(std::shared_ptr<IChatRoom> room);
    ~ChatMessageTracker() override;
    ChatMessageTracker(const ChatMessageTracker&) = delete;
    ChatMessageTracker& operator=(const ChatMessageTracker&) = delete;

    void addListener(const std::shared_ptr<MessageTrackerListenerProtocol>& listener);
    void removeListener(const std::shared_ptr<MessageTrackerListenerProtocol>& listener);

    void startMonitoringMessage(const std::shared_ptr<ChatMessage>& message);
    void stopMonitoringMessage(const std::shared_ptr<ChatMessage>& message) override;
    // Follows every pending or failed message of the room.
    void startMonitoringExistingMessages();
    void stopMonitoringMessages();

    // --- The room's events.
    void onMessagePending(const std::shared_ptr<ChatMessage>& message) { startMonitoringMessage(message); }
    void onMessageSent(const std::shared_ptr<ChatMessage>&) {}
    void onMessageSendFailed(const std::shared_ptr<ChatMessage>& message, int errorCode, const std::string& text);

    void notifyMessagePending(int messageId) override;
    void notifyMessageSent(int messageId) override;
    void notifyMessageFailed(int messageId, int errorCode, const std::string& text);

    std::shared_ptr<ChatMessage> getMessage(int messageId);
    std::size_t monitoredCount();

private:
    void notify(const std::function<void(MessageTrackerListenerProtocol&)>& call);

    std::shared_ptr<IChatRoom> room_;
    std::mutex listenersLock_;
    std::set<std::shared_ptr<MessageTrackerListenerProtocol>> listeners_;
    std::mutex monitoredMessagesLock_;
    std::map<int, std::shared_ptr<ChatMessage>> monitoredMessages_;
    std::mutex messageListenersLock_;
    std::map<std::shared_ptr<ChatMessage>, std::shared_ptr<IChatMessageListener>> messageListeners_;
};
