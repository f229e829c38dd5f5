#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/KeyValueObserving.h"
#include "src/chat/core/connection/ZQConnectionListenerProtocol.h"
#include "src/chat/core/session/ITestRoomStatusCallback.h"
#include "src/chat/core/session/ZQSessionListenerProtocol.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class ChatRoomId;
class F2ChatListModel;
class F2ChatSortOrderProvider;
class IZQConnectionListener;
class IZQSessionListener;
class SessionId;
class TransientChatRoom;
class ZQConnectionManager;
class ZQSession;

// The model's sign-in state (not the connection manager's numbering).
enum F2ZQSessionModelState : std::int32_t {
    F2ZQSessionModelStateSignedIn = 0,
    F2ZQSessionModelStateSignedOut = 1,
    F2ZQSessionModelStateSigningOut = 2,
    F2ZQSessionModelStateSigningIn = 3,
};

// What the session model tells its observers; every method does nothing unless overridden.
class F2ZQSessionListenerProtocol {
public:
    virtual ~F2ZQSessionListenerProtocol() = default;
    virtual void onSessionMarkedAsMightBeStale() {}
    virtual void onSignInSucceeded() {}
    virtual void onSignInFailed(const std::string& /*message*/) {}
    virtual void onSignOutInitiated() {}
    virtual void onSignOutSucceeded() {}
    virtual void onSignOutDueToMultipleSignIn() {}
    virtual void onSignOutDueToHeartbeatAction() {}
    virtual void onSignOutFailed(const std::string& /*message*/) {}
    virtual void onSignInInitiated() {}
    virtual void onDownloadRoomsStarted() {}
    virtual void onDownloadRoomsSuccess() {}
    virtual void onDownloadRoomsFailure() {}
};

// A room-status test's answer as three callbacks; exactly one runs.
class TestRoomStatusCallback : public ITestRoomStatusCallback {
public:
    TestRoomStatusCallback(std::function<void()> roomOk, std::function<void()> roomGoneStale,
                           std::function<void()> connectionFailure)
        : roomOk_(std::move(roomOk)), roomGoneStale_(std::move(roomGoneStale)), connectionFailure_(std::move(connectionFailure)) {}
    void onRoomOk() override { run(roomOk_); }
    void onRoomGoneStale() override { run(roomGoneStale_); }
    void onConnectionFailure() override { run(connectionFailure_); }

private:
    static void run(const std::function<void()>& f) {
        if (f) f();
    }
    std::function<void()> roomOk_, roomGoneStale_, connectionFailure_;
};

// The screen-side facade of the chat core: follows the connection manager and its current
// session, keeps its own sign-in state, the two unread counters (key-value observed:
// "currentState", "totalUnreadCount", "roomsWithUnreadMessagesCount", "lastActivity") and the
// chat list, and posts "ZQChatActivityCountNotification" (the rooms with unread messages as the
// notification's value) for the launcher badge. Main thread only, but for the push entry.
class F2ZQSessionModel : public std::enable_shared_from_this<F2ZQSessionModel>,
                         public ZQSessionListenerProtocol,
                         public ZQConnectionListenerProtocol,
                         public TarvoTransportStateRunningObserver,
                         public TarvoTransportRequestManagerPushObserver,
                         public platform::KeyValueObserving {
public:
    static constexpr double kZQTimeoutPeriod = 14400;  // seconds without activity before a refresh
    static constexpr std::int32_t kChatPushApplicationId = 101;
    static constexpr const char* kActivityCountNotification = "ZQChatActivityCountNotification";

    static std::shared_ptr<F2ZQSessionModel> create(std::shared_ptr<ZQConnectionManager> connectionManager,
                                                    std::shared_ptr<F2ChatSortOrderProvider> sortOrderProvider);
    ~F2ZQSessionModel() override;
    F2ZQSessionModel(const F2ZQSessionModel&) = delete;
    F2ZQSessionModel& operator=(const F2ZQSessionModel&) = delete;

    // What the screens use.
    std::shared_ptr<F2ChatListModel> chatList() const { return chatList_; }
    void signIn();
    void signOut();
    void forceSignOut();
    // Need a bound session: without one they return an empty pointer and run no callback.
    std::shared_ptr<TransientChatRoom> inviteUsers(const std::vector<std::uint32_t>& users,
                                                   const std::vector<std::string>& groups);
    void testRoomStatus(const ChatRoomId& roomId, std::function<void()> roomOk, std::function<void()> roomGoneStale,
                        std::function<void()> connectionFailure);
    std::shared_ptr<TransientChatRoom> createActiveTransientChatRoom(const ChatRoomId& roomId, int initiatorUuid,
                                                                     const std::string& initiatorName);
    std::shared_ptr<TransientChatRoom> findInitiatedTransferrableChatRoom(int uuid);
    // Observers are not retained: they remove themselves before they go.
    void addListener(F2ZQSessionListenerProtocol* listener);
    void removeListener(F2ZQSessionListenerProtocol* listener);
    long lastSuccessfulHeartbeatTime() const;
    void fetchChatRooms();
    // A user action: after more than kZQTimeoutPeriod of quiet the session is refreshed first.
    void activityOccurred();
    std::shared_ptr<SessionId> sessionId() const;
    std::shared_ptr<ZQSession> session() const { return session_; }

    std::int32_t currentState() const { return currentState_; }
    std::int32_t totalUnreadCount() const { return totalUnreadCount_; }
    std::int32_t roomsWithUnreadMessagesCount() const { return roomsWithUnreadMessagesCount_; }
    platform::Date lastActivity() const { return lastActivity_; }

    // Connection events.
    void onSignInSucceeded(const std::shared_ptr<ZQSession>& session) override;
    void onSignInFailed(const std::string& message) override;
    void onSignOutInitiated() override;
    void onSignOutSucceeded() override;
    void onSignOutDueToMultipleSignIn() override;
    void onSignOutDueToHeartbeatAction() override;
    void onSignOutFailed(const std::string& message) override;
    void onSignInInitiated() override;
    // Session events.
    void onChatUnreadCountChanged() override;
    void onChatRoomsDownloadStarted() override;
    void onChatRoomsDownloadFinished() override;
    void onChatRoomsDownloadFailed(int code, const std::string& message) override;
    void onSessionMarkedAsMightBeStale() override;
    // Transport events, forwarded by the sign-in tracker.
    void runningStateDidStart() override;
    void tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager& manager, const platform::Data& payload,
                                                    std::int32_t applicationId) override;
    // The push entry without a request manager (any thread).
    void receivePush(const platform::Data& payload, std::int32_t applicationId);

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    F2ZQSessionModel(std::shared_ptr<ZQConnectionManager> connectionManager,
                     std::shared_ptr<F2ChatSortOrderProvider> sortOrderProvider);
    void start();
    void bind(const std::shared_ptr<ZQSession>& session);
    void dropSession();
    void refreshSession();
    void postActivityCount(std::int32_t count);
    void notifyObservers(const std::function<void(F2ZQSessionListenerProtocol&)>& call);
    void setCurrentState(std::int32_t value);
    void setTotalUnreadCount(std::int32_t value);
    void setRoomsWithUnreadMessagesCount(std::int32_t value);
    void setLastActivity(platform::Date value);

    std::shared_ptr<ZQConnectionManager> connectionManager_;
    std::shared_ptr<ZQSession> session_;
    std::shared_ptr<IZQSessionListener> sessionListener_;
    std::shared_ptr<IZQConnectionListener> connectionListener_;
    std::shared_ptr<F2ChatListModel> chatList_;
    std::shared_ptr<F2ChatSortOrderProvider> sortOrderProvider_;
    std::set<F2ZQSessionListenerProtocol*> listeners_;
    platform::Date lastActivity_;
    std::int32_t currentState_ = F2ZQSessionModelStateSignedOut;
    std::int32_t totalUnreadCount_ = 0;
    std::int32_t roomsWithUnreadMessagesCount_ = 0;
    platform::KeyValueObservable observable_;
    mutable std::mutex pushLock_;  // guards pushSession_, read on the connection thread
    std::shared_ptr<ZQSession> pushSession_;
};
