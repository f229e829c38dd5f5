#pragma once

#include <functional>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Date.h"

namespace Json {
class Value;
}
namespace Tarvo {
class Sender;
}

namespace Tarvo::Q {

class Core;

// The owner of one user's synced queues: one core per (owner, name), made with its files on
// first demand and kept for the manager's life, so every caller gets the same core. It lists the
// user's queues ("listUsersQueues", application id 200), hands each open queue its server id and
// number, and lets the queues behind the server fetch. Pushes on application id 200 ("syncQueue",
// "sync") come in through `handlePush`. Thread-safe.
class Manager : public std::enable_shared_from_this<Manager> {
public:
    static constexpr std::int32_t kApplicationId = 200;
    // No second listing while one younger than this is outstanding.
    static constexpr double kListThrottleSeconds = 60;

    struct QueueState {
        std::int32_t owner = 0;
        std::string name;
        std::string queueId;                 // empty until listed
        std::int64_t serverSequence = 0;     // from the last listing
        std::optional<std::int64_t> count;   // the server's count, when it gave one
        bool open = false;                   // a core of it exists
    };

    // `key`: the key of the queue files (the user's key-store key "TarvoQ").
    static std::shared_ptr<Manager> create(std::shared_ptr<Sender> sender, std::string key);

    struct Passkey;
    Manager(const Passkey&, std::shared_ptr<Sender> sender, std::string key);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // The core of (owner, name), opened (and synchronised) when not yet known. Throws when the
    // queue's file cannot be opened.
    std::shared_ptr<Core> findOrCreate(std::int32_t owner, const std::string& name);
    // The same; `beforeSync` sees a queue this call creates before it starts synchronising, so a
    // caller can read what the device held when the queue was opened, before the server's reply.
    std::shared_ptr<Core> findOrCreate(std::int32_t owner, const std::string& name,
                                       const std::function<void(const std::shared_ptr<Core>&)>& beforeSync);
    // Opens the file of (owner, name) ahead of its first `findOrCreate`, when the file is there and
    // the queue not yet known: the core is held aside, unheard by pushes and listings and not
    // synchronised, until `findOrCreate` takes it and starts it as one it opened itself. Meant for
    // a worker while the session logs in; a `findOrCreate` of the same queue meanwhile waits for
    // it. Never throws: a file it cannot open is left to `findOrCreate`.
    void openAhead(std::int32_t owner, const std::string& name);
    // Waits for any open ahead and closes the cores still held aside (the session ends).
    void dropOpenedAhead();
    // Whether the queue files are under `key`.
    bool usesKey(const std::string& key) const { return key == key_; }
    // Asks for the queue list when the sender is connected and no listing younger than 60 s is
    // outstanding; asked while one is, the list is asked for again once that one is answered.
    void syncQueues();
    // Every queue listed by the server or opened here.
    std::vector<QueueState> knownQueues() const;

    // A push on application id 200: "syncQueue" synchronises that queue, "sync" all of them.
    void handlePush(const std::string& payload);
    // The transport runs again: every queue's journal goes out.
    void resume();

    // Reporting of the queues' active state to the server ("enable.tarvoq.modeReporting").
    void modeReporting(bool on);
    bool modeReporting() const;

    // Removes every file of the synced queues in the data folder (log-off). Managers should be
    // released first.
    static void wipeAllFiles();

private:
    void onListed(std::uint64_t serial, const Json::Value& reply);
    void onListFailed(std::uint64_t serial);
    // Ends the listing of `serial` if it is the last one sent; true when another was asked for
    // meanwhile.
    bool finishListing(std::uint64_t serial);
    void applyListing(const Json::Value& reply);

    const std::shared_ptr<Sender> sender_;
    const std::string key_;

    mutable std::mutex managerMutex_;  // guards every field below
    std::map<std::pair<std::int32_t, std::string>, std::shared_ptr<Core>> cores_;
    std::map<std::pair<std::int32_t, std::string>, QueueState> listed_;
    // Queues whose opener's `beforeSync` is still running: pushes and listings leave them alone
    // (the opener's own first sync follows and fetches whatever they announced).
    std::set<std::pair<std::int32_t, std::string>> settingUp_;
    // Cores opened ahead and not yet taken; queues being opened ahead (`aheadDone_` tells when
    // one is finished).
    std::map<std::pair<std::int32_t, std::string>, std::shared_ptr<Core>> openedAhead_;
    std::set<std::pair<std::int32_t, std::string>> openingAhead_;
    std::condition_variable aheadDone_;
    bool listOutstanding_ = false;
    bool listWanted_ = false;  // asked for while one was outstanding
    platform::Date listSentAt_;
    std::uint64_t listSerial_ = 0;
    bool modeReporting_ = false;
};

struct Manager::Passkey {
private:
    Passkey() = default;
    friend class Manager;
};

}  // namespace Tarvo::Q
