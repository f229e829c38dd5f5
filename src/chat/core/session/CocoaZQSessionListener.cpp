/*
 * Passes each session event to the method of the same name on the target, by way of one helper
 * that takes the lock and checks that the target still exists. Events are not queued: one that
 * arrives after the target has gone is dropped.
 */
#include "src/chat/core/session/CocoaZQSessionListener.h"

#include <mutex>

#include "src/chat/core/rooms/CocoaChatRoomListener.h"
#include "src/chat/core/session/ZQSessionListenerProtocol.h"

std::shared_ptr<CocoaZQSessionListener> CocoaZQSessionListener::create(
    const std::shared_ptr<ZQSessionListenerProtocol>& target) {
    return std::make_shared<CocoaZQSessionListener>(target);
}

CocoaZQSessionListener::CocoaZQSessionListener(std::weak_ptr<ZQSessionListenerProtocol> target)
    : target_(std::move(target)) {}

template <typename F>
void CocoaZQSessionListener::forward(F&& call) {
    std::lock_guard guard(mutex_);
    // The locked pointer keeps the target alive until the call returns, even if its last other
    // owner lets go meanwhile.
    if (const auto target = target_.lock()) call(*target);
}

void CocoaZQSessionListener::onChatUnreadCountChanged() {
    forward([](ZQSessionListenerProtocol& t) { t.onChatUnreadCountChanged(); });
}
void CocoaZQSessionListener::onChatRoomsDownloadStarted() {
    forward([](ZQSessionListenerProtocol& t) { t.onChatRoomsDownloadStarted(); });
}
void CocoaZQSessionListener::onChatRoomsDownloadFinished() {
    forward([](ZQSessionListenerProtocol& t) { t.onChatRoomsDownloadFinished(); });
}
void CocoaZQSessionListener::onChatRoomsDownloadFailed(int code, const std::string& message) {
    // Capturing by reference is sound because forward runs the lambda before it returns. The text
    // is converted only when there is a target to receive it.
    forward([&](ZQSessionListenerProtocol& t) {
        t.onChatRoomsDownloadFailed(code, CocoaChatRoomListener::platformText(message));
    });
}
void CocoaZQSessionListener::onSessionMarkedAsMightBeStale() {
    forward([](ZQSessionListenerProtocol& t) { t.onSessionMarkedAsMightBeStale(); });
}
void CocoaZQSessionListener::onSessionSignedOutDueToMultipleSignIn() {
    forward([](ZQSessionListenerProtocol& t) { t.onSessionSignedOutDueToMultipleSignIn(); });
}
