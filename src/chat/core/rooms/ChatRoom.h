/*
 * Declares the common base of the chat rooms: it keeps the room's state and listeners and leaves
 * part of fetching history to the concrete class through doFetchHistory. Transcript events come in
 * through a nested listener and the typing timeout through a nested delayed task, both pointing
 * back at the room. The room counts as refreshing while its request limiter isn't empty. The
 * session requester is held weakly, unlike the settings provider and command queue, so code that
 * needs it must cope with its absence.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/chat/core/DelayedExecutor.h"
#include "src/chat/core/observable/ListenerSet.h"
#include "src/chat/core/observable/ObserverCollection.h"
#include "src/chat/core/rooms/IChatRoom.h"
#include "src/chat/core/rooms/RequestLimiter.h"
#include "src/chat/core/rooms/messages/IChatTranscriptListener.h"
#include "src/chat/core/observable/RecursiveLock.h"

// Forward declarations are enough here, as the class holds these types only through smart
// pointers; code that calls their methods needs the full headers.
class ICommandQueuer;
class IZQSessionRequester;
class IZQSettingsProvider;

// What persistent and transient rooms share; T is the concrete room class. Used on the main
// thread; only the listener set has a lock (recursive), held while it changes or is copied for a
// notification, never over the listeners' calls.
template <typename T>
class ChatRoom : public IChatRoom, public std::enable_shared_from_this<T> {
public:
    // Key type of limiter_; a further kind of limited request needs its own value here.
    enum LimitedRequestClass { QueryDetails = 0 };

    ~ChatRoom() override;
    // A copied typing timeout would still hold a raw pointer to the source room, so copying is
    // ruled out.
    ChatRoom(const ChatRoom&) = delete;
    ChatRoom& operator=(const ChatRoom&) = delete;

    void resetRoom() override;
    ChatRoomId roomId() const override { return roomId_; }
    std::string roomTitle() const override { return title_; }
    std::vector<std::shared_ptr<const ChatMessage>> messages() const override;
    // Unlike messages(), gives messages that callers may modify. The vector itself is returned by
    // value, so adding to it doesn't add to the room.
    std::vector<std::shared_ptr<ChatMessage>> messagesMutable() override;
    std::shared_ptr<ChatMessage> messageById(int id) override;
    int unreadCount() const override { return unreadCount_; }
    long lastHistoryTime() const override;
    long creationTime() const override { return creationTime_; }
    void makeChatNonCopyable() override;
    // The flag is stored the other way round: copyable_ is true by default, which makes this
    // false.
    bool isChatNonCopyable() const override { return !copyable_; }
    bool mightBeStale() const override { return mightBeStale_; }
    void incrementUnreadCount() override;
    void resetUnreadCount() override;
    void markAsMightBeStale() override;
    void requestQueryRoomDetails(bool userInitiated) override;
    bool isQueryDetailsInProgress() const override;
    void onUpdateUserStatusFailed(int code, const std::string& text, bool userInitiated) override;
    void clear() override;
    bool newMessage(const std::shared_ptr<ChatMessage>& message) override;
    bool newPushMessage(const std::shared_ptr<ChatMessage>& message) override;
    void sendMessage(const std::shared_ptr<ChatMessage>& message, const std::shared_ptr<SessionId>& sessionId) override;
    void onMessageSent(const std::shared_ptr<ChatMessage>& message) override;
    void onMessageSendFailed(const std::shared_ptr<ChatMessage>& message, int code, const std::string& text) override;
    void fetchHistoryIfNeverFetchedSoFar(bool userInitiated) override;
    void fetchMoreHistory(bool userInitiated) override;
    void fetchLatestHistory(bool userInitiated) override;
    std::shared_ptr<const ChatUser> localUser() const override { return localUser_; }
    std::shared_ptr<const ChatUser> findLastUserToSendMessage() const override;
    std::shared_ptr<const ChatUser> findLastRemoteUserToSendMessage() const override;
    std::shared_ptr<ChatMessage> findLastSentMessage() override;
    // The const overloads of these finders return const messages, so a const room doesn't open its
    // messages to change.
    std::shared_ptr<const ChatMessage> findLastSentMessage() const override;
    std::shared_ptr<ChatMessage> findLastMessageFromRemoteUser() override;
    std::shared_ptr<const ChatMessage> findLastMessageFromRemoteUser() const override;
    void removeFailedMessage(const std::shared_ptr<ChatMessage>& message) override;
    std::shared_ptr<ChatTranscript> chatTranscript() const override { return transcript_; }
    void addChatRoomListener(const std::shared_ptr<IChatRoomListener>& listener) override;
    void removeChatRoomListener(const std::shared_ptr<IChatRoomListener>& listener) override;
    std::shared_ptr<IChatMessageFactory> chatMessageFactory() override { return messageFactory_; }
    void sendTypingNotificationStart() override;
    void sendTypingNotificationStop() override;
    void setPendingChatText(const std::string& text) override { pendingChatText_ = text; }
    std::string pendingChatText() const override { return pendingChatText_; }
    void clearPendingChatText() override { pendingChatText_.clear(); }
    void setScrollPosition(F2Rect rect) override;
    // Drops only the flag; the old rectangle stays in scrollPosition_, so test
    // isScrollPositionSet() before using scrollPosition().
    void unsetScrollPosition() override { scrollPositionSet_ = false; }
    F2Rect scrollPosition() override { return scrollPosition_; }
    bool isScrollPositionSet() override { return scrollPositionSet_; }
    bool isRoomUninitiated() override { return false; }
    bool isBeingPrepared() const override { return beingPrepared_; }
    void setBeingPrepared(bool value) override;
    // An empty name stands for nobody typing, so one string serves as both flag and name and holds
    // a single participant at a time.
    bool isParticipantTyping() const override { return !typingParticipant_.empty(); }
    const std::string& getTypingParticipant() const override { return typingParticipant_; }
    std::string historyToken() const override;
    std::string bannerText() const override { return bannerText_; }
    void setBannerText(const std::string& text) override { bannerText_ = text; }
    // Appends without looking for duplicates: adding 7 twice to an empty list makes
    // getUuidInvitees() return 7 and 7.
    void addInvitee(int uuid) override { uuidInvitees_.push_back(uuid); }
    void addInvitee(std::string spdl) override { spdlInvitees_.push_back(std::move(spdl)); }
    // Returns a copy, so the result stays usable after clearUUidInvitees().
    std::vector<int> getUuidInvitees() const override { return uuidInvitees_; }
    std::vector<std::string> getSpdlInvitees() const override { return spdlInvitees_; }
    // The two invitee lists are cleared separately; emptying one leaves the other as it was.
    void clearUUidInvitees() override { uuidInvitees_.clear(); }
    void clearSpdlInvitees() override { spdlInvitees_.clear(); }
    void onStartTyping(const std::string& userName) override;
    void onStopTyping(const std::string& userName) override;
    // Looks at the limiter as a whole, not at one request class.
    bool isRefreshInProgress() const override { return !limiter_.empty(); }
    // Just overwrites the id: no listener is told, and nothing stored elsewhere under the old id
    // is moved.
    void setRoomIdForCollection(const ChatRoomId& roomId) override { roomId_ = roomId; }

    // Calls `function` with each listener (an IChatRoomListener*) of the moment, with no lock held
    // (defined in ChatRoomImpl.h).
    template <typename Function>
    void notifyChatRoomListeners(const Function& function);
    void endRefreshDetails(UserUpdateMode mode);
    void setRoomTitle(const std::string& title);
    // Takes the concrete room type, so a persistent room can't be merged with a transient one.
    void mergeWith(const T& other);
    void fetchHistory(bool latest, bool userInitiated);

protected:
    // Protected, so only a derived room class can construct this part. A shared_ptr must own the
    // finished object before shared_from_this() is used, which rules out using it in a
    // constructor.
    ChatRoom(std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<const ChatUser> localUser,
             std::shared_ptr<IZQSettingsProvider> settingsProvider, std::shared_ptr<ICommandQueuer> commandQueue,
             std::shared_ptr<IChatMessageFactory> messageFactory, const ChatRoomId& roomId, std::string title);

    // The concrete class's share of fetching. It must not be called from this class's constructor
    // or destructor, where the override isn't reachable.
    virtual void doFetchHistory(bool latest, bool userInitiated) = 0;

    // Null once the requester has been destroyed. Hold the returned pointer while using it, so
    // that the requester can't vanish halfway.
    std::shared_ptr<IZQSessionRequester> lockRequester() const { return requester_.lock(); }
    // Refers to the member without copying it, so the reference is valid only as long as the room.
    const std::shared_ptr<IZQSettingsProvider>& settingsProvider() const { return settingsProvider_; }
    const std::shared_ptr<ICommandQueuer>& commandQueue() const { return commandQueue_; }
    // Without a copy of the reference (and its two atomic counts), for what runs on every message.
    const std::shared_ptr<const ChatUser>& heldLocalUser() const { return localUser_; }

private:
    // Reaches the room through a raw pointer, so it must receive no events after the room is gone.
    class ChatTranscriptListener : public IChatTranscriptListener {
    public:
        explicit ChatTranscriptListener(ChatRoom* room) : room_(room) {}
        // Clearing the transcript changes nothing in the room by this route.
        void onChatTranscriptCleared() override {}
        void onChatHistoryUpdated() override;
        void onChatHistoryUpdateFailed(int code, const std::string& message, bool userInitiated) override;

    private:
        ChatRoom* room_;
    };

    // Ends an inbound typing notice that no stop followed.
    class CancelInboundTypingDelayed : public DelayedExecutor {
    public:
        explicit CancelInboundTypingDelayed(ChatRoom* room) : room_(room) {}

    protected:
        void onExecute() override;

    private:
        // Not owning: the task is itself a member of the room, so a shared_ptr here would keep the
        // room alive forever.
        ChatRoom* room_;
    };

    std::shared_ptr<IZQSettingsProvider> settingsProvider_;
    std::vector<int> uuidInvitees_;
    std::vector<std::string> spdlInvitees_;
    KestrolanLP::observable::RecursiveLock listenerLock_;  // guards listeners_
    KestrolanLP::observable::ListenerSet<IChatRoomListener> listeners_;
    ChatRoomId roomId_;
    std::string title_;
    std::string bannerText_;
    std::string typingParticipant_;
    bool mightBeStale_ = false;
    int unreadCount_ = 0;
    // Weak so that a room doesn't prolong the requester's life; derived classes reach it through
    // lockRequester().
    std::weak_ptr<IZQSessionRequester> requester_;
    std::shared_ptr<ChatTranscript> transcript_;
    std::shared_ptr<const ChatUser> localUser_;
    std::shared_ptr<ICommandQueuer> commandQueue_;
    std::shared_ptr<IChatMessageFactory> messageFactory_;
    // Has no initializer, unlike the other plain numbers and flags, so the constructor has to set
    // it.
    long creationTime_;
    RequestLimiter<LimitedRequestClass> limiter_;
    bool copyable_ = true;
    bool scrollPositionSet_ = false;
    F2Rect scrollPosition_;
    std::string pendingChatText_;
    bool beingPrepared_ = false;
    // Declared after transcript_, so on destruction the room lets go of the registration first.
    std::shared_ptr<KestrolanLP::observable::ObserverRegistration<IChatTranscriptListener>> transcriptRegistration_;
    // The last member and hence the first destroyed: the timeout goes while the typing name and
    // the listeners still exist. Its constructor only stores `this`, so passing it during the
    // room's construction is fine.
    CancelInboundTypingDelayed typingTimeout_{this};
};
