/*
 * Keeps one owner's tags in a "TAGS" queue and reports their changes as folder updates. Changes
 * seen by the store arrive through callbacks, while local edits commit a transaction carrying the
 * server request and then post their own update. Backfill work runs on one serial queue, listing
 * on a global low-priority one. Until connectWithNotifications is called, edits are still
 * committed, but nothing is posted or backfilled.
 */
#include "src/mail/Message/Model/F2MessageTagsTarvoQ.h"

#include <json/json.h>

#include "platform/dispatch/Queue.h"
#include "src/datacore/TarvoQ/Backfill.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/ItemCursor.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoQ/Transaction.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/API/F2MessageTagRequests.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"

// Returns null when there is no manager or it has no queues, so callers must check the result.
std::shared_ptr<F2MessageTagsTarvoQ> F2MessageTagsTarvoQ::tagsTarvoQWithTarvoManager(
    const std::shared_ptr<KXATarvoManager>& manager, std::int32_t owner) {
    const auto queues = manager ? manager->manager() : nullptr;
    if (!queues) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2MessageTagsTarvoQ %d failed to get TarvoQ manager", owner);
        return nullptr;
    }
    return std::make_shared<F2MessageTagsTarvoQ>(queues->findOrCreate(owner, "TAGS"), owner);
}

F2MessageTagsTarvoQ::F2MessageTagsTarvoQ(std::shared_ptr<Tarvo::Q::Core> tarvoQ, std::int32_t owner)
    : tarvoQ_(std::move(tarvoQ)),
      owner_(owner),
      backfillDispatchQueue_(platform::dispatch::Queue::serial("F2MessageTagsTarvoQ.backfill")) {}

F2MessageTagsTarvoQ::~F2MessageTagsTarvoQ() { disconnectNotifications(); }

// The object must already be owned by a shared_ptr, because shared_from_this throws otherwise;
// this cannot be called from the constructor.
void F2MessageTagsTarvoQ::connectWithNotifications(std::shared_ptr<F2MessageNotifications> notifications,
                                                   std::shared_ptr<Tarvo::Sender> sender) {
    notifications_ = std::move(notifications);
    // Callbacks hold the object weakly, so the store and the backfill helper do not keep it alive;
    // one that fires after its end does nothing.
    std::weak_ptr<F2MessageTagsTarvoQ> weak = shared_from_this();
    if (sender) {  // without one (no session) nothing can be backfilled
        backfillHelper_ = Tarvo::Q::Backfill::create(
            std::move(sender), tarvoQ_, [weak](const std::string&, std::int32_t& applicationId, std::string& request) {
                // With the object gone, both output parameters stay as the helper passed them in.
                const auto self = weak.lock();
                if (!self) return;
                applicationId = kApplicationId;
                request = F2TarvoTagsBackfillRequest(self->owner_).text();
            });
        const auto helper = backfillHelper_;
        // Queued before this method returns, so the migration runs ahead of any fill requested
        // afterwards. The block holds the helper itself and does not need this object.
        backfillDispatchQueue_->async([helper] { helper->migrateLegacyBackfillStatus(); });
    }
    const auto& store = tarvoQ_->store();
    store->connectOnAddOrUpdate([weak](const std::string& id, const std::string&, const std::string& enrichment) {
        if (const auto self = weak.lock()) self->onAddOrUpdateItemId(id, enrichment);
    });
    store->connectOnErase([weak](const std::string& id, const std::string&) {
        if (const auto self = weak.lock()) self->onEraseItemId(id);
    });
    store->connectOnResync([weak](Tarvo::Q::Store::ResyncReason reason) {
        if (const auto self = weak.lock()) self->onResyncWithReason(static_cast<int>(reason));
    });
}

void F2MessageTagsTarvoQ::disconnectNotifications() {
    if (!tarvoQ_) return;
    tarvoQ_->store()->connectOnAddOrUpdate({});
    tarvoQ_->store()->connectOnErase({});
}

// The block runs once on a background thread, also for an empty list; callers needing the main
// thread must switch themselves. The core and owner are captured instead of `this`, so a listing
// finishes even if this object is destroyed meanwhile.
void F2MessageTagsTarvoQ::listTagsUsingBlock(ListBlock block) const {
    const auto core = tarvoQ_;
    const std::int32_t owner = owner_;
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async([core, owner, block = std::move(block)] {
        std::vector<F2MessageFolder::Ptr> tags;
        Json::Value json;
        const auto cursor = core->store()->list();
        for (const auto& item : cursor.items()) {
            if (!MSG::JsonRead::parse(item.enrichment, json) || !json.isObject()) {
                KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2MessageTagsTarvoQ %d id:%s enrichment of %zu bytes unreadable",
                            owner, item.id.c_str(), item.enrichment.size());
                // One unreadable item does not end the listing: of three stored tags with one bad,
                // the block gets two.
                continue;
            }
            tags.push_back(F2MessageFolder::tagWithIdPath({item.id, owner}, json));
        }
        block(tags);
    });
}

// Does nothing without a helper, that is before connecting or when connected without a sender.
void F2MessageTagsTarvoQ::backfill() {
    const auto helper = backfillHelper_;
    if (!helper) return;
    backfillDispatchQueue_->async([helper] { helper->fill(""); });
}

void F2MessageTagsTarvoQ::onResyncWithReason(int reason) {
    KXLOG_INFO(KXConsoleCategory::MESSAGE, "%s onResyncReason:%d", description().c_str(), reason);
    const auto helper = backfillHelper_;
    if (!helper) return;
    // Both calls share one block on the serial queue, so no other backfill work can run between
    // the resync and the fill that follows it.
    backfillDispatchQueue_->async([helper] {
        helper->onResync();
        helper->fill("");
    });
}

// An unreadable enrichment is logged and posts nothing, so receivers keep the tag as they last
// knew it.
void F2MessageTagsTarvoQ::onAddOrUpdateItemId(const std::string& id, const std::string& enrichment) {
    Json::Value json;
    if (!MSG::JsonRead::parse(enrichment, json) || !json.isObject()) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s onAddOrUpdateString id:%s unreadable enrichment of %zu bytes",
                    description().c_str(), id.c_str(), enrichment.size());
        return;
    }
    const F2MessageFolderIdPath path{id, owner_};
    if (notifications_) notifications_->postFolderUpdate(F2MessageFolder::tagWithIdPath(path, json), path);
}

void F2MessageTagsTarvoQ::onEraseItemId(const std::string& id) {
    if (notifications_) notifications_->postFolderUpdate(nullptr, {id, owner_});
}

// The request takes its owner from the folder's path, not from owner_, so the folder has to belong
// to this object's owner.
void F2MessageTagsTarvoQ::addOrUpdateTag(const F2MessageFolder& folder) {
    const std::string body = F2TarvoTagsAddOrUpdateRequest(folder.idPath().owner, folder.folderId(), folder.name()).text();
    // The request body and the local change go into the same transaction, so they are committed
    // together.
    Tarvo::Q::Transaction transaction(tarvoQ_, kPriority, kApplicationId, body);
    transaction.addOrUpdate(folder.idForTarvoQ(), folder.enrichmentForTarvoQ());
    transaction.commit();
    // Posted after the commit, with a fresh copy of the folder: delivery happens later, when the
    // caller's reference may no longer be valid.
    if (notifications_)
        notifications_->postFolderUpdate(std::make_shared<const F2MessageFolder>(folder.json(), folder.mailboxId(),
                                                                                 folder.idPath()),
                                         folder.idPath());
}

// actionOnMessage only travels in the request; locally just the tag is erased, and no message is
// touched here.
void F2MessageTagsTarvoQ::deleteTagWithId(const std::string& tagId, const std::string& actionOnMessage) {
    const std::string body = F2TarvoTagsEraseRequest(owner_, tagId, actionOnMessage).text();
    Tarvo::Q::Transaction transaction(tarvoQ_, kPriority, kApplicationId, body);
    transaction.erase(tagId);
    transaction.commit();
    if (notifications_) notifications_->postFolderUpdate(nullptr, {tagId, owner_});
}

// Both accessors answer an empty string without a queue, so description can be used in any log
// line.
std::string F2MessageTagsTarvoQ::queueId() const { return tarvoQ_ ? tarvoQ_->ownerNameAndId().queueId : std::string(); }
std::string F2MessageTagsTarvoQ::queueName() const { return tarvoQ_ ? tarvoQ_->ownerNameAndId().name : std::string(); }

std::string F2MessageTagsTarvoQ::description() const {
    return "F2MessageTagsTarvoQ[owner:" + std::to_string(owner_) + " id:" + queueId() + ", name:" + queueName() + "]";
}
