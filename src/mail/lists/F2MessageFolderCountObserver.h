#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"

class F2MessageMailboxTarvoQ;
class F2MessageNotifications;
namespace platform {
class Notification;
}

// The mail status the counts keep (the main user's unread and badge counts); the screens' status
// object takes this form.
class F2MessageCountStatus {
public:
    virtual ~F2MessageCountStatus() = default;
    virtual std::uint32_t unreadCount() const = 0;
    virtual void setUnreadCount(std::uint32_t value) = 0;
    virtual std::uint32_t badgeCount() const = 0;
    virtual void setBadgeCount(std::uint32_t value) = 0;
};

// Per folder of every watched inbox: unread messages and those new since the user last entered
// the folder (trip count); per device-only mailbox: its messages. A full count in the background
// when a mailbox is first watched, then deltas from every message change on the device; a change
// heard during a count, or within a second after it, brings a recount 5 s after it. Counts and
// trip counts are posted through the hub.
// Main thread.
class F2MessageFolderCountObserver : public std::enable_shared_from_this<F2MessageFolderCountObserver> {
public:
    static constexpr double kRecountDelay = 5;
    // An update heard this soon after a count ends brings a recount too (it may be in the count).
    static constexpr double kLateUpdateGrace = 1;
    static std::shared_ptr<F2MessageFolderCountObserver> create(std::shared_ptr<F2MessageNotifications> notifications);
    explicit F2MessageFolderCountObserver(std::shared_ptr<F2MessageNotifications> notifications);
    ~F2MessageFolderCountObserver();

    void startObservingMailbox(const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox);
    void stopObservingMailbox(const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox);
    std::uint64_t countForFolderAtIdPath(const F2MessageFolderIdPath& path) const;
    std::uint64_t tripCountForFolderAtIdPath(const F2MessageFolderIdPath& path) const;
    void resetTripCountForFolderAtIdPath(const F2MessageFolderIdPath& path);
    void maintainStatus(std::shared_ptr<F2MessageCountStatus> status, std::int32_t owner);
    bool isCountingMailbox(const F2MessageFolderIdPath& mailbox) const;
    // A count is running or a recount is scheduled: the counts may still change without news.
    bool isSettlingMailbox(const F2MessageFolderIdPath& mailbox) const;

    void messageDidUpdate(const platform::Notification& notification);
    void mailboxDidReset(const platform::Notification& notification);
    void didReceiveMailboxBadgeCountNotification(const platform::Notification& notification);

private:
    template <typename V>
    using PathMap = std::unordered_map<F2MessageFolderIdPath, V, F2MessageFolderIdPathHash>;
    void countMailboxAtIdPath(const F2MessageFolderIdPath& mailbox, bool isRecount);
    void scheduleRecount(const F2MessageFolderIdPath& mailbox);
    void changeCountBy(std::int64_t delta, const F2MessageFolderIdPath& path);
    void changeTripCountBy(std::int64_t delta, const F2MessageFolderIdPath& path);
    template <typename Set>
    void changeCountsBy(std::int64_t delta, const Set& folderIds, const F2MessageHeader& header);
    void resetCountForMailboxIdPath(const F2MessageFolderIdPath& mailbox);
    static std::uint64_t reportCount(std::optional<std::int64_t> value);

    const std::shared_ptr<F2MessageNotifications> notifications_;
    PathMap<std::weak_ptr<F2MessageMailboxTarvoQ>> mailboxTarvoQsByIdPath_;
    PathMap<std::int64_t> countsKeyedByIdPath_;
    PathMap<std::int64_t> tripCountsKeyedByIdPath_;
    PathMap<double> tripStartTimeKeyedByIdPath_;
    PathMap<bool> isCountingMailboxByIdPath_;
    PathMap<bool> shouldRecountMailboxByIdPath_;
    PathMap<bool> isRecountPendingByIdPath_;
    PathMap<double> countEndedAtByIdPath_;  // seconds since 1970
    std::shared_ptr<F2MessageCountStatus> msgStatus_;
    std::int32_t statusOwner_ = 0;
    std::shared_ptr<int> ear_ = std::make_shared<int>(0);
};
