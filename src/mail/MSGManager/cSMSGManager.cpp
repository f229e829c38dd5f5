#include "src/mail/MSGManager/cSMSGManager.h"

#include <json/json.h>

#include "src/datacore/TarvoQ/Activity.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/ItemCursor.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/mail/MSGManager/JsonRead.h"

namespace MSG {

std::shared_ptr<cSMSGManager> cSMSGManager::create(std::shared_ptr<Tarvo::Q::Manager> manager, UUID owner,
                                                   std::function<void()> newData) {
    auto smsg = std::make_shared<cSMSGManager>(std::move(manager), owner, std::move(newData));
    smsg->Connect();
    return smsg;
}

cSMSGManager::cSMSGManager(std::shared_ptr<Tarvo::Q::Manager> manager, UUID owner, std::function<void()> newData)
    : manager_(std::move(manager)), owner_(owner), newData_(std::move(newData)) {
    if (manager_) queue_ = manager_->findOrCreate(static_cast<std::int32_t>(owner.value), "SMSG");
}

void cSMSGManager::Connect() {
    if (!queue_) return;
    std::weak_ptr<cSMSGManager> weak = shared_from_this();
    queue_->store()->connectOnResync([weak](Tarvo::Q::Store::ResyncReason reason) {
        if (const auto strong = weak.lock()) strong->OnResyncWithReason(static_cast<int>(reason));
    });
    queue_->store()->connectOnContentDone([weak] {
        if (const auto strong = weak.lock()) strong->OnContentDone();
    });
    OnContentDone();
}

void cSMSGManager::OnResyncWithReason(int) { BackfillMembership(); }

void cSMSGManager::OnContentDone() {
    {
        std::lock_guard lock(smsgMutex_);
        primary_ = 0;
        primaryName_.clear();
        if (!queue_) return;
        auto cursor = queue_->store()->list();
        while (cursor.next()) {
            Json::Value item;
            JsonRead::parse(cursor.enrichment(), item);
            using JsonRead::member;
            if (JsonRead::boolean(member(item, "isPrimary")) && JsonRead::boolean(member(item, "hasFullAccess"))) {
                primary_ = JsonRead::unsigned32(member(item, "master"));
                primaryName_ = JsonRead::text(member(item, "masterFirstName")) + " " +
                               JsonRead::text(member(item, "masterLastName"));
            }
        }
        if (primary_ == owner_) {
            primary_ = 0;
            primaryName_.clear();
        }
        if (manager_) {
            for (const auto& state : manager_->knownQueues()) {
                const auto owner = static_cast<std::uint32_t>(state.owner);
                if (owner == primary_.value || owner == owner_.value) continue;
                if (const auto core = manager_->findOrCreate(state.owner, state.name)) core->drop();
            }
        }
    }
    if (newData_) newData_();
}

void cSMSGManager::BackfillMembership() {
    if (!queue_) return;
    queue_->metaData()->set("BackfilledBefore", std::string("true"));
    queue_->activity()->pushRequest(-10, kApplicationId, "{ \"backfillMemberships\" : { } }", 0);
}

UUID cSMSGManager::GetPrimarySmsgUserId() const {
    std::lock_guard lock(smsgMutex_);
    return primary_;
}

std::string cSMSGManager::GetPrimarySmsgName() const {
    std::lock_guard lock(smsgMutex_);
    return primaryName_;
}

}  // namespace MSG
