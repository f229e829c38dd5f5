/*
 * Passes each room event to a weakly held target, one event at a time. Every handler goes through
 * forward, which takes the lock, then tries to lock the target and drops the event if it is gone.
 * Error texts, titles and user names are converted on the way, while messages and codes pass as
 * they are.
 */
#include "src/chat/core/rooms/CocoaChatRoomListener.h"

#include <mutex>

#include "platform/text/Utf16.h"
#include "src/chat/core/rooms/ChatRoomListenerProtocol.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"

// The caller must keep the target alive; the bridge alone does not.
std::shared_ptr<CocoaChatRoomListener> CocoaChatRoomListener::create(
    const std::shared_ptr<ChatRoomListenerProtocol>& target) {
    return std::make_shared<CocoaChatRoomListener>(target);
}

CocoaChatRoomListener::CocoaChatRoomListener(std::weak_ptr<ChatRoomListenerProtocol> target) : target_(std::move(target)) {}

// Valid text is returned unchanged. Otherwise a trip through UTF-16 and back replaces the bad
// bytes: "a", 0xFF, "b" comes out as "a", U+FFFD, "b".
std::string CocoaChatRoomListener::platformText(const std::string& bytes) {
    if (SafeDisplayText::isValidUtf8(bytes)) return bytes;
    return platform::text::fromUtf16(platform::text::toUtf16(bytes));
}

// The lock is held during the target's method, so another thread's event waits until it returns.
// The strong reference keeps the target alive for the call and is released before the lock.
template <typename Call>
void CocoaChatRoomListener::forward(Call&& call) {
    std::lock_guard guard(mutex_);
    if (auto target = target_.lock()) call(*target);
}

void CocoaChatRoomListener::onChatHistoryUpdated() {
    forward([](ChatRoomListenerProtocol& t) { t.onChatHistoryUpdated(); });
}
// The conversion sits inside the callable, so it costs nothing when the target is gone.
void CocoaChatRoomListener::onChatHistoryUpdateFailed(int code, const std::string& message, bool userInitiated) {
    forward([&](ChatRoomListenerProtocol& t) { t.onChatHistoryUpdateFailed(code, platformText(message), userInitiated); });
}
// The target receives its own shared_ptr to the room's message, not a copy of the message; texts
// inside it are not converted here.
void CocoaChatRoomListener::onMessagePending(const std::shared_ptr<ChatMessage>& message) {
    forward([&](ChatRoomListenerProtocol& t) { t.onMessagePending(message); });
}
void CocoaChatRoomListener::onMessageSent(const std::shared_ptr<ChatMessage>& message) {
    forward([&](ChatRoomListenerProtocol& t) { t.onMessageSent(message); });
}
void CocoaChatRoomListener::onMessageSendFailed(const std::shared_ptr<ChatMessage>& message, int code,
                                                const std::string& text) {
    forward([&](ChatRoomListenerProtocol& t) { t.onMessageSendFailed(message, code, platformText(text)); });
}
void CocoaChatRoomListener::onMessageReceived(const std::shared_ptr<ChatMessage>& message) {
    forward([&](ChatRoomListenerProtocol& t) { t.onMessageReceived(message); });
}
void CocoaChatRoomListener::onMarkedStale() {
    forward([](ChatRoomListenerProtocol& t) { t.onMarkedStale(); });
}
void CocoaChatRoomListener::onMarkedNotStale() {
    forward([](ChatRoomListenerProtocol& t) { t.onMarkedNotStale(); });
}
void CocoaChatRoomListener::onTitleChanged(const std::string& title) {
    forward([&](ChatRoomListenerProtocol& t) { t.onTitleChanged(platformText(title)); });
}
void CocoaChatRoomListener::onUnreadMessageCountChanged() {
    forward([](ChatRoomListenerProtocol& t) { t.onUnreadMessageCountChanged(); });
}
void CocoaChatRoomListener::onClosed() {
    forward([](ChatRoomListenerProtocol& t) { t.onClosed(); });
}
void CocoaChatRoomListener::onUsersChanged() {
    forward([](ChatRoomListenerProtocol& t) { t.onUsersChanged(); });
}
void CocoaChatRoomListener::onMarkedNonCopyable() {
    forward([](ChatRoomListenerProtocol& t) { t.onMarkedNonCopyable(); });
}
// The name shown may differ from the room's bytes if they were not valid UTF-8; the stop event
// converts alike, so the two still match.
void CocoaChatRoomListener::onStartTyping(const std::string& userName) {
    forward([&](ChatRoomListenerProtocol& t) { t.onStartTyping(platformText(userName)); });
}
void CocoaChatRoomListener::onStopTyping(const std::string& userName) {
    forward([&](ChatRoomListenerProtocol& t) { t.onStopTyping(platformText(userName)); });
}
void CocoaChatRoomListener::onUpdateUserStatusComplete() {
    forward([](ChatRoomListenerProtocol& t) { t.onUpdateUserStatusComplete(); });
}
// The code and the userInitiated flag pass unchanged; only the text is converted.
void CocoaChatRoomListener::onUpdateUserStatusFailed(int code, const std::string& message, bool userInitiated) {
    forward([&](ChatRoomListenerProtocol& t) { t.onUpdateUserStatusFailed(code, platformText(message), userInitiated); });
}
void CocoaChatRoomListener::onBeingPreparedChanged() {
    forward([](ChatRoomListenerProtocol& t) { t.onBeingPreparedChanged(); });
}
