/*
 * Keeps one Core for each queue, keyed by owner and name, and passes listings, pushes, resumes and
 * mode changes on to them. A queue opened ahead moves from openingAhead_ to openedAhead_ and then
 * to cores_ at its first findOrCreate; other queues are created straight into cores_. syncQueues
 * asks the server for the user's queues, and the answer is kept in listed_, where a queue opened
 * later finds its state. The maps are used under managerMutex_, while calls that make a core sync,
 * resume or take a listing come after it is released.
 */
#include "src/datacore/TarvoQ/Manager.h"

#include <json/json.h>

#include <filesystem>
#include <system_error>

#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoUtil/FileSystem.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/logging/KXConsole.h"

namespace Tarvo::Q {

namespace {

// Has to agree with the names Core::fileName gives, since wipeAllFiles finds the queue files by it
// alone.
constexpr const char* kManagerFilePrefix = "TarvoQ_";

}  // namespace

// The manager must be held by a shared_ptr from the start, because it hands shared_from_this() to
// the cores it makes.
std::shared_ptr<Manager> Manager::create(std::shared_ptr<Sender> sender, std::string key) {
    if (!sender) throw KXInvalidArgumentException("Argument is null: sender");
    if (key.empty()) throw KXInvalidArgumentException("Argument is null: key");
    return std::make_shared<Manager>(Passkey{}, std::move(sender), std::move(key));
}

Manager::Manager(const Passkey&, std::shared_ptr<Sender> sender, std::string key)
    : sender_(std::move(sender)), key_(std::move(key)) {}

Manager::~Manager() = default;

std::shared_ptr<Core> Manager::findOrCreate(std::int32_t owner, const std::string& name) {
    return findOrCreate(owner, name, {});
}

std::shared_ptr<Core> Manager::findOrCreate(std::int32_t owner, const std::string& name,
                                            const std::function<void(const std::shared_ptr<Core>&)>& beforeSync) {
    std::shared_ptr<Core> core;
    std::optional<QueueState> listing;
    const auto key = std::make_pair(owner, name);
    {
        std::unique_lock lock(managerMutex_);
        // A worker may be opening this very file; going on would put two cores on it. The wait
        // releases the mutex, which openAhead needs to finish.
        aheadDone_.wait(lock, [&] { return !openingAhead_.contains(key); });
        // For a queue already open, beforeSync is not called and no sync is started.
        if (const auto it = cores_.find(key); it != cores_.end()) return it->second;
        if (const auto it = openedAhead_.find(key); it != openedAhead_.end()) {
            core = std::move(it->second);
            openedAhead_.erase(it);
        } else {
            // Made under the lock, so that a second caller with the same name cannot make another
            // core meanwhile.
            core = Core::create(shared_from_this(), owner, name, key_, sender_);
        }
        // Mode changes reach only the cores in cores_, so one opened ahead may have missed some
        // and gets the current value here.
        core->modeReporting(modeReporting_);
        cores_[key] = core;
        if (beforeSync) settingUp_.insert(key);
    }
    // A push or a listing on the connection's thread finds the queue from here on; until its
    // opener has attached what must hear the first changes, they leave it alone.
    if (beforeSync) beforeSync(core);
    {
        std::lock_guard lock(managerMutex_);
        // Clearing the mark and reading the listing under one lock leaves no gap: a listing
        // applied earlier is found here, and a later one finds the core unmarked and calls it
        // directly.
        settingUp_.erase(key);
        if (const auto it = listed_.find(key); it != listed_.end()) listing = it->second;
    }
    // Subscribed: the new queue catches up at once.
    if (listing) {
        core->listed(listing->queueId, listing->serverSequence, listing->count);
    } else {
        core->sync();
    }
    core->resume();
    return core;
}

void Manager::openAhead(std::int32_t owner, const std::string& name) {
    const auto key = std::make_pair(owner, name);
    {
        std::lock_guard lock(managerMutex_);
        // A queue that is open, held aside or being opened needs nothing more, so repeated calls
        // do no harm.
        if (cores_.contains(key) || openedAhead_.contains(key) || openingAhead_.contains(key)) return;
        // Only an existing file: a queue the device never held is made by its first user, as before.
        std::error_code error;
        if (!std::filesystem::exists(Paths::databasePath(Core::fileName(owner, name)), error)) return;
        // The mark stands in for the lock while the file is opened: only findOrCreate for this
        // queue and dropOpenedAhead wait for it.
        openingAhead_.insert(key);
    }
    std::shared_ptr<Core> core;
    try {
        // A file its key does not open is left to `findOrCreate`, which makes it anew.
        core = Core::create(shared_from_this(), owner, name, key_, sender_, false);
    } catch (const std::exception& e) {
        // A failure is only logged, because the mark still has to be removed below; findOrCreate
        // would otherwise wait for this queue forever.
        KXLOG_DEBUG(KXConsoleCategory::TARVOQ, "A queue was not opened ahead: %s", e.what());
    }
    {
        std::lock_guard lock(managerMutex_);
        // The mark goes and the core appears under one lock, so a waiting findOrCreate finds the
        // core at once.
        openingAhead_.erase(key);
        if (core) openedAhead_[key] = std::move(core);
    }
    // All are woken, because findOrCreate and dropOpenedAhead wait here for different conditions.
    aheadDone_.notify_all();
}

void Manager::dropOpenedAhead() {
    std::map<std::pair<std::int32_t, std::string>, std::shared_ptr<Core>> dropped;  // closed after the lock
    std::unique_lock lock(managerMutex_);
    // An open still under way would otherwise add its core after the swap and stay behind.
    aheadDone_.wait(lock, [&] { return openingAhead_.empty(); });
    dropped.swap(openedAhead_);
    lock.unlock();
}

void Manager::syncQueues() {
    // Nothing is noted while offline, so no listing counts as outstanding when the connection
    // returns.
    if (!sender_->isConnected()) return;
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(managerMutex_);
        const platform::Date now = platform::Date::now();
        // An unanswered listing holds others back only for kListThrottleSeconds; after that a new
        // one is sent, so a lost answer does not block listings for good.
        if (listOutstanding_ && now.timeIntervalSince(listSentAt_) < kListThrottleSeconds) {
            // The listing on its way may have been answered before what asks now (a queue the
            // server has just made, a push): one more follows its answer.
            listWanted_ = true;
            return;
        }
        listOutstanding_ = true;
        listWanted_ = false;
        listSentAt_ = now;
        // Tells answers apart: if listing 1 is overdue and 2 has been sent, the answer to 1 does
        // not match and leaves 2 outstanding.
        serial = ++listSerial_;
    }
    const std::weak_ptr<Manager> weakSelf = weak_from_this();
    sender_
        ->createForAppFrameWithCallback(
            kApplicationId, R"({"listUsersQueues":{}})",
            [weakSelf, serial](const Json::Value& reply) {
                if (auto self = weakSelf.lock()) self->onListed(serial, reply);
            },
            [weakSelf, serial](Sender::Error) {
                if (auto self = weakSelf.lock()) self->onListFailed(serial);
            })
        ->send();
}

bool Manager::finishListing(std::uint64_t serial) {
    std::lock_guard lock(managerMutex_);
    if (serial != listSerial_) return false;
    listOutstanding_ = false;
    // However many calls came in during the wait, they are met by a single further listing.
    const bool again = listWanted_;
    listWanted_ = false;
    return again;
}

void Manager::onListFailed(std::uint64_t serial) {
    // The wish for another listing survives a failure, but it was cleared in finishListing, so
    // failures alone do not repeat the request.
    if (finishListing(serial)) syncQueues();
}

void Manager::onListed(std::uint64_t serial, const Json::Value& reply) {
    const bool again = finishListing(serial);
    // An answer with an outdated serial is still applied; it just cannot start another listing.
    applyListing(reply);
    if (again) syncQueues();
}

void Manager::applyListing(const Json::Value& reply) {
    const Json::Value& body = reply.isObject() ? reply["listUsersQueues"] : Json::Value::nullSingleton();
    // The body is tested first, so a reply that is no object is turned away before it is asked for
    // an error member.
    if (!body.isObject() || !body["queues"].isArray() || reply.isMember("error")) {
        KXLOG_INFO(KXConsoleCategory::TARVOQ, "Queue list refused or unreadable");
        return;
    }
    // Collected under the lock and called after it, so that a core may call back into the manager.
    std::vector<std::pair<std::shared_ptr<Core>, QueueState>> toUpdate;
    {
        std::lock_guard lock(managerMutex_);
        for (const auto& entry : body["queues"]) {
            // An unusable entry is skipped by itself and the rest of the list still counts.
            if (!entry.isObject() || !entry["owner"].isInt() || !entry["name"].isString() ||
                !entry["queueId"].isString() || entry["queueId"].asString().empty()) {
                continue;
            }
            QueueState state;
            state.owner = entry["owner"].asInt();
            state.name = entry["name"].asString();
            state.queueId = entry["queueId"].asString();
            // A missing sequence becomes 0, while a missing count is left unset and so is not
            // mistaken for an empty queue.
            state.serverSequence = entry["seq"].isIntegral() ? entry["seq"].asInt64() : 0;
            if (entry["count"].isIntegral()) state.count = entry["count"].asInt64();
            const auto key = std::make_pair(state.owner, state.name);
            // Kept also for queues that are not open or are still being set up; findOrCreate reads
            // it once their opener is done.
            listed_[key] = state;
            if (const auto it = cores_.find(key); it != cores_.end() && !settingUp_.count(key)) toUpdate.emplace_back(it->second, state);
        }
    }
    for (const auto& [core, state] : toUpdate) core->listed(state.queueId, state.serverSequence, state.count);
}

std::vector<Manager::QueueState> Manager::knownQueues() const {
    std::lock_guard lock(managerMutex_);
    std::map<std::pair<std::int32_t, std::string>, QueueState> all = listed_;
    for (const auto& [key, core] : cores_) {
        // Adds an entry for an open queue that no listing has named yet.
        auto& state = all[key];
        state.owner = key.first;
        state.name = key.second;
        state.open = true;
        const auto identity = core->ownerNameAndId();
        // The core's own id and count replace the listed ones, but only where it has them.
        if (!identity.queueId.empty()) state.queueId = identity.queueId;
        if (const auto count = core->count()) state.count = count;
    }
    std::vector<QueueState> result;
    // The states are moved out of the local copy, ordered by owner and then by name.
    for (auto& [key, state] : all) result.push_back(std::move(state));
    return result;
}

void Manager::handlePush(const std::string& payload) {
    const auto parsed = platform::JsonSerialization::tryParseJsonCpp(payload);
    if (!parsed || !parsed->isObject()) return;
    // Tested first: a payload with both members is handled as a push for one queue.
    if (parsed->isMember("syncQueue")) {
        const Json::Value& body = (*parsed)["syncQueue"];
        if (!body.isObject() || !body["owner"].isInt() || !body["name"].isString()) return;
        std::shared_ptr<Core> core;
        {
            std::lock_guard lock(managerMutex_);
            const auto key = std::make_pair(body["owner"].asInt(), body["name"].asString());
            if (settingUp_.count(key)) return;  // its opener's first sync comes next
            const auto it = cores_.find(key);
            if (it != cores_.end()) core = it->second;
        }
        if (core) {
            core->sync();
        } else {
            // A queue not open here has no core to sync; the listing records its state for a later
            // findOrCreate.
            syncQueues();
        }
        return;
    }
    if (parsed->isMember("sync")) {
        std::vector<std::shared_ptr<Core>> cores;
        {
            std::lock_guard lock(managerMutex_);
            for (const auto& [key, core] : cores_)
                if (!settingUp_.count(key)) cores.push_back(core);
        }
        syncQueues();
        for (const auto& core : cores) {
            // A core for which hasSunk is false gets no sync of its own and is left to the
            // listing.
            if (core->hasSunk()) core->sync();
        }
    }
}

void Manager::resume() {
    std::vector<std::shared_ptr<Core>> cores;
    {
        std::lock_guard lock(managerMutex_);
        // The copied pointers keep the cores alive while they are resumed without the lock.
        for (const auto& [key, core] : cores_) cores.push_back(core);
    }
    for (const auto& core : cores) core->resume();
}

void Manager::modeReporting(bool on) {
    std::vector<std::shared_ptr<Core>> cores;
    {
        std::lock_guard lock(managerMutex_);
        if (modeReporting_ == on) return;
        // Set under the same lock as the copying below: a core added earlier is in the copy, one
        // added later takes the new value in findOrCreate.
        modeReporting_ = on;
        for (const auto& [key, core] : cores_) cores.push_back(core);
    }
    for (const auto& core : cores) {
        core->modeReporting(on);
        // Switching on also syncs each core; switching off only passes the flag on.
        if (on) core->sync();
    }
}

bool Manager::modeReporting() const {
    std::lock_guard lock(managerMutex_);
    return modeReporting_;
}

void Manager::wipeAllFiles() {
    // Every queue file and its companions ("-journal", "-wal", "-shm") carry the prefix.
    const std::filesystem::path folder = std::filesystem::path(Paths::databasePath("TarvoQ.folder")).parent_path();
    std::error_code error;
    std::vector<std::string> doomed;
    // A folder that cannot be opened yields no entries, so nothing is removed. The names are
    // gathered first because deleting during the walk could disturb it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so a name with the
        // prefix further in is left alone.
        if (name.rfind(kManagerFilePrefix, 0) == 0) doomed.push_back(entry.path().string());
    }
    for (const auto& path : doomed) {
        // One file that cannot be removed is logged and the others are still tried.
        if (!FileSystem::unlink(path)) KXLOG_ERROR(KXConsoleCategory::TARVOQ, "Could not remove a queue file");
    }
}

}  // namespace Tarvo::Q
