/*
 * Passes each connection event to a weakly held target through one shared helper, forward(). The
 * event methods differ only in the call they wrap, plus a text conversion for the two that carry a
 * message. An event for a target that has gone is dropped without an error.
 */
#include "src/chat/core/connection/CocoaZQConnectionListener.h"

#include "src/chat/core/connection/ZQConnectionListenerProtocol.h"
#include <mutex>

#include "src/chat/core/rooms/CocoaChatRoomListener.h"

// The bridge keeps only a weak reference, so the caller must keep the target alive.
std::shared_ptr<CocoaZQConnectionListener> CocoaZQConnectionListener::create(
    const std::shared_ptr<ZQConnectionListenerProtocol>& target) {
    return std::make_shared<CocoaZQConnectionListener>(target);
}

CocoaZQConnectionListener::CocoaZQConnectionListener(std::weak_ptr<ZQConnectionListenerProtocol> target)
    : target_(std::move(target)) {}

template <typename F>
void CocoaZQConnectionListener::forward(F&& call) {
    // The locked pointer is held until the call returns, so the target cannot be destroyed halfway
    // through an event.
    const auto target = target_.lock();
    if (!target) return;
    std::lock_guard guard(mutex_);
    call(*target);
}

void CocoaZQConnectionListener::onSignInSucceeded(const std::shared_ptr<ZQSession>& session) {
    forward([&](ZQConnectionListenerProtocol& t) { t.onSignInSucceeded(session); });
}
void CocoaZQConnectionListener::onSignInFailed(const std::string& message) {
    // The conversion sits inside the lambda, so it is skipped when the target is gone.
    forward([&](ZQConnectionListenerProtocol& t) { t.onSignInFailed(CocoaChatRoomListener::platformText(message)); });
}
void CocoaZQConnectionListener::onSignOutInitiated() {
    forward([](ZQConnectionListenerProtocol& t) { t.onSignOutInitiated(); });
}
void CocoaZQConnectionListener::onSignOutSucceeded() {
    forward([](ZQConnectionListenerProtocol& t) { t.onSignOutSucceeded(); });
}
void CocoaZQConnectionListener::onSignOutDueToMultipleSignIn() {
    forward([](ZQConnectionListenerProtocol& t) { t.onSignOutDueToMultipleSignIn(); });
}
void CocoaZQConnectionListener::onSignOutDueToHeartbeatAction() {
    forward([](ZQConnectionListenerProtocol& t) { t.onSignOutDueToHeartbeatAction(); });
}
void CocoaZQConnectionListener::onSignOutFailed(const std::string& message) {
    forward([&](ZQConnectionListenerProtocol& t) { t.onSignOutFailed(CocoaChatRoomListener::platformText(message)); });
}
void CocoaZQConnectionListener::onSignInInitiated() {
    forward([](ZQConnectionListenerProtocol& t) { t.onSignInInitiated(); });
}
void CocoaZQConnectionListener::onStateChanged(ZQConnectionState::Value newState, ZQConnectionState::Value oldState) {
    // The protocol takes plain ints here, so the state values convert implicitly on the way
    // through.
    forward([&](ZQConnectionListenerProtocol& t) { t.onStateChanged(newState, oldState); });
}
void CocoaZQConnectionListener::onDownloadRoomsFailure() {
    forward([](ZQConnectionListenerProtocol& t) { t.onDownloadRoomsFailure(); });
}
