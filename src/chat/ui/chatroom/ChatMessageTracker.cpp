/*
 * Follows messages from pending to sent and passes each change on to the registered listeners by
 * message id. Each followed message gets a small state listener that calls back into the tracker;
 * send failures arrive through onMessageSendFailed instead. Two maps hold the followed messages,
 * one by id for lookup and one by message pointer for detaching. Each map and the listener set has
 * its own mutex, and no method here holds two of them at once.
 */
#include "src/chat/ui/chatroom/ChatMessageTracker.h"

#include <functional>
#include <vector>

#include "src/chat/core/rooms/IChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<ChatMessageStateListener> ChatMessageStateListener::create(std::shared_ptr<ChatMessage> message,
                                                                           ChatMessageStateListenerProtocol* target) {
    return std::make_shared<ChatMessageStateListener>(std::move(message), target);
}

ChatMessageStateListener::ChatMessageStateListener(std::shared_ptr<ChatMessage> message, ChatMessageStateListenerProtocol* target)
    : message_(message), target_(target) {}

void ChatMessageStateListener::onMessageStateChanged(ChatMessageState::Value state) {
    const auto message = message_.lock();
    // A change is dropped when the message is already gone or no owner was given.
    if (!message || !target_) return;
    if (state == ChatMessageState::Pending) {
        target_->notifyMessagePending(message->id());
    } else if (state == ChatMessageState::Sent) {
        target_->notifyMessageSent(message->id());
        // Comes after the notification, so that a listener handling onMessageSent can still find
        // the message with getMessage. It also drops the tracker's reference to this state
        // listener, so nothing may touch members after it.
        target_->stopMonitoringMessage(message);
    }
}

ChatMessageTracker::ChatMessageTracker(std::shared_ptr<IChatRoom> room) : room_(std::move(room)) {}

// The state listeners hold a plain pointer to this tracker, so they must be off their messages
// before it goes away.
ChatMessageTracker::~ChatMessageTracker() { stopMonitoringMessages(); }

void ChatMessageTracker::addListener(const std::shared_ptr<MessageTrackerListenerProtocol>& listener) {
    if (!listener) return;
    std::lock_guard lock(listenersLock_);
    listeners_.insert(listener);
}

void ChatMessageTracker::removeListener(const std::shared_ptr<MessageTrackerListenerProtocol>& listener) {
    std::lock_guard lock(listenersLock_);
    listeners_.erase(listener);
}

void ChatMessageTracker::startMonitoringMessage(const std::shared_ptr<ChatMessage>& message) {
    if (!message) return;
    {
        std::lock_guard lock(monitoredMessagesLock_);
        // Following the same id again replaces the entry, so the count does not grow on a re-send.
        monitoredMessages_[message->id()] = message;
    }
    auto listener = ChatMessageStateListener::create(message, this);
    std::lock_guard lock(messageListenersLock_);
    // A message followed before (sent again after it never reached the server) keeps one listener.
    if (const auto old = messageListeners_.find(message); old != messageListeners_.end()) {
        message->removeMessageListener(old->second);
    }
    message->addMessageListener(listener);
    messageListeners_[message] = std::move(listener);
}

void ChatMessageTracker::stopMonitoringMessage(const std::shared_ptr<ChatMessage>& message) {
    if (!message) return;
    {
        std::lock_guard lock(monitoredMessagesLock_);
        monitoredMessages_.erase(message->id());
    }
    std::lock_guard lock(messageListenersLock_);
    // Looked up by pointer and not by id, so the listener is found even if the message's id has
    // changed since it was attached.
    if (const auto found = messageListeners_.find(message); found != messageListeners_.end()) {
        message->removeMessageListener(found->second);
        messageListeners_.erase(found);
    }
}

void ChatMessageTracker::startMonitoringExistingMessages() {
    if (!room_) return;
    for (const auto& message : room_->messagesMutable()) {
        // Sent messages have nothing left to report and are left out. Failed ones are included
        // because a re-send makes them pending again.
        if (message->state() == ChatMessageState::Pending || message->state() == ChatMessageState::SendFailed) {
            startMonitoringMessage(message);
        }
    }
}

void ChatMessageTracker::stopMonitoringMessages() {
    // Works on a copy because stopMonitoringMessage takes the same non-recursive mutex and erases
    // from the map; looping over the map itself would deadlock or break the iteration.
    std::map<int, std::shared_ptr<ChatMessage>> copy;
    {
        std::lock_guard lock(monitoredMessagesLock_);
        copy = monitoredMessages_;
    }
    for (const auto& [id, message] : copy) stopMonitoringMessage(message);
    // A message re-numbered while followed is still detached.
    std::lock_guard lock(messageListenersLock_);
    for (const auto& [message, listener] : messageListeners_) message->removeMessageListener(listener);
    messageListeners_.clear();
}

void ChatMessageTracker::onMessageSendFailed(const std::shared_ptr<ChatMessage>& message, int errorCode, const std::string& text) {
    // The message is not released here, so getMessage still finds it after a failure.
    if (message) notifyMessageFailed(message->id(), errorCode, text);
}

void ChatMessageTracker::notify(const std::function<void(MessageTrackerListenerProtocol&)>& call) {
    // Listeners are called from a copy with the lock released, so one may add or remove listeners
    // during its call without a deadlock. The copy also keeps them alive: one removed midway still
    // gets this event. The set is ordered by pointer, so the order of calls carries no meaning.
    std::vector<std::shared_ptr<MessageTrackerListenerProtocol>> copy;
    {
        std::lock_guard lock(listenersLock_);
        copy.assign(listeners_.begin(), listeners_.end());
    }
    for (const auto& listener : copy) call(*listener);
}

void ChatMessageTracker::notifyMessagePending(int messageId) {
    notify([messageId](MessageTrackerListenerProtocol& l) { l.onMessagePending(messageId); });
}

void ChatMessageTracker::notifyMessageSent(int messageId) {
    notify([messageId](MessageTrackerListenerProtocol& l) { l.onMessageSent(messageId); });
}

void ChatMessageTracker::notifyMessageFailed(int messageId, int errorCode, const std::string& text) {
    // Capturing by reference is enough, since notify makes all its calls before it returns.
    notify([&](MessageTrackerListenerProtocol& l) { l.onMessageFailed(messageId, errorCode, text); });
}

std::shared_ptr<ChatMessage> ChatMessageTracker::getMessage(int messageId) {
    std::lock_guard lock(monitoredMessagesLock_);
    // A message that was sent is no longer followed, so asking for its id after the sent
    // notification logs an error and gives null.
    if (const auto found = monitoredMessages_.find(messageId); found != monitoredMessages_.end()) return found->second;
    KXLOG_ERROR(KXConsoleCategory::LOG, "ChatMessageTracker::getMessage could not find message with id %d", messageId);
    return nullptr;
}

std::size_t ChatMessageTracker::monitoredCount() {
    std::lock_guard lock(monitoredMessagesLock_);
    // Failed messages count as well as pending ones, so a value above zero does not mean that
    // something is still being sent.
    return monitoredMessages_.size();
}
