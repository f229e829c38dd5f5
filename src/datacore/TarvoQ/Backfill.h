#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace Json {
class Value;
}
namespace Tarvo {
class Sender;
}

namespace Tarvo::Q {

class Core;

// Older content of one queue, on demand. `fill(key)` asks the request maker for an application
// id and a request text and sends it once through the sender; the answer's "backfillId" is
// recorded under the key in the queue's metadata "backfill", which marks the key as filled, and
// the queue synchronises to take the content the server added. A failure, an answer without a
// "backfillId", or an empty request leaves the key unmarked.
//
// The record (metadata "backfill") is a JSON object keyed by backfill key:
//     {"<key>": {"ids": ["<backfillId>", ...], "at": <seconds since 1970 of the last fill>}}
// A record without ids (migrated from the older "BackfilledBefore" mark) still marks its key.
// Safe from any thread.
class Backfill : public std::enable_shared_from_this<Backfill> {
public:
    using RequestMaker =
        std::function<void(const std::string& key, std::int32_t& applicationId, std::string& requestText)>;

    static constexpr const char* kLegacyMark = "BackfilledBefore";

    static std::shared_ptr<Backfill> create(std::shared_ptr<Sender> sender, std::shared_ptr<Core> core,
                                            RequestMaker requestMaker);

    struct Passkey;
    Backfill(const Passkey&, std::shared_ptr<Sender> sender, std::shared_ptr<Core> core, RequestMaker requestMaker);
    ~Backfill();
    Backfill(const Backfill&) = delete;
    Backfill& operator=(const Backfill&) = delete;

    // Does nothing when the key counts as filled or a fill of it is in flight.
    void fill(const std::string& key);
    bool mayHaveBackfilled(const std::string& key) const;
    bool isFilling(const std::string& key) const;
    // The key whose record holds that backfill id (a message event's "fillId").
    bool getBackfillKey(const std::string& backfillId, std::string& key) const;
    // Forgets every record and fill in flight (answers still on their way are ignored).
    void onResync();
    // The queue's older mark "BackfilledBefore" = "true" becomes a record of the empty key.
    void migrateLegacyBackfillStatus();
    // Each item of `other` whose content item "BackfilledBefore" is "true" becomes a record of
    // its id here; the marks are then cleared.
    void migrateLegacyBackfillStatus(const std::shared_ptr<Core>& other);

private:
    void filled(std::uint64_t generation, const std::string& key, const Json::Value& reply);
    void failed(std::uint64_t generation, const std::string& key);
    void record(const std::string& key, const std::string& backfillId);

    const std::shared_ptr<Sender> sender_;
    const std::shared_ptr<Core> core_;
    const RequestMaker requestMaker_;

    mutable std::mutex backfillMutex_;  // guards inFlight_, generation_ and the record's read-modify-write
    std::set<std::string> inFlight_;
    std::uint64_t generation_ = 0;
};

struct Backfill::Passkey {
private:
    Passkey() = default;
    friend class Backfill;
};

}  // namespace Tarvo::Q
