#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"
#include "src/mail/lists/F2IndexHashTable.h"
#include "src/mail/lists/F2MessageFetcher.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageSearchFetcher.h"
#include "src/mail/lists/F2VirtualListUpdates.h"

class F2MessageNotifications;
class F2MessageServiceSettingsModel;
namespace platform {
class Notification;
}

// One change of a message as the list knew it: the old header (none: new to the list) and the new
// one (none: removed).
struct F2MessageUpdate {
    F2MessageHeader::Ptr originalMessageHeader;
    F2MessageHeader::Ptr messageHeader;
    static std::optional<F2MessageUpdate> messageUpdateFrom(F2MessageHeader::Ptr from, F2MessageHeader::Ptr to) {
        if (!from && !to) return std::nullopt;
        return F2MessageUpdate{std::move(from), std::move(to)};
    }
};

// What one window adjustment changed: rows to drop (numbered before), rows added (numbered
// after), and hints for the table's scroll position.
struct F2VirtualListWindowChanges {
    static constexpr std::size_t kNotFound = std::numeric_limits<std::size_t>::max();
    bool movedToTop = false;
    bool movedToBottom = false;
    std::size_t indexForSuggestedFirstVisibleItem = kNotFound;
    F2IndexSet indexSetToShrink;
    F2IndexSet indexSetToExpand;
    bool isEmpty() const {
        return !movedToTop && !movedToBottom && indexForSuggestedFirstVisibleItem == kNotFound && indexSetToShrink.empty() &&
               indexSetToExpand.empty();
    }
    std::string description() const;
};

// "[<first date> - <last date> count:n]", nothing for no headers: dates and counts only.
std::string DescriptionForMessageHeaders(const std::vector<F2MessageHeader::Ptr>& headers);

// The settings that size and feed a list, read once at creation and clamped there (window ≤ 0 →
// 300, at most 5,000; prefetch 0–100, of which at most 40 is used; hold 0–3,600 s).
struct F2VirtualListSettings {
    int deleteHoldTime = 15;
    int slidingWindowSize = 300;
    int slidingWindowPrefetchPercentage = 20;
    int source = -1;  // bit 1: device queues allowed, bit 2: server search allowed
    bool pullToSearch = false;
    bool pullToWait = false;
    static F2VirtualListSettings fromSettingsModel(const F2MessageServiceSettingsModel& settings);
};

// The model behind every message list: a window of consecutive headers, newest first, of at
// most `maxWindowLength` plus the rows on screen and their buffers, its place in the whole list
// (`windowLocation`) and an estimate of the whole list's length (`knownCount`). It gathers pages
// from its fetchers, continues a device listing on the server past a gap or the device copy's
// end, and applies message changes in batches. Main thread only; it never touches a table.
//
// Observable keys (old and new values): "hasPendingUpdates", "hasPendingWindowChange",
// "hasMoreAfterWindow", "mayHaveMoreUnreadThanOnDeviceCount", "knownCount", "windowLocation",
// "windowLength".
class F2VirtualList : public F2MessageFetcherDelegate, public platform::KeyValueObserving, public std::enable_shared_from_this<F2VirtualList> {
public:
    using Ptr = std::shared_ptr<F2VirtualList>;
    using FetcherMaker = std::function<F2MessageFetcher::Ptr(F2MessageFilter::ConstPtr filter)>;
    // How the list makes its fetchers: device fetchers over the owner's mailbox queues (by
    // default), server searches over the transport (none: the list searches the device only).
    struct Fetchers {
        FetcherMaker device;
        FetcherMaker serverSearch;
    };
    static constexpr std::size_t kNotFound = F2VirtualListWindowChanges::kNotFound;
    // Server searches over a transport (held weakly by each fetcher).
    static FetcherMaker serverSearchMaker(std::weak_ptr<F2MessageSearchTransport> transport);

    // None when the filter needs a server search that the source setting does not allow.
    static Ptr create(F2MessageFilter::Ptr filter, const F2VirtualListSettings& settings, F2MailboxTarvoQs mailboxTarvoQs,
                      std::shared_ptr<F2MessageNotifications> notifications, Fetchers fetchers = {});
    static Ptr emptyList();
    static Ptr emptyListWithFilter(F2MessageFilter::Ptr filter);
    ~F2VirtualList() override;

    // Starts once: every fetcher from the newest message, and the observation of message updates.
    void startWithLimit(int limit);
    // `visibleItems`: the window rows the screen needs. None when nothing changed.
    std::optional<F2VirtualListWindowChanges> adjustWindowForVisibleItems(const F2IndexSet& visibleItems);
    void moveWindowToTop();
    void refreshWithCompletion(std::function<void(bool success)> completion);
    void changeSearchPolicy(F2MessageSearchPolicy::Ptr policy, int limit);

    // Updates and removals.
    void enqueueUpdate(F2MessageHeader::Ptr from, F2MessageHeader::Ptr to);
    void messageDidUpdate(const platform::Notification& notification);
    bool filterUpdatedMessage(const F2MessageHeader& header) const;
    std::optional<F2VirtualListUpdates> processUpdates();
    void willRemoveMessages(const std::vector<F2MessageHeader::Ptr>& headers);
    void reconcileRecentRemoval(const std::vector<F2MessageIndexPath>& paths);
    // Rows not in `keep` (all rows for none) that the matcher rejects are recorded as removed.
    void reapplyFilterKeepingItems(const std::optional<F2IndexSet>& keep);

    // The window.
    F2MessageHeader::Ptr headerForIndex(std::size_t index) const;
    std::size_t indexForMessageIndexPath(const F2MessageIndexPath& path) const;
    F2MessageHeader::Ptr headerForMesageIndexPath(const F2MessageIndexPath& path) const;
    std::vector<F2MessageHeader::Ptr> objectsAtIndexes(const F2IndexSet& indexes) const;
    void enumerateObjectsUsingBlock(const std::function<void(const F2MessageHeader::Ptr&, std::size_t, bool& stop)>& block) const;
    const std::vector<F2MessageHeader::Ptr>& messageHeaders() const { return messageHeaders_; }
    std::size_t windowLength() const { return messageHeaders_.size(); }
    bool hasMoreBeforeWindow() const { return windowLocation_ > 0; }
    bool hasMoreAfterWindow() const { return hasMoreAfterWindow_; }
    bool hasPendingUpdates() const { return hasPendingUpdates_; }
    // The change waiting for the next batch at an address, if any (for diagnostics).
    std::optional<F2MessageUpdate> pendingUpdateForIndexPath(const F2MessageIndexPath& path) const;
    bool hasPendingWindowChange() const { return hasPendingWindowChange_; }
    bool mayHaveMoreUnreadThanOnDeviceCount() const { return mayHaveMoreUnread_; }
    std::uint32_t knownCount() const { return knownCount_; }
    std::int32_t windowLocation() const { return windowLocation_; }
    const F2MessageFilter::Ptr& filter() const { return filter_; }
    bool supportsRefresh() const { return supportsRefresh_; }
    bool refreshing() const { return refreshing_; }
    bool started() const { return started_; }
    bool movingToTop() const { return movingToTop_; }
    std::uint32_t maxWindowLength() const { return maxWindowLength_; }
    std::uint32_t minBufferLength() const { return minBufferLength_; }
    int deleteHoldTime() const { return deleteHoldTime_; }
    const std::vector<F2MessageFetcher::Ptr>& messageFetchers() const { return messageFetchers_; }
    const F2MessageFetcher::Ptr& continuingSearchFetcher() const { return continuingSearchFetcher_; }
    const F2MessageHeader::Ptr& gapInWindow() const { return gapInWindow_; }
    const F2MessageHeader::Ptr& gapOnDevice() const { return gapOnDevice_; }
    bool shouldContinueWithSearchFetcher() const;
    std::string description() const;

    // F2MessageFetcherDelegate
    void messageFetcherDidReceiveMessages(F2MessageFetcher& fetcher, const std::vector<F2MessageHeader::Ptr>& messages) override;
    void messageFetcherDidInterrupt(F2MessageFetcher& fetcher) override;
    void messageFetcherDidRecover(F2MessageFetcher& fetcher) override;
    void messageFetcherStateDidChange(F2MessageFetcher& fetcher, unsigned from, unsigned to);

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

    struct Passkey {};
    F2VirtualList(Passkey, F2MessageFilter::Ptr filter, const F2VirtualListSettings& settings, F2MailboxTarvoQs mailboxTarvoQs,
                  std::shared_ptr<F2MessageNotifications> notifications, Fetchers fetchers);

private:
    using PathMap = std::unordered_map<F2MessageIndexPath, F2MessageUpdate, F2MessageIndexPathHash>;

    bool makeFetchers();
    bool serverSearchApplies() const;
    // An update waiting for the next batch, with its address's hash (also the window index's).
    // Its address is that of the header it was first enqueued with, which the update keeps: the
    // old header when there was one, else the new one until a later update makes it the old.
    struct PendingUpdate {
        std::size_t hash;
        F2MessageUpdate update;
        const F2MessageIndexPath& path() const {
            return (update.originalMessageHeader ? update.originalMessageHeader : update.messageHeader)->indexPath();
        }
    };
    // A header the batch puts in the window, with its address's hash.
    struct Incoming {
        F2MessageHeader::Ptr header;
        std::size_t hash;
    };

    bool isInWindow(const F2MessageIndexPath& path) const { return indexForMessageIndexPath(path) != kNotFound; }
    std::size_t rowForPath(const F2MessageIndexPath& path, std::size_t hash) const;
    bool matcherForm(const F2MessageHeader::Ptr& header) const;
    bool folderForm(const F2MessageHeader::Ptr& header) const;
    void setMessageHeaders(std::vector<F2MessageHeader::Ptr> headers);
    // The same, with each row's address hash given (`hashes` as long as `headers`).
    void setMessageHeaders(std::vector<F2MessageHeader::Ptr> headers, std::vector<std::size_t> hashes);
    void recomputeGapInWindow();
    void expandBeforeWindow();
    void expandAfterWindow();
    std::optional<F2VirtualListWindowChanges> processMoveToTop();
    void startSearchFetcherFromMessage(const F2MessageHeader::Ptr& message);
    void startObserving();
    void stopObserving();
    void startObservingFetcher(const F2MessageFetcher::Ptr& fetcher);
    void stopObservingFetcher(const F2MessageFetcher::Ptr& fetcher);
    void replaceFetcherAt(std::size_t index, F2MessageFetcher::Ptr fetcher);
    void endRefresh(bool success);

    void setBool(bool& field, bool value, const char* key);
    void setWindowLocation(std::int32_t value);
    void setKnownCount(std::uint32_t value);

    platform::KeyValueObservable observable_;
    bool hasPendingUpdates_ = false;
    bool hasPendingWindowChange_ = false;
    bool hasMoreAfterWindow_ = false;
    bool mayHaveMoreUnread_ = false;
    bool supportsRefresh_ = false;
    bool started_ = false;
    bool movingToTop_ = false;
    bool movingToBottom_ = false;
    bool refreshing_ = false;
    bool refreshToMoveWindow_ = false;
    bool fakeRefresh_ = false;
    std::uint32_t knownCount_ = 0;
    std::int32_t windowLocation_ = 0;
    F2MessageFilter::Ptr filter_;
    unsigned source_ = ~0u;
    std::shared_ptr<F2MessageNotifications> notifications_;
    F2MailboxTarvoQs mailboxTarvoQs_;
    Fetchers makers_;
    // In the order they came; `pendingSlots_` finds an address's entry.
    std::vector<PendingUpdate> pendingUpdates_;
    F2IndexHashTable pendingSlots_;
    PathMap updatesOutsideWindow_;
    std::unordered_map<F2MessageIndexPath, F2MessageHeader::Ptr, F2MessageIndexPathHash> pendingExpansion_;
    // A header that arrived during the hold, or null: the removal marker.
    std::unordered_map<F2MessageIndexPath, F2MessageHeader::Ptr, F2MessageIndexPathHash> recentRemoval_;
    int deleteHoldTime_ = 15;
    std::uint32_t maxWindowLength_ = 300;
    std::uint32_t minBufferLength_ = 60;
    std::vector<F2MessageFetcher::Ptr> messageFetchers_;
    std::map<const F2MessageFetcher*, platform::KeyValueObservation> fetcherObservations_;
    std::vector<F2MessageHeader::Ptr> messageHeaders_;
    // The window's index: each row's address hash, and the rows by it (an address on two rows
    // finds its later row).
    std::vector<std::size_t> rowHashes_;
    F2IndexHashTable indexesKeyedByMessageIndexPath_;
    F2MessageFetcher::Ptr continuingSearchFetcher_;
    F2MessageHeader::Ptr gapOnDevice_;
    F2MessageHeader::Ptr gapInWindow_;
    F2MessageHeader::Ptr emptyWindowPositionHolderFront_;
    F2MessageHeader::Ptr emptyWindowPositionHolderBack_;
    std::function<void(bool)> refreshCompletion_;
    std::shared_ptr<int> notificationEar_;
};
