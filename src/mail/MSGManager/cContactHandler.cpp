#include "src/mail/MSGManager/cContactHandler.h"

#include <json/json.h>

#include "src/datacore/TarvoQ/Activity.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/IdCursor.h"
#include "src/datacore/TarvoQ/ItemCursor.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/foundation/kxcpplib/HelperFunctions.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"

namespace MSG {

namespace {

constexpr int kPriority = -10;

std::string compactText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

}  // namespace

std::shared_ptr<cContactHandler> cContactHandler::create(std::shared_ptr<Tarvo::Q::Manager> manager, UUID owner,
                                                         NewDataFunc newData, ErrorFunc error,
                                                         MessageContentReadyFunc contentReady) {
    auto handler = std::make_shared<cContactHandler>(std::move(manager), owner, std::move(newData), std::move(error),
                                                     std::move(contentReady));
    handler->Connect();
    return handler;
}

void cContactHandler::Connect() {
    std::vector<Tarvo::Q::ItemCursor::Item> items;
    {
        std::lock_guard lock(handlerMutex_);
        if (!manager_) return;
        queue_ = manager_->findOrCreate(static_cast<std::int32_t>(user_.value), "CONTACTS");
        std::weak_ptr<cContactHandler> weak = std::static_pointer_cast<cContactHandler>(shared_from_this());
        const auto& store = queue_->store();
        store->connectOnResync([weak](Tarvo::Q::Store::ResyncReason reason) {
            if (const auto strong = weak.lock()) strong->OnResyncWithReason(static_cast<int>(reason));
        });
        store->connectOnAddOrUpdate([weak](const std::string& id, const std::string&, const std::string& enrichment) {
            if (const auto strong = weak.lock()) strong->AddOrUpdateContact(id, enrichment);
        });
        store->connectOnErase([weak](const std::string& id, const std::string&) {
            if (const auto strong = weak.lock()) strong->RemoveContact(id);
        });
        store->connectOnContentDone([weak] {
            if (const auto strong = weak.lock()) strong->InvokeNewDataCallback();
        });
        queue_->activity()->connectOnResponse(
            kApplicationId, "lookupContact",
            [weak](const Json::Value& request, const Json::Value& reply) {
                if (const auto strong = weak.lock()) strong->LookupContactResponse(request, reply);
            },
            0);
        std::weak_ptr<Tarvo::Q::Manager> weakManager = manager_;
        queue_->activity()->connectOnResponse(
            kApplicationId, "backfillContacts",
            [weakManager](const Json::Value&, const Json::Value&) {
                if (const auto manager = weakManager.lock()) manager->syncQueues();
            },
            0);
        AddAutoIndexPaths();
        // Read and applied under the one lock the listeners take too: a change arriving meanwhile
        // waits and applies on top, never under an older copy from the list.
        items = store->list().items();
        Json::Value record;
        for (const auto& item : items) {
            JsonRead::parse(item.enrichment, record);
            addOrUpdateLocked(item.id, record);
        }
    }
}

void cContactHandler::AddAutoIndexPaths() {
    const auto queue = GetQueue();
    if (!queue) return;
    queue->store()->addAutoIndex("alias:u", "email:u", "firstName:iu", "lastName:iu");
    queue->store()->addAutoIndexContent("details", "email2:u", "email3:u", "firmName:iu");
}

void cContactHandler::addOrUpdateLocked(const std::string& id, const Json::Value& record) {
    auto [it, inserted] = contacts_.try_emplace(id);
    if (inserted) it->second = std::make_shared<cContact>(id, record);
    else it->second->update(record);
}

void cContactHandler::AddOrUpdateContact(const std::string& id, const std::string& enrichment) {
    Json::Value record;
    JsonRead::parse(enrichment, record);
    std::lock_guard lock(handlerMutex_);
    addOrUpdateLocked(id, record);
}

void cContactHandler::RemoveContact(const std::string& id) {
    std::lock_guard lock(handlerMutex_);
    contacts_.erase(id);
}

void cContactHandler::OnResyncWithReason(int) {
    Backfill();
    AddAutoIndexPaths();
}

void cContactHandler::InvokeNewDataCallback() {
    NotifyContactsChangedSubscribers();
    cQueueHandler::InvokeNewDataCallback();
}

void cContactHandler::Backfill() {
    const auto queue = GetQueue();
    if (!queue) return;
    queue->activity()->pushRequest(kPriority, kApplicationId,
                                   "{ \"backfillContacts\" : { \"owner\" : " + user_.toString() + " } }", 0);
    SetBackfilledBefore();
}

void cContactHandler::RequestContactDetails(const ContactID& id, int limitMembers, bool immediate) {
    const auto queue = GetQueue();
    if (!queue) return;
    std::string cached;
    Json::Value value;
    if (queue->store()->fetchContent(id, "details", cached) && JsonRead::parse(cached, value))
        UpdateContactDetails(id, value);
    // The id is written as a JSON string: one from outside cannot change the request.
    const std::string text = "{ \"lookupContact\" : { \"owner\" : " + user_.toString() +
                             ", \"contactId\" : " + JsonRead::compactString(id) +
                             ", \"limitMembers\" : " + std::to_string(limitMembers) +
                             ", \"flattenSubgroups\" : true } }";
    if (immediate) queue->activity()->pushRequestDontKeep(kApplicationId, text);
    else queue->activity()->pushRequestDontKeep(kPriority, kApplicationId, text, true);
}

void cContactHandler::LookupContactResponse(const Json::Value& request, const Json::Value& reply) {
    std::lock_guard lock(handlerMutex_);
    const std::string id = JsonRead::text(JsonRead::member(JsonRead::member(request, "lookupContact"), "contactId"));
    const Json::Value& value = JsonRead::member(reply, "contact");
    // A reply without details keeps what was cached; listeners still hear of the answer.
    if (!value.isNull() && queue_) queue_->store()->addOrUpdateContent(id, "details", compactText(value), false);
    UpdateContactDetails(id, value);
}

void cContactHandler::UpdateContactDetails(const ContactID& id, const Json::Value& value) {
    std::lock_guard lock(handlerMutex_);
    const auto it = contacts_.find(id);
    if (it == contacts_.end()) return;
    if (!value.isNull() && value.isObject()) it->second->updateDetails(value);
    // A copy: a listener may unregister itself (or another) while it is called.
    const auto listeners = detailsListeners_;
    const ContactPtr contact = it->second;
    for (const auto& [owner, callback] : listeners)
        if (callback) callback(contact);
}

void cContactHandler::NotifyContactsChangedSubscribers() {
    std::lock_guard lock(handlerMutex_);
    if (listListeners_.empty()) return;
    auto list = std::make_shared<ContactList>();
    for (const auto& [id, contact] : contacts_) list->push_back(contact);
    const auto listeners = listListeners_;
    for (const auto& [owner, callback] : listeners)
        if (callback) callback(list);
}

void cContactHandler::RegisterContactDetailsCallback(const void* owner, DetailsCallback callback) {
    std::lock_guard lock(handlerMutex_);
    detailsListeners_[owner] = std::move(callback);
}

void cContactHandler::UnregisterContactDetailsCallback(const void* owner) {
    std::lock_guard lock(handlerMutex_);
    detailsListeners_.erase(owner);
}

void cContactHandler::RegisterContactsUpdatedCallback(const void* owner, ContactsUpdatedCallback callback) {
    std::lock_guard lock(handlerMutex_);
    listListeners_[owner] = std::move(callback);
}

void cContactHandler::UnregisterContactsUpdatedCallback(const void* owner) {
    std::lock_guard lock(handlerMutex_);
    listListeners_.erase(owner);
}

cContactHandler::ContactPtr cContactHandler::GetContact(const ContactID& id) const {
    std::lock_guard lock(handlerMutex_);
    const auto it = contacts_.find(id);
    if (it == contacts_.end()) {
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "Warning: GetContact called with invalid ID=%s", id.c_str());
        return nullptr;
    }
    return it->second;
}

cContactHandler::ContactPtr cContactHandler::GetContactByAlias(const std::string& alias) const {
    if (alias.empty()) return nullptr;
    std::lock_guard lock(handlerMutex_);
    for (const auto& [id, contact] : contacts_)
        if (helpers::isEqualCaseInsensitive(contact->getAlias(), alias)) return contact;
    return nullptr;
}

cContactHandler::ContactPtr cContactHandler::GetContactByUUID(UUID uuid) const {
    if (uuid == 0u) return nullptr;
    std::lock_guard lock(handlerMutex_);
    for (const auto& [id, contact] : contacts_)
        if (contact->getUUID() == uuid) return contact;
    return nullptr;
}

cContactHandler::ContactPtr cContactHandler::GetContactByEmail(const std::string& email) const {
    if (email.empty()) return nullptr;
    std::lock_guard lock(handlerMutex_);
    for (const auto& [id, contact] : contacts_)
        if (helpers::isEqualCaseInsensitive(contact->getEmail(), email)) return contact;
    return nullptr;
}

void cContactHandler::GetContacts(ContactList& out) const {
    std::lock_guard lock(handlerMutex_);
    for (const auto& [id, contact] : contacts_) out.push_back(contact);
}

void cContactHandler::GetContactIDs(std::vector<ContactID>& out) const {
    std::lock_guard lock(handlerMutex_);
    for (const auto& [id, contact] : contacts_) out.push_back(id);
}

void cContactHandler::GetContactIDs(std::vector<ContactID>& out, const std::string& search) const {
    const auto queue = GetQueue();
    if (!queue) return;
    // The definitions as registered, so that every path names an index that exists.
    using Path = Tarvo::Q::Store::SearchPath;
    Tarvo::Q::Store::SearchPathList paths;
    paths.add(Path("email2:u", "details")).add(Path("email3:u", "details")).add(Path("firmName:iu", "details"));
    paths.add(Path("alias:u")).add(Path("email:u")).add(Path("firstName:iu")).add(Path("lastName:iu"));
    Tarvo::Q::IdCursor cursor = queue->store()->indexSearch(paths, search);
    std::lock_guard lock(handlerMutex_);
    while (cursor.next())
        if (contacts_.count(cursor.id())) out.push_back(cursor.id());
}

}  // namespace MSG
