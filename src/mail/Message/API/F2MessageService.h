#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/mail/Message/API/F2MessageComposeObserver.h"
#include "src/mail/Message/Model/F2MessageContent.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2MessageHeader.h"

class F2ContactsTarvoQ;
class F2MessageAccountObserver;
class F2MessageBadgeNumberController;
class F2MessageFolderCountObserver;
class F2MessageServiceFolderList;
class F2MessageContentBackgroundDownloader;
class F2MessageMailboxTarvoQ;
class F2MessageMetrics;
class F2MessageMetricsSink;
class F2MessageNotifications;
class F2MessageRemoteNotificationObserver;
class F2MessageServiceSettingsModel;
class F2MessageTagsTarvoQ;
class KXATarvoManager;
class KXATarvoPrefManager;
class MSGStatus;
namespace platform::dispatch {
class Queue;
}
namespace Tarvo {
class Sender;
namespace Q {
class Manager;
}
}

// One mailbox owner's queues: the user's own, or a shared mailbox the user opened. Set once when
// made, then only read, so accounts cross threads.
struct F2MessageAccount {
    std::int32_t owner = 0;
    // Under "INBOX", "OUTBOX", "LOCAL_DRAFT", "LOCAL_UNSENT"; a queue that could not be made is absent.
    std::map<std::string, std::shared_ptr<F2MessageMailboxTarvoQ>> mailboxTarvoQs;
    std::shared_ptr<F2MessageTagsTarvoQ> tagsTarvoQ;
    // The owner's address book (filled and followed by the mail engine's contact handler).
    std::shared_ptr<F2ContactsTarvoQ> contactsTarvoQ;
    // The inbox tag, then the "OUTBOX", "LOCAL_DRAFT" and "LOCAL_UNSENT" folders.
    std::vector<F2MessageFolder::Ptr> mailboxes;
    // The account's folder list, started and watched by the service; none without the lists' factories.
    std::shared_ptr<F2MessageServiceFolderList> folderList;
    // Downloads the inbox's missing content while the service's switch is on.
    std::shared_ptr<F2MessageContentBackgroundDownloader> backgroundDownloader;

    std::shared_ptr<F2MessageMailboxTarvoQ> mailbox(const std::string& mailboxId) const;
};

// The entry of the message store, one per signed-in user: the notification hub, the settings and
// an account per mailbox owner. Screen operations become calls on the right account's mailbox or
// tags queue, or requests of their own on application 201 (content, retract) and 202 (clear
// envelope); operations on many messages are grouped by mailbox and run on a background queue.
//
// Only the creating operations (`findOrCreateAccountForOwner` and the queries that go through it)
// make accounts; every other operation does nothing for an owner without one. Accounts are added,
// never removed; the table is guarded, so background work items read it freely.
class F2MessageService : public F2MessageSendProtocol, public std::enable_shared_from_this<F2MessageService> {
public:
    static constexpr std::int32_t kMessagesApplicationId = 201;
    static constexpr std::int32_t kTagsApplicationId = 202;
    static constexpr unsigned kDefaultBatchSize = 20;
    // Options of `requestMessageContent`.
    static constexpr unsigned kContentOptionRefresh = 1;
    static constexpr unsigned kContentOptionNoNotification = 2;
    static constexpr unsigned kContentOptionIncludeEvents = 4;

    using HeaderTask = std::function<void(const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox,
                                          const std::vector<F2MessageHeader::Ptr>& slice)>;
    using IndexPathTask = std::function<void(const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox,
                                             const std::vector<F2MessageIndexPath>& slice)>;

    // Makes the user's own account (its queues connected, its tags and inbox backfilled) and its
    // inbox status. With `openOnWorker` (made on the main thread) the account's queues are opened
    // in one global-queue job and the account is finished on the main queue after it, so that the
    // caller does not wait for them: whoever needs an account meanwhile waits for the opening (on
    // the main thread it finishes the account itself once the queues are open), and the badge and
    // counts follow once it is done (`whenOpened`). A queue listens before its first sync either
    // way, so nothing the server sends during the opening is missed.
    static std::shared_ptr<F2MessageService> messageServiceWithTransport(
        std::shared_ptr<Tarvo::Sender> transport, std::int32_t uuid, const std::shared_ptr<KXATarvoManager>& tarvoManager,
        const std::shared_ptr<KXATarvoPrefManager>& prefManager, std::weak_ptr<F2MessageMetricsSink> metrics,
        bool openOnWorker = false);
    F2MessageService(std::shared_ptr<Tarvo::Sender> transport, std::int32_t uuid,
                     const std::shared_ptr<KXATarvoManager>& tarvoManager,
                     const std::shared_ptr<KXATarvoPrefManager>& prefManager, std::weak_ptr<F2MessageMetricsSink> metrics);
    ~F2MessageService() override;

    // Main thread: runs `onMain` once the own account and the inbox status are made, at once when
    // they are.
    void whenOpened(std::function<void()> onMain);
    // Returns once the own account is made (on the main thread it finishes it itself).
    void waitUntilOpened() const { awaitOwnAccount(); }
    // Whether the own account is still being made on a worker.
    bool isOpening() const {
        std::lock_guard lock(openingMutex_);
        return ownOpening_ != OwnOpening::Done;
    }

    // Accounts.
    std::shared_ptr<const F2MessageAccount> findOrCreateAccountForOwner(std::int32_t owner);
    std::shared_ptr<const F2MessageAccount> accountForOwner(std::int32_t owner) const;
    std::shared_ptr<F2MessageMailboxTarvoQ> mailboxForPath(const F2MessageFolderIdPath& path) const;
    std::int32_t mainUser() const { return uuid_; }
    F2MessageFolderIdPath mainUserInboxTagIdPath() const;
    std::shared_ptr<F2ContactsTarvoQ> contactsTarvoQForOwner(std::int32_t owner);
    std::shared_ptr<F2MessageServiceFolderList> folderListForOwner(std::int32_t owner);
    // A mailbox or the inbox tag by its path, else a tag the owner's folder list knows.
    F2MessageFolder::Ptr folderAtIdPath(const F2MessageFolderIdPath& path);
    // A burst of pending-update reports of one folder list within this many seconds is processed once.
    static constexpr double kFolderListUpdateDelay = 0.1;
    std::optional<platform::Date> lastFetchedForOwner(std::int32_t owner, const std::string& mailboxId);
    // The mailboxes a server search covers: the owner's "INBOX", then "OUTBOX".
    std::vector<F2MessageFolder::Ptr> foldersToSearchForOwner(std::int32_t owner) const;
    bool mayHaveBackfilledFolder(const F2MessageFolder& folder) const;

    const std::shared_ptr<F2MessageNotifications>& notifications() const { return notifications_; }
    const std::shared_ptr<F2MessageServiceSettingsModel>& settings() const { return settings_; }
    const std::shared_ptr<F2MessageMetrics>& metrics() const { return metrics_; }
    // None once the queue manager holder that owns the sender is gone (after log-off).
    std::shared_ptr<Tarvo::Sender> transport() const { return transport_.lock(); }
    std::shared_ptr<KXATarvoManager> tarvoManager() const { return tarvoManager_.lock(); }
    std::shared_ptr<KXATarvoPrefManager> prefManager() const { return prefManager_.lock(); }
    // Sends the unsent messages that waited for their uploads, once started with the upload service.
    const std::shared_ptr<F2MessageComposeObserver>& composeObserver() const { return composeObserver_; }
    // Follows the user's primary shared mailbox once started on the shared-mailbox manager.
    const std::shared_ptr<F2MessageAccountObserver>& accountObserver() const { return accountObserver_; }
    // Plays the sound of a mail push while the service lives.
    const std::shared_ptr<F2MessageRemoteNotificationObserver>& remoteNotificationObserver() const {
        return remoteNotificationObserver_;
    }
    // Unread and trip counts of every account's mailboxes; the main user's inbox status it keeps; the
    // application badge over that status and the user's inbox. All made by the lists' factories
    // (none without them), the status and badge with the own account (they wait for its opening).
    // Main thread.
    const std::shared_ptr<F2MessageFolderCountObserver>& folderCountObserver() const { return folderCountObserver_; }
    const std::shared_ptr<MSGStatus>& msgStatus() const {
        awaitOwnAccount();
        return msgStatus_;
    }
    const std::shared_ptr<F2MessageBadgeNumberController>& badgeNumberController() const {
        awaitOwnAccount();
        return badgeNumberController_;
    }

    // Batch engine: one work item per mailbox (on `queue`, or at once on the caller's thread for
    // none), each calling the task with consecutive slices of at most `size` of that mailbox's
    // messages (a message named twice counts once). A mailbox the service has no account or queue
    // for gets the task with no mailbox.
    void performTarvoQTask(const HeaderTask& task, const std::vector<F2MessageHeader::Ptr>& headers, unsigned size,
                           const std::shared_ptr<platform::dispatch::Queue>& queue);
    void performTarvoQTask(const HeaderTask& task, const std::vector<F2MessageHeader::Ptr>& headers, unsigned size);
    void performTarvoQTask(const IndexPathTask& task, const std::vector<F2MessageIndexPath>& indexPaths, unsigned size);
    // The messages (or addresses) grouped by the mailbox of their index path, each mailbox once in
    // the order it was first named, a message named twice kept once.
    template <typename T>
    using MailboxGroups = std::vector<std::pair<F2MessageFolderIdPath, std::vector<T>>>;
    static MailboxGroups<F2MessageHeader::Ptr> groupMessagesByMailbox(const std::vector<F2MessageHeader::Ptr>& headers);
    static MailboxGroups<F2MessageIndexPath> groupMessageIndexPathsByMailbox(const std::vector<F2MessageIndexPath>& indexPaths);

    // The background download switch, handed to every account's downloader, now and later.
    void setBackgroundDownloadContentFlag(bool value);

    // Content. The form asked for is rich text (HTML) or plain text pages.
    bool shouldFetchRTMessageContent() const { return shouldFetchRTMessageContent_; }
    void setShouldFetchRTMessageContent(bool value) { shouldFetchRTMessageContent_ = value; }
    // The user's rich-text display preference of this device kind, while rich text is enabled;
    // kept current by an observer of that preference.
    bool fetchDisplayInHTMLPref() const;
    void tarvoPrefPreferenceUpdated(const std::optional<std::string>& prefValue);
    // The device copy when it has the form wanted (posted unless option 2), else a request; with
    // option 1 a request in any case.
    void requestMessageContent(const F2MessageIndexPath& indexPath, unsigned options);
    void requestMessageContent(const F2MessageIndexPath& indexPath, bool refresh, bool generateContentNotification);
    void checkMessageContentFormat(const F2MessageIndexPath& indexPath);
    // One request; the device copy is stamped with the time of the request first, and the reply
    // merged into it.
    void fetchMessageContentWithIndexPath(const F2MessageIndexPath& indexPath, const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox,
                             const F2MessageContent::Ptr& existing, unsigned options);
    // The content of many messages, one request per mailbox; ids the reply leaves out are marked
    // as failed. `completion` or `error` runs once per mailbox, on a background queue.
    void requestMessageContentForMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool refresh,
                                          std::function<void()> completion, std::function<void()> error);

    // Message operations.
    void requestMessageHeader(const F2MessageIndexPath& indexPath);
    void addMessages(const std::vector<F2MessageHeader::Ptr>& headers);
    void refreshMessagesAtIndexPaths(const std::vector<F2MessageIndexPath>& indexPaths);
    void updateMessageTags(const F2MessageHeader::Ptr& header, const std::vector<std::string>& added,
                           const std::vector<std::string>& removed);
    void updateMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool value, const std::string& flag);
    void deleteMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool reportSuspicious);
    void retractMessages(const std::vector<F2MessageHeader::Ptr>& headers);
    // An unsent message back to the owner's drafts (state 0), taken out of the unsent mailbox; the
    // new draft, or none for an owner without an account.
    std::shared_ptr<const F2DraftMessage> moveUnsentMessageToDraft(const std::shared_ptr<const F2DraftMessage>& message);
    // Sends an unsent message whose uploads are done through its owner's outbox (see
    // F2MessageMailboxTarvoQ::sendMessage).
    void sendMessage(const std::shared_ptr<const F2DraftMessage>& message) override;
    void setShowPicturesForIndexPath(const F2MessageIndexPath& indexPath);
    bool showPicturesForIndexPath(const F2MessageIndexPath& indexPath) const;

    // Folder operations. Mailboxes and the inbox tag cannot be created, renamed or deleted.
    void addOrUpdateFolder(const F2MessageFolder& folder);
    void deleteFolderAtIdPath(const F2MessageFolderIdPath& path, const std::string& applyAction);
    void clearEnvelope(const F2MessageFolder& folder);
    std::optional<platform::Date> getTimeLastEnteringFolder(const F2MessageFolder& folder) const;
    void setTimeLastEnteringFolder(std::optional<platform::Date> date, const F2MessageFolder& folder);

    std::string description() const { return "F2MessageService"; }

private:
    class PreferenceObserver;
    // The own account's opening on a worker: its queues open, then the account finished on the main thread.
    enum class OwnOpening { Done, OpeningQueues, QueuesOpen };
    // The creation's two halves: the queues opened, connected and backfilled (any thread), then the
    // counts, folder list and downloader made and the account put in the table (main thread).
    std::shared_ptr<F2MessageAccount> openAccountQueues(std::int32_t owner);
    std::shared_ptr<const F2MessageAccount> finishAccount(std::shared_ptr<F2MessageAccount> account);
    void makeInboxStatus(const std::shared_ptr<const F2MessageAccount>& own);
    void openOwnAccountOnWorker();
    void finishOwnAccount();
    void awaitOwnAccount() const;
    void folderListHasPendingUpdates(const std::shared_ptr<F2MessageServiceFolderList>& list);
    void startObservingPreferences();
    void send(std::int32_t applicationId, const std::string& text, std::function<void(const Json::Value&)> response,
              std::function<void(int)> error) const;
    void sendContentRequest(const F2MessageIndexPath& indexPath, const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox,
                            const F2MessageContent::Ptr& stamped, const std::string& text);
    bool isEditableFolderId(const std::string& folderId) const;

    // The sender belongs to the queue manager holder; the service only borrows it.
    const std::weak_ptr<Tarvo::Sender> transport_;
    const std::int32_t uuid_;
    const std::weak_ptr<KXATarvoManager> tarvoManager_;
    // The accounts' queues live in this manager: kept for the service's life, so that a holder
    // released first does not close the queues under the lists and batches (empty without holder).
    const std::shared_ptr<Tarvo::Q::Manager> queueManager_;
    const std::weak_ptr<KXATarvoPrefManager> prefManager_;
    std::shared_ptr<PreferenceObserver> preferenceObserver_;
    std::shared_ptr<F2MessageRemoteNotificationObserver> remoteNotificationObserver_;
    std::shared_ptr<F2MessageAccountObserver> accountObserver_;
    std::shared_ptr<F2MessageComposeObserver> composeObserver_;
    std::shared_ptr<F2MessageFolderCountObserver> folderCountObserver_;
    std::shared_ptr<MSGStatus> msgStatus_;
    std::shared_ptr<F2MessageBadgeNumberController> badgeNumberController_;
    const std::shared_ptr<F2MessageServiceSettingsModel> settings_;
    const std::shared_ptr<F2MessageNotifications> notifications_;
    const std::shared_ptr<F2MessageMetrics> metrics_;
    std::atomic<bool> shouldFetchRTMessageContent_{false};
    std::atomic<bool> shouldBackgroundFetchMessages_{false};

    mutable std::mutex openingMutex_;  // guards the five below
    mutable std::condition_variable openingChanged_;
    OwnOpening ownOpening_ = OwnOpening::Done;
    std::thread::id openingThread_;
    std::shared_ptr<F2MessageAccount> openedOwnQueues_;
    bool finishingOwnAccount_ = false;
    std::vector<std::function<void()>> whenOpened_;  // main thread only

    std::mutex creationMutex_;           // one account made at a time
    mutable std::mutex accountsMutex_;   // guards accountsKeyedByOwner_
    std::map<std::int32_t, std::shared_ptr<const F2MessageAccount>> accountsKeyedByOwner_;
    std::mutex folderUpdatesMutex_;  // guards folderUpdateGenerations_
    std::map<const F2MessageServiceFolderList*, std::uint64_t> folderUpdateGenerations_;
    mutable std::mutex picturesMutex_;   // guards showPicturesCache_
    std::unordered_set<F2MessageIndexPath, F2MessageIndexPathHash> showPicturesCache_;
};
