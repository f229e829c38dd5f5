#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/datacore/TarvoQ/Activity.h"

namespace Json {
class Value;
}
namespace Tarvo {
class Sender;
}
namespace Tarvo::Sql {
class Database;
}

namespace Tarvo::Q {

class Manager;
class MetaData;
class Store;

// One synced queue of one owner: the client copy of a server queue, in its own encrypted file
// ("TarvoQ_<owner>_<hex of the name>.sqlite" in the user's data folder; the name never reaches a
// path as text), holding the queue's store, metadata and request journal.
//
// Synchronising: without a server queue id the core asks its manager for the queue list, which
// hands the id back (`listed`); with one it fetches the events after the last sequence number it
// stored ("fetchQueueContent"), applies them to the store (one transaction per batch, items a
// local edit pinned skipped), records the new number, and acknowledges it ("syncState") once the
// last batch is in. A crash between a batch and its number only fetches that batch again; events
// are whole items, so applying one twice changes nothing. docs/tarvoq.md gives the wire format.
// Thread-safe; listeners run on the thread that applied the change.
class Core : public std::enable_shared_from_this<Core> {
public:
    static constexpr std::int32_t kApplicationId = 200;
    // The journal order of the queue's own requests (fetches, acknowledgements, repairs).
    static constexpr int kSyncPriority = 0;
    static constexpr int kMaxEventsPerFetch = 500;

    struct OwnerNameAndId {
        std::int32_t owner = 0;
        std::string name;
        std::string queueId;  // empty until the server has listed the queue
    };
    using CountFunction = std::function<void(std::optional<std::int64_t> count)>;
    using SyncCompleteFunction = std::function<void()>;

    // The queue's file name: "TarvoQ_<owner>_<lower-case hex of the name's bytes>.sqlite".
    static std::string fileName(std::int32_t owner, const std::string& name);

    // Opens (or creates) the queue's file under `key`. A file the key cannot open (the key store
    // was made anew, or the file is damaged) is replaced by an empty one: the server has the
    // content. Nothing is sent until `resume` or `sync`. Without `replaceUnreadable` such a file
    // is left as it is and the open throws.
    static std::shared_ptr<Core> create(const std::shared_ptr<Manager>& manager, std::int32_t owner,
                                        const std::string& name, const std::string& key,
                                        std::shared_ptr<Sender> sender, bool replaceUnreadable = true);

    struct Passkey;
    Core(const Passkey&, std::weak_ptr<Manager> manager, std::int32_t owner, std::string name,
         std::shared_ptr<Sql::Database> database, std::shared_ptr<Sender> sender);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    const std::shared_ptr<Store>& store() const { return store_; }
    const std::shared_ptr<Activity>& activity() const { return activity_; }
    const std::shared_ptr<MetaData>& metaData() const { return metaData_; }
    const std::shared_ptr<Sender>& sender() const { return sender_; }

    // In active use (reported as the fetch mode "VISIBLE"/"HIDDEN" when mode reporting is on).
    // Setting true also sets the count to 0 and synchronises.
    bool active() const;
    void active(bool active);

    // The server's count for the queue, absent until the server gave one.
    std::optional<std::int64_t> count() const;
    // Sets the count on the device, reports it with the next fetch and synchronises.
    void count(std::int64_t count);
    // One listener, called whenever the count changes; an empty function removes it.
    void connectOnCountUpdate(CountFunction function);
    // Called after a sync brought the queue up to the server's sequence number.
    void connectOnSyncComplete(SyncCompleteFunction function);

    // Paused queues do not synchronise; kept in the metadata, so it survives a restart.
    bool paused() const;
    void paused(bool paused);
    // A fetch of the queue's content is asked and not answered yet.
    bool fetching() const;

    OwnerNameAndId ownerNameAndId() const;
    bool hasSunk() const;
    // The last server sequence number stored.
    std::int64_t sequence() const;

    // Synchronises this queue (see the class comment).
    void sync();
    // Drops the callbacks of the store and the activity, and the sync-complete callback.
    void disconnect();
    // Resets the local state and contents and asks the server to remove the queue ("removeQueue").
    void drop();

    // The manager's listing of this queue: its server id, sequence number and count.
    void listed(const std::string& queueId, std::int64_t serverSequence, std::optional<std::int64_t> count);
    // The transport is running again: journaled requests go out.
    void resume();
    // Used by the manager when the "enable.tarvoq.modeReporting" preference changes.
    void modeReporting(bool on) { modeReporting_ = on; }

    // Asks the server for the current state of these items ("refreshState"); its answer replaces
    // whatever the store holds for them.
    void refreshState(const std::vector<std::string>& ids);
    // Tells the server that the device changed these items on its own ("clearState").
    void clearState(const std::vector<std::string>& ids);

private:
    void onOutcome(const Activity::Outcome& outcome);
    void onFetched(const Json::Value& body);
    void fetch();
    void applyCount(std::optional<std::int64_t> count, bool fromServer);
    std::string queueIdCopy() const;
    std::function<bool(const std::string&)> pinnedFunction();
    void restoreAfterReset(const std::string& queueId, bool wasPaused);

    const std::weak_ptr<Manager> manager_;
    const std::int32_t owner_;
    const std::string name_;
    const std::shared_ptr<Sql::Database> database_;
    const std::shared_ptr<Sender> sender_;
    std::shared_ptr<MetaData> metaData_;
    std::shared_ptr<Store> store_;
    std::shared_ptr<Activity> activity_;
    std::atomic<bool> modeReporting_{false};

    mutable std::mutex coreMutex_;  // guards every field below
    std::string queueId_;
    std::int64_t sequence_ = 0;
    std::int64_t acknowledged_ = 0;
    bool active_ = false;
    std::optional<std::int64_t> count_;
    std::optional<std::int64_t> countToReport_;
    bool fetchOutstanding_ = false;
    bool fetchAgain_ = false;
    CountFunction countFunction_;
    SyncCompleteFunction syncCompleteFunction_;

    mutable std::mutex skippedMutex_;  // guards skippedWhilePinned_
    std::set<std::string> skippedWhilePinned_;
};

struct Core::Passkey {
private:
    Passkey() = default;
    friend class Core;
};

}  // namespace Tarvo::Q
