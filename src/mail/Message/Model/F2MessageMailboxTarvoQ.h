#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2MessageQuery.h"

class F2MessageContent;
class F2MessageNotifications;
class F2MessageServiceSettingsModel;
class KXATarvoManager;
namespace platform::dispatch {
class Queue;
}
namespace Tarvo {
class Sender;
namespace Q {
class Backfill;
class Core;
}  // namespace Q
}  // namespace Tarvo

// The device copy of one server or local mailbox of one owner, on one synced queue: items are
// message headers (the item's enrichment), a content item "content" per message, a full-text
// index over both. Turns the queue's changes into message notifications, keeps the mailbox
// under its device limit (inbox 3,000, outbox 1,000) by removing the oldest messages from the
// device only, fills it from the server per folder on demand, and remembers per folder where the
// device copy is known to be incomplete (the gap holder). Used from any thread; the queue's own
// parts lock themselves.
// The per-message metadata that marks a message whose content fetch failed (value "1").
inline constexpr const char* kF2MessageFetchContentFailedMetadataKey = "F2MessageFetchContentFailed";

class F2MessageMailboxTarvoQ : public std::enable_shared_from_this<F2MessageMailboxTarvoQ> {
public:
    static constexpr std::int32_t kApplicationId = 201;
    static constexpr int kLimitCountDown = 50;
    static constexpr int kRemovalBatch = 100;

    // "MSG_INBOX", "MSG_OUTBOX", "LOCAL_DRAFT", "LOCAL_UNSENT"; empty for another mailbox id.
    static std::string queueNameForMailboxId(const std::string& mailboxId);
    static std::optional<std::int64_t> limitForMailboxId(const std::string& mailboxId);

    // None (logged) without a queue manager or for an unknown mailbox id. When this call opens
    // the queue, `beforeSync` gets the mailbox before the queue starts synchronising (so that
    // listeners connected there hear the first sync too); for a queue open already it is not
    // called.
    using BeforeSync = std::function<void(const std::shared_ptr<F2MessageMailboxTarvoQ>&)>;
    static std::shared_ptr<F2MessageMailboxTarvoQ> mailboxTarvoQWithTarvoManager(
        const std::shared_ptr<KXATarvoManager>& manager, std::int32_t owner, const std::string& mailboxId,
        std::shared_ptr<F2MessageServiceSettingsModel> settings, const BeforeSync& beforeSync = {});
    F2MessageMailboxTarvoQ(std::shared_ptr<Tarvo::Q::Core> tarvoQ, std::int32_t owner, const std::string& mailboxId,
                           std::optional<std::int64_t> limit, std::shared_ptr<F2MessageServiceSettingsModel> settings);
    ~F2MessageMailboxTarvoQ();

    // `signedInUser`: the user of the session (the inbox of that user records whether its index is old).
    void connectWithNotifications(std::shared_ptr<F2MessageNotifications> notifications,
                                  std::shared_ptr<Tarvo::Sender> sender, std::int64_t signedInUser);
    void disconnectNotifications();

    const std::shared_ptr<Tarvo::Q::Core>& tarvoQ() const { return tarvoQ_; }
    const std::shared_ptr<Tarvo::Q::Backfill>& backfillHelper() const { return backfillHelper_; }
    const F2MessageFolder::Ptr& folder() const { return folder_; }
    const F2MessageFolderIdPath& idPath() const { return folder_->idPath(); }
    std::int32_t owner() const { return idPath().owner; }
    const std::string& mailboxId() const { return idPath().folderId; }
    std::optional<std::int64_t> limit() const { return limit_; }
    bool hasOldIndexing() const { return hasOldIndexing_; }
    std::string queueId() const;
    std::string queueName() const;
    std::string description() const;

    std::optional<std::int64_t> badgeCount() const;
    void updateUnreadCount(std::int64_t count);
    bool queueActive() const;
    void setQueueActive(bool active);
    std::optional<platform::Date> lastFetched() const;
    void setLastFetched(platform::Date date);

    // The header of a stored message, if any.
    F2MessageHeader::Ptr messageHeaderForId(const std::string& messageId) const;
    F2MessageIndexPath indexPathForMessageId(const std::string& messageId) const {
        return F2MessageIndexPath::messageIndexPathForMessageId(messageId, idPath());
    }

    // Index.
    void setupIndexing();
    void addAutoIndexPaths();

    // Limits, backfill and gaps.
    void applyLimitIfNecessary();
    // The oldest up to 100 messages leave the device (not the server); how many did.
    std::size_t removeOldMessagesFromDevice();
    void backfill();
    void backfillFolder(const F2MessageFolder& folder);
    bool mayHaveBackfilledFolderId(const std::string& folderId) const;
    std::string backfillKeyForFolderId(const std::string& folderId) const;
    void onBackfillWithKey(const std::string& key, std::int32_t& applicationId, std::string& request) const;
    void migrateBackfillStatusFromTagsQueue(const std::shared_ptr<Tarvo::Q::Core>& tagsQueue);
    F2MessageHeader::Ptr gapPositionHolderForFolderId(const std::string& folderId) const;
    void updateGapWithBackfilledMessage(F2MessageHeader::Ptr header);
    void updateGapWithRemovedOldMessages(std::vector<F2MessageHeader::Ptr> headers);
    // Waits for the work queued so far on the backfill and gap queues (tests and shutdown).
    void drainWork() const;

    // Edits. Server mailboxes: the device copy changes at once together with the journaled
    // request that makes the same change on the server (a refused one is undone by the server's
    // state); the drafts and unsent mailboxes change on the device only. Each change is posted.
    void refreshState(const std::vector<std::string>& ids);
    // At most once per message per throttle period.
    void refreshMessagesWithIds(const std::vector<std::string>& ids);
    void addMessages(const std::vector<F2MessageHeader::Ptr>& headers);
    void updateTags(const F2MessageHeader::Ptr& header, const std::vector<std::string>& added,
                    const std::vector<std::string>& removed);
    void updateMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool value, const std::string& flag);
    void deleteMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool reportSuspicious);
    // std::invalid_argument "not a local message:…" (and nothing stored) for a header of a server mailbox.
    void addOrUpdateLocalMessages(const std::vector<F2MessageHeader::Ptr>& headers);
    // Called on the outbox: sends an unsent message whose uploads are done (state 1). The compose
    // request is built first: when it cannot be, the message is stored as failed (state 2) and
    // nothing is sent; otherwise it is stored as being sent (state 4) and the request journaled on
    // this queue (sent once, answered through the mail engine's outbox handler).
    // std::invalid_argument "unsupported" (nothing changed) for another state or mailbox.
    void sendMessage(const F2DraftMessage& message, const std::shared_ptr<F2MessageMailboxTarvoQ>& unsent);
    bool hasMessageContentForId(const std::string& messageId) const;
    // The stored content, or none; a stored copy that does not read posts a content error.
    std::shared_ptr<const F2MessageContent> doFetchMessageContentForId(const std::string& messageId) const;
    // On a low-priority queue; the block runs there, only when there is content.
    void fetchMessageContentForId(const std::string& messageId,
                                  std::function<void(const std::shared_ptr<const F2MessageContent>&)> block) const;
    // Option bits: 1 posts the stored content; 2 replaces only the recipients of the stored copy.
    // Stored only for a message whose header is on the device; clears its fetch-failed mark.
    // std::invalid_argument "messageContent cannot be nil" for no content.
    static constexpr unsigned kContentOptionPost = 1;
    static constexpr unsigned kContentOptionRecipientsOnly = 2;
    void addOrUpdateMessageContent(const std::shared_ptr<const F2MessageContent>& content, unsigned options);
    // An empty text (or none) deletes the item.
    void setMetadata(const std::optional<std::string>& text, const std::string& key, const std::string& messageId);
    std::optional<std::string> metadataForKey(const std::string& key, const std::string& messageId) const;

    // Queries. Messages are ordered by id (byte strings; newest last). A query is answered by a
    // walk of the store in pages of 100, or, when the filter's keywords or index terms allow it,
    // by intersecting index matches and fetching the matches in chunks of 100.
    using HeadersBlock = std::function<void(const std::vector<F2MessageHeader::Ptr>& headers)>;
    void listMessagesWithQuery(const F2MessageQuery& query, HeadersBlock block, const std::string& callerMomento);
    F2MessageQuery queryForAllMessages() const;
    bool shouldUseSearchForQuery(const F2MessageQuery& query) const;
    std::vector<F2MessageHeader::Ptr> getMessagesUsingListWithQuery(const F2MessageQuery& query,
                                                                    const std::string& callerMomento) const;
    std::vector<F2MessageHeader::Ptr> getMessagesUsingSearchWithQuery(const F2MessageQuery& query) const;
    // On a low-priority queue; a header not on the device calls nothing and asks the server for it.
    void fetchMessageHeaderForId(const std::string& messageId, std::function<void(const F2MessageHeader::Ptr&)> block);
    F2MessageMailboxCountResult countUnreadMessagesByTag() const;
    std::int64_t countTotalMessages() const;
    void setTimeLastEnteringFolderWithId(std::optional<platform::Date> date, const std::string& folderId);
    std::optional<platform::Date> getTimeLastEnteringFolderWithId(const std::string& folderId) const;
    std::map<std::string, std::int64_t> lastEnteringTimes() const;

    // Listener entry points.
    // `parsed`: the enrichment's object when the store has read it already, else null; the
    // header is made of it (moved from).
    void onAddOrUpdateItemId(const std::string& id, const std::string& originalEnrichment, const std::string& enrichment,
                             Json::Value* parsed = nullptr);
    void onEraseItemId(const std::string& id, const std::string& originalEnrichment);
    void onResyncWithReason(int reason);
    void onContentDone();
    void onCountUpdate(std::optional<std::int64_t> count);

private:
    // How a header made from a stored text reads it: at once; when first asked (where most
    // headers made are never read, as a search's matches); or its flags, tags and time at once
    // and the rest when first asked (where each is filtered or counted by those, as a list walk).
    enum class Reading { AtOnce, WhenAsked, MarksAtOnce };
    F2MessageHeader::Ptr parseHeader(const std::string& id, const std::string& enrichment, const char* where,
                                     Reading reading = Reading::AtOnce) const;
    // The list walk of a query: each header its filter takes, in order, until `take` returns
    // false or the store ends. The headers read their texts when first asked (their flags, tags
    // and time, which the filters and counts read, are mostly known at once).
    void walkListWithQuery(const F2MessageQuery& query, const std::string& callerMomento,
                           const std::function<bool(F2MessageHeader::Ptr header)>& take) const;
    void doUpdateGapWithBackfilledMessage(const F2MessageHeader& header);
    // Moves into `record` the pending holders whose backfill now names its folder; true when
    // `pending` changed.
    bool foldPendingGapHolders(Json::Value& record, Json::Value& pending) const;
    // The same over the stored pending holders, storing what is left of them (maintenance queue).
    bool storePendingGapHolders(Json::Value& record);
    void doUpdateGapWithRemovedOldMessages(const std::vector<F2MessageHeader::Ptr>& headers);

    const std::shared_ptr<Tarvo::Q::Core> tarvoQ_;

    std::optional<std::uint64_t> storeListeners_;  // the store's id of this mailbox's listeners
    const std::optional<std::int64_t> limit_;
    const std::shared_ptr<F2MessageServiceSettingsModel> settings_;
    const F2MessageFolder::Ptr folder_;
    const std::shared_ptr<platform::dispatch::Queue> backfillDispatchQueue_;
    const std::shared_ptr<platform::dispatch::Queue> gapMaintenanceDispatchQueue_;
    // Changed by the queue's thread and by the check after connection: atomic.
    std::atomic<int> countDownToApplyLimit_{0};
    std::atomic<std::int64_t> lastFetchedWritten_{INT64_MIN};  // the second last written to "lastFetched"
    std::shared_ptr<F2MessageNotifications> notifications_;
    std::shared_ptr<Tarvo::Q::Backfill> backfillHelper_;
    bool hasOldIndexing_ = false;
    mutable std::mutex recentlyRefreshedMutex_;  // guards recentlyRefreshedMessageIds_
    std::set<std::string> recentlyRefreshedMessageIds_;
};
