/*
 * Holds each owner's preferences as versioned slots and mirrors stored values and removals into
 * that owner's queue. Tests write through setPreference() and removePreference(), devices through
 * answer(); both paths end in putLocked() or eraseLocked(), which raise the slot's version.
 * Methods whose names end in Locked expect the caller to hold preferencesMutex_, which is not
 * recursive. Queue items are serialized under that lock but handed to QueueServices after it is
 * released, and observers are called outside it too. For unforced device writes, answer() compares
 * the base version the device names with the slot's current run of writes by one device.
 */
#include "testing/gateway/PreferenceServices.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <utility>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

// Applied both when a user is registered and when a session is looked up, which makes the match
// independent of case. The lambda takes unsigned char because tolower() is undefined for negative
// values other than EOF.
std::string preferenceServicesLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The queue item of a preference: shared values one item for all devices, device-specific ones
// an item per device.
std::string preferenceServicesItemId(const std::string& name, bool deviceSpecific, const std::string& deviceId) {
    // "display.theme" becomes "s:display.theme" when shared and "d:pad1:display.theme" for a
    // device "pad1". The prefix lets a shared and a device-specific value of one name exist side
    // by side.
    return deviceSpecific ? "d:" + deviceId + ":" + name : "s:" + name;
}

// Serves both as the body of a queue item and as the "latest" copy in a conflict reply, so a
// changed field name here reaches devices by both routes.
Json::Value preferenceServicesEnrichment(const PreferenceServices::Preference& preference) {
    Json::Value item(Json::objectValue);
    item["name"] = preference.name;
    item["deviceSpecific"] = preference.deviceSpecific;
    if (preference.deviceSpecific) item["device"] = preference.deviceId;
    item["value"] = preference.value;
    item["updated"] = preference.updated;
    item["updatedBy"] = preference.updatedBy;
    item["version"] = Json::Int64(preference.version);
    return item;
}

}  // namespace

PreferenceServices::PreferenceServices(const Passkey&, std::shared_ptr<QueueServices> queues)
    : queues_(std::move(queues)) {}

PreferenceServices::~PreferenceServices() = default;

std::shared_ptr<PreferenceServices> PreferenceServices::install(TestGateway& gateway,
                                                                std::shared_ptr<QueueServices> queues) {
    auto services = std::make_shared<PreferenceServices>(Passkey{}, std::move(queues));
    gateway.setServiceHandler(
        kApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
            // The owner follows from the session's user; nothing in the body can choose another
            // one.
            const std::string text = self.answer(request.bodyText(), session.user);
            // An empty text is how answer() reports a silenced request; its other results are JSON
            // texts.
            if (text.empty()) return std::nullopt;
            return Reply::ofText(text);
        });

    // The demo user's preferences, in this service's item form (the queue service's own seeds of
    // the queue are replaced).
    services->addUser(QueueServices::kDemoUser, QueueServices::kDemoOwner);
    // These two seeds carry the bare name as item id, while this service uses "s:display.theme".
    // Storing the new values would therefore not overwrite them, and both forms would stay in the
    // queue.
    services->queues_->eraseItem(QueueServices::kDemoOwner, kQueueName, "display.theme");
    services->queues_->eraseItem(QueueServices::kDemoOwner, kQueueName, "enable.tarvoq.modeReporting");
    // addUser() above has already asked for the queue these items go to. The final false stores
    // them without notifying sessions.
    services->setPreference(QueueServices::kDemoOwner, "display.theme", false, {}, "dark", "Demo desk", false);
    services->setPreference(QueueServices::kDemoOwner, "enable.tarvoq.modeReporting", false, {}, "true", "Demo desk",
                            false);
    services->setPreference(QueueServices::kDemoOwner, "default.console.logging.config", false, {}, "{}", "Demo desk",
                            false);
    services->setPreference(QueueServices::kDemoOwner, kDemoLaunchSummariesName, false, {}, kDemoLaunchSummaries,
                            "Demo desk", false);
    // The quote: the quote line shown (not replaced by the summary), the security report offered.
    services->setPreference(QueueServices::kDemoOwner, "enable.quote.NewQuoteLineIsDisabled", false, {}, "false",
                            "Demo desk", false);
    services->setPreference(QueueServices::kDemoOwner, "enable.quote.PIB", false, {}, "true", "Demo desk", false);
    // The alerts app.
    services->setPreference(QueueServices::kDemoOwner, "enable.alerts", false, {}, "1", "Demo desk", false);
    // Notifications: mail banners may show the subject (chat stays at the sender's name); every
    // device starts with the badge controls and reply notifications offered and mail rules that
    // allow a demo person, block an outside address and watch one category.
    services->setPreference(QueueServices::kDemoOwner, "compliance.notifications.msg.deliveryOption", false, {}, "2",
                            "Demo desk", false);
    for (const char* control : {"ios.notifications.ui.core.msgBadgeCounts", "ios.notifications.ui.core.zqBadgeCounts",
                                "ios.notifications.ui.core.badgeCountActivity", "ios.notifications.ui.msg.replyNotifications"})
        services->addDeviceSeed(QueueServices::kDemoOwner, control, "true");
    services->addDeviceSeed(QueueServices::kDemoOwner, "notifications.msg.filter.rules", kDemoNotificationRules);
    services->setPreference(QueueServices::kDemoOwner, "pref.msg.recentRecipients", false, {}, kDemoRecentRecipients,
                            "Demo desk", false);
    return services;
}

// Only records the seed. Devices that were already seeded do not receive it later, and if a name
// is added twice the first value wins, because the second finds a live slot.
void PreferenceServices::addDeviceSeed(std::int32_t owner, const std::string& name, const std::string& value) {
    std::lock_guard lock(preferencesMutex_);
    deviceSeeds_[owner].emplace_back(name, value);
}

// Returns just the items newly stored by this call, for the caller to queue once the lock is
// released. An empty device identifier or a device met before gives none.
std::vector<std::pair<std::string, std::string>> PreferenceServices::seedDeviceLocked(std::int32_t owner, const std::string& device) {
    std::vector<std::pair<std::string, std::string>> items;
    auto& seeded = seededDevices_[owner];
    if (device.empty() || std::find(seeded.begin(), seeded.end(), device) != seeded.end()) return items;
    // Marked even when the owner has no seeds at the moment, so the first contact settles which
    // seeds a device gets.
    seeded.push_back(device);
    for (const auto& [seedName, seedValue] : deviceSeeds_[owner]) {
        const std::string id = preferenceServicesItemId(seedName, true, device);
        // operator[] creates a missing slot, which starts not live and at version 0. A value the
        // device already holds is left alone.
        if (slots_[owner][id].live) continue;
        // The empty writer makes the seed count as someone else's write: a device that then writes
        // the key unforced on base 0 gets a conflict, since the seed is at version 1 or later. The
        // 0 given as version here is replaced by putLocked().
        putLocked(owner, Preference{seedName, true, device, seedValue, static_cast<double>(std::time(nullptr)), "Service", 0}, {});
        items.emplace_back(id, GatewayJson::write(preferenceServicesEnrichment(slots_[owner][id].preference)));
    }
    return items;
}

// Values already handed out stay, and the devices remain marked as seeded; only devices met later
// are affected.
void PreferenceServices::clearDeviceSeeds(std::int32_t owner) {
    std::lock_guard lock(preferencesMutex_);
    deviceSeeds_.erase(owner);
}

// Registering a name again, in any case, replaces its owner. The lock is released before the queue
// service is called.
void PreferenceServices::addUser(const std::string& userName, std::int32_t owner) {
    {
        std::lock_guard lock(preferencesMutex_);
        ownersByUser_[preferenceServicesLower(userName)] = owner;
    }
    // Every user has a preferences queue, empty until something is stored: a device can sync it
    // (and so complete its backfill) before the first preference.
    queues_->addQueue(owner, kQueueName);
}

// Must run before the version is raised, because `runBase` has to be the version before the run.
// With version 4 written by B, a first write by A sets runBase to 4 and makes version 5; a second
// by A leaves runBase at 4 and makes version 6.
void PreferenceServices::noteWriterLocked(Slot& slot, const std::string& writer) {
    // A new run starts with another writer; an unknown writer never continues one.
    if (writer.empty() || writer != slot.runWriter) slot.runBase = slot.preference.version;
    slot.runWriter = writer;
}

// The version in the passed preference is ignored: a new slot counts from 0, so its first value
// gets version 1.
std::int64_t PreferenceServices::putLocked(std::int32_t owner, Preference preference, const std::string& writer) {
    const std::string id = preferenceServicesItemId(preference.name, preference.deviceSpecific, preference.deviceId);
    auto& slot = slots_[owner][id];
    noteWriterLocked(slot, writer);
    // Versions keep counting across a removal, so a value made anew is never older than the
    // removal a device saw.
    preference.version = slot.preference.version + 1;
    // This overwrites the slot's old version, which the line above had to read first.
    slot.preference = std::move(preference);
    slot.live = true;
    return slot.preference.version;
}

// The slot stays as a marker that is not live, keeping its last value and its count: removing
// version 3 gives 4, and a value set afterwards gets 5. Removing an id that was never stored
// creates such a marker at version 1.
std::int64_t PreferenceServices::eraseLocked(std::int32_t owner, const std::string& id, const std::string& writer) {
    auto& slot = slots_[owner][id];
    noteWriterLocked(slot, writer);
    slot.preference.version += 1;
    slot.live = false;
    return slot.preference.version;
}

// No conflict check takes place. The empty writer ends any device's run, so an unforced device
// write based on an earlier version is refused while the value is live.
std::int64_t PreferenceServices::setPreference(std::int32_t owner, const std::string& name, bool deviceSpecific,
                                               const std::string& deviceId, const std::string& value,
                                               const std::string& updatedBy, bool push,
                                               std::optional<double> updated) {
    // The device identifier is dropped for a shared value, so the stored copy never names a device
    // it does not belong to.
    Preference preference{name, deviceSpecific, deviceSpecific ? deviceId : std::string(), value,
                          updated.value_or(static_cast<double>(std::time(nullptr))), updatedBy, 0};
    std::string id;
    std::string enrichment;
    std::int64_t version = 0;
    {
        std::lock_guard lock(preferencesMutex_);
        version = putLocked(owner, std::move(preference), {});
        id = preferenceServicesItemId(name, deviceSpecific, deviceId);
        // Read back from the slot because `preference` has been moved from and only the stored
        // copy has the new version.
        enrichment = GatewayJson::write(preferenceServicesEnrichment(slots_[owner][id].preference));
    }
    // Runs after the block above has released the lock, so the mutex is not held while queue code
    // runs.
    queues_->putItem(owner, kQueueName, id, enrichment, {}, push);
    return version;
}

void PreferenceServices::removePreference(std::int32_t owner, const std::string& name, bool deviceSpecific,
                                          const std::string& deviceId, bool push) {
    const std::string id = preferenceServicesItemId(name, deviceSpecific, deviceId);
    {
        std::lock_guard lock(preferencesMutex_);
        eraseLocked(owner, id, {});
    }
    queues_->eraseItem(owner, kQueueName, id, push);
}

std::optional<PreferenceServices::Preference> PreferenceServices::preference(std::int32_t owner,
                                                                             const std::string& name,
                                                                             bool deviceSpecific,
                                                                             const std::string& deviceId) const {
    std::lock_guard lock(preferencesMutex_);
    const auto owned = slots_.find(owner);
    if (owned == slots_.end()) return std::nullopt;
    // For a shared preference the item id leaves out the device, so `deviceId` has no effect on
    // the lookup.
    const auto slot = owned->second.find(preferenceServicesItemId(name, deviceSpecific, deviceId));
    // A removed preference still has a slot with its old value; without the `live` test it would
    // be returned as if present.
    if (slot == owned->second.end() || !slot->second.live) return std::nullopt;
    return slot->second.preference;
}

// The order is that of the item ids, so device-specific values ("d:") come before shared ones
// ("s:").
std::vector<PreferenceServices::Preference> PreferenceServices::preferences(std::int32_t owner) const {
    std::lock_guard lock(preferencesMutex_);
    std::vector<Preference> live;
    const auto owned = slots_.find(owner);
    if (owned == slots_.end()) return live;
    for (const auto& [id, slot] : owned->second) {
        if (slot.live) live.push_back(slot.preference);
    }
    return live;
}

// An observer added while a write is being answered may first be called for the next write,
// because answer() works on a copy of the list taken under the lock.
void PreferenceServices::addWriteObserver(WriteObserver observer) {
    std::lock_guard lock(preferencesMutex_);
    writeObservers_.push_back(std::move(observer));
}

// A request dropped while its name is silenced is recorded but not carried out, and clearing the
// flag does not answer it later.
void PreferenceServices::setSilent(const std::string& requestName, bool silent) {
    std::lock_guard lock(preferencesMutex_);
    silent_[requestName] = silent;
}

std::vector<std::string> PreferenceServices::requests() const {
    std::lock_guard lock(preferencesMutex_);
    return requests_;
}

// Counts requests as received, including silenced and refused ones. Bodies without exactly one
// member are recorded under an empty name.
std::size_t PreferenceServices::countRequests(const std::string& requestName) const {
    std::lock_guard lock(preferencesMutex_);
    return static_cast<std::size_t>(std::count(requestNames_.begin(), requestNames_.end(), requestName));
}

std::string PreferenceServices::answer(const std::string& body, const std::string& user) {
    const auto request = GatewayJson::parse(body);
    std::string name;
    // `name` stays empty unless the body is an object with exactly one member; the check further
    // down turns that into an error.
    if (request && request->isObject() && request->size() == 1) name = request->getMemberNames().front();
    std::int32_t owner = 0;
    {
        std::lock_guard lock(preferencesMutex_);
        // Both lists grow together and before any return, so tests can wait for or count requests
        // that get no answer.
        requests_.push_back(body);
        requestNames_.push_back(name);
        // Tested before the user lookup, so silence also covers sessions of unknown users.
        if (silent_[name]) return {};
        const auto it = ownersByUser_.find(preferenceServicesLower(user));
        if (it == ownersByUser_.end()) return GatewayJson::error("Unknown user");
        owner = it->second;
    }
    // Only a parsed object yields a name, so past this line `request` is known to hold a value.
    if (name.empty()) return GatewayJson::error("Malformed request");
    const Json::Value& args = (*request)[name];
    if (!args.isObject()) return GatewayJson::error("Malformed request");

    if (name == "backfillPreferences") {
        std::vector<std::pair<std::string, std::string>> items;
        std::string backfillId;
        {
            std::lock_guard lock(preferencesMutex_);
            // The returned items are not needed here: the loop below collects every live slot, the
            // fresh seeds among them.
            seedDeviceLocked(owner, args["deviceId"].isString() ? args["deviceId"].asString() : std::string());
            for (const auto& [id, slot] : slots_[owner]) {
                if (slot.live) items.emplace_back(id, GatewayJson::write(preferenceServicesEnrichment(slot.preference)));
            }
            // One counter serves all owners: the first backfill is "pb-1", the next "pb-2",
            // whoever asks.
            backfillId = "pb-" + std::to_string(nextBackfillNumber_++);
        }
        for (const auto& [id, enrichment] : items) queues_->putItem(owner, kQueueName, id, enrichment);
        Json::Value reply(Json::objectValue);
        reply["backfillId"] = backfillId;
        reply["count"] = Json::UInt64(items.size());
        // Read after the puts, so that the number covers the items just queued.
        reply["seq"] = Json::Int64(queues_->sequence(owner, kQueueName));
        return GatewayJson::answer(name, reply);
    }

    // The device identifier is required for shared values as well, because it names the writer in
    // the slot's run.
    if (!args["name"].isString() || !args["deviceId"].isString()) return GatewayJson::error("Malformed request");
    const std::string prefName = args["name"].asString();
    // A missing flag, or one that is not a boolean, means a shared value.
    const bool deviceSpecific = args["deviceSpecific"].isBool() && args["deviceSpecific"].asBool();
    const std::string deviceId = args["deviceId"].asString();
    const std::string id = preferenceServicesItemId(prefName, deviceSpecific, deviceId);

    if (name == "setValueForKey") {
        if (!args["value"].isString()) return GatewayJson::error("Malformed request");
        const bool force = args["forceOverwrite"].isBool() && args["forceOverwrite"].asBool();
        // A missing base counts as 0. That conflicts with a live value, except when the same
        // device has made all its versions since the slot began (runBase 0).
        const std::int64_t base = args["baseVersion"].isIntegral() ? args["baseVersion"].asInt64() : 0;
        std::string enrichment;
        std::int64_t version = 0;
        Preference written;
        std::vector<WriteObserver> observers;
        std::vector<std::pair<std::string, std::string>> seeds;
        {
            std::lock_guard lock(preferencesMutex_);
            // Example: B made version 4, then A writes on base 4, giving version 5 with runBase 4.
            // A second write by A, still on base 4, is older than 5 but belongs to A's own run and
            // becomes version 6. B writing on base 4 is refused, since A wrote after it; A writing
            // on base 3 would be refused too, having missed B's version 4. A removed value never
            // conflicts.
            const auto& owned = slots_[owner];
            // Refused only when a version after the base came from another device: the device
            // sends each write of a quick run on the version it had seen before the run.
            if (const auto slot = owned.find(id);
                !force && slot != owned.end() && slot->second.live && base < slot->second.preference.version &&
                (deviceId.empty() || slot->second.runWriter != deviceId || base < slot->second.runBase)) {
                // Returning here leaves the value, its version and the queue untouched, calls no
                // observer and does not seed the device. "latest" carries the current version,
                // which can serve as the base of a new attempt.
                Json::Value reply(Json::objectValue);
                reply["error"] = "conflict";
                reply["latest"] = preferenceServicesEnrichment(slot->second.preference);
                return GatewayJson::write(reply);
            }
            // Unlike setPreference(), a write without a numeric time is stored with 0, not with
            // the present time.
            Preference preference{prefName,
                                  deviceSpecific,
                                  deviceSpecific ? deviceId : std::string(),
                                  args["value"].asString(),
                                  args["updated"].isNumeric() ? args["updated"].asDouble() : 0,
                                  args["deviceName"].isString() ? args["deviceName"].asString() : std::string(),
                                  0};
            // The device is passed as writer even for a shared value, whose stored copy does not
            // name it; the run check depends on this.
            version = putLocked(owner, std::move(preference), deviceId);
            enrichment = GatewayJson::write(preferenceServicesEnrichment(slots_[owner][id].preference));
            written = slots_[owner][id].preference;
            // Copied so the observers can be called without the lock and may themselves call this
            // service's methods.
            observers = writeObservers_;
            // Has to follow putLocked(): if the device writes a key that also has a seed, the slot
            // is now live and the seed is skipped. Seeding first would return a seed item for the
            // same id, queued below after the new value.
            seeds = seedDeviceLocked(owner, deviceId);
        }
        queues_->putItem(owner, kQueueName, id, enrichment, {}, true);
        for (const auto& [seedId, seedEnrichment] : seeds) queues_->putItem(owner, kQueueName, seedId, seedEnrichment, {}, true);
        // Called once the queue has been given the item and before the reply is returned, so a
        // slow observer delays the answer.
        for (const auto& observer : observers) observer(owner, written);
        Json::Value reply(Json::objectValue);
        reply["name"] = prefName;
        reply["deviceSpecific"] = deviceSpecific;
        reply["version"] = Json::Int64(version);
        return GatewayJson::answer(name, reply);
    }

    // No base version is looked at, and removing an absent value succeeds too, with a raised
    // version. This branch neither seeds the device nor calls the write observers.
    if (name == "removeValueForKey") {
        std::int64_t version = 0;
        {
            std::lock_guard lock(preferencesMutex_);
            // Naming the device as writer keeps its run going across the removal, so its later
            // quick writes on an older base are still accepted.
            version = eraseLocked(owner, id, deviceId);
        }
        queues_->eraseItem(owner, kQueueName, id, true);
        Json::Value reply(Json::objectValue);
        reply["name"] = prefName;
        reply["deviceSpecific"] = deviceSpecific;
        reply["version"] = Json::Int64(version);
        return GatewayJson::answer(name, reply);
    }
    // Reached by other request names only if they carry a text name and device identifier; without
    // those they already got "Malformed request".
    return GatewayJson::error("Unknown request");
}

}  // namespace testgateway
