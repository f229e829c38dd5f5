/*
 * Links one synced queue with the manager in both directions. Once the core exists, connecting
 * registers the store's listeners and starts a backfill on a serial queue; store changes then
 * reach the manager through the private handlers, and a reload offers every stored entry again.
 * The user's state changes go the other way: each becomes a service request that is committed
 * together with a local edit of the entry's flags, or sent directly when the entry cannot be
 * edited. The queue has to be created before anything else, because the other operations return
 * without effect while there is no core.
 */
#include "src/alerts/DataLayer/DataStream.h"

#include <algorithm>
#include <mutex>

#include <json/value.h>

#include "platform/dispatch/Queue.h"
#include "src/alerts/Core/ACLog.h"
#include "src/alerts/Core/Operation.h"
#include "src/alerts/DataLayer/EmptyTransactionCallback.h"
#include "src/alerts/DataLayer/Manager.h"
#include "src/alerts/DataLayer/UpdateUnknownAlertServerRequest.h"
#include "src/alerts/Server/Parsing/Application.h"
#include "src/alerts/Server/Parsing/Service.h"
#include "src/alerts/Server/Parsing/UpdateNotifyStatus.h"
#include "src/alerts/Utils/Json.h"
#include "src/datacore/Json/JsonUtils.h"
#include "src/datacore/TarvoQ/Backfill.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/ItemCursor.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoQ/Transaction.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/transport/appframe/TransactionManager.h"

namespace DurirUzidido::DataLayer {

namespace {

// Binds a member function to a weak reference of the stream: a call after it is gone does nothing.
template <typename... Args>
auto bindWeakly(const std::shared_ptr<DataStream>& stream, void (DataStream::*method)(Args...)) {
    // With a strong reference the store's listener would keep the stream alive, and the destructor
    // that disconnects the listeners could not run while they are connected.
    std::weak_ptr<DataStream> weak = stream;
    return [weak, method](Args... args) {
        if (auto locked = weak.lock()) ((*locked).*method)(args...);
    };
}

}  // namespace

std::string DataStream::MakeAppName(AppQueue::AppId app) {
    static const std::string names[] = {"ALRT", "NLRT", "ECO"};
    // An id outside 0 to 2 must not index the array; the names stand in the order of the ids.
    return app >= 0 && app < 3 ? names[app] : std::string();
}

std::string DataStream::MakeQueueName(const AppQueue& queue) {
    // The dial is written as one character, which works for 0 to 9 only. Application 1 with dial 3
    // gives "NOTIFICATIONS.NLRT.3", a name that AppQueue::SetFromString reads back to the same
    // pair.
    return "NOTIFICATIONS." + MakeAppName(queue.appId) + "." + std::string(1, static_cast<char>('0' + queue.filterDial));
}

std::string DataStream::MakeBackfillRequest(const AppQueue& queue) {
    // The text is joined without JSON escaping, which holds because only fixed names and digits
    // are put in. The dial goes out as a quoted string, not as a number.
    return "{\"BackfillAlertRequest\":{\"application\":\"" + MakeAppName(queue.appId) + "\", \"filterDial\":\"" +
           std::to_string(queue.filterDial) + "\"}}";
}

std::shared_ptr<DataStream> DataStream::Create(Manager& manager, const AppQueue& queue,
                                               std::shared_ptr<Tarvo::Q::Manager> queueManager) {
    return std::make_shared<DataStream>(manager, queue, std::move(queueManager));
}

// The manager must already be owned by a shared_ptr here. Otherwise weak_from_this gives an empty
// reference, every later lock fails and nothing is forwarded.
DataStream::DataStream(Manager& manager, const AppQueue& queue, std::shared_ptr<Tarvo::Q::Manager> queueManager)
    : m_queueName(MakeQueueName(queue)),
      m_queueManager(std::move(queueManager)),
      m_manager(manager.weak_from_this()),
      m_appQueue(queue) {}

// The core is shared with the backfill and with callers of GetCore, so its store can outlive the
// stream; the listeners are therefore dropped here.
DataStream::~DataStream() {
    if (m_core && m_core->store()) m_core->store()->disconnectAll();
}

// Leaves the core null when the queue manager is missing or the manager is gone, a state the other
// methods test for.
void DataStream::DoCreateQueue() {
    auto manager = m_manager.lock();
    if (m_queueManager && manager) m_core = m_queueManager->findOrCreate(manager->GetQueueOwner(), m_queueName);
}

void DataStream::DoReload(const Core::Operation& op) {
    ReloadData(&op);
}

// Walks the store and offers each entry with an empty previous text and a last argument of true,
// where a live change passes false. A null operation means the walk cannot be cancelled.
// Cancelling stops between two entries, and those already offered are not taken back.
void DataStream::ReloadData(const Core::Operation* op) {
    std::lock_guard<CMutex> lock(m_mutex);
    auto manager = m_manager.lock();
    if (!manager || !m_core || !m_core->store()) return;
    auto cursor = m_core->store()->list();
    while (cursor.next()) {
        if (op && op->IsCancelled()) return;
        manager->OnAddOrUpdate(*this, cursor.id(), "", cursor.enrichment(), true);
    }
}

void DataStream::DoConnect(std::shared_ptr<Tarvo::Sender> sender) {
    if (!m_core || !m_core->store()) return;
    // Needs a stream owned by a shared_ptr, as Create makes it; on any other object this call
    // throws.
    auto self = shared_from_this();
    m_backfillQueue = platform::dispatch::Queue::serial(m_queueName + ".backfill");
    const auto& store = m_core->store();
    // The listeners are connected before the first fill is queued, so that entries the backfill
    // brings in are not missed by the manager.
    store->connectOnAddOrUpdate(bindWeakly<const std::string&, const std::string&, const std::string&>(self, &DataStream::OnAddOrUpdate));
    store->connectOnErase([weak = std::weak_ptr<DataStream>(self)](const std::string& id, const std::string&) {
        if (auto locked = weak.lock()) locked->OnRemove(id);
    });
    store->connectOnContentDone(bindWeakly(self, &DataStream::OnDataSynced));
    std::weak_ptr<DataStream> weak = self;
    // The callback answers through its two reference arguments; once the stream is gone they stay
    // as they were passed in.
    m_backfill = Tarvo::Q::Backfill::create(std::move(sender), m_core,
                                            [weak](const std::string& key, std::int32_t& appId, std::string& request) {
                                                if (auto locked = weak.lock()) locked->OnBackfill(key, appId, request);
                                            });
    store->connectOnResync([weak](Tarvo::Q::Store::ResyncReason) {
        if (auto locked = weak.lock()) locked->OnResync();
    });
    // The task captures its own reference to the backfill and none to the stream, so it can still
    // run after the stream is destroyed.
    auto backfill = m_backfill;
    // On the serial queue the migration ends before the fill begins, and a resync task queued
    // later waits for both.
    m_backfillQueue->async([backfill] {
        backfill->migrateLegacyBackfillStatus();
        backfill->fill("");
    });
}

// True only when this call changed the state: without a core, or when already paused, it returns
// false. DoResume mirrors this.
bool DataStream::DoPause() {
    if (!m_core || m_core->paused()) return false;
    AC_LOG_DEBUG("Pausing stream %s", m_queueName);
    m_core->paused(true);
    return true;
}

bool DataStream::DoResume() {
    if (!m_core || !m_core->paused()) return false;
    AC_LOG_DEBUG("Resuming stream %s", m_queueName);
    m_core->paused(false);
    return true;
}

void DataStream::OnAddOrUpdate(const std::string& id, const std::string& previous, const std::string& enrichment) {
    if (auto manager = m_manager.lock()) manager->OnAddOrUpdate(*this, id, previous, enrichment, false);
}

void DataStream::OnRemove(const std::string& id) {
    if (auto manager = m_manager.lock()) manager->OnRemove(*this, id);
}

void DataStream::OnDataSynced() {
    if (auto manager = m_manager.lock()) manager->OnDataSynced(*this);
}

// The manager drops this stream's alerts first and the reload comes last; in the other order the
// reloaded alerts would be removed again. The backfill runs asynchronously and is not waited for:
// what it adds later arrives through the store's listeners.
void DataStream::OnResync() {
    if (auto manager = m_manager.lock()) manager->OnRemoveAll(*this);
    if (m_backfillQueue && m_backfill) {
        auto backfill = m_backfill;
        m_backfillQueue->async([backfill] {
            backfill->onResync();
            backfill->fill("");
        });
    }
    ReloadData(nullptr);
}

void DataStream::OnBackfill(const std::string&, std::int32_t& appId, std::string& request) {
    appId = kAlertServiceAppId;
    request = MakeBackfillRequest(m_appQueue);
    AC_LOG_DEBUG("Will backfill stream %s with request %s", m_queueName, request);
}

// A null value means that this state did not change: it is passed on as null in the request and
// touches no flag.
void DataStream::DoUpdateAlertWithTransaction(const std::string& tarvoQId,
                                              const ACMobAlCatHttp::NotificationIdentifier& identifier,
                                              const Gen::NullableValue<bool>& isInteracted,
                                              const Gen::NullableValue<bool>& isBookmarked) {
    ACMobAlCatHttp::UpdateNotifyStatus status;
    status.setId(tarvoQId);
    status.setFilterDial(m_appQueue.filterDial);
    status.setNotificationIdentifier(identifier);
    status.setIsInteracted(isInteracted);
    status.setIsBookmarked(isBookmarked);
    std::string request;
    // Either call may throw, and then the method returns before any flag is edited or any request
    // sent.
    try {
        // The service numbers its applications the other way round: 2 ALRT, 1 NLRT, 0 ECO.
        status.setApplication(ACMobAlCatHttp::Application::asString(2 - m_appQueue.appId));
        ACMobAlCatHttp::Service::writeUpdateNotifyStatusRequest(status, request);
    } catch (const std::exception& e) {
        AC_LOG_ERROR("Failed to write status update for %s, error: %s", tarvoQId, std::string(e.what()));
        return;
    }
    std::vector<std::string> add;
    std::vector<std::string> remove;
    // Starring an alert, with isInteracted null and isBookmarked true, gives add = {"STARRED"} and
    // an empty remove list; unstarring puts the same word into remove instead.
    if (!isInteracted.isNull()) (isInteracted.get() ? add : remove).push_back("INTERACTED");
    if (!isBookmarked.isNull()) (isBookmarked.get() ? add : remove).push_back("STARRED");
    SendRequestWithTransaction(request, tarvoQId, "flags", add, remove);
}

void DataStream::SendRequestWithTransaction(const std::string& request, const std::string& id, const std::string& key,
                                            const std::vector<std::string>& add, const std::vector<std::string>& remove) {
    if (!m_core || !m_core->store()) return;
    std::string stored;
    Json::Value object;
    if (!m_core->store()->fetchEnrichment(id, stored) || !Utils::ParseJson(stored, object) || !object.isObject()) {
        // Not in the store, or content that is no JSON object: the service hears it directly.
        SendUnknownAlertRequest(request, id);
        return;
    }
    // A member that is not an array (server text) counts as absent.
    if (object.isMember(key) && !object[key].isArray()) object.removeMember(key);
    // Only a real difference counts. With flags ["STARRED"], adding "INTERACTED" gives
    // ["STARRED","INTERACTED"] and sets changed, while adding "STARRED" again leaves it false.
    bool changed = false;
    for (const auto& text : add) {
        if (object.isMember(key) && JsonUtils::arrayHasElement(object[key], Json::Value(text))) continue;
        // The array is made only when there is a flag to put in, so removing from an entry without
        // flags does not create an empty one.
        if (!object.isMember(key)) object[key] = Json::Value(Json::arrayValue);
        object[key].append(text);
        changed = true;
    }
    for (const auto& text : remove) {
        if (object.isMember(key) && JsonUtils::arrayHasElement(object[key], Json::Value(text))) {
            JsonUtils::RemoveElementFromArray(object[key], text);
            changed = true;
        }
    }
    // The request travels inside the transaction, so without an edit the service is not contacted
    // either.
    if (!changed) return;
    Tarvo::Q::Transaction transaction(m_core, -10, kAlertServiceAppId, request);
    transaction.addOrUpdate(id, Utils::WriteCompactJson(object));
    try {
        // When the commit throws, the method returns before the replay below, so the manager is
        // not told of an edit that failed.
        transaction.commit();
    } catch (const std::exception& e) {
        AC_LOG_ERROR("Failed to commit status update for %s, error: %s", id, std::string(e.what()));
        return;
    }
    // The commit calls no store listener: the edit is posted as the store would.
    for (const auto& step : transaction.appliedSteps()) {
        if (step.erased) {
            OnRemove(step.id);
        } else {
            OnAddOrUpdate(step.id, step.oldEnrichment, step.newEnrichment);
        }
    }
}

void DataStream::SendUnknownAlertRequest(const std::string& request, const std::string& id) {
    // Every change goes out: the store holds no flags to tell a repeat from a new state, and a
    // dropped repeat would leave the service with an older state (star, unstar, star again).
    try {
        // The answer is not looked at; only an exception while starting the transaction is caught
        // and logged.
        TransactionManager::getInstance()->startTransaction(UpdateUnknownAlertServerRequest::create(request),
                                                            EmptyTransactionCallback::create(), true, true, false, true, 3000);
    } catch (const std::exception& e) {
        AC_LOG_ERROR("Failed to send status update for %s, error: %s", id, std::string(e.what()));
    }
}

}  // namespace DurirUzidido::DataLayer
