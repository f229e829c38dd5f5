/*
 * Keeps a room's messages in a shared transcript and turns each change of state into an event for
 * the room's listeners. Messages come in through newMessage, newPushMessage or onMessageSent;
 * requests go out through a requester that must be locked first and may be gone. History results
 * return by way of the transcript's listener, which calls back into the room. Details queries are
 * limited to one at a time by limiter_. As a rule state is changed before its event is raised, so
 * a listener that asks the room sees the new value.
 */
#pragma once

// The definitions of the room template; included only by the two room classes' sources, which
// instantiate it.

#include <mutex>

#include "platform/foundation/Clock.h"
#include "platform/foundation/ThreadChecker.h"
#include "src/chat/core/rooms/ChatRoom.h"
#include "src/chat/core/rooms/IChatRoomListener.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/rooms/messages/IChatMessageFactory.h"
#include "src/chat/core/session/IZQSessionRequester.h"
#include "src/chat/core/session/IZQSettingsProvider.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

namespace chat_room_detail {

// Whole seconds since 1970; the fraction is cut off, so 12.9 gives 12.
inline long nowSeconds() { return static_cast<long>(platform::Clock::now().secondsSince1970); }

// How long a start of typing stands without a stop before the room ends it by itself.
constexpr double kTypingTimeoutSeconds = 60.0;

}  // namespace chat_room_detail

// The transcript listener is registered in the body, when every member is already set. It gets a
// plain pointer because shared_from_this cannot be used during construction; the destructor has to
// undo the registration for that reason.
template <typename T>
ChatRoom<T>::ChatRoom(std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<const ChatUser> localUser,
                      std::shared_ptr<IZQSettingsProvider> settingsProvider,
                      std::shared_ptr<ICommandQueuer> commandQueue,
                      std::shared_ptr<IChatMessageFactory> messageFactory, const ChatRoomId& roomId, std::string title)
    : settingsProvider_(std::move(settingsProvider)),
      roomId_(roomId),
      title_(std::move(title)),
      requester_(requester),
      transcript_(std::make_shared<ChatTranscript>()),
      localUser_(std::move(localUser)),
      commandQueue_(std::move(commandQueue)),
      messageFactory_(std::move(messageFactory)),
      creationTime_(chat_room_detail::nowSeconds()) {
    transcriptRegistration_ = transcript_->registerRetainedListener(std::make_shared<ChatTranscriptListener>(this));
}

template <typename T>
ChatRoom<T>::~ChatRoom() {
    // A pending timeout would call back into this room through its own pointer, so it is cancelled
    // before anything is torn down.
    typingTimeout_.cancel();
    // The transcript may outlive the room (a history reply in flight holds it): its listener, with
    // its plain pointer to this room, must not be called any more.
    if (transcriptRegistration_) transcriptRegistration_->deregister();
}

// The one way out for the room's events. The function is called with a plain listener pointer,
// which it should use only during the call.
template <typename T>
template <typename Function>
void ChatRoom<T>::notifyChatRoomListeners(const Function& function) {
    // The lock guards the set, not the calls: a collection hears its rooms and, under its own
    // lock, tells its listeners, which may add listeners to rooms. Holding the room's lock over
    // the calls would take the two locks in both orders.
    listeners_.deliverOutside(listenerLock_, function);
}

// Takes the same lock that delivery is given, so the set is not changed while delivery reads it.
template <typename T>
void ChatRoom<T>::addChatRoomListener(const std::shared_ptr<IChatRoomListener>& listener) {
    std::lock_guard guard(listenerLock_);
    listeners_.insert(listener);
}

template <typename T>
void ChatRoom<T>::removeChatRoomListener(const std::shared_ptr<IChatRoomListener>& listener) {
    std::lock_guard guard(listenerLock_);
    listeners_.erase(listener);
}

template <typename T>
void ChatRoom<T>::resetRoom() {
    transcript_->setLastHistoryTime(chat_room_detail::nowSeconds());
    transcript_->clear();
    // The flag is dropped directly, without raising onMarkedNotStale as a history update does.
    mightBeStale_ = false;
}

// A snapshot in the transcript's order: later inserts do not disturb the vector, but the messages
// themselves are shared, not copied.
template <typename T>
std::vector<std::shared_ptr<const ChatMessage>> ChatRoom<T>::messages() const {
    const auto& set = transcript_->messages();
    return std::vector<std::shared_ptr<const ChatMessage>>(set.begin(), set.end());
}

// The same snapshot with changeable messages; adding to or erasing from the vector does not alter
// the transcript.
template <typename T>
std::vector<std::shared_ptr<ChatMessage>> ChatRoom<T>::messagesMutable() {
    const auto& set = transcript_->messages();
    return std::vector<std::shared_ptr<ChatMessage>>(set.begin(), set.end());
}

// Walks the transcript from its start and returns the first match, so the cost grows with the
// number of messages; null when no message has the id.
template <typename T>
std::shared_ptr<ChatMessage> ChatRoom<T>::messageById(int id) {
    for (const auto& message : transcript_->messages()) {
        if (message->id() == id) return message;
    }
    return nullptr;
}

template <typename T>
long ChatRoom<T>::lastHistoryTime() const {
    return transcript_->lastHistoryTime();
}

template <typename T>
std::string ChatRoom<T>::historyToken() const {
    return transcript_->historyToken();
}

template <typename T>
void ChatRoom<T>::setRoomTitle(const std::string& title) {
    // An unchanged title raises nothing, so merging a room that has the same title is silent.
    if (title == title_) return;
    title_ = title;
    notifyChatRoomListeners([&](IChatRoomListener* l) { l->onTitleChanged(title); });
}

// Only the title is taken over here; the other room's messages, unread count and listeners stay
// where they are.
template <typename T>
void ChatRoom<T>::mergeWith(const T& other) {
    setRoomTitle(other.roomTitle());
}

template <typename T>
void ChatRoom<T>::setScrollPosition(F2Rect rect) {
    scrollPosition_ = rect;
    // The flag is kept apart because a rectangle of zeros is also a position that can be stored.
    scrollPositionSet_ = true;
}

// Raises the event on a real change only; setting the same value twice is heard once.
template <typename T>
void ChatRoom<T>::setBeingPrepared(bool value) {
    if (value == beingPrepared_) return;
    beingPrepared_ = value;
    notifyChatRoomListeners([](IChatRoomListener* l) { l->onBeingPreparedChanged(); });
}

// Raises an event each time, unlike resetUnreadCount, which is silent at zero.
template <typename T>
void ChatRoom<T>::incrementUnreadCount() {
    ++unreadCount_;
    notifyChatRoomListeners([](IChatRoomListener* l) { l->onUnreadMessageCountChanged(); });
}

template <typename T>
void ChatRoom<T>::resetUnreadCount() {
    // A count of 3 goes to 0 with one event and a second call raises none, so a listener may reset
    // the count while it handles an event.
    if (unreadCount_ == 0) return;
    unreadCount_ = 0;
    notifyChatRoomListeners([](IChatRoomListener* l) { l->onUnreadMessageCountChanged(); });
}

// Raised once per stale period: further calls do nothing until a history update or resetRoom drops
// the flag.
template <typename T>
void ChatRoom<T>::markAsMightBeStale() {
    if (mightBeStale_) return;
    mightBeStale_ = true;
    notifyChatRoomListeners([](IChatRoomListener* l) { l->onMarkedStale(); });
}

// Goes one way: nothing in this template makes the room copyable again, and the event comes only
// with the first change.
template <typename T>
void ChatRoom<T>::makeChatNonCopyable() {
    if (isChatNonCopyable()) return;
    copyable_ = false;
    notifyChatRoomListeners([](IChatRoomListener* l) { l->onMarkedNonCopyable(); });
}

// Adds a message without touching the unread count; sendMessage uses it for the local user's own
// text. Returns false for a repeat.
template <typename T>
bool ChatRoom<T>::newMessage(const std::shared_ptr<ChatMessage>& message) {
    platform::assertMainThread("ChatRoom::newMessage");
    // A push delivered again after a reconnection is the same message: it is neither shown nor
    // counted twice.
    if (!transcript_->insertMessage(message)) return false;
    notifyChatRoomListeners([&](IChatRoomListener* l) { l->onMessageReceived(message); });
    return true;
}

template <typename T>
bool ChatRoom<T>::newPushMessage(const std::shared_ptr<ChatMessage>& message) {
    platform::assertMainThread("ChatRoom::newPushMessage");
    // One walk of the transcript: the insert tells a repeat, which counts and raises nothing.
    if (!transcript_->insertMessage(message)) return false;
    // The count goes through the virtual operations, so that a room class that counts its own way
    // is asked; its event comes before the message's (a room screen resets the count when it hears
    // the message).
    if (localUser_ && message->userUuid() == localUser_->uuid()) {
        // The local user's own message clears the count, say from 3 to 0. A room with no local
        // user never gets here and judges the message by its type alone.
        resetUnreadCount();
    } else if (message->type() == IChatMessageFactory::MessageType::Text) {
        // Only a text from someone else counts, so 3 becomes 4. Messages of other types are still
        // added and announced below, with the count left as it is.
        incrementUnreadCount();
    }
    notifyChatRoomListeners([&](IChatRoomListener* l) { l->onMessageReceived(message); });
    return true;
}

// With the requester gone nothing happens at all: the message is not added and no failure is
// raised. The room must be owned by a shared_ptr, since it passes itself to the requester.
template <typename T>
void ChatRoom<T>::sendMessage(const std::shared_ptr<ChatMessage>& message, const std::shared_ptr<SessionId>& sessionId) {
    platform::assertMainThread("ChatRoom::sendMessage");
    auto requester = lockRequester();
    if (!requester) return;
    const bool mobileTag = settingsProvider_ && settingsProvider_->isMobileTagEnabled();
    // Added before the request goes out, so the transcript already holds the message when an
    // answer arrives. The result is ignored: a message that is already there is sent all the same,
    // only without a second onMessageReceived.
    newMessage(message);
    requester->sendTextMessage(destinationUserId(), this->shared_from_this(), message, mobileTag, sessionId);
    notifyChatRoomListeners([&](IChatRoomListener* l) { l->onMessagePending(message); });
}

template <typename T>
void ChatRoom<T>::onMessageSent(const std::shared_ptr<ChatMessage>& message) {
    // The insert's result does not matter: whether the message was already held or is new,
    // listeners hear onMessageSent and not onMessageReceived.
    transcript_->insertMessage(message);
    notifyChatRoomListeners([&](IChatRoomListener* l) { l->onMessageSent(message); });
}

// The failed message stays in the transcript until removeFailedMessage takes it out. The details
// query that follows is marked as not started by the user, and is skipped if one is already
// running.
template <typename T>
void ChatRoom<T>::onMessageSendFailed(const std::shared_ptr<ChatMessage>& message, int code, const std::string& text) {
    notifyChatRoomListeners(
        [&](IChatRoomListener* l) { l->onMessageSendFailed(message, code, text); });
    requestQueryRoomDetails(false);
}

template <typename T>
void ChatRoom<T>::removeFailedMessage(const std::shared_ptr<ChatMessage>& message) {
    // A null message, or one in any state but SendFailed, is left alone, so a pending or sent
    // message cannot be removed this way.
    if (message && message->state() == ChatMessageState::SendFailed) transcript_->eraseMessage(message);
}

// Empties the transcript and no more; unlike resetRoom it sets no history time and does not itself
// drop the stale flag.
template <typename T>
void ChatRoom<T>::clear() {
    transcript_->clear();
}

template <typename T>
std::shared_ptr<const ChatUser> ChatRoom<T>::findLastUserToSendMessage() const {
    return transcript_->findLastUserToSendMessage();
}

template <typename T>
std::shared_ptr<const ChatUser> ChatRoom<T>::findLastRemoteUserToSendMessage() const {
    // Without a local user nobody can be told apart as remote, so the answer is null; the message
    // searches below keep the same rule.
    return localUser_ ? transcript_->findLastOtherUserToSendMessage(*localUser_) : nullptr;
}

template <typename T>
std::shared_ptr<ChatMessage> ChatRoom<T>::findLastSentMessage() {
    return transcript_->findLastSentMessage();
}

template <typename T>
std::shared_ptr<const ChatMessage> ChatRoom<T>::findLastSentMessage() const {
    return transcript_->findLastSentMessage();
}

template <typename T>
std::shared_ptr<ChatMessage> ChatRoom<T>::findLastMessageFromRemoteUser() {
    return localUser_ ? transcript_->findLastMessageNotFromUser(*localUser_) : nullptr;
}

template <typename T>
std::shared_ptr<const ChatMessage> ChatRoom<T>::findLastMessageFromRemoteUser() const {
    return localUser_ ? transcript_->findLastMessageNotFromUser(*localUser_) : nullptr;
}

// Asking for older messages with a token set passes false on; with an empty token the same call
// passes true.
template <typename T>
void ChatRoom<T>::fetchHistory(bool latest, bool userInitiated) {
    // With no token there is nothing older to ask for: the latest history is fetched.
    doFetchHistory(latest || transcript_->historyToken().empty(), userInitiated);
}

template <typename T>
void ChatRoom<T>::fetchMoreHistory(bool userInitiated) {
    fetchHistory(false, userInitiated);
}

template <typename T>
void ChatRoom<T>::fetchLatestHistory(bool userInitiated) {
    // The token is dropped first, so until a new one is stored fetchMoreHistory also asks for the
    // latest messages instead of going on from the old place.
    transcript_->setHistoryToken(std::string());
    doFetchHistory(true, userInitiated);
}

template <typename T>
void ChatRoom<T>::fetchHistoryIfNeverFetchedSoFar(bool userInitiated) {
    // Both must be empty: one pushed message is enough to stop this fetch. The false passed on
    // still ends as a fetch of the latest history, because the token is empty.
    if (transcript_->historyToken().empty() && transcript_->messages().empty()) fetchHistory(false, userInitiated);
}

// Does nothing for an uninitiated room or while a query is outstanding, so callers may ask freely.
template <typename T>
void ChatRoom<T>::requestQueryRoomDetails(bool userInitiated) {
    if (isRoomUninitiated()) return;
    if (limiter_.hasOutstandingRequest(QueryDetails, false)) return;
    // Locked before the query is recorded: recording it with no requester to answer would leave it
    // outstanding and block later queries.
    auto requester = lockRequester();
    if (!requester) return;
    // Recorded before the call, so that an answer given during the call finds the query and can
    // complete it.
    limiter_.addOutstandingRequest(QueryDetails);
    requester->requestQueryRoomDetails(this->shared_from_this(), userInitiated);
}

template <typename T>
bool ChatRoom<T>::isQueryDetailsInProgress() const {
    return limiter_.hasOutstandingRequest(QueryDetails, false);
}

template <typename T>
void ChatRoom<T>::endRefreshDetails(UserUpdateMode mode) {
    // A status update is not the answer to a details query, so it leaves an outstanding query in
    // place.
    if (mode == StatusUpdate) {
        notifyChatRoomListeners([](IChatRoomListener* l) { l->onUpdateUserStatusComplete(); });
        return;
    }
    // A details reply that nobody waits for, such as a second one for the same query, raises
    // nothing.
    if (!limiter_.hasOutstandingRequest(QueryDetails, false)) return;
    // Completed before the event, so a listener that hears onUsersChanged sees no query in
    // progress and may start another.
    limiter_.completeOutstandingRequest(QueryDetails);
    notifyChatRoomListeners([](IChatRoomListener* l) { l->onUsersChanged(); });
}

template <typename T>
void ChatRoom<T>::onUpdateUserStatusFailed(int code, const std::string& text, bool userInitiated) {
    // Releases the details query on failure too; otherwise requestQueryRoomDetails would return
    // early from then on.
    limiter_.completeOutstandingRequest(QueryDetails);
    notifyChatRoomListeners([&](IChatRoomListener* l) {
        l->onUpdateUserStatusFailed(code, text, userInitiated);
    });
}

// Silently skipped for an uninitiated room or when the requester is gone; the stop form behaves
// alike.
template <typename T>
void ChatRoom<T>::sendTypingNotificationStart() {
    if (isRoomUninitiated()) return;
    if (auto requester = lockRequester()) requester->sendTypingNotification(roomId_, IZQSessionRequester::TypingStarted);
}

template <typename T>
void ChatRoom<T>::sendTypingNotificationStop() {
    if (isRoomUninitiated()) return;
    if (auto requester = lockRequester()) requester->sendTypingNotification(roomId_, IZQSessionRequester::TypingStopped);
}

template <typename T>
void ChatRoom<T>::onStartTyping(const std::string& userName) {
    // The local user is recognised by name here, not by uuid, and the room ignores their own
    // typing.
    if (localUser_ && userName == localUser_->name()) return;
    // One name is kept, so a second person who starts typing replaces the first.
    typingParticipant_ = userName;
    typingTimeout_.executeAfter(chat_room_detail::kTypingTimeoutSeconds);
    notifyChatRoomListeners([&](IChatRoomListener* l) { l->onStartTyping(userName); });
}

template <typename T>
void ChatRoom<T>::onStopTyping(const std::string& userName) {
    if (localUser_ && userName == localUser_->name()) return;
    // Cleared before the listeners are called, so userName must not refer to typingParticipant_
    // itself.
    typingParticipant_.clear();
    typingTimeout_.cancel();
    notifyChatRoomListeners([&](IChatRoomListener* l) { l->onStopTyping(userName); });
}

// Fresh history ends a stale period: listeners hear onMarkedNotStale first and then
// onChatHistoryUpdated. A failed update leaves the flag set.
template <typename T>
void ChatRoom<T>::ChatTranscriptListener::onChatHistoryUpdated() {
    if (room_->mightBeStale_) {
        room_->mightBeStale_ = false;
        room_->notifyChatRoomListeners([](IChatRoomListener* l) { l->onMarkedNotStale(); });
    }
    room_->notifyChatRoomListeners([](IChatRoomListener* l) { l->onChatHistoryUpdated(); });
}

template <typename T>
void ChatRoom<T>::ChatTranscriptListener::onChatHistoryUpdateFailed(int code, const std::string& message,
                                                                    bool userInitiated) {
    room_->notifyChatRoomListeners([&](IChatRoomListener* l) {
        l->onChatHistoryUpdateFailed(code, message, userInitiated);
    });
}

// Ends the typing as if a stop had arrived, so listeners need no separate case for the timeout.
template <typename T>
void ChatRoom<T>::CancelInboundTypingDelayed::onExecute() {
    // A copy is needed: getTypingParticipant returns a reference, and onStopTyping clears the
    // stored name before it passes its argument to the listeners.
    const std::string participant = room_->getTypingParticipant();
    room_->onStopTyping(participant);
}
