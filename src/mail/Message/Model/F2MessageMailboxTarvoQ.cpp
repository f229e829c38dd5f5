/*
 * Keeps one mailbox of one owner on top of a TarvoQ queue and its store: listing, searching,
 * editing and counting messages. A factory opens the queue, then connectWithNotifications attaches
 * the store's listeners, the backfill helper and the index setup. Changes reported by the store
 * and edits made here both end as old and new header pairs posted to the notifications. Two serial
 * queues order the background work, one for backfills and one for the gap records kept in the
 * queue's metadata. Inbox and outbox also have a size limit, which trims the oldest messages and
 * moves the gap positions with them.
 */
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <future>
#include <stdexcept>

#include "platform/dispatch/Queue.h"
#include "src/datacore/TarvoQ/Activity.h"
#include "src/datacore/TarvoQ/Backfill.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/Index/MatchSet.h"
#include "src/datacore/TarvoQ/ItemCursor.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoQ/Transaction.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/API/F2MessageRequests.h"
#include "src/mail/Message/API/F2MessageTagRequests.h"
#include "src/mail/Message/Model/F2MessageContent.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"

namespace {

// Metadata record of the form {"versions":[...]}, read and completed by setupIndexing.
constexpr const char* kIndexKey = "index";
constexpr const char* kLastFetchedKey = "lastFetched";
// Maps a backfill key to the holder {"id","timestamp"} of the oldest message backfilled for that
// folder. Removing old messages later moves the holder up.
constexpr const char* kGapKey = "gap";
// Gap holders of backfills whose answer (naming their folder) had not been recorded yet, by the
// backfill's id: a backfill's messages may come in before its answer.
constexpr const char* kGapPendingKey = "gapPending";
// Looked up in setupIndexing as a sign that the mailbox had been backfilled before it had an index
// record.
constexpr const char* kBackfillKey = "backfill";

// Without indentation the JSON stays on one line, which suits the gap log lines that use it.
std::string mailboxCompactText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// A filter whose evaluation of a message fails (an expression over its work limit, say) does not
// take the message; the query goes on with the next one.
bool filterTakes(const F2MessageQueryFilter& filter, const F2MessageHeader& header, int options) {
    try {
        return filter.evaluateMessage(header, options);
    } catch (const std::exception&) {
        KXLOG_WARN(KXConsoleCategory::MESSAGE, "F2MessageMailboxTarvoQ evaluateMessage %s options:%d failed: no match",
                   header.indexPath().description().c_str(), options);
        return false;
    }
}

}  // namespace

// The queue name picks which queue the manager opens. An id outside these four gives an empty
// name, and the factory then returns null instead of opening a queue.
std::string F2MessageMailboxTarvoQ::queueNameForMailboxId(const std::string& mailboxId) {
    if (mailboxId == kF2TarvoMsgFolderIdAllIncoming) return "MSG_INBOX";
    if (mailboxId == kF2TarvoMsgFolderIdOutbox) return "MSG_OUTBOX";
    if (mailboxId == kF2TarvoMsgFolderIdDraft) return "LOCAL_DRAFT";
    if (mailboxId == kF2TarvoMsgFolderIdUnsent) return "LOCAL_UNSENT";
    return {};
}

// Greatest number of messages kept on the device. No value means no trimming:
// applyLimitIfNecessary returns at once, as for drafts and unsent messages.
std::optional<std::int64_t> F2MessageMailboxTarvoQ::limitForMailboxId(const std::string& mailboxId) {
    if (mailboxId == kF2TarvoMsgFolderIdAllIncoming) return 3000;
    if (mailboxId == kF2TarvoMsgFolderIdOutbox) return 1000;
    return std::nullopt;
}

// Returns null when there is no manager or the mailbox id has no queue name, so callers have to
// check the result. The object returned is not connected yet: it has no listeners and no backfill
// until connectWithNotifications is called.
std::shared_ptr<F2MessageMailboxTarvoQ> F2MessageMailboxTarvoQ::mailboxTarvoQWithTarvoManager(
    const std::shared_ptr<KXATarvoManager>& manager, std::int32_t owner, const std::string& mailboxId,
    std::shared_ptr<F2MessageServiceSettingsModel> settings, const BeforeSync& beforeSync) {
    const auto queues = manager ? manager->manager() : nullptr;
    const std::string name = queueNameForMailboxId(mailboxId);
    if (!queues || name.empty()) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2MessageMailboxTarvoQ %d.%s failed to get TarvoQ manager", owner,
                    mailboxId.c_str());
        return nullptr;
    }
    std::shared_ptr<F2MessageMailboxTarvoQ> made;
    // The callback gets the freshly opened core and fills the local pointer by reference, so it
    // has to run before findOrCreate returns. Building the mailbox in there lets beforeSync reach
    // it at that early moment.
    const auto core = queues->findOrCreate(owner, name, [&](const std::shared_ptr<Tarvo::Q::Core>& opened) {
        made = std::make_shared<F2MessageMailboxTarvoQ>(opened, owner, mailboxId, limitForMailboxId(mailboxId), settings);
        if (beforeSync) beforeSync(made);
    });
    // Nothing was made when the core was open already. That core then gets a further mailbox
    // object around it, and beforeSync is not run.
    if (made) return made;
    return std::make_shared<F2MessageMailboxTarvoQ>(core, owner, mailboxId, limitForMailboxId(mailboxId),
                                                    std::move(settings));
}

// Only stores its parts and creates the two serial queues. It must not call shared_from_this,
// since no shared pointer owns the object during construction; that is left to
// connectWithNotifications.
F2MessageMailboxTarvoQ::F2MessageMailboxTarvoQ(std::shared_ptr<Tarvo::Q::Core> tarvoQ, std::int32_t owner,
                                               const std::string& mailboxId, std::optional<std::int64_t> limit,
                                               std::shared_ptr<F2MessageServiceSettingsModel> settings)
    : tarvoQ_(std::move(tarvoQ)),
      limit_(limit),
      settings_(std::move(settings)),
      folder_(F2MessageFolder::mailboxWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId(mailboxId, owner))),
      backfillDispatchQueue_(platform::dispatch::Queue::serial("F2MessageMailboxTarvoQ.backfill")),
      gapMaintenanceDispatchQueue_(platform::dispatch::Queue::serial("F2MessageMailboxTarvoQ.gapMaintenance")) {}

F2MessageMailboxTarvoQ::~F2MessageMailboxTarvoQ() { disconnectNotifications(); }

// The object must be owned by a shared pointer here. The order matters: notifications_ and the
// helper are set before the listeners are added, because the listener callbacks use both.
void F2MessageMailboxTarvoQ::connectWithNotifications(std::shared_ptr<F2MessageNotifications> notifications,
                                                      std::shared_ptr<Tarvo::Sender> sender, std::int64_t signedInUser) {
    notifications_ = std::move(notifications);
    // The listeners hold the mailbox weakly. The mailbox owns the core and the core leads to the
    // store with its listeners, so a strong pointer there would keep the mailbox alive for good.
    std::weak_ptr<F2MessageMailboxTarvoQ> weak = shared_from_this();
    // Without a sender (no session) nothing can be backfilled: no helper.
    if (sender) {
        backfillHelper_ = Tarvo::Q::Backfill::create(
            std::move(sender), tarvoQ_,
            [weak](const std::string& key, std::int32_t& applicationId, std::string& request) {
                if (const auto self = weak.lock()) self->onBackfillWithKey(key, applicationId, request);
            });
        // The queued block owns the helper through its own copy and does not touch the mailbox,
        // which may be gone when the block runs.
        const auto helper = backfillHelper_;
        // The queue is serial, so the old backfill status is migrated before a fill that is queued
        // after this point.
        backfillDispatchQueue_->async([helper] { helper->migrateLegacyBackfillStatus(); });
    }

    // Sets hasOldIndexing_, which the comparison with the settings just below depends on.
    setupIndexing();
    // Written only when it changes what this device reads: a fresh user's inbox (no old index,
    // which reads as absent) adds no preference, so the user still counts as new to the application.
    if (settings_ && signedInUser == owner() && mailboxId() == kF2TarvoMsgFolderIdAllIncoming &&
        settings_->hasOldIndex() != hasOldIndexing_)
        settings_->setHasOldIndex(hasOldIndexing_);

    // A holder beside the mail engine's own (the outbox is read by both): listeners of its own.
    const auto& store = tarvoQ_->store();
    // A second connect replaces the earlier listeners; without the removal each change would be
    // handled twice.
    if (storeListeners_) store->removeListeners(*storeListeners_);
    storeListeners_ = store->addListeners({
        .addOrUpdate = {},
        // The store has read the enrichment for its word index: the header is made from that.
        .addOrUpdateParsed =
            [weak](const std::string& id, const std::string& original, const std::string& enrichment,
                   Json::Value* parsed) {
                if (const auto self = weak.lock()) self->onAddOrUpdateItemId(id, original, enrichment, parsed);
            },
        .erase =
            [weak](const std::string& id, const std::string& original) {
                if (const auto self = weak.lock()) self->onEraseItemId(id, original);
            },
        .resync =
            [weak](Tarvo::Q::Store::ResyncReason reason) {
                if (const auto self = weak.lock()) self->onResyncWithReason(static_cast<int>(reason));
            },
        .contentDone =
            [weak] {
                if (const auto self = weak.lock()) self->onContentDone();
            },
    });
    tarvoQ_->connectOnCountUpdate([weak](std::optional<std::int64_t> count) {
        if (const auto self = weak.lock()) self->onCountUpdate(count);
    });
    // The first limit check a second later, off the caller's thread.
    auto self = shared_from_this();
    // Unlike the listeners, this block holds the mailbox strongly, so the object lives at least
    // until the check has run.
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->after(1.0, [self] {
        self->applyLimitIfNecessary();
    });
}

// Can run more than once: the listener token is cleared after removal, and the destructor calls
// this again. It leaves notifications_ and the backfill helper in place, so edits made through
// this object still post their changes.
void F2MessageMailboxTarvoQ::disconnectNotifications() {
    if (!tarvoQ_) return;
    if (storeListeners_) tarvoQ_->store()->removeListeners(*storeListeners_);
    storeListeners_.reset();
    tarvoQ_->connectOnCountUpdate({});
}

std::string F2MessageMailboxTarvoQ::queueId() const { return tarvoQ_->ownerNameAndId().queueId; }
std::string F2MessageMailboxTarvoQ::queueName() const { return tarvoQ_->ownerNameAndId().name; }

std::string F2MessageMailboxTarvoQ::description() const {
    return "F2MessageMailboxTarvoQ[owner:" + std::to_string(owner()) + " id:" + queueId() + ", name:" + queueName() + "]";
}

std::optional<std::int64_t> F2MessageMailboxTarvoQ::badgeCount() const { return tarvoQ_->count(); }
void F2MessageMailboxTarvoQ::updateUnreadCount(std::int64_t count) { tarvoQ_->count(count); }
bool F2MessageMailboxTarvoQ::queueActive() const { return tarvoQ_->active(); }
void F2MessageMailboxTarvoQ::setQueueActive(bool active) { tarvoQ_->active(active); }

// No value until a first date has been stored. The result has whole seconds, as setLastFetched
// drops the fraction.
std::optional<platform::Date> F2MessageMailboxTarvoQ::lastFetched() const {
    std::int64_t seconds = 0;
    if (!tarvoQ_->metaData()->get(kLastFetchedKey, seconds)) return std::nullopt;
    return platform::Date::fromReferenceDate(static_cast<double>(seconds));
}

void F2MessageMailboxTarvoQ::setLastFetched(platform::Date date) {
    // Whole seconds are kept: a second content batch within the same second writes nothing new.
    const auto seconds = static_cast<std::int64_t>(date.sinceReferenceDate());
    // The atomic exchange lets one of several callers with the same second do the write. For
    // example 100.2 and then 100.9 both become 100: the second call writes nothing, yet the
    // notification below still goes out with 100.9.
    if (lastFetchedWritten_.exchange(seconds) != seconds) tarvoQ_->metaData()->set(kLastFetchedKey, seconds);
    if (notifications_) notifications_->postMailboxLastFetched(date, idPath());
}

// Reads from the device store alone and returns null when the message has no enrichment there. It
// sends no request; fetchMessageHeaderForId does that.
F2MessageHeader::Ptr F2MessageMailboxTarvoQ::messageHeaderForId(const std::string& messageId) const {
    std::string enrichment;
    if (!tarvoQ_->store()->fetchEnrichment(messageId, enrichment)) return nullptr;
    return F2MessageHeader::fromTarvoQId(messageId, enrichment, idPath());
}

// Brings the version list up to date and derives hasOldIndexing_ from it. A new queue gets [2] and
// counts as not old. A queue with traces of earlier backfills but no version list gets [1,2] and
// counts as old. A later run finds 2 present and writes nothing, so the verdict stays the same
// from then on.
void F2MessageMailboxTarvoQ::setupIndexing() {
    const auto& meta = tarvoQ_->metaData();
    Json::Value record = meta->getWithDefault(kIndexKey, Json::Value());
    bool changed = false;
    if (!record.isObject()) {
        record = Json::Value(Json::objectValue);
        changed = true;
    }
    // This is a reference into record, so the appends below are saved with it. Assigning record
    // anew after this line would leave the reference dangling.
    Json::Value& versions = record["versions"];
    if (!versions.isArray()) {
        versions = Json::Value(Json::arrayValue);
        changed = true;
    }
    const auto has = [&](int version) {
        for (const Json::Value& v : versions)
            if (v.isInt() && v.asInt() == version) return true;
        return false;
    };
    std::string ignored;
    // The marks count only while the version list is still empty. This has to come before 2 is
    // appended, or an old mailbox would no longer be told from a new one.
    if (versions.empty() && (meta->get(Tarvo::Q::Backfill::kLegacyMark, ignored) || meta->get(kBackfillKey, ignored)) &&
        !has(1)) {
        versions.append(1);
        changed = true;
    }
    if (!has(2)) {
        versions.append(2);
        changed = true;
    }
    if (changed) meta->set(kIndexKey, record);
    hasOldIndexing_ = has(1);
    KXLOG_INFO(KXConsoleCategory::MESSAGE, "%s setupIndexing hasOldIndexing:%d", description().c_str(),
               hasOldIndexing_ ? 1 : 0);
    // Registered on every connect, whatever the version list says.
    addAutoIndexPaths();
    tarvoQ_->store()->synchronousIndexing(true);
}

// The search side names these definitions again: keywordPaths repeats the subject, personage and
// content ones, and the tag search uses "tags:wu". Change a definition in both places together, or
// a search asks for a path that was not registered in that form.
void F2MessageMailboxTarvoQ::addAutoIndexPaths() {
    const auto& store = tarvoQ_->store();
    store->addAutoIndex("subject:iu", "personageFirstName:u", "personageLastName:u", "personageFirmName:u",
                        "personageEmail:u", "personageEmailDisplayName:u", "flags:wu", "tags:wu");
    store->addAutoIndexContent("content", "textPages:wiufc", "plainTextFromHtml:iufc");
}

// Turns stored text into a header, or returns null. Empty text gives null without a log line,
// because callers use it for "no earlier version". Text that cannot be read, or an empty id, gives
// null and an error line named after the caller in `where`.
F2MessageHeader::Ptr F2MessageMailboxTarvoQ::parseHeader(const std::string& id, const std::string& enrichment,
                                                         const char* where, Reading reading) const {
    if (enrichment.empty()) return nullptr;
    auto path = indexPathForMessageId(id);
    F2MessageHeader::Ptr header;
    // AtOnce parses the whole JSON here. The other two readings leave the text to fromEnrichment,
    // and MarksAtOnce asks it through the last argument to read the marks now. A long list walk
    // uses these to spare the full parse of messages its filter drops.
    if (!id.empty() && reading != Reading::AtOnce) {
        header = F2MessageHeader::fromEnrichment(enrichment, path, reading == Reading::MarksAtOnce);
    } else if (Json::Value json; !id.empty() && MSG::JsonRead::parse(enrichment, json) && json.isObject()) {
        header = F2MessageHeader::fromJSONObject(std::move(json), path);
    }
    if (!header) {
        // Named by its address and its length only: never the text itself.
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s %s error:unreadable enrichment of %zu bytes at %s",
                    description().c_str(), where, enrichment.size(), path.description().c_str());
    }
    return header;
}

// Runs for each stored message that is new or changed. If the new text cannot be read, the method
// stops early: no notification, no gap update and no step of the limit countdown.
void F2MessageMailboxTarvoQ::onAddOrUpdateItemId(const std::string& id, const std::string& originalEnrichment,
                                                 const std::string& enrichment, Json::Value* parsed) {
    // Null for a message that was not stored before, which tells the receivers of the notification
    // that it was added.
    const auto old = parseHeader(id, originalEnrichment, "onAddOrUpdate original");
    // When the store has parsed the enrichment already, its JSON is moved into the header to save
    // a second parse. The value behind `parsed` must not be used after this.
    const auto header = parsed != nullptr && !id.empty()
                            ? F2MessageHeader::fromJSONObject(std::move(*parsed), indexPathForMessageId(id))
                            : parseHeader(id, enrichment, "onAddOrUpdate");
    if (!header) return;
    if (notifications_) notifications_->postMessageUpdate(old, header, header->indexPath());
    // A non-empty fill id marks a message that came in through a backfill, and such a message may
    // push the folder's gap position further back.
    if (const auto fill = header->fillId(); fill && !fill->empty()) updateGapWithBackfilledMessage(header);
    // An empty original means the store grew by one message. Plain updates do not grow it and so
    // do not move the countdown.
    if (originalEnrichment.empty()) applyLimitIfNecessary();
}

// The notification goes out even if the old text is unreadable, with a null header, since the path
// is built from the id alone.
void F2MessageMailboxTarvoQ::onEraseItemId(const std::string& id, const std::string& originalEnrichment) {
    const auto old = parseHeader(id, originalEnrichment, "onErase");
    if (notifications_) notifications_->postMessageUpdate(old, nullptr, indexPathForMessageId(id));
}

// Only a Reset tells the listeners that the mailbox starts anew; the backfill and the index paths
// are renewed for every reason.
void F2MessageMailboxTarvoQ::onResyncWithReason(int reason) {
    KXLOG_INFO(KXConsoleCategory::MESSAGE, "%s onResyncReason:%d", description().c_str(), reason);
    if (reason == static_cast<int>(Tarvo::Q::Store::ResyncReason::Reset) && notifications_)
        notifications_->postMailboxReset(idPath());
    if (const auto helper = backfillHelper_) {
        // Both calls share one block so that the fill starts from the state onResync leaves
        // behind. The key passed to fill is the one backfillKeyForFolderId gives for the whole
        // mailbox.
        backfillDispatchQueue_->async([helper] {
            helper->onResync();
            helper->fill("");
        });
    }
    addAutoIndexPaths();
}

void F2MessageMailboxTarvoQ::onContentDone() { setLastFetched(platform::Date::now()); }

void F2MessageMailboxTarvoQ::onCountUpdate(std::optional<std::int64_t> count) {
    if (notifications_) notifications_->postMailboxBadgeCount(count, idPath());
}

// Counting the store on each new message would cost too much work, so most calls just take one off
// a countdown. Starting from 2, the first call makes it 1, the second makes it 0, and the third
// finds 0, resets the countdown and checks the count.
void F2MessageMailboxTarvoQ::applyLimitIfNecessary() {
    if (!limit_) return;
    // The countdown runs on the queue's thread and on the check after connection: one atomic
    // step decides whether this call checks.
    int current = countDownToApplyLimit_.load();
    // A failed exchange reloads current, so the loop tests the fresh value for zero again. A
    // successful one leaves the old, non-zero value in current, which makes the next line return.
    while (current != 0 && !countDownToApplyLimit_.compare_exchange_weak(current, current - 1)) {
    }
    if (current != 0) return;
    countDownToApplyLimit_.store(kLimitCountDown);
    const auto& store = tarvoQ_->store();
    // The count is read again after each pass, because messages may arrive meanwhile. A pass takes
    // out up to kRemovalBatch messages, so an inbox of 3001 against its limit of 3000 can end well
    // below the limit.
    for (std::int64_t count = store->count(); count > *limit_; count = store->count()) {
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s applyLimitIfNecessary count:%lld limit:%lld", description().c_str(),
                    static_cast<long long>(count), static_cast<long long>(*limit_));
        // A pass that removes nothing (no readable message left) ends the check.
        if (removeOldMessagesFromDevice() == 0) break;
    }
}

// Removes one batch and returns how many messages went; 0 tells applyLimitIfNecessary to stop.
std::size_t F2MessageMailboxTarvoQ::removeOldMessagesFromDevice() {
    // With older set to false the ids come in rising order, so the batch holds the oldest
    // messages. doUpdateGapWithRemovedOldMessages relies on this order when it reads the batch
    // from its end.
    const auto cursor = tarvoQ_->store()->list("", false, kRemovalBatch);
    std::vector<F2MessageHeader::Ptr> headers;
    // Unreadable entries are left out of the batch and stay in the store. If nothing readable is
    // found the method returns 0, which keeps the caller's loop from running forever.
    for (const auto& item : cursor.items())
        if (auto header = parseHeader(item.id, item.enrichment, "removeOldMessagesFromDevice")) headers.push_back(header);
    if (headers.empty()) return 0;
    // This transaction carries no request text, in contrast to deleteMessages: the messages leave
    // the device and no delete request goes with it.
    Tarvo::Q::Transaction transaction(tarvoQ_);
    for (const auto& header : headers) transaction.erase(header->idForTarvoQ());
    transaction.commit();
    // The headers are handed on by value, because after the commit the store can no longer supply
    // their tags and times.
    updateGapWithRemovedOldMessages(headers);
    if (notifications_)
        for (const auto& header : headers) notifications_->postMessageUpdate(header, nullptr, header->indexPath());
    return headers.size();
}

void F2MessageMailboxTarvoQ::backfill() { backfillFolder(*folder_); }

// Does nothing when there is no helper, that is without a sender. The block takes copies of the
// helper and the key, so it does not need the mailbox to stay alive.
void F2MessageMailboxTarvoQ::backfillFolder(const F2MessageFolder& folder) {
    const auto helper = backfillHelper_;
    if (!helper) return;
    const std::string key = backfillKeyForFolderId(folder.folderId());
    backfillDispatchQueue_->async([helper, key] { helper->fill(key); });
}

bool F2MessageMailboxTarvoQ::mayHaveBackfilledFolderId(const std::string& folderId) const {
    return backfillHelper_ && backfillHelper_->mayHaveBackfilled(backfillKeyForFolderId(folderId));
}

// The mailbox itself and the inbox tag both mean the whole mailbox and share the empty key.
// Another tag, say "t5", is its own key. The gap record uses the same keys, so a change here would
// orphan the positions already stored.
std::string F2MessageMailboxTarvoQ::backfillKeyForFolderId(const std::string& folderId) const {
    if (folderId == mailboxId() || folderId == kF2TarvoMsgFolderIdInboxTag) return {};
    return folderId;
}

// Called back by the helper when it needs the request for a key. If no request can be made for
// this folder, `request` is left as the helper passed it in.
void F2MessageMailboxTarvoQ::onBackfillWithKey(const std::string& key, std::int32_t& applicationId,
                                               std::string& request) const {
    applicationId = kApplicationId;
    if (const auto body = F2MessageBackfillRequest::backfillRequestForMailboxIdPath(idPath(), key)) request = body->text();
}

// Works only once connectWithNotifications has made a helper; before that the call is dropped. It
// shares the backfill queue, so it cannot overlap with a fill queued by this object.
void F2MessageMailboxTarvoQ::migrateBackfillStatusFromTagsQueue(const std::shared_ptr<Tarvo::Q::Core>& tagsQueue) {
    const auto helper = backfillHelper_;
    if (!helper || !tagsQueue) return;
    backfillDispatchQueue_->async([helper, tagsQueue] { helper->migrateLegacyBackfillStatus(tagsQueue); });
}

namespace {

// Keeps in `slot` the older of what it holds and the holder `id` (message ids grow with time).
bool keepOlderGapHolder(Json::Value& slot, const std::string& id, const Json::Value& timestamp) {
    // Ids are compared as text. With "05" in the slot, "03" replaces it, while "05" or "07" leaves
    // it and returns false, which lets the caller skip a write.
    if (slot.isObject() && !(id < MSG::JsonRead::text(MSG::JsonRead::member(slot, "id")))) return false;
    Json::Value holder(Json::objectValue);
    holder["id"] = id;
    holder["timestamp"] = timestamp;
    slot = holder;
    return true;
}

}  // namespace

// Moves each holder whose backfill now has a known key from pending into record, where the older
// of the two holders wins. With fill "f1" known to belong to "t5", a pending "05" replaces a
// recorded "08". True means pending has shrunk, even if record kept its holder, so a caller that
// stores the result must store both.
bool F2MessageMailboxTarvoQ::foldPendingGapHolders(Json::Value& record, Json::Value& pending) const {
    if (!backfillHelper_ || !pending.isObject() || pending.empty()) return false;
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    bool changed = false;
    // getMemberNames returns a copy of the names, so members can be removed inside the loop.
    for (const auto& fillId : pending.getMemberNames()) {
        std::string key;
        // The backfill's answer has not been recorded yet: the holder stays pending for a later
        // call.
        if (!backfillHelper_->getBackfillKey(fillId, key)) continue;
        // Copied before the removal, which would destroy the referenced member.
        const Json::Value holder = pending[fillId];
        pending.removeMember(fillId);
        changed = true;
        if (holder.isObject())
            keepOlderGapHolder(record[key], MSG::JsonRead::text(MSG::JsonRead::member(holder, "id")),
                               MSG::JsonRead::member(holder, "timestamp"));
    }
    return changed;
}

// Returns null when the folder has no position yet. The header is built from the id and timestamp
// of the holder, so it marks a place in the list and does not carry the message's other fields.
F2MessageHeader::Ptr F2MessageMailboxTarvoQ::gapPositionHolderForFolderId(const std::string& folderId) const {
    Json::Value record = tarvoQ_->metaData()->getWithDefault(kGapKey, Json::Value());
    Json::Value pending = tarvoQ_->metaData()->getWithDefault(kGapPendingKey, Json::Value());
    foldPendingGapHolders(record, pending);  // read only: the maintenance queue stores the fold
    const Json::Value& member = MSG::JsonRead::member(record, backfillKeyForFolderId(folderId).c_str());
    if (!member.isObject()) return nullptr;
    const std::string id = MSG::JsonRead::text(MSG::JsonRead::member(member, "id"));
    if (id.empty()) return nullptr;
    return F2MessageHeader::fromJSONObject(member, indexPathForMessageId(id));
}

// Both gap updates go through the one serial queue. Each reads a metadata record, changes it and
// writes it back; two at once could overwrite each other's result.
void F2MessageMailboxTarvoQ::updateGapWithBackfilledMessage(F2MessageHeader::Ptr header) {
    auto self = shared_from_this();
    gapMaintenanceDispatchQueue_->async([self, header = std::move(header)] { self->doUpdateGapWithBackfilledMessage(*header); });
}

void F2MessageMailboxTarvoQ::updateGapWithRemovedOldMessages(std::vector<F2MessageHeader::Ptr> headers) {
    auto self = shared_from_this();
    gapMaintenanceDispatchQueue_->async([self, headers = std::move(headers)] { self->doUpdateGapWithRemovedOldMessages(headers); });
}

// Stores the shrunken pending record at once but leaves record to the caller. After true, the
// caller must write record too, or the holders that were moved are lost.
bool F2MessageMailboxTarvoQ::storePendingGapHolders(Json::Value& record) {
    Json::Value pending = tarvoQ_->metaData()->getWithDefault(kGapPendingKey, Json::Value());
    if (!foldPendingGapHolders(record, pending)) return false;
    tarvoQ_->metaData()->set(kGapPendingKey, pending);
    return true;
}

// Runs on the gap queue. A header that belongs to no backfill, or a mailbox without a helper,
// changes nothing.
void F2MessageMailboxTarvoQ::doUpdateGapWithBackfilledMessage(const F2MessageHeader& header) {
    if (!backfillHelper_ || !header.fillId()) return;
    const Json::Value timestamp = Json::Int64(header.timestamp());
    std::string key;
    // The folder of this backfill is not known yet, so the holder is filed under the fill id. A
    // later fold moves it to its folder once the helper can name the key.
    if (!backfillHelper_->getBackfillKey(*header.fillId(), key)) {
        Json::Value pending = tarvoQ_->metaData()->getWithDefault(kGapPendingKey, Json::Value(Json::objectValue));
        if (!pending.isObject()) pending = Json::Value(Json::objectValue);
        if (keepOlderGapHolder(pending[*header.fillId()], header.messageId(), timestamp))
            tarvoQ_->metaData()->set(kGapPendingKey, pending);
        return;
    }
    Json::Value record = tarvoQ_->metaData()->getWithDefault(kGapKey, Json::Value(Json::objectValue));
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    // Older pending holders go in first, then this message is compared with the result. The order
    // does not affect which id wins, but one write of record at the end then covers both.
    bool changed = storePendingGapHolders(record);
    if (keepOlderGapHolder(record[key], header.messageId(), timestamp)) {
        changed = true;
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s gap %s:%s", description().c_str(), key.c_str(),
                    mailboxCompactText(record[key]).c_str());
    }
    if (changed) tarvoQ_->metaData()->set(kGapKey, record);
}

// When old messages leave the device, the position of each of their folders moves up to the newest
// message removed. A folder whose position is already newer keeps it.
void F2MessageMailboxTarvoQ::doUpdateGapWithRemovedOldMessages(const std::vector<F2MessageHeader::Ptr>& headers) {
    Json::Value record = tarvoQ_->metaData()->getWithDefault(kGapKey, Json::Value(Json::objectValue));
    if (!record.isObject()) return;
    bool changed = storePendingGapHolders(record);
    // Read from the end, the newest removed message comes first. With the position at "05" and
    // "03", "07" and "09" removed, "09" is taken and the other two then fail the comparison, so
    // the position is set once.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        const auto& header = **it;
        for (const auto& tag : header.tags()) {
            const std::string key = backfillKeyForFolderId(tag);
            // A folder without a position is not given one. The isMember test comes first because
            // operator[] on a missing key would add a null member to the record.
            if (!record.isMember(key) || !record[key].isObject()) continue;
            Json::Value* member = &record[key];
            // The position is already at or past this message; moving it back would undo an
            // earlier step.
            if (!(MSG::JsonRead::text(MSG::JsonRead::member(*member, "id")) < header.messageId())) continue;
            (*member)["id"] = header.messageId();
            (*member)["timestamp"] = Json::Int64(header.timestamp());
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s gap %s:%s", description().c_str(), key.c_str(),
                        mailboxCompactText(*member).c_str());
            changed = true;
        }
    }
    if (changed) tarvoQ_->metaData()->set(kGapKey, record);
}

// Waits until the work queued so far on both queues has finished. Calling it from a block on
// either queue would hang, as the marker block could not run until the caller returned. The
// backfill queue goes first, so gap work that its blocks queue is waited for as well.
void F2MessageMailboxTarvoQ::drainWork() const {
    for (const auto& queue : {backfillDispatchQueue_, gapMaintenanceDispatchQueue_}) {
        std::promise<void> done;
        auto future = done.get_future();
        // The marker captures a local by reference, which holds because wait() keeps this scope
        // open until the marker has set its value.
        queue->async([&done] { done.set_value(); });
        future.wait();
    }
}

// Asks the server for the state of these messages; an empty list sends nothing.
void F2MessageMailboxTarvoQ::refreshState(const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    tarvoQ_->activity()->pushRequestDontKeep(Tarvo::Q::Core::kApplicationId, F2TarvoQRefreshStateRequest(queueId(), ids).text());
}

// Asks for fresh state at most for messages the device holds and that were not asked for a short
// time ago. Duplicates in the input are dropped too: "a", "a", "b" with "b" recently refreshed
// leaves "a".
void F2MessageMailboxTarvoQ::refreshMessagesWithIds(const std::vector<std::string>& ids) {
    std::vector<std::string> fresh;
    {
        std::lock_guard lock(recentlyRefreshedMutex_);
        for (const auto& id : ids)
            if (!recentlyRefreshedMessageIds_.count(id) && std::find(fresh.begin(), fresh.end(), id) == fresh.end())
                fresh.push_back(id);
    }
    // Narrows the list to ids the store has. The lock is released by now, so it is not held during
    // store and request calls.
    fresh = tarvoQ_->store()->hasEnrichment(fresh);
    if (fresh.empty()) return;
    refreshState(fresh);
    {
        std::lock_guard lock(recentlyRefreshedMutex_);
        recentlyRefreshedMessageIds_.insert(fresh.begin(), fresh.end());
    }
    // Seconds for which an id counts as recently refreshed: 60 without settings, and at least 1
    // below, so that a setting of 0 still gives a short pause.
    const int throttle = settings_ ? settings_->throttleRefreshHeader() : 60;
    std::weak_ptr<F2MessageMailboxTarvoQ> weak = shared_from_this();
    // The weak pointer keeps this timer from prolonging the mailbox's life; if the mailbox is
    // gone, so is the set to clear.
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->after(std::max(1, throttle), [weak, fresh] {
        const auto self = weak.lock();
        if (!self) return;
        std::lock_guard lock(self->recentlyRefreshedMutex_);
        for (const auto& id : fresh) self->recentlyRefreshedMessageIds_.erase(id);
    });
}

// Adds headers the store does not hold yet and leaves existing ones as they are, so it cannot
// overwrite a newer stored version. Null entries are skipped.
void F2MessageMailboxTarvoQ::addMessages(const std::vector<F2MessageHeader::Ptr>& headers) {
    Tarvo::Q::Transaction transaction(tarvoQ_);
    std::vector<F2MessageHeader::Ptr> added;
    const auto& store = tarvoQ_->store();
    for (const auto& header : headers) {
        if (!header || store->hasEnrichment(header->idForTarvoQ())) continue;
        transaction.addOrUpdate(header->idForTarvoQ(), header->enrichmentForTarvoQ());
        added.push_back(header);
    }
    // Leaves without a commit, as nothing was put into the transaction.
    if (added.empty()) return;
    transaction.commit();
    if (notifications_)
        for (const auto& header : added) notifications_->postMessageUpdate(nullptr, header, header->indexPath());
}

// Changes the local copy and issues the server request in one transaction. The header passed in is
// not modified: a changed copy is stored, and both versions go into the notification so receivers
// can tell which tags moved.
void F2MessageMailboxTarvoQ::updateTags(const F2MessageHeader::Ptr& header, const std::vector<std::string>& added,
                                        const std::vector<std::string>& removed) {
    if (!header) return;
    const F2MessageTagUpdateRequest request(header->messageId(), owner(), added, removed);
    const auto changed = header->messageHeaderByAddingTags(added, removed);
    Tarvo::Q::Transaction transaction(tarvoQ_, -10, kApplicationId, request.text());
    transaction.addOrUpdate(changed->idForTarvoQ(), changed->enrichmentForTarvoQ());
    transaction.commit();
    if (notifications_) notifications_->postMessageUpdate(header, changed, changed->indexPath());
}

void F2MessageMailboxTarvoQ::updateMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool value,
                                            const std::string& flag) {
    // Null for a flag and value the server request does not cover. The method then ends before
    // touching the store, so the device does not show a change that has no request.
    auto request = F2MessageUpdateRequest::messageUpdateRequestForFlag(flag, value, mailboxId());
    if (!request) {
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s updateMessages unsupported flag:%s value:%d", description().c_str(),
                    flag.c_str(), value ? 1 : 0);
        return;
    }
    std::vector<std::string> ids;
    std::vector<std::pair<F2MessageHeader::Ptr, F2MessageHeader::Ptr>> changes;
    for (const auto& header : headers) {
        // Skips null entries, messages of other mailboxes and those that already have the value.
        // Marking three messages of which one is marked already sends two ids and posts two
        // changes.
        if (!header || header->mailboxId() != mailboxId() || header->valueForFlag(flag) == value) continue;
        ids.push_back(header->messageId());
        changes.emplace_back(header, header->messageHeaderByChangingFlag(flag, value));
    }
    if (changes.empty()) return;
    // The ids must be set before text() is taken for the transaction in the next line.
    request->setOwnerAndIds(owner(), ids);
    Tarvo::Q::Transaction transaction(tarvoQ_, -10, kApplicationId, request->text());
    for (const auto& [old, changed] : changes) transaction.addOrUpdate(changed->idForTarvoQ(), changed->enrichmentForTarvoQ());
    transaction.commit();
    if (notifications_)
        for (const auto& [old, changed] : changes) notifications_->postMessageUpdate(old, changed, changed->indexPath());
}

// Deletes on the device at once and, outside the local mailboxes, issues a delete request for the
// server in the same transaction. Null entries are dropped, and an empty rest ends the call.
void F2MessageMailboxTarvoQ::deleteMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool reportSuspicious) {
    std::vector<F2MessageHeader::Ptr> valid;
    std::vector<std::string> ids;
    for (const auto& header : headers)
        if (header) {
            valid.push_back(header);
            ids.push_back(header->messageId());
        }
    if (valid.empty()) return;
    // Messages of a local mailbox are erased without a request text, so reportSuspicious has no
    // effect on them.
    if (F2TarvoMsgFolderIds::isLocalMailbox(mailboxId())) {
        Tarvo::Q::Transaction transaction(tarvoQ_);
        for (const auto& header : valid) transaction.erase(header->idForTarvoQ());
        transaction.commit();
        if (notifications_)
            for (const auto& header : valid) notifications_->postMessageUpdate(header, nullptr, header->indexPath());
        return;
    }
    // Asked before the commit: once the messages are erased, the store could no longer tell which
    // of them had been on the device.
    const auto held = tarvoQ_->store()->hasEnrichment(ids);
    auto request = F2MessageDeleteRequest::deleteRequest(reportSuspicious);
    request.params()["folder"] = mailboxId();
    request.setOwnerAndIds(owner(), ids);
    Tarvo::Q::Transaction transaction(tarvoQ_, -10, kApplicationId, request.text());
    for (const auto& header : valid) transaction.erase(header->idForTarvoQ());
    transaction.commit();
    if (notifications_)
        for (const auto& header : valid) {
            // A message can be deleted by its header without being held here. The flag lets
            // receivers tell the two cases apart.
            const bool onDevice = std::find(held.begin(), held.end(), header->messageId()) != held.end();
            notifications_->postMessageUpdate(header, nullptr, header->indexPath(), onDevice);
        }
}

// Checks the whole list before writing, so one null or non-local header throws and leaves the
// store unchanged.
void F2MessageMailboxTarvoQ::addOrUpdateLocalMessages(const std::vector<F2MessageHeader::Ptr>& headers) {
    for (const auto& header : headers)
        if (!header || !F2TarvoMsgFolderIds::isLocalMailbox(header->mailboxId()))
            throw std::invalid_argument("not a local message:" + (header ? header->indexPath().description() : "(null)"));
    std::vector<std::pair<F2MessageHeader::Ptr, F2MessageHeader::Ptr>> changes;
    Tarvo::Q::Transaction transaction(tarvoQ_);
    for (const auto& header : headers) {
        // The old header is read before the commit replaces it; null means that the message is
        // new.
        changes.emplace_back(messageHeaderForId(header->idForTarvoQ()), header);
        transaction.addOrUpdate(header->idForTarvoQ(), header->enrichmentForTarvoQ());
    }
    if (changes.empty()) return;
    transaction.commit();
    if (notifications_)
        for (const auto& [old, header] : changes) notifications_->postMessageUpdate(old, header, header->indexPath());
}

bool F2MessageMailboxTarvoQ::hasMessageContentForId(const std::string& messageId) const {
    return tarvoQ_->store()->hasContent(messageId, "content");
}

// Reads on the caller's thread. An empty id or content that is not stored gives null quietly;
// stored text that does not parse to an object also posts an error and writes a log line.
std::shared_ptr<const F2MessageContent> F2MessageMailboxTarvoQ::doFetchMessageContentForId(
    const std::string& messageId) const {
    std::string text;
    if (messageId.empty() || !tarvoQ_->store()->fetchContent(messageId, "content", text)) return nullptr;
    Json::Value json;
    if (!MSG::JsonRead::parse(text, json) || !json.isObject()) {
        if (notifications_) notifications_->postMessageContentError(platform::Error(kF2MessageContentRequestDomain, -1));
        // The message by its address and the stored text by its length, never what it says.
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s doFetchMessageContentForId error:unreadable parsing:%zu bytes of %s",
                    description().c_str(), text.size(),
                    F2MessageIndexPath::messageIndexPathForMessageId(messageId, folder_->idPath()).description().c_str());
        return nullptr;
    }
    return F2MessageContent::fromJSONObject(std::move(json),
                                            F2MessageIndexPath::messageIndexPathForMessageId(messageId, folder_->idPath()));
}

// The block runs on a low priority queue and only when there is content. A caller that must react
// to missing content cannot wait for the block; unreadable content is reported through the
// notification instead.
void F2MessageMailboxTarvoQ::fetchMessageContentForId(
    const std::string& messageId, std::function<void(const std::shared_ptr<const F2MessageContent>&)> block) const {
    auto self = shared_from_this();
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async([self, messageId, block = std::move(block)] {
        if (auto content = self->doFetchMessageContentForId(messageId); content && block) block(content);
    });
}

// Stores the content as JSON text and throws on null. Depending on the options it replaces the
// content or merges just the recipients into what is held.
void F2MessageMailboxTarvoQ::addOrUpdateMessageContent(const std::shared_ptr<const F2MessageContent>& content,
                                                       unsigned options) {
    if (!content) throw std::invalid_argument("messageContent cannot be nil");
    std::shared_ptr<const F2MessageContent> stored;
    if (options & kContentOptionRecipientsOnly) {
        if (auto held = doFetchMessageContentForId(content->messageId())) {
            // A copy, since the held content is const. The recipients come from the new content
            // and everything else stays as stored. With nothing held, the new content is stored as
            // it came.
            Json::Value json = held->json();
            json["recipients"] = MSG::JsonRead::member(content->json(), "recipients");
            stored = F2MessageContent::fromJSONObject(std::move(json), content->indexPath());
        } else {
            stored = content;
        }
    } else {
        // Done before serializing, so both the stored text and the notification carry the result
        // of the extraction.
        stored = content->messageContentByExtractingPlainTextFromHtml();
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    const std::string text = Json::writeString(builder, stored->json());
    // The store keeps content only for a message whose header it holds.
    if (!tarvoQ_->store()->addOrUpdateContent(content->messageId(), "content", text, false)) return;
    // Reached only when the store took the content: the mark of an earlier failed fetch is then
    // overwritten. When the store declined, the mark stays and no notification goes out.
    setMetadata(std::nullopt, kF2MessageFetchContentFailedMetadataKey, content->messageId());
    if ((options & kContentOptionPost) && notifications_) notifications_->postMessageContent(stored);
}

// Metadata sits in the same store as the message content, one entry per key beside "content".
// Passing no value does not remove the entry but writes over it.
void F2MessageMailboxTarvoQ::setMetadata(const std::optional<std::string>& text, const std::string& key,
                                         const std::string& messageId) {
    tarvoQ_->store()->addOrUpdateContent(messageId, key, text.value_or(""), false);
}

std::optional<std::string> F2MessageMailboxTarvoQ::metadataForKey(const std::string& key, const std::string& messageId) const {
    std::string text;
    if (!tarvoQ_->store()->fetchContent(messageId, key, text)) return std::nullopt;
    return text;
}

namespace {

constexpr const char* kLastEnterTimeKey = "lastEnterTime";
// Size of a list page and of a chunk of search hits. walkListWithQuery takes a page with fewer
// items as the end of the mailbox.
constexpr int kPage = 100;
constexpr int kSearchPrefixMinimum = 3;

// The paths a keyword search looks in: the definitions as the mailbox registers them.
Tarvo::Q::Store::SearchPathList keywordPaths() {
    // Entries with "content" as second argument are looked up in the message content, the others
    // in the header.
    Tarvo::Q::Store::SearchPathList paths(kSearchPrefixMinimum);
    paths.add(Tarvo::Q::Store::SearchPath("textPages:wiufc", "content"))
        .add(Tarvo::Q::Store::SearchPath("plainTextFromHtml:iufc", "content"))
        .add(Tarvo::Q::Store::SearchPath("subject:iu"))
        .add(Tarvo::Q::Store::SearchPath("personageFirstName:u"))
        .add(Tarvo::Q::Store::SearchPath("personageLastName:u"))
        .add(Tarvo::Q::Store::SearchPath("personageFirmName:u"))
        .add(Tarvo::Q::Store::SearchPath("personageEmail:u"))
        .add(Tarvo::Q::Store::SearchPath("personageEmailDisplayName:u"));
    return paths;
}

// A tag folder has an id different from its mailbox. Without a folder the answer is false, and no
// tag condition is added to a search.
bool isTagFolder(const F2MessageFolder::Ptr& folder) { return folder && folder->mailboxId() != folder->folderId(); }

}  // namespace

F2MessageQuery F2MessageMailboxTarvoQ::queryForAllMessages() const {
    F2MessageQuery query;
    query.filter = std::make_shared<F2MessageFolderQueryFilter>(folder_);
    query.limit = INT_MAX;
    return query;
}

// Keywords always go to the index, even with old indexing. Other queries use it only when the
// mailbox has no old index and the setting allows it, and then just for filters with index terms
// or for tag folders. Everything else walks the list.
bool F2MessageMailboxTarvoQ::shouldUseSearchForQuery(const F2MessageQuery& query) const {
    if (!query.filter) return false;
    if (!query.filter->keywords().empty()) return true;
    if (hasOldIndexing_) return false;
    const bool useIndex = settings_ && settings_->useIndexForListing();
    if (query.filter->indexSearchPathsByTerm() && useIndex) return true;
    return isTagFolder(query.filter->folder()) && useIndex;
}

// First queues a backfill of the folder without waiting for it, then reads what the device has
// now. The block is called once, on a worker thread, with an empty list on failure, and it is
// called unchecked, so it must not be empty.
void F2MessageMailboxTarvoQ::listMessagesWithQuery(const F2MessageQuery& query, HeadersBlock block,
                                                   const std::string& callerMomento) {
    if (query.filter && query.filter->folder()) backfillFolder(*query.filter->folder());
    auto self = shared_from_this();
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async(
        [self, query, block = std::move(block), callerMomento] {
            std::vector<F2MessageHeader::Ptr> headers;
            // Nothing above this block could catch a failing store (the queue runs it bare): the
            // caller hears it as an empty answer, and a list screen stays up, showing nothing new.
            try {
                headers = self->shouldUseSearchForQuery(query) ? self->getMessagesUsingSearchWithQuery(query)
                                                               : self->getMessagesUsingListWithQuery(query, callerMomento);
            } catch (const std::exception& e) {
                KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s listMessagesWithQuery %s for momento %s failed: %s",
                            self->description().c_str(), query.description().c_str(), callerMomento.c_str(), e.what());
            }
            block(headers);
        });
}

std::vector<F2MessageHeader::Ptr> F2MessageMailboxTarvoQ::getMessagesUsingListWithQuery(
    const F2MessageQuery& query, const std::string& callerMomento) const {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s list %s", description().c_str(), query.description().c_str());
    std::vector<F2MessageHeader::Ptr> result;
    if (query.limit <= 0) return result;
    // The callback keeps the walk going while there is room: with a limit of 2 it returns true
    // after the first header and false after the second.
    walkListWithQuery(query, callerMomento, [&](F2MessageHeader::Ptr header) {
        // The headers a list hands over are read whole here, on the caller's worker, not by the
        // screen that first shows them.
        (void)header->json();
        result.push_back(std::move(header));
        return static_cast<int>(result.size()) < query.limit;
    });
    return result;
}

// Walks the store page by page from startId and hands each header the filter takes to `take`,
// until that returns false or the mailbox ends. Memory stays at one page plus whatever the caller
// keeps.
void F2MessageMailboxTarvoQ::walkListWithQuery(const F2MessageQuery& query, const std::string& callerMomento,
                                               const std::function<bool(F2MessageHeader::Ptr header)>& take) const {
    std::string cursor = query.startId;
    for (;;) {
        Tarvo::Q::ItemCursor page;
        try {
            page = tarvoQ_->store()->list(cursor, query.older, kPage);
        } catch (const std::exception& e) {
            KXLOG_INFO(KXConsoleCategory::MESSAGE,
                       "getMessagesUsingListWithQuery list() operation on tarvoQ Failed with exception %s\n for momento %s",
                       e.what(), callerMomento.c_str());
            // Passed on so that a failed walk is not mistaken for a complete one:
            // listMessagesWithQuery turns it into an empty answer, and countUnreadMessagesByTag
            // lets it through to its own caller.
            throw;
        }
        const auto& items = page.items();
        for (const auto& item : items) {
            // Moves on for skipped items as well. If it followed accepted headers only, a full
            // page of filtered messages would be fetched again and again.
            cursor = item.id;
            auto header = parseHeader(item.id, item.enrichment, "list", Reading::MarksAtOnce);
            if (!header || (query.filter && !filterTakes(*query.filter, *header, F2MessageQueryFilter::kEvaluateListing)))
                continue;
            if (!take(std::move(header))) return;
        }
        // 250 messages come as pages of 100, 100 and 50, and the short one ends the walk. With
        // exactly 200 a third, empty page is read to find the end.
        if (items.size() < static_cast<std::size_t>(kPage)) return;
    }
}

// Collects ids from the index, sorts them and then loads headers in chunks. While `matches` is
// null no condition has been applied; an empty set means the conditions have ruled out every
// message.
std::vector<F2MessageHeader::Ptr> F2MessageMailboxTarvoQ::getMessagesUsingSearchWithQuery(const F2MessageQuery& query) const {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s search %s", description().c_str(), query.description().c_str());
    std::vector<F2MessageHeader::Ptr> result;
    if (!query.filter || query.limit <= 0) return result;
    const auto& store = tarvoQ_->store();
    const std::string start = query.startId;
    // Without a start id the newest messages come first, whatever the query says.
    const bool older = start.empty() ? true : query.older;
    std::shared_ptr<Tarvo::Q::Index::MatchSet> matches;
    // The first condition sets the matches and later ones narrow them. A null result after that
    // counts as no hits and empties the set.
    const auto intersect = [&](std::shared_ptr<Tarvo::Q::Index::MatchSet> found) {
        if (!matches) matches = std::move(found);
        else if (found) matches->intersectWith(*found);
        else matches = Tarvo::Q::Index::MatchSet::create();
    };
    if (const std::string keywords = query.filter->keywords(); !keywords.empty()) matches = store->indexMatch(keywordPaths(), keywords);
    // Once the keywords have found nothing, further index lookups cannot add a hit and are
    // skipped.
    if (!matches || !matches->empty()) {
        if (const auto terms = query.filter->indexSearchPathsByTerm()) {
            for (const auto& [term, definitions] : *terms) {
                Tarvo::Q::Store::SearchPathList paths(kSearchPrefixMinimum);
                for (const auto& definition : definitions) paths.add(Tarvo::Q::Store::SearchPath(definition));
                intersect(store->indexMatch(paths, term));
                if (matches->empty()) break;
            }
        }
    }
    // A tag folder adds its own id as a condition on the tags path. The mailbox folder adds none,
    // as the store holds just this mailbox.
    if (!(matches && matches->empty()) && isTagFolder(query.filter->folder())) {
        Tarvo::Q::Store::SearchPathList paths(kSearchPrefixMinimum);
        paths.add(Tarvo::Q::Store::SearchPath("tags:wu"));
        intersect(store->indexMatch(paths, query.filter->folder()->folderId()));
    }
    // Covers a query that set no condition at all too: it gives an empty result here, not the
    // whole mailbox. shouldUseSearchForQuery is what keeps such queries on the list walk.
    if (!matches || matches->empty()) return result;
    std::vector<std::string> ids;
    // The comparison is strict, so the start message itself is not repeated. With start "05" and
    // older set, "03" stays while "05" and "07" go.
    for (const auto& id : matches->ids())
        if (start.empty() || (older ? id < start : start < id)) ids.push_back(id);
    // Sorting through reverse iterators puts the greatest id, hence the newest message, first.
    if (older) std::sort(ids.rbegin(), ids.rend());
    else std::sort(ids.begin(), ids.end());
    // Headers are loaded 100 at a time so that a small limit need not read all hits: with 250 ids
    // and a limit of 50, the first chunk is enough if 50 of its messages pass the filter.
    for (std::size_t from = 0; from < ids.size(); from += kPage) {
        const std::vector<std::string> chunk(ids.begin() + static_cast<std::ptrdiff_t>(from),
                                             ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), from + kPage)));
        const auto page = store->list(chunk, older);
        for (const auto& item : page.items()) {
            auto header = parseHeader(item.id, item.enrichment, "search", Reading::WhenAsked);
            // The index only narrows the candidates, so the filter still decides on each loaded
            // header.
            if (!header || !filterTakes(*query.filter, *header, F2MessageQueryFilter::kEvaluateAfterIndexSearch)) continue;
            result.push_back(std::move(header));
            if (static_cast<int>(result.size()) >= query.limit) return result;
        }
    }
    return result;
}

// The block is called only if the header is on the device. Otherwise a refresh is requested and
// the block is dropped; if the message then arrives, it is announced through onAddOrUpdateItemId.
void F2MessageMailboxTarvoQ::fetchMessageHeaderForId(const std::string& messageId,
                                                     std::function<void(const F2MessageHeader::Ptr&)> block) {
    auto self = shared_from_this();
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async([self, messageId, block = std::move(block)] {
        if (const auto header = self->messageHeaderForId(messageId)) block(header);
        else self->refreshState({messageId});
    });
}

// Counts per tag, so a message with two tags counts once under each. A store failure during the
// walk is thrown to the caller.
F2MessageMailboxCountResult F2MessageMailboxTarvoQ::countUnreadMessagesByTag() const {
    F2MessageMailboxCountResult counts;
    counts.lastEnteringTimes = lastEnteringTimes();
    F2MessageQuery query;
    query.filter = std::make_shared<F2MessageFolderQueryFilter>(folder_, true);
    query.older = true;
    query.limit = INT_MAX;  // the walk below pages itself; the limit only shows in its log
    // One walk over the whole mailbox; the counts read each unread message's tags and time only.
    walkListWithQuery(query, "countUnreadMessagesByTag", [&](const F2MessageHeader::Ptr& header) {
        for (const auto& tag : header->tags()) {
            ++counts.unreadCounts[tag];
            const auto entered = counts.lastEnteringTimes.find(tag);
            // The trip count takes unread messages later than the last visit to the folder. With a
            // visit at 1000 and messages at 900 and 1100, unread is 2 and trip is 1. A folder
            // never entered counts both, and a message at exactly 1000 is not counted.
            if (entered == counts.lastEnteringTimes.end() ||
                static_cast<double>(header->timestamp()) > static_cast<double>(entered->second))
                ++counts.tripCounts[tag];
        }
        return true;
    });
    return counts;
}

std::int64_t F2MessageMailboxTarvoQ::countTotalMessages() const { return tarvoQ_->store()->count(); }

// Keeps the time as whole seconds since 1970, the value countUnreadMessagesByTag compares with
// message timestamps. Passing no date removes the entry, and the folder then counts as never
// entered.
void F2MessageMailboxTarvoQ::setTimeLastEnteringFolderWithId(std::optional<platform::Date> date, const std::string& folderId) {
    const auto& meta = tarvoQ_->metaData();
    Json::Value record = meta->getWithDefault(kLastEnterTimeKey, Json::Value(Json::objectValue));
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    if (date) {
        const auto seconds = static_cast<std::int64_t>(date->secondsSince1970);
        // The type is tested before asInt64, which throws on a value it cannot convert. An
        // unchanged second returns without writing the record again.
        if (record.isMember(folderId) && record[folderId].isInt64() && record[folderId].asInt64() == seconds) return;
        record[folderId] = Json::Int64(seconds);
    } else {
        if (!record.isMember(folderId)) return;
        record.removeMember(folderId);
    }
    meta->set(kLastEnterTimeKey, record);
}

std::optional<platform::Date> F2MessageMailboxTarvoQ::getTimeLastEnteringFolderWithId(const std::string& folderId) const {
    const auto times = lastEnteringTimes();
    const auto found = times.find(folderId);
    if (found == times.end()) return std::nullopt;
    return platform::Date{static_cast<double>(found->second)};
}

std::map<std::string, std::int64_t> F2MessageMailboxTarvoQ::lastEnteringTimes() const {
    std::map<std::string, std::int64_t> times;
    const Json::Value record = tarvoQ_->metaData()->getWithDefault(kLastEnterTimeKey, Json::Value());
    if (!record.isObject()) return times;
    // Takes over whole numbers that fit 64 bits and skips other values, so one damaged entry does
    // not cost the times of the other folders.
    for (auto it = record.begin(); it != record.end(); ++it)
        if (it->isIntegral() && !it->isBool() && it->isInt64()) times[it.name()] = it->asInt64();
    return times;
}
