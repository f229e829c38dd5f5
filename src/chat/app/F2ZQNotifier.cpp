/*
 * Filters the chat core's events and passes the rest to the channels. Messages go out at once,
 * while a new chat waits in pending_, one notice per room, until onExecute hands it to
 * fireNewChat. The viewed room silences its own events on arrival, and opening a room also drops
 * its waiting notice.
 */
#include "src/chat/app/F2ZQNotifier.h"

#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"

F2ZQNotifier::F2ZQNotifier() = default;

// The pending notices cancel themselves as they go.
F2ZQNotifier::~F2ZQNotifier() = default;

void F2ZQNotifier::addSpecificNotifiers(const std::vector<std::shared_ptr<F2IZQSpecificNotifier>>& notifiers) {
    for (const auto& notifier : notifiers)
        if (notifier) channels_.push_back(notifier);
}

void F2ZQNotifier::replaceSpecificNotifier(const std::shared_ptr<F2IZQSpecificNotifier>& old,
                                           std::shared_ptr<F2IZQSpecificNotifier> replacement) {
    if (!replacement) return;
    for (auto& channel : channels_) {
        if (old && channel == old) {
            channel = std::move(replacement);
            return;
        }
    }
    channels_.push_back(std::move(replacement));
}

void F2ZQNotifier::onNewMessageReceived(const std::shared_ptr<TransientChatRoom>& room,
                                        const std::shared_ptr<const ChatMessage>& message) {
    if (!room || isViewed(room->roomId())) return;
    // Iterates over a copy, so a channel may add or replace channels during the call without
    // invalidating the loop.
    for (const auto& channel : std::vector(channels_)) channel->fireNewTransientMessageReceived(room, message);
}

void F2ZQNotifier::onNewMessageReceived(const std::shared_ptr<PersistentChatRoom>& room,
                                        const std::shared_ptr<const ChatMessage>& message) {
    if (!room || isViewed(room->roomId())) return;
    for (const auto& channel : std::vector(channels_)) channel->fireNewPersistentMessageReceived(room, message);
}

void F2ZQNotifier::onNewChatReceived(const std::shared_ptr<TransientChatRoom>& room,
                                     const std::shared_ptr<const ChatUser>& inviter) {
    if (!room) return;
    const auto roomId = room->roomId();
    if (isViewed(roomId)) return;
    // The old notice must go first: emplace would keep an existing entry, and the wait would not
    // start again.
    pending_.erase(roomId);
    auto notice = std::make_shared<DelayNewChatReceivedNotification>(*this, room, inviter);
    pending_.emplace(roomId, notice);
    notice->executeAfter(kNewChatDelaySeconds);
}

void F2ZQNotifier::DelayNewChatReceivedNotification::onExecute() {
    auto& notifier = notifier_;
    const auto room = room_;
    const auto user = user_;
    // Leaving the map would end this notice in the middle of its run: keep it until it returns.
    std::shared_ptr<DelayNewChatReceivedNotification> keep;
    // The identity check leaves a newer notice for the same room alone. The entry goes before the
    // channels are told, so a new wait begun during that call is not erased afterwards.
    if (const auto it = notifier.pending_.find(room->roomId()); it != notifier.pending_.end() && it->second.get() == this) {
        keep = it->second;
        notifier.pending_.erase(it);
    }
    notifier.fireNewChat(room, user);
}

void F2ZQNotifier::fireNewChat(const std::shared_ptr<TransientChatRoom>& room, const std::shared_ptr<const ChatUser>& user) {
    const auto transcript = room->chatTranscript();
    const auto local = room->localUser();
    // The user has answered already: nothing new to tell.
    if (transcript && local && transcript->findLastMessageFromUser(*local)) return;
    for (const auto& channel : std::vector(channels_)) channel->fireNewTransientChatReceived(room, user);
}

void F2ZQNotifier::onCurrentViewedRoomChanged(const ChatRoomId& roomId) {
    viewedRoom_ = roomId;
    // The notice is dropped for good; leaving the room later does not bring it back.
    pending_.erase(roomId);
}

// Waiting new-chat notices are not touched and still fire when their delay ends.
void F2ZQNotifier::clearAllNotifications() {
    for (const auto& channel : std::vector(channels_)) channel->clear();
}
