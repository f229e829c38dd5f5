/*
 * Sets out what screens, collections and the session can ask of a room without knowing its kind.
 * Calls fall into two directions: requests made of the room, such as sendMessage or
 * fetchMoreHistory, and results reported back to it, such as onMessageSent or updateUsers. Results
 * reach the screens through the registered listeners and not through return values.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/F2Rect.h"
#include "src/transport/commands/queue/Interface.h"

// Used only through shared_ptr in these signatures, so declarations suffice; ChatRoomId and F2Rect
// are passed by value and need their headers.
class ChatMessage;
class ChatRoomUser;
class ChatTranscript;
class ChatUser;
class IChatMessageFactory;
class IChatRoomListener;
class IChatUserInfo;
class SessionId;

// A chat room, persistent or transient. Used on the main thread.
class IChatRoom : public Interface<IChatRoom> {
public:
    enum UserUpdateMode {
        RefreshDetails = 0,  // the reply to a details query: the room's full user list
        StatusUpdate = 1,    // a status update of some users
    };

    ~IChatRoom() override = default;
    virtual void resetRoom() = 0;
    virtual ChatRoomId roomId() const = 0;
    virtual std::string roomTitle() const = 0;
    // Handed out as const: a caller can read the users but changes them by way of updateUsers.
    virtual std::vector<std::shared_ptr<const ChatRoomUser>> subscribedUsers() const = 0;
    virtual std::vector<std::shared_ptr<const ChatMessage>> messages() const = 0;
    virtual std::vector<std::shared_ptr<ChatMessage>> messagesMutable() = 0;
    // Null when the room holds no message with this id.
    virtual std::shared_ptr<ChatMessage> messageById(int id) = 0;
    virtual int unreadCount() const = 0;
    virtual long lastHistoryTime() const = 0;
    virtual long lastActivityTime() const = 0;
    virtual long creationTime() const = 0;
    virtual void makeChatNonCopyable() = 0;
    virtual bool isChatNonCopyable() const = 0;
    virtual bool mightBeStale() const = 0;
    // Virtual because newPushMessage counts through it and through resetUnreadCount; an override
    // changes how pushed messages are counted.
    virtual void incrementUnreadCount() = 0;
    virtual void resetUnreadCount() = 0;
    virtual void markAsMightBeStale() = 0;
    virtual void requestQueryRoomDetails(bool userInitiated) = 0;
    virtual bool isQueryDetailsInProgress() const = 0;
    virtual void onUpdateUserStatusFailed(int code, const std::string& text, bool userInitiated) = 0;
    // A class that overrides this form hides the bool form below for calls made on that class,
    // unless it adds a using declaration; calls through IChatRoom find both.
    virtual void updateUsers(const std::vector<std::shared_ptr<const IChatUserInfo>>& users, UserUpdateMode mode) = 0;
    // The screens' form: true is a status update, false a refresh of the room's details.
    void updateUsers(const std::vector<std::shared_ptr<const IChatUserInfo>>& users, bool statusUpdate) {
        // The argument is a UserUpdateMode, so overload resolution picks the virtual form and this
        // does not call itself. Any plain int a caller passes selects the bool form.
        updateUsers(users, statusUpdate ? StatusUpdate : RefreshDetails);
    }
    virtual void clear() = 0;
    // True when the message was new to the transcript; a repeat raises nothing.
    virtual bool newMessage(const std::shared_ptr<ChatMessage>& message) = 0;
    // A pushed message: counted as unread unless it is the local user's, then added; true when it
    // was new (a repeat changes and raises nothing).
    virtual bool newPushMessage(const std::shared_ptr<ChatMessage>& message) = 0;
    virtual void sendMessage(const std::shared_ptr<ChatMessage>& message, const std::shared_ptr<SessionId>& sessionId) = 0;
    virtual void onMessageSent(const std::shared_ptr<ChatMessage>& message) = 0;
    // The failed message is kept by the room; removeFailedMessage takes it out later.
    virtual void onMessageSendFailed(const std::shared_ptr<ChatMessage>& message, int code, const std::string& text) = 0;
    virtual void fetchHistoryIfNeverFetchedSoFar(bool userInitiated) = 0;
    // Continues from historyToken; with an empty token it fetches the latest history instead.
    virtual void fetchMoreHistory(bool userInitiated) = 0;
    virtual void fetchLatestHistory(bool userInitiated) = 0;
    // Can be null as far as the room template is concerned; it tests the pointer before using it.
    virtual std::shared_ptr<const ChatUser> localUser() const = 0;
    virtual int destinationUserId() const = 0;
    virtual std::shared_ptr<const ChatUser> findLastUserToSendMessage() const = 0;
    virtual std::shared_ptr<const ChatUser> findLastRemoteUserToSendMessage() const = 0;
    // Comes in two forms: a changeable room gives a changeable message, a const room a const one.
    virtual std::shared_ptr<ChatMessage> findLastSentMessage() = 0;
    virtual std::shared_ptr<const ChatMessage> findLastSentMessage() const = 0;
    virtual std::shared_ptr<ChatMessage> findLastMessageFromRemoteUser() = 0;
    virtual std::shared_ptr<const ChatMessage> findLastMessageFromRemoteUser() const = 0;
    virtual void removeFailedMessage(const std::shared_ptr<ChatMessage>& message) = 0;
    virtual std::shared_ptr<ChatTranscript> chatTranscript() const = 0;
    virtual void addChatRoomListener(const std::shared_ptr<IChatRoomListener>& listener) = 0;
    virtual void removeChatRoomListener(const std::shared_ptr<IChatRoomListener>& listener) = 0;
    virtual std::shared_ptr<IChatMessageFactory> chatMessageFactory() = 0;
    virtual void sendTypingNotificationStart() = 0;
    virtual void sendTypingNotificationStop() = 0;
    virtual void setPendingChatText(const std::string& text) = 0;
    virtual std::string pendingChatText() const = 0;
    virtual void clearPendingChatText() = 0;
    virtual void setScrollPosition(F2Rect rect) = 0;
    virtual void unsetScrollPosition() = 0;
    // Holds a stored place only when isScrollPositionSet is true, so ask that first; a rectangle
    // of zeros alone does not tell.
    virtual F2Rect scrollPosition() = 0;
    virtual bool isScrollPositionSet() = 0;
    // While true, details queries and typing notifications are skipped without an error.
    virtual bool isRoomUninitiated() = 0;
    virtual bool isBeingPrepared() const = 0;
    virtual void setBeingPrepared(bool value) = 0;
    virtual bool isParticipantTyping() const = 0;
    // A reference, not a copy: its text can change with the next typing event, so copy it before
    // calling onStopTyping.
    virtual const std::string& getTypingParticipant() const = 0;
    virtual std::string historyToken() const = 0;
    virtual std::string bannerText() const = 0;
    virtual void setBannerText(const std::string& text) = 0;
    // Invitees are kept in two separate lists, by number and by text; each has its own getter and
    // its own clear, so emptying one leaves the other.
    virtual void addInvitee(int uuid) = 0;
    virtual void addInvitee(std::string spdl) = 0;
    virtual std::vector<int> getUuidInvitees() const = 0;
    virtual std::vector<std::string> getSpdlInvitees() const = 0;
    virtual void clearUUidInvitees() = 0;
    virtual void clearSpdlInvitees() = 0;
    // Names equal to the local user's are ignored by the room, so an echo of one's own typing
    // raises nothing.
    virtual void onStartTyping(const std::string& userName) = 0;
    virtual void onStopTyping(const std::string& userName) = 0;
    virtual bool isRefreshInProgress() const = 0;

    // Re-files the room under a new id; only a room collection calls it, and no event is raised.
    virtual void setRoomIdForCollection(const ChatRoomId& roomId) = 0;
};
