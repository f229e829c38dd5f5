#include "src/datacore/TarvoQ/Core.h"

#include <json/json.h>

#include <set>
#include <utility>

#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/ServerEvents.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/datacore/TarvoSql/CryptoException.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Literals.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoUtil/BindWeakly.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/logging/KXConsole.h"

namespace Tarvo::Q {

namespace {

// Metadata keys of the sync side (the store's own are in MetaData.h).
constexpr const char* kCoreQueueIdKey = "queueId";
constexpr const char* kCoreSequenceKey = "sequence";
constexpr const char* kCoreAcknowledgedKey = "acknowledged";
constexpr const char* kCoreCountKey = "count";

std::string coreRequest(const char* name, Json::Value body) {
    Json::Value request(Json::objectValue);
    request[name] = std::move(body);
    return platform::JsonSerialization::writeJsonCpp(request);
}

// A reply the server refused: a top-level member "error".
bool coreReplyFailed(const Activity::Outcome& outcome) {
    return !outcome.reply || outcome.error || (outcome.reply->isObject() && outcome.reply->isMember("error"));
}

// The object under the request's name in a reply, or null.
const Json::Value* coreBody(const Activity::Outcome& outcome) {
    if (coreReplyFailed(outcome) || !outcome.reply->isObject()) return nullptr;
    const Json::Value& body = (*outcome.reply)[outcome.name];
    return body.isObject() ? &body : nullptr;
}

}  // namespace

std::string Core::fileName(std::int32_t owner, const std::string& name) {
    return "TarvoQ_" + std::to_string(owner) + "_" + Sql::hexString(name, false) + ".sqlite";
}

std::shared_ptr<Core> Core::create(const std::shared_ptr<Manager>& manager, std::int32_t owner,
                                   const std::string& name, const std::string& key, std::shared_ptr<Sender> sender,
                                   bool replaceUnreadable) {
    if (key.empty()) throw KXInvalidArgumentException("Argument is null: key");
    const std::string path = Paths::databasePath(fileName(owner, name));
    // The server has the content of a queue file the key cannot open.
    std::shared_ptr<Sql::Database> database = replaceUnreadable
                                                  ? Sql::SqliteSeeFactory::createOrReplace(path, key, false)
                                                  : Sql::SqliteSeeFactory::create(path, key, false);
    auto core = std::make_shared<Core>(Passkey{}, manager, owner, name, std::move(database), std::move(sender));
    core->activity_->setOutcomeFunction(BindWeakly(&Core::onOutcome, core));
    return core;
}

Core::Core(const Passkey&, std::weak_ptr<Manager> manager, std::int32_t owner, std::string name,
           std::shared_ptr<Sql::Database> database, std::shared_ptr<Sender> sender)
    : manager_(std::move(manager)),
      owner_(owner),
      name_(std::move(name)),
      database_(std::move(database)),
      sender_(std::move(sender)) {
    metaData_ = MetaData::create(database_);
    store_ = Store::create(database_, metaData_);
    activity_ = Activity::create(database_, sender_);
    metaData_->get(kCoreQueueIdKey, queueId_);
    metaData_->get(kCoreSequenceKey, sequence_);
    metaData_->get(kCoreAcknowledgedKey, acknowledged_);
    std::int64_t stored = 0;
    if (metaData_->get(kCoreCountKey, stored)) count_ = stored;
}

Core::~Core() = default;

bool Core::active() const {
    std::lock_guard lock(coreMutex_);
    return active_;
}

void Core::active(bool active) {
    bool changed = false;
    {
        std::lock_guard lock(coreMutex_);
        changed = active_ != active;
        active_ = active;
    }
    if (active) {
        count(0);
    } else if (changed && modeReporting_) {
        sync();
    }
}

std::optional<std::int64_t> Core::count() const {
    std::lock_guard lock(coreMutex_);
    return count_;
}

void Core::count(std::int64_t count) {
    {
        std::lock_guard lock(coreMutex_);
        countToReport_ = count;
    }
    applyCount(count, false);
    sync();
}

void Core::applyCount(std::optional<std::int64_t> count, bool fromServer) {
    CountFunction function;
    {
        std::lock_guard lock(coreMutex_);
        // A count the device set and has not reported yet stands against the server's.
        if (fromServer && countToReport_) return;
        if (count_ == count) return;
        count_ = count;
        function = countFunction_;
    }
    if (count) {
        metaData_->set(kCoreCountKey, *count);
    } else {
        metaData_->remove(kCoreCountKey);
    }
    if (function) function(count);
}

void Core::connectOnCountUpdate(CountFunction function) {
    std::lock_guard lock(coreMutex_);
    countFunction_ = std::move(function);
}

void Core::connectOnSyncComplete(SyncCompleteFunction function) {
    std::lock_guard lock(coreMutex_);
    syncCompleteFunction_ = std::move(function);
}

bool Core::fetching() const {
    std::lock_guard lock(coreMutex_);
    return fetchOutstanding_;
}

bool Core::paused() const {
    std::int64_t value = 0;
    return metaData_->get(MetaData::kPausedKey, value) && value != 0;
}

void Core::paused(bool paused) {
    metaData_->set(MetaData::kPausedKey, paused ? 1 : 0);
    if (!paused) sync();
}

Core::OwnerNameAndId Core::ownerNameAndId() const {
    std::lock_guard lock(coreMutex_);
    return {owner_, name_, queueId_};
}

bool Core::hasSunk() const { return !queueIdCopy().empty(); }

std::int64_t Core::sequence() const {
    std::lock_guard lock(coreMutex_);
    return sequence_;
}

std::string Core::queueIdCopy() const {
    std::lock_guard lock(coreMutex_);
    return queueId_;
}

std::function<bool(const std::string&)> Core::pinnedFunction() {
    // Called inside the store's transaction (under the connection's lock): takes only the
    // activity's pin lock and our small skipped-ids lock, neither of which is ever held while
    // the database is used.
    return [this](const std::string& id) {
        if (!activity_->isPinned(id)) return false;
        std::lock_guard lock(skippedMutex_);
        skippedWhilePinned_.insert(id);
        return true;
    };
}

void Core::restoreAfterReset(const std::string& queueId, bool wasPaused) {
    std::optional<std::int64_t> count;
    {
        std::lock_guard lock(coreMutex_);
        sequence_ = 0;
        acknowledged_ = 0;
        count = count_;
    }
    if (!queueId.empty()) metaData_->set(kCoreQueueIdKey, queueId);
    if (wasPaused) metaData_->set(MetaData::kPausedKey, 1);
    if (count) metaData_->set(kCoreCountKey, *count);
}

void Core::onFetched(const Json::Value& body) {
    const std::string queueId = queueIdCopy();
    if (!body["queueId"].isString() || body["queueId"].asString() != queueId) {
        std::lock_guard lock(coreMutex_);
        fetchOutstanding_ = false;
        return;
    }
    if (body["reset"].isBool() && body["reset"].asBool()) {
        const bool wasPaused = paused();
        store_->reset();
        restoreAfterReset(queueId, wasPaused);
    }
    store_->applyServerEvents(ServerEvents::fromJson(body["events"]), pinnedFunction());
    const std::int64_t through = body["seq"].isIntegral() ? body["seq"].asInt64() : 0;
    metaData_->set(kCoreSequenceKey, through);
    if (body["count"].isIntegral()) applyCount(body["count"].asInt64(), true);
    const bool more = body["more"].isBool() && body["more"].asBool();
    bool again = false;
    bool acknowledge = false;
    SyncCompleteFunction complete;
    {
        std::lock_guard lock(coreMutex_);
        sequence_ = through;
        fetchOutstanding_ = false;
        again = more || fetchAgain_;
        if (!more) {
            acknowledge = through != acknowledged_;
            acknowledged_ = through;
            complete = syncCompleteFunction_;
        }
    }
    if (acknowledge) {
        metaData_->set(kCoreAcknowledgedKey, through);
        Json::Value ack(Json::objectValue);
        ack["queueId"] = queueId;
        ack["seq"] = Json::Int64(through);
        activity_->pushRequestDontKeep(kSyncPriority, kApplicationId, coreRequest("syncState", ack), true);
    }
    if (again) fetch();
    if (complete) complete();
}

void Core::sync() {
    if (paused()) return;
    if (queueIdCopy().empty()) {
        if (auto manager = manager_.lock()) manager->syncQueues();
        return;
    }
    fetch();
}

void Core::fetch() {
    Json::Value body(Json::objectValue);
    {
        std::lock_guard lock(coreMutex_);
        if (queueId_.empty()) return;
        if (fetchOutstanding_) {
            fetchAgain_ = true;
            return;
        }
        fetchOutstanding_ = true;
        fetchAgain_ = false;
        body["queueId"] = queueId_;
        body["after"] = Json::Int64(sequence_);
        body["max"] = kMaxEventsPerFetch;
        if (modeReporting_) body["mode"] = active_ ? "VISIBLE" : "HIDDEN";
        if (countToReport_) {
            body["count"] = Json::Int64(*countToReport_);
            countToReport_.reset();
        }
    }
    activity_->pushRequestDontKeep(kSyncPriority, kApplicationId, coreRequest("fetchQueueContent", body), true);
}

void Core::listed(const std::string& queueId, std::int64_t serverSequence, std::optional<std::int64_t> count) {
    bool renewed = false;
    bool behind = false;
    {
        std::lock_guard lock(coreMutex_);
        renewed = !queueId_.empty() && queueId_ != queueId;
        if (queueId_ != queueId) queueId_ = queueId;
        behind = renewed || serverSequence != sequence_;
    }
    if (renewed) {
        // The server made the queue anew: what we hold belongs to the old one.
        const bool wasPaused = paused();
        store_->reset();
        restoreAfterReset(queueId, wasPaused);
    }
    metaData_->set(kCoreQueueIdKey, queueId);
    applyCount(count, true);
    if (behind) sync();
}

void Core::resume() { activity_->resume(); }

void Core::disconnect() {
    store_->disconnectAll();
    activity_->disconnectAll();
    SyncCompleteFunction dropped;
    std::lock_guard lock(coreMutex_);
    dropped.swap(syncCompleteFunction_);
}

void Core::drop() {
    const std::string queueId = queueIdCopy();
    const bool wasPaused = paused();
    store_->reset();
    CountFunction countFunction;
    {
        std::lock_guard lock(coreMutex_);
        queueId_.clear();
        sequence_ = 0;
        acknowledged_ = 0;
        // The count goes with the queue: its listener hears that there is none.
        if (count_) countFunction = countFunction_;
        count_.reset();
        countToReport_.reset();
    }
    if (wasPaused) metaData_->set(MetaData::kPausedKey, 1);
    if (countFunction) countFunction(std::nullopt);
    if (queueId.empty()) return;
    Json::Value body(Json::objectValue);
    body["queueId"] = queueId;
    activity_->pushRequestDontKeep(kSyncPriority, kApplicationId, coreRequest("removeQueue", body), true);
}

void Core::refreshState(const std::vector<std::string>& ids) {
    const std::string queueId = queueIdCopy();
    if (ids.empty()) return;
    if (queueId.empty()) {
        sync();
        return;
    }
    Json::Value body(Json::objectValue);
    body["queueId"] = queueId;
    Json::Value list(Json::arrayValue);
    for (const auto& id : std::set<std::string>(ids.begin(), ids.end())) list.append(id);
    body["ids"] = list;
    activity_->pushRequestDontKeep(kSyncPriority, kApplicationId, coreRequest("refreshState", body), true);
}

void Core::clearState(const std::vector<std::string>& ids) {
    const std::string queueId = queueIdCopy();
    if (ids.empty() || queueId.empty()) return;
    Json::Value body(Json::objectValue);
    body["queueId"] = queueId;
    Json::Value list(Json::arrayValue);
    for (const auto& id : std::set<std::string>(ids.begin(), ids.end())) list.append(id);
    body["ids"] = list;
    activity_->pushRequestDontKeep(kSyncPriority, kApplicationId, coreRequest("clearState", body), true);
}

void Core::onOutcome(const Activity::Outcome& outcome) {
    // A journaled edit the server refused (or that failed) leaves its optimistic local form
    // behind: ask for the server's state of the items it touched.
    if (outcome.requestId >= 0 && !outcome.touchedIds.empty()) {
        if (coreReplyFailed(outcome)) {
            KXLOG_INFO(KXConsoleCategory::TARVOQ, "Request on application %d refused; refreshing %zu items",
                       outcome.applicationId, outcome.touchedIds.size());
            refreshState(outcome.touchedIds);
        } else {
            // Server events skipped while the edit pinned its items are fetched again now.
            std::vector<std::string> missed;
            {
                std::lock_guard lock(skippedMutex_);
                for (const auto& id : outcome.touchedIds) {
                    // An item another edit still pins keeps its mark: that edit's answer asks.
                    if (activity_->isPinned(id)) continue;
                    if (skippedWhilePinned_.erase(id) > 0) missed.push_back(id);
                }
            }
            refreshState(missed);
        }
    }
    if (outcome.applicationId != kApplicationId) return;

    if (outcome.name == "fetchQueueContent") {
        const Json::Value* body = coreBody(outcome);
        if (body) {
            try {
                onFetched(*body);
                return;
            } catch (...) {
                std::lock_guard lock(coreMutex_);
                fetchOutstanding_ = false;
                throw;
            }
        }
        bool staleId = outcome.reply && outcome.reply->isObject() && (*outcome.reply)["error"].isString() &&
                       (*outcome.reply)["error"].asString() == "No such queue";
        {
            std::lock_guard lock(coreMutex_);
            fetchOutstanding_ = false;
            if (staleId) queueId_.clear();
        }
        if (staleId) {
            metaData_->remove(kCoreQueueIdKey);
            if (auto manager = manager_.lock()) manager->syncQueues();
        }
        return;
    }
    if (outcome.name == "refreshState") {
        if (const Json::Value* body = coreBody(outcome)) {
            store_->applyServerEvents(ServerEvents::fromJson((*body)["events"]), pinnedFunction());
        }
        return;
    }
}

}  // namespace Tarvo::Q
