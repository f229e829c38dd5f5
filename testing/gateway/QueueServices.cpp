/*
 * Plays the server side of a synced-queue service on a test gateway. A test changes queues through
 * the public methods, each change takes the queue's next sequence number, and a client's fetch
 * gets what came after the number it holds. Requests come in through the handler that install
 * registers, and answer turns each into reply text, or an empty string for silence. One
 * non-recursive mutex guards the shared state, so code that holds it must not call a method that
 * locks it again, such as putItem or pushTo. The test's changing methods make a missing queue,
 * while requests only find existing ones.
 */
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/GatewayJson.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// Defined only here, so other code can't call the constructor, which has to be public for
// std::make_shared.
struct QueueServices::Passkey {};

// One queue: the latest event of each item id (a put or an erase) with its sequence number, and
// the items kept back for backfill.
struct QueueServices::Queue {
    // An item id has a single entry, so a later event replaces the earlier one. After a put of a
    // (1), a put of b (2) and an erase of a (3), what is left is b at 2 and a, erased, at 3.
    struct Entry {
        std::int64_t seq = 0;
        // An erased item stays as a marker without text, so that a client still holding it can be
        // told of the erase. compact drops these markers.
        bool erased = false;
        std::string enrichment;
        Contents contents;
    };
    struct Archived {
        std::string key;
        std::string id;
        std::string enrichment;
        Contents contents;
    };
    std::int32_t owner = 0;
    std::string name;
    std::string queueId;
    std::int64_t seq = 0;
    // Fetches from before this number get the whole queue ("reset"): the history is gone.
    std::int64_t floor = 0;
    std::int64_t acknowledged = 0;
    // Without a value the member is left out of listings and fetch replies, which differs from a
    // count of 0. It comes from the test or from a client's fetch and is not worked out from the
    // entries.
    std::optional<std::int64_t> count;
    std::string lastMode;
    std::map<std::string, Entry> entries;
    std::vector<Archived> archived;
};

namespace {

std::string queueServicesLower(std::string text) {
    // std::tolower is undefined for most negative values, so each char is passed as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A fetch passes the event's number; refreshState passes none, because it repeats an item's
// current state without making a new event.
Json::Value queueServicesPut(const std::string& id, const std::string& enrichment,
                             const QueueServices::Contents& contents, std::optional<std::int64_t> seq) {
    Json::Value event(Json::objectValue);
    if (seq) event["seq"] = Json::Int64(*seq);
    event["op"] = "put";
    event["id"] = id;
    event["enrichment"] = enrichment;
    Json::Value items(Json::objectValue);
    for (const auto& [key, text] : contents) items[key] = text;
    event["contents"] = items;
    return event;
}

Json::Value queueServicesErase(const std::string& id, std::optional<std::int64_t> seq) {
    Json::Value event(Json::objectValue);
    if (seq) event["seq"] = Json::Int64(*seq);
    event["op"] = "erase";
    event["id"] = id;
    return event;
}

Json::Value queueServicesListing(const QueueServices::Queue& queue) {
    Json::Value entry(Json::objectValue);
    entry["owner"] = queue.owner;
    entry["name"] = queue.name;
    entry["queueId"] = queue.queueId;
    entry["seq"] = Json::Int64(queue.seq);
    if (queue.count) entry["count"] = Json::Int64(*queue.count);
    return entry;
}

}  // namespace

QueueServices::QueueServices(const Passkey&, TestGateway& gateway) : gateway_(gateway) {}

// Defaulted here because destroying the unique_ptr<Queue> values needs the full Queue type, which
// the header only declares.
QueueServices::~QueueServices() = default;

std::shared_ptr<QueueServices> QueueServices::install(TestGateway& gateway) {
    auto services = std::make_shared<QueueServices>(Passkey{}, gateway);
    gateway.setServiceHandler(
        kApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
            const std::string text = self.answer(request.bodyText(), session.user);
            // Empty text means a silenced request: the gateway gets no Reply at all instead of an
            // empty one.
            if (text.empty()) return std::nullopt;
            return Reply::ofText(text);
        });

    // The demo user's queues, for running the whole client by hand.
    services->addUser(kDemoUser, kDemoOwner);
    services->putItem(kDemoOwner, "mail", "1000001",
                      R"({"from":"Research Desk","subject":"Morning notes","date":1700000000,"read":false})",
                      {{"body", "Rates steady ahead of the auction; watch the long end."}});
    services->putItem(kDemoOwner, "mail", "1000002",
                      R"({"from":"Operations","subject":"Holiday hours","date":1700003600,"read":true})",
                      {{"body", "Markets close early on Friday."}});
    services->archiveItem(kDemoOwner, "mail", "", "0999990",
                          R"({"from":"Research Desk","subject":"Weekly outlook","date":1699900000,"read":true})",
                          {{"body", "An older message, delivered by backfill."}});
    services->putItem(kDemoOwner, "alerts", "a-1",
                      R"({"symbol":"DEMO.X","field":"last","condition":">=","value":105.5,"state":"active"})");
    services->putItem(kDemoOwner, "preferences", "display.theme", R"({"key":"display.theme","value":"dark"})");
    services->putItem(kDemoOwner, "preferences", "enable.tarvoq.modeReporting",
                      R"({"key":"enable.tarvoq.modeReporting","value":true})");
    services->setCount(kDemoOwner, "mail", 1);
    return services;
}

void QueueServices::allowOwner(const std::string& userName, std::int32_t owner) {
    std::lock_guard lock(queuesMutex_);
    // A multimap, so one user can be given several owners. The user still needs an addUser entry,
    // because answer refuses a name without one before it looks at these grants.
    sharedOwnersByUser_.emplace(queueServicesLower(userName), owner);
}

void QueueServices::addUser(const std::string& userName, std::int32_t owner) {
    std::lock_guard lock(queuesMutex_);
    ownersByUser_[queueServicesLower(userName)] = owner;
}

// Finds or makes the queue; the caller must hold queuesMutex_. A new slot starts null and is
// filled at once, so other code can dereference the map's values unchecked. The reference stays
// valid until the queue is removed.
QueueServices::Queue& QueueServices::queueLocked(std::int32_t owner, const std::string& name) {
    auto& slot = queues_[{owner, name}];
    if (!slot) {
        slot = std::make_unique<Queue>();
        slot->owner = owner;
        slot->name = name;
        // Numbers are not reused: a queue removed and made again under the same name may go from
        // "q1" to "q4", and requests with the old id get "No such queue".
        slot->queueId = "q" + std::to_string(nextQueueNumber_++);
    }
    return *slot;
}

// Looks up without creating, so asking about a queue doesn't bring it into being. The caller must
// hold queuesMutex_ for as long as it uses the pointer.
const QueueServices::Queue* QueueServices::findLocked(std::int32_t owner, const std::string& name) const {
    const auto it = queues_.find({owner, name});
    return it == queues_.end() ? nullptr : it->second.get();
}

std::string QueueServices::addQueue(std::int32_t owner, const std::string& name) {
    std::lock_guard lock(queuesMutex_);
    return queueLocked(owner, name).queueId;
}

std::int64_t QueueServices::putItem(std::int32_t owner, const std::string& name, const std::string& id,
                                    const std::string& enrichment, const Contents& contents, bool push) {
    std::int64_t seq = 0;
    {
        std::lock_guard lock(queuesMutex_);
        Queue& queue = queueLocked(owner, name);
        seq = ++queue.seq;
        queue.entries[id] = Queue::Entry{seq, false, enrichment, contents};
    }
    // The lock has been released by now, because pushTo takes the same mutex. The event is already
    // stored, so a client that fetches on this push finds it.
    if (push) pushSyncQueue(owner, name);
    return seq;
}

std::int64_t QueueServices::eraseItem(std::int32_t owner, const std::string& name, const std::string& id, bool push) {
    std::int64_t seq = 0;
    {
        std::lock_guard lock(queuesMutex_);
        Queue& queue = queueLocked(owner, name);
        seq = ++queue.seq;
        queue.entries[id] = Queue::Entry{seq, true, {}, {}};
    }
    if (push) pushSyncQueue(owner, name);
    return seq;
}

void QueueServices::archiveItem(std::int32_t owner, const std::string& name, const std::string& key,
                                const std::string& id, const std::string& enrichment, const Contents& contents) {
    std::lock_guard lock(queuesMutex_);
    queueLocked(owner, name).archived.push_back({key, id, enrichment, contents});
}

std::size_t QueueServices::releaseArchived(std::int32_t owner, const std::string& name, const std::string& key,
                                          bool push) {
    std::size_t moved = 0;
    {
        std::lock_guard lock(queuesMutex_);
        Queue& queue = queueLocked(owner, name);
        // Each matching item gets a fresh number: with seq at 7, two matches become events 8 and
        // 9, and a client at 7 receives both on its next fetch. An entry with the same id is
        // replaced, erased or not.
        std::erase_if(queue.archived, [&](Queue::Archived& item) {
            if (item.key != key) return false;
            queue.entries[item.id] = Queue::Entry{++queue.seq, false, std::move(item.enrichment), std::move(item.contents)};
            ++moved;
            return true;
        });
    }
    if (push) pushSyncQueue(owner, name);
    return moved;
}

void QueueServices::setCount(std::int32_t owner, const std::string& name, std::optional<std::int64_t> count) {
    std::lock_guard lock(queuesMutex_);
    queueLocked(owner, name).count = count;
}

void QueueServices::compact(std::int32_t owner, const std::string& name) {
    std::lock_guard lock(queuesMutex_);
    Queue& queue = queueLocked(owner, name);
    // Without the markers an older client could no longer learn of the erases, so floor makes its
    // next fetch a reset. With seq at 5, a fetch after 3 starts over, while one after 5 gets no
    // events.
    std::erase_if(queue.entries, [](const auto& entry) { return entry.second.erased; });
    queue.floor = queue.seq;
}

void QueueServices::setErrorAnswer(const std::string& requestName, std::optional<std::string> text,
                                   std::optional<int> times) {
    std::lock_guard lock(queuesMutex_);
    // A times of zero or less clears the answer just as a missing text does, so a stored limit
    // starts at 1 or more.
    if (text && (!times || *times > 0)) {
        errorAnswers_[requestName] = ErrorAnswer{*text, times};
    } else {
        errorAnswers_.erase(requestName);
    }
}

void QueueServices::setSilent(const std::string& requestName, bool silent) {
    std::lock_guard lock(queuesMutex_);
    silent_[requestName] = silent;
}

// Collects the user names under the lock, then calls the gateway without it. Users who see this
// owner's queues only through allowOwner get no push, as just ownersByUser_ is searched.
void QueueServices::pushTo(std::int32_t owner, const std::string& payload) {
    std::vector<std::string> users;
    {
        std::lock_guard lock(queuesMutex_);
        for (const auto& [user, userOwner] : ownersByUser_) {
            if (userOwner == owner) users.push_back(user);
        }
    }
    for (const auto& session : gateway_.sessions()) {
        if (!session.open || !session.authenticated) continue;
        if (std::find(users.begin(), users.end(), queueServicesLower(session.user)) == users.end()) continue;
        gateway_.sendPush(kApplicationId, 0, std::vector<std::uint8_t>(payload.begin(), payload.end()), 2, 0,
                          session.index);
    }
}

void QueueServices::pushSyncQueue(std::int32_t owner, const std::string& name) {
    Json::Value body(Json::objectValue);
    body["owner"] = owner;
    body["name"] = name;
    pushTo(owner, GatewayJson::answer("syncQueue", body));
}

void QueueServices::pushSync(std::int32_t owner) { pushTo(owner, GatewayJson::answer("sync", Json::objectValue)); }

std::vector<std::string> QueueServices::requests() const {
    std::lock_guard lock(queuesMutex_);
    return requests_;
}

std::vector<std::string> QueueServices::requestNames() const {
    std::lock_guard lock(queuesMutex_);
    return requestNames_;
}

std::size_t QueueServices::countRequests(const std::string& requestName) const {
    std::lock_guard lock(queuesMutex_);
    return static_cast<std::size_t>(std::count(requestNames_.begin(), requestNames_.end(), requestName));
}

std::map<std::string, QueueServices::ItemState> QueueServices::items(std::int32_t owner,
                                                                     const std::string& name) const {
    std::lock_guard lock(queuesMutex_);
    std::map<std::string, ItemState> result;
    if (const Queue* queue = findLocked(owner, name)) {
        for (const auto& [id, entry] : queue->entries) {
            if (!entry.erased) result[id] = ItemState{entry.enrichment, entry.contents};
        }
    }
    return result;
}

std::int64_t QueueServices::sequence(std::int32_t owner, const std::string& name) const {
    std::lock_guard lock(queuesMutex_);
    const Queue* queue = findLocked(owner, name);
    return queue ? queue->seq : 0;
}

std::int64_t QueueServices::acknowledged(std::int32_t owner, const std::string& name) const {
    std::lock_guard lock(queuesMutex_);
    const Queue* queue = findLocked(owner, name);
    return queue ? queue->acknowledged : 0;
}

std::string QueueServices::lastMode(std::int32_t owner, const std::string& name) const {
    std::lock_guard lock(queuesMutex_);
    const Queue* queue = findLocked(owner, name);
    return queue ? queue->lastMode : std::string();
}

std::optional<std::int64_t> QueueServices::count(std::int32_t owner, const std::string& name) const {
    std::lock_guard lock(queuesMutex_);
    const Queue* queue = findLocked(owner, name);
    return queue ? queue->count : std::nullopt;
}

bool QueueServices::hasQueue(std::int32_t owner, const std::string& name) const {
    std::lock_guard lock(queuesMutex_);
    return findLocked(owner, name) != nullptr;
}

// The answer to one request body, empty for none. Runs on the gateway's thread.
std::string QueueServices::answer(const std::string& body, const std::string& user) {
    const auto parsed = GatewayJson::parse(body);
    std::string name;
    if (parsed && parsed->isObject() && parsed->size() == 1) name = parsed->getMemberNames().front();

    std::lock_guard lock(queuesMutex_);
    // Recorded before any check, so tests also see malformed, silenced and refused requests. A
    // body without a request name adds an empty one, which keeps the two lists in step.
    requests_.push_back(body);
    requestNames_.push_back(name);
    // The name is tested first: it is empty when parsing failed, and parsed must not be
    // dereferenced then.
    if (name.empty() || !(*parsed)[name].isObject()) return GatewayJson::error("Bad request");
    // Comes before the set errors, so a silenced request doesn't use up one of a limited number of
    // them.
    if (const auto it = silent_.find(name); it != silent_.end() && it->second) return {};
    if (const auto it = errorAnswers_.find(name); it != errorAnswers_.end()) {
        // Copied because erase(it) destroys the stored text. With 2 remaining, the first request
        // lowers it to 1 and the second to 0, which removes the entry, so the third is answered as
        // usual.
        const std::string text = it->second.text;
        if (it->second.remaining && --*it->second.remaining <= 0) errorAnswers_.erase(it);
        return GatewayJson::error(text);
    }

    const auto ownerIt = ownersByUser_.find(queueServicesLower(user));
    if (ownerIt == ownersByUser_.end()) return GatewayJson::error("Unknown user");
    const std::int32_t owner = ownerIt->second;
    const Json::Value& args = (*parsed)[name];
    const auto mayRead = [&](std::int32_t queueOwner) {
        if (queueOwner == owner) return true;
        const auto [first, last] = sharedOwnersByUser_.equal_range(queueServicesLower(user));
        for (auto it = first; it != last; ++it)
            if (it->second == queueOwner) return true;
        return false;
    };

    if (name == "fetchQueueKeys") {
        Json::Value reply(Json::objectValue);
        reply["owner"] = owner;
        return GatewayJson::answer(name, reply);
    }
    if (name == "listUsersQueues") {
        Json::Value list(Json::arrayValue);
        for (const auto& [key, queue] : queues_) {
            if (mayRead(key.first)) list.append(queueServicesListing(*queue));
        }
        Json::Value reply(Json::objectValue);
        reply["queues"] = list;
        return GatewayJson::answer(name, reply);
    }

    // Every other request names one queue of this owner.
    const std::string queueId = args["queueId"].isString() ? args["queueId"].asString() : std::string();
    Queue* queue = nullptr;
    // Queue ids are unique across owners, so at most one matches. A queue the user may not read
    // gives the same error as one that doesn't exist.
    for (auto& [key, candidate] : queues_) {
        if (mayRead(key.first) && candidate->queueId == queueId) queue = candidate.get();
    }
    if (!queue) return GatewayJson::error("No such queue");

    Json::Value reply(Json::objectValue);
    reply["queueId"] = queue->queueId;
    if (name == "fetchQueueContent") {
        // Kept even when the fetch yields no events. A count sent here overwrites the one from
        // setCount and is returned in the reply below.
        if (args["mode"].isString()) queue->lastMode = args["mode"].asString();
        if (args["count"].isIntegral()) queue->count = args["count"].asInt64();
        const std::int64_t after = args["after"].isIntegral() ? args["after"].asInt64() : 0;
        std::int64_t max = args["max"].isIntegral() ? args["max"].asInt64() : kMaxEventsPerFetch;
        // Out-of-range limits don't fail the request: 0, -3 and 900 all become 500, while 10
        // stays.
        if (max < 1 || max > kMaxEventsPerFetch) max = kMaxEventsPerFetch;
        // A client behind the kept history, or ahead of this queue (it was made anew), starts over.
        const bool reset = after < queue->floor || after > queue->seq;
        // Points at the map's keys instead of copying them, so the entries must not change while
        // this list is in use. Numbers are unique within a queue, so the sort doesn't get to
        // comparing pointers.
        std::vector<std::pair<std::int64_t, const std::string*>> pending;
        for (const auto& [id, entry] : queue->entries) {
            // A reset client starts from nothing and needs no erases; otherwise the markers are
            // sent along with the puts.
            if (reset ? !entry.erased : entry.seq > after) pending.emplace_back(entry.seq, &id);
        }
        std::sort(pending.begin(), pending.end());
        Json::Value events(Json::arrayValue);
        std::int64_t through = reset ? 0 : after;
        bool more = false;
        for (const auto& [seq, id] : pending) {
            // Checked before adding, so more is set only when an event is left over: with max at
            // 2, two pending events leave it false and three make it true.
            if (static_cast<std::int64_t>(events.size()) >= max) {
                more = true;
                break;
            }
            const Queue::Entry& entry = queue->entries.at(*id);
            events.append(entry.erased ? queueServicesErase(*id, seq)
                                       : queueServicesPut(*id, entry.enrichment, entry.contents, seq));
            through = seq;
        }
        // The queue's number can be above the last event sent. Say a was put at 1, b erased at 2
        // and the queue compacted: a fetch after 0 sends only a, and reporting 1 would put the
        // client below floor 2 and cause another reset.
        if (!more) through = queue->seq;
        reply["seq"] = Json::Int64(through);
        reply["reset"] = reset;
        reply["more"] = more;
        reply["events"] = events;
        if (queue->count) reply["count"] = Json::Int64(*queue->count);
        return GatewayJson::answer(name, reply);
    }
    if (name == "syncState") {
        // Moves only upward, so a late acknowledgement doesn't undo a newer one: 7 and then 5
        // leaves 7.
        if (args["seq"].isIntegral()) queue->acknowledged = std::max(queue->acknowledged, args["seq"].asInt64());
        reply["seq"] = Json::Int64(queue->acknowledged);
        return GatewayJson::answer(name, reply);
    }
    if (name == "removeQueue") {
        // Destroys the queue, so the pointer must not be used after this; the reply already holds
        // the id.
        queues_.erase({queue->owner, queue->name});
        return GatewayJson::answer(name, reply);
    }
    if (name == "refreshState" || name == "clearState") {
        // The mail code names the list "id", the queue protocol "ids": both are taken.
        const Json::Value& ids = args["ids"].isArray() ? args["ids"] : args["id"];
        if (!ids.isArray()) return GatewayJson::error("Bad request");
        if (name == "clearState") {
            // The device changed these items on its own; nothing to send back but the position.
            reply["seq"] = Json::Int64(queue->seq);
            return GatewayJson::answer(name, reply);
        }
        Json::Value events(Json::arrayValue);
        for (const auto& idValue : ids) {
            if (!idValue.isString()) continue;
            const std::string id = idValue.asString();
            const auto it = queue->entries.find(id);
            // An unknown id is answered like an erased one, so each string id in the request
            // yields one event.
            if (it == queue->entries.end() || it->second.erased) {
                events.append(queueServicesErase(id, std::nullopt));
            } else {
                events.append(queueServicesPut(id, it->second.enrichment, it->second.contents, std::nullopt));
            }
        }
        reply["events"] = events;
        return GatewayJson::answer(name, reply);
    }
    if (name == "backfillQueue") {
        // Moves the items held back under that key into the queue, as new events.
        const std::string key = args["key"].isString() ? args["key"].asString() : std::string();
        // Takes the items out first and numbers them afterwards. No push follows, so the client
        // gets them with its next fetch.
        std::vector<Queue::Archived> moved;
        std::erase_if(queue->archived, [&](Queue::Archived& item) {
            if (item.key != key) return false;
            moved.push_back(std::move(item));
            return true;
        });
        for (auto& item : moved) {
            queue->entries[item.id] = Queue::Entry{++queue->seq, false, std::move(item.enrichment),
                                                   std::move(item.contents)};
        }
        reply["backfillId"] = "bf" + std::to_string(nextBackfillNumber_++);
        reply["items"] = Json::Int64(static_cast<std::int64_t>(moved.size()));
        return GatewayJson::answer(name, reply);
    }
    return GatewayJson::error("Unknown request");
}

}  // namespace testgateway
