#include "src/mail/MSGManager/cColorHandler.h"

#include <json/json.h>

#include "src/datacore/TarvoQ/Activity.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/ItemCursor.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/foundation/kxcpplib/HelperFunctions.h"
#include "src/mail/MSGManager/JsonRead.h"

namespace MSG {

Color::Color(const Json::Value& json) {
    using JsonRead::member;
    const Json::Value& personage = member(json, "personage");
    uuid = JsonRead::unsigned32(member(personage, "uuid"));
    email = JsonRead::text(member(personage, "email"));
    const Json::Value& coloring = member(json, "coloring");
    this->coloring.color = JsonRead::int32(member(coloring, "color"));
    const std::string style = JsonRead::text(member(coloring, "style"));
    this->coloring.style = style == "NAME" ? Coloring::STYLE_NAME
                           : style == "LINE" ? Coloring::STYLE_LINE
                                             : Coloring::STYLE_NONE;
}

std::shared_ptr<cColorHandler> cColorHandler::create(std::shared_ptr<Tarvo::Q::Manager> manager, UUID owner,
                                                     NewDataFunc newData, ErrorFunc error,
                                                     MessageContentReadyFunc contentReady) {
    auto handler = std::make_shared<cColorHandler>(std::move(manager), owner, std::move(newData), std::move(error),
                                                   std::move(contentReady));
    handler->Connect();
    return handler;
}

void cColorHandler::Connect() {
    std::vector<Tarvo::Q::ItemCursor::Item> items;
    {
        std::lock_guard lock(handlerMutex_);
        if (!manager_) return;
        queue_ = manager_->findOrCreate(static_cast<std::int32_t>(user_.value), "CONTACT_COLORS");
        std::weak_ptr<cColorHandler> weak = std::static_pointer_cast<cColorHandler>(shared_from_this());
        const auto& store = queue_->store();
        store->connectOnResync([weak](Tarvo::Q::Store::ResyncReason) {
            if (const auto strong = weak.lock()) strong->Backfill();
        });
        store->connectOnAddOrUpdate([weak](const std::string& id, const std::string&, const std::string& enrichment) {
            if (const auto strong = weak.lock()) strong->AddOrUpdateColor(id, enrichment);
        });
        store->connectOnErase([weak](const std::string& id, const std::string&) {
            if (const auto strong = weak.lock()) strong->RemoveColor(id);
        });
        store->connectOnContentDone([weak] {
            if (const auto strong = weak.lock()) strong->ContentDone();
        });
        queue_->activity()->connectOnResponse(
            kApplicationId, "backfillColors",
            [weak](const Json::Value&, const Json::Value&) {
                if (const auto strong = weak.lock()) strong->OnBackfillColors();
            },
            0);
        items = store->list().items();
    }
    for (const auto& item : items) AddOrUpdateColor(item.id, item.enrichment);
    if (!items.empty()) {
        std::lock_guard lock(handlerMutex_);
        RebuildMaps();
    }
}

void cColorHandler::AddOrUpdateColor(const std::string& id, const std::string& enrichment) {
    Json::Value json;
    JsonRead::parse(enrichment, json);
    std::lock_guard lock(handlerMutex_);
    items_[id] = Color(json);
}

void cColorHandler::RemoveColor(const std::string& id) {
    std::lock_guard lock(handlerMutex_);
    items_.erase(id);
}

void cColorHandler::ContentDone() {
    {
        std::lock_guard lock(handlerMutex_);
        RebuildMaps();
    }
    cQueueHandler::InvokeNewDataCallback();
}

void cColorHandler::OnBackfillColors() {
    if (manager_) manager_->syncQueues();
}

void cColorHandler::RebuildMaps() {
    std::map<std::uint32_t, Coloring> byUuid;
    std::map<std::string, Coloring> byEmail;
    for (const auto& [id, color] : items_) {
        if (color.uuid != 0u) {
            byUuid[color.uuid] = color.coloring;
        } else if (!color.email.empty()) {
            std::string key = color.email;
            byEmail[helpers::toUpper(key)] = color.coloring;
        }
    }
    byUuid_.swap(byUuid);
    byEmail_.swap(byEmail);
}

void cColorHandler::Backfill() {
    const auto queue = GetQueue();
    if (!queue) return;
    queue->activity()->pushRequest(-10, kApplicationId,
                                   "{ \"backfillColors\" : { \"owner\" : " + user_.toString() + " } }", 0);
    SetBackfilledBefore();
}

Coloring cColorHandler::GetColor(UUID uuid) const {
    std::lock_guard lock(handlerMutex_);
    const auto it = byUuid_.find(uuid);
    return it == byUuid_.end() ? Coloring{} : it->second;
}

Coloring cColorHandler::GetColor(const std::string& email) const {
    std::string key = email;
    helpers::toUpper(key);
    std::lock_guard lock(handlerMutex_);
    const auto it = byEmail_.find(key);
    return it == byEmail_.end() ? Coloring{} : it->second;
}

}  // namespace MSG
