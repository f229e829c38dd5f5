/*
 * Runs the mail service of one signed-in user: it opens accounts, keeps them in a table by owner,
 * and routes message and folder operations to their mailboxes and tags. An account is made in two
 * halves, opening its queues and then finishing it; the user's own may open on a worker while
 * lookups wait in awaitOwnAccount. Operations on message lists are grouped by mailbox and cut into
 * slices, mostly on a low-priority queue. Accounts, content requests and header updates share one
 * notifications_ object. Several mutexes guard separate state, and calls into other objects are
 * mostly made after releasing them.
 */
#include "src/mail/Message/API/F2MessageService.h"

#include <json/json.h>

#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Error.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSG/UIBackend/KXARteSettings.h"
#include "src/mail/Message/API/F2MessageAccountObserver.h"
#include "src/mail/Message/API/F2MessageContentBackgroundDownloader.h"
#include "src/mail/Message/API/F2MessageListFactories.h"
#include "src/mail/Message/API/F2MessageMetrics.h"
#include "src/mail/Message/API/F2MessageRemoteNotificationObserver.h"
#include "src/mail/Message/API/F2MessageRequests.h"
#include "src/mail/Message/API/F2MessageTagRequests.h"
#include "src/mail/Message/Model/F2ContactsTarvoQ.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2MessageTagsTarvoQ.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/lists/F2MessageFolderCountObserver.h"

namespace {

// The mailboxes an account is opened with. Opening, connecting and counting all walk this list,
// while the folders in account->mailboxes are named separately in openAccountQueues, so a new
// mailbox needs both places.
const char* const kMailboxIds[] = {kF2TarvoMsgFolderIdAllIncoming, kF2TarvoMsgFolderIdOutbox, kF2TarvoMsgFolderIdDraft,
                                   kF2TarvoMsgFolderIdUnsent};

std::shared_ptr<platform::dispatch::Queue> lowPriority() {
    return platform::dispatch::Queue::global(platform::dispatch::Priority::Low);
}

// Sorts items into one group per mailbox, in the order in which the mailboxes first appear. Items
// without a path and repeats of an index path are dropped: A/inbox, B/outbox, A/inbox, C/inbox
// gives inbox [A, C] and outbox [B].
template <typename T, typename PathOf>
std::vector<std::pair<F2MessageFolderIdPath, std::vector<T>>> groupByMailbox(const std::vector<T>& items, PathOf pathOf) {
    std::vector<std::pair<F2MessageFolderIdPath, std::vector<T>>> groups;
    std::unordered_map<F2MessageFolderIdPath, std::size_t, F2MessageFolderIdPathHash> where;
    std::unordered_set<F2MessageIndexPath, F2MessageIndexPathHash> seen;
    for (const auto& item : items) {
        const F2MessageIndexPath* path = pathOf(item);
        if (!path || !seen.insert(*path).second) continue;
        // `where` holds each mailbox's position in `groups`. emplace leaves an existing entry
        // alone, so groups.size() is taken as the position just when the mailbox is new.
        const auto [it, added] = where.emplace(path->mailboxIdPath(), groups.size());
        if (added) groups.emplace_back(path->mailboxIdPath(), std::vector<T>{});
        groups[it->second].second.push_back(item);
    }
    return groups;
}

// Calls the task on consecutive slices, in order and on the calling thread. Seven items with size
// 3 give slices of 3, 3 and 1; size 0 gives one slice of 7. Without items the loop body is not
// entered, so a step of 0 cannot repeat for ever.
template <typename T, typename Task>
void runSlices(const Task& task, const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox, const std::vector<T>& items,
               unsigned size) {
    const std::size_t step = size == 0 ? items.size() : size;
    for (std::size_t start = 0; start < items.size(); start += step) {
        const auto end = items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), start + step));
        task(mailbox, std::vector<T>(items.begin() + static_cast<std::ptrdiff_t>(start), end));
    }
}

}  // namespace

// The service's preference observer. The manager holds its observers weakly, so the service keeps
// this one (`preferenceObserver_`); it holds the service weakly, so there is no cycle.
class F2MessageService::PreferenceObserver : public KXATPPreferenceObserverInterface {
public:
    explicit PreferenceObserver(std::weak_ptr<F2MessageService> service) : service_(std::move(service)) {}
    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override {
        // An update that arrives when the service is already going away is dropped, as is one
        // without a preference.
        if (const auto service = service_.lock(); service && preference)
            service->tarvoPrefPreferenceUpdated(preference->prefValue());
    }

private:
    const std::weak_ptr<F2MessageService> service_;
};

namespace {

// Used both to add and to remove the preference observer, so the two calls name the same key.
KXATarvoPrefPreferenceKeyPair displayInHTMLKey() {
    return KXATarvoPrefPreferenceKeyPair::keyWithKey(KXARteSettings::F2KVSKeyNameForDevice(), false);
}

}  // namespace

// Null for an id the account has no queue for, so the result must be tested before use.
std::shared_ptr<F2MessageMailboxTarvoQ> F2MessageAccount::mailbox(const std::string& mailboxId) const {
    const auto it = mailboxTarvoQs.find(mailboxId);
    return it == mailboxTarvoQs.end() ? nullptr : it->second;
}

// The set-up is done here and not in the constructor because the observers and the worker need
// shared or weak pointers to the service, which work only once make_shared has returned. The count
// and compose observers are set before an account is made, since finishAccount hands them the
// account's mailboxes.
std::shared_ptr<F2MessageService> F2MessageService::messageServiceWithTransport(
    std::shared_ptr<Tarvo::Sender> transport, std::int32_t uuid, const std::shared_ptr<KXATarvoManager>& tarvoManager,
    const std::shared_ptr<KXATarvoPrefManager>& prefManager, std::weak_ptr<F2MessageMetricsSink> metrics, bool openOnWorker) {
    auto service = std::make_shared<F2MessageService>(std::move(transport), uuid, tarvoManager, prefManager,
                                                      std::move(metrics));
    const auto factories = F2MessageListFactories::shared();
    if (factories) service->folderCountObserver_ = factories->makeFolderCountObserver(service->notifications_);
    service->composeObserver_ = std::make_shared<F2MessageComposeObserver>(service->notifications_, service);
    if (openOnWorker) {
        service->openOwnAccountOnWorker();
    } else {
        // Here the own account is finished before the service is returned. On the worker path the
        // caller gets the service at once and can use whenOpened to learn when the opening has
        // ended.
        service->makeInboxStatus(service->findOrCreateAccountForOwner(uuid));
    }
    service->remoteNotificationObserver_ = F2MessageRemoteNotificationObserver::observer();
    service->startObservingPreferences();
    return service;
}

// `own` is null when the queues could not be opened; the status is then made without an inbox.
// With no factories registered, both members stay as they are.
void F2MessageService::makeInboxStatus(const std::shared_ptr<const F2MessageAccount>& own) {
    const auto factories = F2MessageListFactories::shared();
    if (!factories) return;
    auto status = factories->makeInboxStatus(folderCountObserver_, uuid_, prefManager_.lock(),
                                             own ? own->mailbox(kF2TarvoMsgFolderIdAllIncoming) : nullptr);
    msgStatus_ = std::move(status.msgStatus);
    badgeNumberController_ = std::move(status.badgeNumberController);
}

void F2MessageService::openOwnAccountOnWorker() {
    {
        std::lock_guard lock(openingMutex_);
        // Set before the job is queued, so a lookup made right after this call already waits
        // instead of finding an empty table.
        ownOpening_ = OwnOpening::OpeningQueues;
    }
    // The worker's job keeps the service until the queues are open, so an opening never outlives
    // it; the main queue's job holds it weakly (a service gone by then has nothing to finish, and
    // a main queue that never runs again keeps nothing alive).
    auto self = shared_from_this();
    platform::dispatch::Queue::global()->async([self] {
        {
            std::lock_guard lock(self->openingMutex_);
            // Lets awaitOwnAccount recognise lookups made from inside openAccountQueues on this
            // thread; they would otherwise wait for the very work they are part of.
            self->openingThread_ = std::this_thread::get_id();
        }
        std::shared_ptr<F2MessageAccount> queues;
        try {
            // A failure leaves `queues` null, yet the state still moves on to QueuesOpen below.
            // The waiting main thread is thus released, and the finishing half runs without an
            // account.
            queues = self->openAccountQueues(self->uuid_);
        } catch (const std::exception& error) {
            KXLOG_ERROR(KXConsoleCategory::MESSAGE, "The user's mailboxes could not be opened: %s", error.what());
        }
        {
            std::lock_guard lock(self->openingMutex_);
            // Cleared together with publishing the result, because the pool may give this thread
            // other work, whose lookups have to wait like those of other threads.
            self->openingThread_ = {};
            self->openedOwnQueues_ = std::move(queues);
            self->ownOpening_ = OwnOpening::QueuesOpen;
        }
        self->openingChanged_.notify_all();
        platform::dispatch::Queue::main()->async([weak = std::weak_ptr<F2MessageService>(self)] {
            if (const auto service = weak.lock()) service->finishOwnAccount();
        });
    });
}

// The main thread's half of the opening, reached from the queued main job or from awaitOwnAccount,
// whichever comes first; the later one finds the state moved on and returns. The lock is held to
// take the queues and to publish the result, but not while finishing, since that may look up
// accounts and so take the same mutex.
void F2MessageService::finishOwnAccount() {
    std::shared_ptr<F2MessageAccount> queues;
    {
        std::lock_guard lock(openingMutex_);
        // Finished already by a main-thread caller that needed the account, or being finished
        // further up this thread's stack.
        if (ownOpening_ != OwnOpening::QueuesOpen || finishingOwnAccount_) return;
        finishingOwnAccount_ = true;
        queues = std::move(openedOwnQueues_);
    }
    try {
        makeInboxStatus(queues ? finishAccount(std::move(queues)) : nullptr);
    } catch (const std::exception& error) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "The user's account could not be finished: %s", error.what());
    }
    std::vector<std::function<void()>> opened;
    {
        std::lock_guard lock(openingMutex_);
        // Done is set after a failure too, or threads waiting in awaitOwnAccount would never wake.
        // The callbacks are swapped out under the same lock, so whenOpened either adds to this
        // list or sees Done, and none is lost.
        ownOpening_ = OwnOpening::Done;
        finishingOwnAccount_ = false;
        opened.swap(whenOpened_);
    }
    openingChanged_.notify_all();
    // Run without the lock, so a callback may itself call whenOpened or look up an account.
    for (const auto& onMain : opened) onMain();
}

// Holds lookups back until the own account is ready. Other threads wait for Done, which the main
// thread sets, so the main thread must not in turn block on one of them. The main thread waits for
// the queues and then finishes the account itself; waiting there for Done would be waiting for a
// job queued behind it.
void F2MessageService::awaitOwnAccount() const {
    std::unique_lock lock(openingMutex_);
    if (ownOpening_ == OwnOpening::Done || openingThread_ == std::this_thread::get_id()) return;
    if (!platform::isMainThread()) {
        openingChanged_.wait(lock, [this] { return ownOpening_ == OwnOpening::Done; });
        return;
    }
    // The account's second half is the main thread's own: it waits for the queues only.
    openingChanged_.wait(lock, [this] { return ownOpening_ != OwnOpening::OpeningQueues; });
    // finishOwnAccount takes openingMutex_ itself. In a call nested inside the finishing half it
    // returns at once, and the lookup goes on with the table as it stands.
    lock.unlock();
    // Finishing the account is the deferred end of the service's creation, not a change a reader makes.
    const_cast<F2MessageService*>(this)->finishOwnAccount();
}

// Runs the function once: immediately on the caller's thread if the opening is done, otherwise at
// the end of finishOwnAccount on the main thread. It signals the end of the opening and not its
// success, so the account may still be missing. An empty function is ignored.
void F2MessageService::whenOpened(std::function<void()> onMain) {
    if (!onMain) return;
    {
        std::lock_guard lock(openingMutex_);
        if (ownOpening_ != OwnOpening::Done) {
            whenOpened_.push_back(std::move(onMain));
            return;
        }
    }
    onMain();
}

// A null tarvoManager is accepted and leaves queueManager_ null. No account is opened here,
// because opening one needs pointers to the finished shared object.
F2MessageService::F2MessageService(std::shared_ptr<Tarvo::Sender> transport, std::int32_t uuid,
                                   const std::shared_ptr<KXATarvoManager>& tarvoManager,
                                   const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                   std::weak_ptr<F2MessageMetricsSink> metrics)
    : transport_(std::move(transport)),
      uuid_(uuid),
      tarvoManager_(tarvoManager),
      queueManager_(tarvoManager ? tarvoManager->manager() : nullptr),
      prefManager_(prefManager),
      settings_(F2MessageServiceSettingsModel::initWithTarvoPrefManager(prefManager)),
      notifications_(std::make_shared<F2MessageNotifications>()),
      metrics_(F2MessageMetrics::metricsWithF2Metrics(std::move(metrics))) {
    accountObserver_ = F2MessageAccountObserver::initWithNotifications(notifications_);
}

// Takes the preference observer off, then cuts the mailboxes, tags and folder lists loose from the
// service. Others may hold shared pointers to them, so they can outlive it and must stop
// reporting.
F2MessageService::~F2MessageService() {
    if (const auto manager = prefManager_.lock(); manager && preferenceObserver_)
        manager->removePreferenceObserver(preferenceObserver_, displayInHTMLKey());
    std::lock_guard lock(accountsMutex_);
    std::vector<std::shared_ptr<const F2MessageAccount>> accounts;
    for (const auto& [owner, account] : accountsKeyedByOwner_) accounts.push_back(account);
    // Read without openingMutex_: the worker's job owns the service until after it has stored the
    // queues, so it cannot be writing them now.
    if (openedOwnQueues_) accounts.push_back(openedOwnQueues_);  // opened, never finished
    for (const auto& account : accounts) {
        for (const auto& [id, mailbox] : account->mailboxTarvoQs) mailbox->disconnectNotifications();
        if (account->tagsTarvoQ) account->tagsTarvoQ->disconnectNotifications();
        if (account->folderList) account->folderList->setPendingUpdatesObserver({});
    }
}

// A lookup that does not open a new owner's account: null if there is none. It may wait for the
// user's own account, whichever owner is asked for.
std::shared_ptr<const F2MessageAccount> F2MessageService::accountForOwner(std::int32_t owner) const {
    awaitOwnAccount();
    std::lock_guard lock(accountsMutex_);
    const auto it = accountsKeyedByOwner_.find(owner);
    return it == accountsKeyedByOwner_.end() ? nullptr : it->second;
}

// Null when either the account or the mailbox is missing, which is why the tasks below test their
// mailbox.
std::shared_ptr<F2MessageMailboxTarvoQ> F2MessageService::mailboxForPath(const F2MessageFolderIdPath& path) const {
    const auto account = accountForOwner(path.owner);
    return account ? account->mailbox(path.folderId) : nullptr;
}

// Never returns null, so callers dereference the result directly. creationMutex_ spans both the
// check and the creation, so two threads asking for a new owner do not open its queues twice.
std::shared_ptr<const F2MessageAccount> F2MessageService::findOrCreateAccountForOwner(std::int32_t owner) {
    // Waited for before creationMutex_ is taken: a worker that held the mutex while waiting for
    // the main thread would block a main thread that wants to create an account.
    awaitOwnAccount();
    std::lock_guard creating(creationMutex_);
    if (auto account = accountForOwner(owner)) return account;
    return finishAccount(openAccountQueues(owner));
}

// First half of making an account. It does not touch the account table or the folder list, so it
// can run on a worker. The result is still private to the caller until finishAccount adds it to
// the table.
std::shared_ptr<F2MessageAccount> F2MessageService::openAccountQueues(std::int32_t owner) {
    const auto manager = tarvoManager_.lock();
    auto account = std::make_shared<F2MessageAccount>();
    account->owner = owner;
    // A mailbox whose queue opens here listens before the queue's first sync, so none of the
    // server's first changes goes by unheard; one whose queue was open already is connected below.
    std::set<std::string> connected;
    for (const char* id : kMailboxIds) {
        // Captures locals by reference, so it is valid just for this pass of the loop.
        const auto connect = [&](const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox) {
            mailbox->connectWithNotifications(notifications_, transport(), uuid_);
            connected.insert(id);
        };
        // A mailbox that could not be opened is left out of the map and the rest go on; later code
        // finds null for it.
        if (auto mailbox = F2MessageMailboxTarvoQ::mailboxTarvoQWithTarvoManager(manager, owner, id, settings_, connect))
            account->mailboxTarvoQs.emplace(id, std::move(mailbox));
    }
    // Folder objects for the four mailboxes. The inbox stands here as its tag, whereas its queue
    // above is opened under the all-incoming id.
    account->mailboxes = {F2MessageFolder::inboxTagForOwner(owner),
                          F2MessageFolder::mailboxWithIdPath({kF2TarvoMsgFolderIdOutbox, owner}),
                          F2MessageFolder::mailboxWithIdPath({kF2TarvoMsgFolderIdDraft, owner}),
                          F2MessageFolder::mailboxWithIdPath({kF2TarvoMsgFolderIdUnsent, owner})};
    account->tagsTarvoQ = F2MessageTagsTarvoQ::tagsTarvoQWithTarvoManager(manager, owner);
    account->contactsTarvoQ = F2ContactsTarvoQ::contactsTarvoQWithTarvoManager(manager, owner);  // not connected
    for (const char* id : kMailboxIds)
        if (const auto mailbox = account->mailbox(id); mailbox && !connected.count(id))
            mailbox->connectWithNotifications(notifications_, transport(), uuid_);
    const auto inbox = account->mailbox(kF2TarvoMsgFolderIdAllIncoming);
    // The backfill status is moved over from the tags queue before either backfill() below, so the
    // inbox already has it when they start.
    if (inbox && account->tagsTarvoQ) inbox->migrateBackfillStatusFromTagsQueue(account->tagsTarvoQ->tarvoQ());
    if (account->tagsTarvoQ) {
        account->tagsTarvoQ->connectWithNotifications(notifications_, transport());
        account->tagsTarvoQ->backfill();
    }
    if (inbox) inbox->backfill();
    return account;
}

// Second half: gives the opened queues to the count and compose observers, makes the folder list
// and the downloader, then adds the account to the table. The members are set before that step
// because other threads read the account from the table without holding a lock on it.
std::shared_ptr<const F2MessageAccount> F2MessageService::finishAccount(std::shared_ptr<F2MessageAccount> account) {
    const std::int32_t owner = account->owner;
    const auto inbox = account->mailbox(kF2TarvoMsgFolderIdAllIncoming);
    if (folderCountObserver_)
        for (const char* id : kMailboxIds) folderCountObserver_->startObservingMailbox(account->mailbox(id));
    if (const auto unsent = account->mailbox(kF2TarvoMsgFolderIdUnsent); unsent && composeObserver_)
        composeObserver_->addUnsentTarvoQ(unsent);
    if (const auto factories = F2MessageListFactories::shared()) {
        F2MessageListFactories::FolderListArguments arguments;
        // includeHidden, includeInbox and includeCategories are not set here and keep their
        // default of true.
        arguments.owner = owner;
        arguments.tagsTarvoQ = account->tagsTarvoQ;
        arguments.mailboxes = account->mailboxes;
        arguments.notifications = notifications_;
        arguments.prefManager = prefManager_;
        account->folderList = factories->makeFolderList(arguments);
    }
    if (const auto& list = account->folderList) {
        // Both pointers are weak. The list stores this callback, so a strong pointer to the list
        // would make it own itself, and one to the service would close a cycle through the account
        // table. The observer is set before start(), so a change reported during the start is
        // heard.
        std::weak_ptr<F2MessageService> weakService = weak_from_this();
        std::weak_ptr<F2MessageServiceFolderList> weakList = list;
        list->setPendingUpdatesObserver([weakService, weakList] {
            const auto service = weakService.lock();
            const auto folderList = weakList.lock();
            if (service && folderList) service->folderListHasPendingUpdates(folderList);
        });
        list->start();
    }
    const auto sender = transport();
    account->backgroundDownloader =
        std::make_shared<F2MessageContentBackgroundDownloader>(weak_from_this(), inbox, notifications_,
                                                             sender ? sender->transport() : nullptr);
    {
        std::lock_guard lock(accountsMutex_);
        accountsKeyedByOwner_.emplace(owner, account);
    }
    // Switched on once the account is in the table, so that its first batch finds its mailbox.
    account->backgroundDownloader->setShouldBackgroundDownloadMessageContent(shouldBackgroundFetchMessages_);
    return account;
}

F2MessageFolderIdPath F2MessageService::mainUserInboxTagIdPath() const { return {kF2TarvoMsgFolderIdInboxTag, uuid_}; }

// Opens the owner's account if there is none yet, so this question can create queues. nullopt
// covers a missing mailbox as well as one without a fetch time.
std::optional<platform::Date> F2MessageService::lastFetchedForOwner(std::int32_t owner, const std::string& mailboxId) {
    const auto mailbox = findOrCreateAccountForOwner(owner)->mailbox(mailboxId);
    return mailbox ? mailbox->lastFetched() : std::nullopt;
}

std::shared_ptr<F2MessageServiceFolderList> F2MessageService::folderListForOwner(std::int32_t owner) {
    return findOrCreateAccountForOwner(owner)->folderList;
}

// A folder that can be made from its path alone needs no account. Otherwise the owner's account is
// opened if necessary and the id is looked up in its folder list; an unknown id, or an account
// without a list, gives null.
F2MessageFolder::Ptr F2MessageService::folderAtIdPath(const F2MessageFolderIdPath& path) {
    if (auto folder = F2MessageFolder::folderWithIdPath(path)) return folder;
    const auto list = findOrCreateAccountForOwner(path.owner)->folderList;
    const auto index = list ? list->indexForTagId(path.folderId) : std::nullopt;
    return index ? list->tagAtIndex(*index) : nullptr;
}

// Collects bursts of reports. Three in quick succession get generations 1, 2 and 3; the blocks for
// 1 and 2 find 3 on waking and stop, and the third processes the updates. Each report therefore
// restarts the delay.
void F2MessageService::folderListHasPendingUpdates(const std::shared_ptr<F2MessageServiceFolderList>& list) {
    if (!list->hasPendingUpdates()) return;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(folderUpdatesMutex_);
        // The address serves as a key and is not followed; the delayed block reaches the list
        // through its weak pointer.
        generation = ++folderUpdateGenerations_[list.get()];
    }
    // A later report within the delay replaces this one: the burst is processed once.
    std::weak_ptr<F2MessageService> weakService = weak_from_this();
    std::weak_ptr<F2MessageServiceFolderList> weakList = list;
    platform::dispatch::Queue::main()->after(kFolderListUpdateDelay, [weakService, weakList, generation] {
        const auto service = weakService.lock();
        const auto folderList = weakList.lock();
        if (!service || !folderList) return;
        {
            std::lock_guard lock(service->folderUpdatesMutex_);
            if (service->folderUpdateGenerations_[folderList.get()] != generation) return;
        }
        // Called after the lock is released, because processing may change the pending flag and so
        // lead back into folderListHasPendingUpdates, which takes the same mutex.
        folderList->processUpdates();
    });
}

std::shared_ptr<F2ContactsTarvoQ> F2MessageService::contactsTarvoQForOwner(std::int32_t owner) {
    return findOrCreateAccountForOwner(owner)->contactsTarvoQ;
}

// Drafts and unsent messages are left out of a search. The folders are made from their paths, so
// no account has to be open.
std::vector<F2MessageFolder::Ptr> F2MessageService::foldersToSearchForOwner(std::int32_t owner) const {
    return {F2MessageFolder::mailboxWithIdPath({kF2TarvoMsgFolderIdAllIncoming, owner}),
            F2MessageFolder::mailboxWithIdPath({kF2TarvoMsgFolderIdOutbox, owner})};
}

// False also when the owner's account or the mailbox is missing; asking does not open an account
// for a new owner.
bool F2MessageService::mayHaveBackfilledFolder(const F2MessageFolder& folder) const {
    const auto mailbox = mailboxForPath({folder.mailboxId(), folder.idPath().owner});
    return mailbox && mailbox->mayHaveBackfilledFolderId(folder.folderId());
}

F2MessageService::MailboxGroups<F2MessageHeader::Ptr> F2MessageService::groupMessagesByMailbox(
    const std::vector<F2MessageHeader::Ptr>& headers) {
    // A null header yields a null path and is dropped by the grouping, so tasks receive slices
    // without null headers.
    return groupByMailbox(headers, [](const F2MessageHeader::Ptr& h) { return h ? &h->indexPath() : nullptr; });
}

F2MessageService::MailboxGroups<F2MessageIndexPath> F2MessageService::groupMessageIndexPathsByMailbox(
    const std::vector<F2MessageIndexPath>& indexPaths) {
    return groupByMailbox(indexPaths, [](const F2MessageIndexPath& p) { return &p; });
}

// Runs the task for each mailbox in a block of its own: slices of one mailbox stay in order, while
// different mailboxes may overlap on a concurrent queue. A block keeps the service alive until it
// ends. It looks its mailbox up itself, so a wait for the own account falls on the queue and not
// on the caller, and the task gets null if there is no mailbox. A null queue runs everything on
// the calling thread before returning.
void F2MessageService::performTarvoQTask(const HeaderTask& task, const std::vector<F2MessageHeader::Ptr>& headers,
                                         unsigned size, const std::shared_ptr<platform::dispatch::Queue>& queue) {
    const auto groups = groupMessagesByMailbox(headers);
    auto self = shared_from_this();
    for (const auto& [path, slice] : groups) {
        auto work = [self, task, path, slice, size] { runSlices(task, self->mailboxForPath(path), slice, size); };
        if (queue) queue->async(std::move(work));
        else work();
    }
}

void F2MessageService::performTarvoQTask(const HeaderTask& task, const std::vector<F2MessageHeader::Ptr>& headers,
                                         unsigned size) {
    performTarvoQTask(task, headers, size, lowPriority());
}

// The same for bare index paths, without the choice of queue: the work goes to the low-priority
// one.
void F2MessageService::performTarvoQTask(const IndexPathTask& task, const std::vector<F2MessageIndexPath>& indexPaths,
                                         unsigned size) {
    const auto groups = groupMessageIndexPathsByMailbox(indexPaths);
    auto self = shared_from_this();
    for (const auto& [path, slice] : groups)
        lowPriority()->async([self, task, path, slice, size] { runSlices(task, self->mailboxForPath(path), slice, size); });
}

// Without a sender, `error` is called with ConnectionError before this returns, so a caller must
// not hold a lock that its error callback needs. `error` may be empty; the wrapper tests it and
// turns the sender's error into an int.
void F2MessageService::send(std::int32_t applicationId, const std::string& text,
                            std::function<void(const Json::Value&)> response, std::function<void(int)> error) const {
    const auto sender = transport();
    if (!sender) {
        if (error) error(Tarvo::Sender::ConnectionError);
        return;
    }
    sender->createWithCallback(applicationId, text, std::move(response),
                                   [error = std::move(error)](Tarvo::Sender::Error e) {
                                       if (error) error(static_cast<int>(e));
                                   })
        ->send();
}

// The flag is stored first, and finishAccount reads it after adding its account to the table. An
// account added too late for the copy below therefore picks up the flag by itself.
void F2MessageService::setBackgroundDownloadContentFlag(bool value) {
    shouldBackgroundFetchMessages_ = value;
    std::vector<std::shared_ptr<const F2MessageAccount>> accounts;
    {
        std::lock_guard lock(accountsMutex_);
        for (const auto& [owner, account] : accountsKeyedByOwner_) accounts.push_back(account);
    }
    // Called on a copy and without accountsMutex_, which a mailbox lookup made by a downloader
    // would need.
    for (const auto& account : accounts)
        if (account->backgroundDownloader) account->backgroundDownloader->setShouldBackgroundDownloadMessageContent(value);
}

// Uses weak_from_this(), so it has to run after make_shared. Without a preference manager there is
// no observer, and the flag starts as false.
void F2MessageService::startObservingPreferences() {
    if (const auto manager = prefManager_.lock()) {
        preferenceObserver_ = std::make_shared<PreferenceObserver>(weak_from_this());
        manager->addPreferenceObserver(preferenceObserver_, displayInHTMLKey());
    }
    shouldFetchRTMessageContent_ = fetchDisplayInHTMLPref();
}

// True when the stored preference asks for HTML and rich text is enabled as well; without a
// manager it is false.
bool F2MessageService::fetchDisplayInHTMLPref() const {
    const auto manager = prefManager_.lock();
    if (!manager) return false;
    return KXARteSettings::extractDisplayInHTMLPrefFromMessagePrefsJson(manager->valueForPrefKey(displayInHTMLKey())) &&
           KXARteSettings::isRichTextEnabled(manager);
}

// Takes the new value as delivered instead of reading it back from the manager, but asks again
// whether rich text is enabled.
void F2MessageService::tarvoPrefPreferenceUpdated(const std::optional<std::string>& prefValue) {
    const auto manager = prefManager_.lock();
    shouldFetchRTMessageContent_ = manager && KXARteSettings::extractDisplayInHTMLPrefFromMessagePrefsJson(prefValue) &&
                                   KXARteSettings::isRichTextEnabled(manager);
}

// ---- Content.

void F2MessageService::requestMessageContent(const F2MessageIndexPath& indexPath, unsigned options) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s requestMessageContent %s %u", description().c_str(),
                indexPath.description().c_str(), options);
    const auto mailbox = mailboxForPath(indexPath.mailboxIdPath());
    if (!mailbox || indexPath.messageId().empty()) return;
    auto self = shared_from_this();
    // A held copy in the wanted form is posted; one that needs the other form starts a fetch built
    // on it. kContentOptionNoNotification silences the posting of the held copy alone: a server
    // reply is stored with the post option either way.
    if (mailbox->hasMessageContentForId(indexPath.messageId())) {
        mailbox->fetchMessageContentForId(indexPath.messageId(), [self, indexPath, mailbox, options](const F2MessageContent::Ptr& held) {
            if (F2MessageContentRules::isAlternateContentFetchRequiredWithMessageContent(*held, self->shouldFetchRTMessageContent()))
                self->fetchMessageContentWithIndexPath(indexPath, mailbox, held, options);
            else if (!(options & kContentOptionNoNotification))
                self->notifications_->postMessageContent(held);
        });
        // Without the refresh option the held copy settles the matter. With it, a request starting
        // from an empty content goes out as well.
        if (!(options & kContentOptionRefresh)) return;
    }
    fetchMessageContentWithIndexPath(indexPath, mailbox, F2MessageContent::emptyContent(indexPath), options);
}

// The second flag is inverted on the way: refresh true with generateContentNotification false sets
// both options, while false with true sets neither.
void F2MessageService::requestMessageContent(const F2MessageIndexPath& indexPath, bool refresh,
                                             bool generateContentNotification) {
    requestMessageContent(indexPath, (refresh ? kContentOptionRefresh : 0u) |
                                         (generateContentNotification ? 0u : kContentOptionNoNotification));
}

// A quiet check: a held copy in the wanted form leads to nothing, while a copy in the other form,
// or none at all, starts a fetch.
void F2MessageService::checkMessageContentFormat(const F2MessageIndexPath& indexPath) {
    requestMessageContent(indexPath, false, false);
}

void F2MessageService::fetchMessageContentWithIndexPath(const F2MessageIndexPath& indexPath,
                                           const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox,
                                           const F2MessageContent::Ptr& existing, unsigned options) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fetchMessageContent %s", description().c_str(),
                indexPath.description().c_str());
    if (!mailbox || !existing) return;
    // Read once, so that the request and the time stamp concern the same form even if the
    // preference changes in between.
    const bool richText = shouldFetchRTMessageContent();
    const F2MessageFetchContentRequest request(indexPath.mailboxIdPath(), {indexPath.messageId()}, richText,
                                               (options & kContentOptionIncludeEvents) != 0);
    // The device copy holds the time of this request until the reply is stored, so the same form
    // is not asked for again within a few seconds, even when the request fails. The request goes
    // out once the stamp is stored: a quick reply is never overwritten by the stamp.
    const auto stamped = F2MessageContentRules::addRqTimeStampToMessageContent(*existing, richText);
    auto self = shared_from_this();
    lowPriority()->async([self, indexPath, mailbox, stamped, text = request.text()] {
        mailbox->addOrUpdateMessageContent(stamped, 0);
        self->sendContentRequest(indexPath, mailbox, stamped, text);
    });
}

// The second step of a fetch, run once the stamped copy is stored. Returned contents are merged
// with that copy, stored and posted. A reply that cannot be read posts an error, whereas a
// transport error is logged.
void F2MessageService::sendContentRequest(const F2MessageIndexPath& indexPath,
                                          const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox,
                                          const F2MessageContent::Ptr& stamped, const std::string& text) {
    auto self = shared_from_this();
    send(
        kMessagesApplicationId, text,
        [self, indexPath, mailbox, stamped](const Json::Value& reply) {
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fetchMessageContent %s responseCallback",
                        self->description().c_str(), indexPath.description().c_str());
            const auto response =
                F2MessageFetchContentResponse::fromJSONObject(reply, indexPath.mailboxIdPath(), {indexPath.messageId()});
            if (!response) {
                self->notifications_->postMessageContentError(platform::Error(kF2MessageContentRequestDomain, -1));
                return;
            }
            for (const auto& content : response->messages())
                mailbox->addOrUpdateMessageContent(F2MessageContentRules::mergeMessageContent(*stamped, *content),
                                                   F2MessageMailboxTarvoQ::kContentOptionPost);
            // Events carry index paths of their own, so they go through addMessages, which sorts
            // them by mailbox.
            if (!response->events().empty()) self->addMessages(response->events());
        },
        [self, indexPath](int error) {
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fetchMessageContent %s transport error:%d",
                        self->description().c_str(), indexPath.description().c_str(), error);
        });
}

// The slice size is the number of headers, so a mailbox gets one request with all its ids, and the
// outcome is reported per mailbox: five messages in two mailboxes lead to two requests and two
// reports. An empty list has no groups, so neither callback is called.
void F2MessageService::requestMessageContentForMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool,
                                                        std::function<void()> completion, std::function<void()> error) {
    auto self = shared_from_this();
    const auto size = static_cast<unsigned>(std::max<std::size_t>(headers.size(), 1));
    performTarvoQTask(
        [self, completion, error](const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox,
                                  const std::vector<F2MessageHeader::Ptr>& slice) {
            // A mailbox without an account or queue cannot be asked: reported as a failure.
            if (!mailbox || slice.empty()) {
                if (error) error();
                return;
            }
            std::vector<std::string> ids;
            for (const auto& header : slice) ids.push_back(header->messageId());
            const auto mailboxPath = slice.front()->indexPath().mailboxIdPath();
            const F2MessageFetchContentRequest request(mailboxPath, ids, self->shouldFetchRTMessageContent(), false);
            self->send(
                kMessagesApplicationId, request.text(),
                [mailbox, mailboxPath, ids, completion, error](const Json::Value& reply) {
                    // The set of ids asked for goes to the parser along with the reply; the vector
                    // is kept for the check of missing ids further down.
                    const std::unordered_set<std::string> asked(ids.begin(), ids.end());
                    const auto response = F2MessageFetchContentResponse::fromJSONObject(reply, mailboxPath, asked);
                    if (!response) {
                        if (error) error();
                        return;
                    }
                    std::unordered_set<std::string> returned;
                    for (const auto& content : response->messages()) {
                        // The fix-up changes a copy of the JSON, from which a new content is made,
                        // so the parsed reply stays as it was.
                        Json::Value json = content->json();
                        F2MessageContentRules::fixupMissingContentElementsForEmptyMessages(json);
                        mailbox->addOrUpdateMessageContent(F2MessageContent::fromJSONObject(std::move(json), content->indexPath()),
                                                           F2MessageMailboxTarvoQ::kContentOptionPost);
                        returned.insert(content->messageId());
                    }
                    // Ids that were asked for but not returned are marked as failed in the
                    // mailbox's metadata. completion is still called afterwards, so a partial
                    // reply does not count as an error.
                    for (const auto& id : ids)
                        if (!returned.count(id))
                            mailbox->setMetadata("1", kF2MessageFetchContentFailedMetadataKey, id);
                    if (completion) completion();
                },
                [error](int code) {
                    KXLOG_WARN(KXConsoleCategory::MESSAGE,
                               "Bulk mesage content fetch failed - TarvoTransportError code: %i\n", code);
                    if (error) error();
                });
        },
        headers, size);
}

// ---- Message operations.

void F2MessageService::requestMessageHeader(const F2MessageIndexPath& indexPath) {
    const auto mailbox = mailboxForPath(indexPath.mailboxIdPath());
    if (!mailbox) return;
    // The callback holds the notifications and not the service, so a header that arrives late does
    // not prolong the service's life.
    auto notifications = notifications_;
    mailbox->fetchMessageHeaderForId(indexPath.messageId(), [notifications, indexPath](const F2MessageHeader::Ptr& header) {
        // The same header as old and new: every observer redraws the message.
        if (header) notifications->postMessageUpdate(header, header, indexPath);
    });
}

// The null queue makes this synchronous: on return the mailboxes have been handed their messages.
// The size is so large that a mailbox gets its messages in one call and not in batches.
void F2MessageService::addMessages(const std::vector<F2MessageHeader::Ptr>& headers) {
    performTarvoQTask(
        [](const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox, const std::vector<F2MessageHeader::Ptr>& slice) {
            if (mailbox) mailbox->addMessages(slice);
        },
        headers, 2147483647u, nullptr);
}

// Works from paths alone, so no headers have to be loaded first. A path listed twice is refreshed
// once, because the grouping drops repeats.
void F2MessageService::refreshMessagesAtIndexPaths(const std::vector<F2MessageIndexPath>& indexPaths) {
    performTarvoQTask(
        [](const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox, const std::vector<F2MessageIndexPath>& slice) {
            if (!mailbox) return;
            std::vector<std::string> ids;
            for (const auto& path : slice) ids.push_back(path.messageId());
            mailbox->refreshMessagesWithIds(ids);
        },
        indexPaths, kDefaultBatchSize);
}

// A single header takes the same route as a batch, so the change is made on the low-priority queue
// and a null header is dropped by the grouping.
void F2MessageService::updateMessageTags(const F2MessageHeader::Ptr& header, const std::vector<std::string>& added,
                                         const std::vector<std::string>& removed) {
    performTarvoQTask(
        [added, removed](const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox,
                         const std::vector<F2MessageHeader::Ptr>& slice) {
            if (mailbox)
                for (const auto& h : slice) mailbox->updateTags(h, added, removed);
        },
        {header}, kDefaultBatchSize);
}

// Returns before the change is made: the work is queued per mailbox, in slices of
// kDefaultBatchSize. Messages of several mailboxes may be passed together.
void F2MessageService::updateMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool value,
                                      const std::string& flag) {
    performTarvoQTask(
        [value, flag](const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox, const std::vector<F2MessageHeader::Ptr>& slice) {
            if (mailbox) mailbox->updateMessages(slice, value, flag);
        },
        headers, kDefaultBatchSize);
}

// Queued in batches like updateMessages, so the messages are still in their mailboxes when this
// returns.
void F2MessageService::deleteMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool reportSuspicious) {
    performTarvoQTask(
        [reportSuspicious](const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox,
                           const std::vector<F2MessageHeader::Ptr>& slice) {
            if (mailbox) mailbox->deleteMessages(slice, reportSuspicious);
        },
        headers, kDefaultBatchSize);
}

// Works on the calling thread and returns the new draft, or null with nothing changed when the
// account or one of the two mailboxes is missing. The message keeps its id and owner; its folder
// becomes the drafts mailbox.
std::shared_ptr<const F2DraftMessage> F2MessageService::moveUnsentMessageToDraft(
    const std::shared_ptr<const F2DraftMessage>& message) {
    if (!message) return nullptr;
    const auto account = accountForOwner(message->indexPath().owner());
    const auto drafts = account ? account->mailbox(kF2TarvoMsgFolderIdDraft) : nullptr;
    const auto unsent = account ? account->mailbox(kF2TarvoMsgFolderIdUnsent) : nullptr;
    if (!drafts || !unsent) return nullptr;
    // A draft of the drafts mailbox: addressed there, and of the draft kind the mail engine reads
    // (an unsent kind would make the engine's next send leave the draft behind).
    Json::Value json = message->json();
    json["state"] = 0;
    json["pendingType"] = 6;
    auto draft = std::make_shared<const F2DraftMessage>(
        std::move(json), F2MessageIndexPath(message->messageId(), kF2TarvoMsgFolderIdDraft, message->indexPath().owner()));
    // Stored as a draft first and deleted from unsent second, so a stop between the two leaves the
    // message in both places and not in neither.
    drafts->addOrUpdateLocalMessages({draft});
    unsent->deleteMessages({message}, false);
    return draft;
}

// The outbox does the sending and is given the unsent mailbox along with the message; that one may
// be null. Without an open account or an outbox nothing happens.
void F2MessageService::sendMessage(const std::shared_ptr<const F2DraftMessage>& message) {
    if (!message) return;
    const auto account = accountForOwner(message->indexPath().owner());
    const auto outbox = account ? account->mailbox(kF2TarvoMsgFolderIdOutbox) : nullptr;
    if (outbox) outbox->sendMessage(*message, account->mailbox(kF2TarvoMsgFolderIdUnsent));
}

// One request goes out per mailbox, as in requestMessageContentForMessages. Failures are not
// reported to the caller: a transport error is logged and a reply that cannot be read is dropped.
void F2MessageService::retractMessages(const std::vector<F2MessageHeader::Ptr>& headers) {
    auto self = shared_from_this();
    const auto size = static_cast<unsigned>(std::max<std::size_t>(headers.size(), 1));
    performTarvoQTask(
        [self](const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox, const std::vector<F2MessageHeader::Ptr>& slice) {
            if (!mailbox || slice.empty()) return;
            std::vector<std::string> ids;
            for (const auto& header : slice) ids.push_back(header->messageId());
            // The retract is the signed-in user's, also for the messages of a shared mailbox.
            auto request = F2MessageRetractRequest::retractRequest();
            request.setOwnerAndIds(self->uuid_, ids);
            const auto mailboxPath = slice.front()->indexPath().mailboxIdPath();
            self->send(
                kMessagesApplicationId, request.text(),
                [mailbox, mailboxPath, ids](const Json::Value& reply) {
                    const auto response = F2MessageFetchContentResponse::fromJSONObject(
                        reply, mailboxPath, std::unordered_set<std::string>(ids.begin(), ids.end()));
                    if (!response) return;
                    // The reply is stored with the recipients-only option and without a merge,
                    // unlike the reply to a content fetch.
                    for (const auto& content : response->messages())
                        mailbox->addOrUpdateMessageContent(content, F2MessageMailboxTarvoQ::kContentOptionPost |
                                                                        F2MessageMailboxTarvoQ::kContentOptionRecipientsOnly);
                },
                [self](int code) {
                    KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s retractMessages transport error:%d",
                                self->description().c_str(), code);
                });
        },
        headers, size);
}

// Remembered per message, by its full index path, so the same message id in another mailbox or for
// another owner is a separate entry.
void F2MessageService::setShowPicturesForIndexPath(const F2MessageIndexPath& indexPath) {
    std::lock_guard lock(picturesMutex_);
    showPicturesCache_.insert(indexPath);
}

bool F2MessageService::showPicturesForIndexPath(const F2MessageIndexPath& indexPath) const {
    std::lock_guard lock(picturesMutex_);
    return showPicturesCache_.count(indexPath) != 0;
}

// ---- Folder operations.

bool F2MessageService::isEditableFolderId(const std::string& folderId) const {
    // The gate for addOrUpdateFolder and deleteFolderAtIdPath: server mailboxes, local mailboxes
    // and the inbox tag cannot be changed or removed through them.
    return !F2TarvoMsgFolderIds::isServerMailbox(folderId) && !F2TarvoMsgFolderIds::isLocalMailbox(folderId) &&
           folderId != kF2TarvoMsgFolderIdInboxTag;
}

// A folder that may not be edited is refused with a log entry. A missing account or tags queue is
// passed over without one, and no account is opened for the change.
void F2MessageService::addOrUpdateFolder(const F2MessageFolder& folder) {
    if (!isEditableFolderId(folder.folderId())) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s addOrUpdateFolder %s not allowed", description().c_str(),
                    folder.description().c_str());
        return;
    }
    if (const auto account = accountForOwner(folder.idPath().owner); account && account->tagsTarvoQ)
        account->tagsTarvoQ->addOrUpdateTag(folder);
}

// Checked like addOrUpdateFolder; applyAction is handed to the tags queue as given and is not
// examined here.
void F2MessageService::deleteFolderAtIdPath(const F2MessageFolderIdPath& path, const std::string& applyAction) {
    if (!isEditableFolderId(path.folderId)) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s deleteFolderAtIdPath %s %s not allowed", description().c_str(),
                    path.description().c_str(), applyAction.c_str());
        return;
    }
    if (const auto account = accountForOwner(path.owner); account && account->tagsTarvoQ)
        account->tagsTarvoQ->deleteTagWithId(path.folderId, applyAction);
}

// Meant for a folder inside the inbox: its mailbox must be the all-incoming one, while the folder
// itself must not be that mailbox. Folders of other mailboxes are ignored.
void F2MessageService::clearEnvelope(const F2MessageFolder& folder) {
    if (folder.mailboxId() != kF2TarvoMsgFolderIdAllIncoming || folder.folderId() == kF2TarvoMsgFolderIdAllIncoming) return;
    const F2TarvoTagsClearEnvelopeRequest request(folder.idPath().owner, folder.folderId());
    send(kTagsApplicationId, request.text(), nullptr, nullptr);  // the outcome is of no interest
}

// Kept under the same condition as clearEnvelope. nullopt can mean that the folder does not
// qualify, that the inbox is not open, or that the inbox has no time for it.
std::optional<platform::Date> F2MessageService::getTimeLastEnteringFolder(const F2MessageFolder& folder) const {
    if (folder.mailboxId() != kF2TarvoMsgFolderIdAllIncoming || folder.folderId() == kF2TarvoMsgFolderIdAllIncoming)
        return std::nullopt;
    const auto inbox = mailboxForPath({kF2TarvoMsgFolderIdAllIncoming, folder.idPath().owner});
    return inbox ? inbox->getTimeLastEnteringFolderWithId(folder.folderId()) : std::nullopt;
}

// Ignored under the same condition as the getter, so the two agree on which folders have a time.
// The date is passed on as it is, nullopt included.
void F2MessageService::setTimeLastEnteringFolder(std::optional<platform::Date> date, const F2MessageFolder& folder) {
    if (folder.mailboxId() != kF2TarvoMsgFolderIdAllIncoming || folder.folderId() == kF2TarvoMsgFolderIdAllIncoming) return;
    if (const auto inbox = mailboxForPath({kF2TarvoMsgFolderIdAllIncoming, folder.idPath().owner}))
        inbox->setTimeLastEnteringFolderWithId(date, folder.folderId());
}
