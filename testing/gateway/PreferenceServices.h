#pragma once

#include <cstdint>
#include <map>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

class QueueServices;
class TestGateway;

// The preference service of the test gateway (JSON on kApplicationId; docs/tarvoprefs.md gives
// the wire format). It is the authority over each user's preferences and publishes every change
// as an item of the owner's synced queue "preferences" through QueueServices:
// - "setValueForKey": stores a value; a write that is not forced is refused {"error": "conflict",
//   "latest": <the service's copy>} when another device wrote the value after the write's base
//   version (the device's own earlier writes, still unanswered when it wrote, are no conflict);
// - "removeValueForKey": removes a value (never refused);
// - "backfillPreferences": puts every live preference into the queue again and answers the
//   queue's sequence number after them.
// Installed with the demo user "DEMO" (owner 1000) and a few demo preferences. A test can also
// write as another device (`setPreference`) and read what the service holds. Thread-safe.
class PreferenceServices : public std::enable_shared_from_this<PreferenceServices> {
public:
    static constexpr std::int32_t kApplicationId = 361;
    static constexpr const char* kQueueName = "preferences";
    // The demo user's home-screen summaries as an older pad installation synchronised them: one
    // title holds bare double quotes, which that version did not escape.
    static constexpr const char* kDemoLaunchSummariesName = "iPad.LaunchSummaries";
    static constexpr const char* kDemoLaunchSummaries =
        R"({"summaries":[{"c":"MSG","uT":"Inbox","sT":"S"},)"
        R"({"c":"TOP","uT":"Top "World" News","sT":"S"},)"
        R"({"c":"WEI","uT":"World Indices","sT":"SA"},)"
        R"({"c":"MONI","uT":"My Monitors","sT":"NS"}]})";

    // The mail notification rules each demo device is given at its first backfill.
    static constexpr const char* kDemoNotificationRules =
        R"({"allow":["SENDER:UUID:1001","MSG:TAG:T200"],"block":["SENDER:ADDRESS:offers@promo.example"]})";

    // The demo user's recent mail recipients, newest first: twenty, colleagues of the demo
    // directory (one also in the address book), outside addresses with and without a shown name,
    // and one named by its e-mail alone.
    static constexpr const char* kDemoRecentRecipients =
        R"([{"uuid":1001,"firstName":"Anna","lastName":"Berg","email":"anna.berg@example.test"},)"
        R"({"email":"orders@broker.example","emailDisplayName":"Broker Orders"},)"
        R"({"uuid":1006,"firstName":"Farid","lastName":"Ghani","email":"farid.ghani@example.test"},)"
        R"({"email":"j.doe@outside.example"},)"
        R"({"uuid":1101,"firstName":"Ann","lastName":"Adams","email":"ann.adams@contacts.example"},)"
        R"({"uuid":1002,"firstName":"Ben","lastName":"Carter","email":"ben.carter@example.test"},)"
        R"({"email":"research@partner.example","emailDisplayName":"Partner Research"},)"
        R"({"uuid":1003,"firstName":"Chloe","lastName":"Dubois","email":"chloe.dubois@example.test"},)"
        R"({"uuid":1008,"firstName":"Hugo","lastName":"Ito","email":"hugo.ito@example.test"},)"
        R"({"uuid":6010,"firstName":"Karl","lastName":"Smale","email":"karl.smale@directory.example"},)"
        R"({"email":"desk@broker.example","emailDisplayName":"Broker Desk"},)"
        R"({"uuid":1010,"firstName":"Jack","lastName":"Kim","email":"jack.kim@example.test"},)"
        R"({"uuid":1012,"firstName":"Liam","lastName":"Moore","email":"liam.moore@example.test"},)"
        R"({"email":"events@conference.example","emailDisplayName":"Conference Team"},)"
        R"({"uuid":1004,"firstName":"David","lastName":"Evans","email":"david.evans@example.test"},)"
        R"({"uuid":1005,"firstName":"Elena","lastName":"Fischer","email":"elena.fischer@example.test"},)"
        R"({"uuid":1009,"firstName":"Iris","lastName":"Jansen","email":"iris.jansen@example.test"},)"
        R"({"email":"ops@custodian.example","emailDisplayName":"Custodian Operations"},)"
        R"({"uuid":1011,"firstName":"Kara","lastName":"Lopez","email":"kara.lopez@example.test"},)"
        R"({"uuid":1007,"firstName":"Grace","lastName":"Hall","email":"grace.hall@example.test"}])";

    struct Preference {
        std::string name;
        bool deviceSpecific = false;
        std::string deviceId;  // the device of a device-specific value
        std::string value;
        double updated = 0;
        std::string updatedBy;
        std::int64_t version = 0;
    };

    // Serves kApplicationId on `gateway` over `queues` (which must be installed on the same
    // gateway) and seeds the demo user's preferences.
    static std::shared_ptr<PreferenceServices> install(TestGateway& gateway, std::shared_ptr<QueueServices> queues);

    // Sessions logged in as `userName` (any case) own the preferences of `owner`. Register the
    // same user with the queue service.
    void addUser(const std::string& userName, std::int32_t owner);

    // A write by another device (as if forced), made at `updated` (seconds since 1970; default
    // now); with `push`, "syncQueue" goes to the owner's sessions. The new version.
    std::int64_t setPreference(std::int32_t owner, const std::string& name, bool deviceSpecific,
                               const std::string& deviceId, const std::string& value,
                               const std::string& updatedBy = "Other device", bool push = true,
                               std::optional<double> updated = std::nullopt);
    void removePreference(std::int32_t owner, const std::string& name, bool deviceSpecific,
                          const std::string& deviceId, bool push = true);
    // The live preference, if any.
    std::optional<Preference> preference(std::int32_t owner, const std::string& name, bool deviceSpecific,
                                         const std::string& deviceId = {}) const;

    // Device-specific values each device of the owner is given when the service first hears of it
    // (a backfill request or a write naming a device it has not seeded yet), as if the service had
    // set them; a key the device holds already keeps its value.
    void addDeviceSeed(std::int32_t owner, const std::string& name, const std::string& value);
    void clearDeviceSeeds(std::int32_t owner);

    // Every live preference of the owner.
    std::vector<Preference> preferences(std::int32_t owner) const;
    // Called after every write a device makes ("setValueForKey"), with the owner and the stored
    // preference, on the gateway's thread and outside the service's lock.
    using WriteObserver = std::function<void(std::int32_t owner, const Preference& preference)>;
    void addWriteObserver(WriteObserver observer);

    // Requests of that name are not answered while held.
    void setSilent(const std::string& requestName, bool silent);
    // Every request body received, in order, and the count of one request name.
    std::vector<std::string> requests() const;
    std::size_t countRequests(const std::string& requestName) const;

    struct Passkey;
    PreferenceServices(const Passkey&, std::shared_ptr<QueueServices> queues);
    ~PreferenceServices();

private:
    struct Slot {
        Preference preference;
        bool live = false;
        // The device whose writes (values and removals) made the latest versions, and the version
        // before the first of them: a write of that device based on `runBase` or later has seen
        // every other device's write. Empty for writes of no known device.
        std::string runWriter;
        std::int64_t runBase = 0;
    };
    std::string answer(const std::string& body, const std::string& user);
    // `writer`: the writing device's identifier, empty for a write of another kind (a test's).
    std::int64_t putLocked(std::int32_t owner, Preference preference, const std::string& writer);
    std::int64_t eraseLocked(std::int32_t owner, const std::string& id, const std::string& writer);
    static void noteWriterLocked(Slot& slot, const std::string& writer);
    // The owner's device seeds for a device met for the first time: stored, and their queue items
    // (id, enrichment) returned.
    std::vector<std::pair<std::string, std::string>> seedDeviceLocked(std::int32_t owner, const std::string& device);

    const std::shared_ptr<QueueServices> queues_;
    mutable std::mutex preferencesMutex_;  // guards every field below
    std::map<std::string, std::int32_t> ownersByUser_;
    std::map<std::int32_t, std::map<std::string, Slot>> slots_;  // owner → item id → slot
    std::map<std::string, bool> silent_;
    std::vector<std::string> requests_;
    std::vector<std::string> requestNames_;
    std::int64_t nextBackfillNumber_ = 1;
    std::vector<WriteObserver> writeObservers_;
    std::map<std::int32_t, std::vector<std::pair<std::string, std::string>>> deviceSeeds_;  // owner → (name, value)
    std::map<std::int32_t, std::vector<std::string>> seededDevices_;                        // owner → device ids
};

struct PreferenceServices::Passkey {
private:
    Passkey() = default;
    friend class PreferenceServices;
};

}  // namespace testgateway
