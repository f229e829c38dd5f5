#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/TarvoTick/Period.h"
#include "src/dataservices/TarvoTick/Session.h"
#include "src/dataservices/TarvoTick/Tick.h"

namespace Tarvo {
class Sender;
namespace Key {
class Store;
}
namespace Sql {
class Database;
}
}  // namespace Tarvo

namespace Tarvo::Tick {

class Context;

// The signed-in user's chart-bar cache: bars and trading days fetched from the chart data service
// (JSON on kApplicationId through `Tarvo::Sender`), kept in an encrypted database in the caches
// folder ("TarvoTicks_<owner>.sqlite", keyed by the key store's key kKeyName). Securities enter
// the store only as bound values. See docs/chartdata.md for the wire format, the schema and the
// freshness rule.
//
// Contexts hold the manager weakly: a context used after its manager is gone raises
// "Context used out of sequence". The manager holds its contexts only weakly. Thread-safe.
class Manager : public std::enable_shared_from_this<Manager> {
public:
    static constexpr std::int32_t kApplicationId = 412;
    static constexpr const char* kKeyName = "TarvoTicks";
    static constexpr const char* kFilePrefix = "TarvoTicks_";
    // Seconds a fetch of bars that were still forming stays fresh.
    static constexpr std::int32_t kIntradayFreshSeconds = 60;
    static constexpr std::int32_t kHistoricalFreshSeconds = 900;
    // Bars kept per security, period and session kind; the oldest go first.
    static constexpr std::int64_t kMaxTicksPerSeries = 100000;

    // Opens (or creates) the owner's cache under the key store's key. Throws the key store's
    // KXException while it is locked, CryptoException/DatabaseAccessException when the file
    // cannot be opened.
    static std::shared_ptr<Manager> create(std::int64_t ownerUuid, std::shared_ptr<Sender> sender,
                                           std::shared_ptr<Key::Store> keyStore);

    struct Passkey;
    Manager(const Passkey&, std::int64_t ownerUuid, std::shared_ptr<Sender> sender,
            std::shared_ptr<Sql::Database> database);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // A new context for the security and period, registering the security on first use.
    std::shared_ptr<Context> createContext(const std::string& security, Period period);

    // Removes the cache files of every user (at log-off).
    static void wipeAllFiles();

    std::string path() const;
    const std::shared_ptr<Sender>& sender() const { return sender_; }

    // What the store holds for a range of one series, for the contexts.
    struct CacheRead {
        std::map<std::int64_t, Tick> ticks;
        std::map<std::string, Session> sessions;
        // A fetch from the server covered the whole range; `fetchedAt` is the latest such fetch.
        bool covered = false;
        std::int64_t fetchedAt = 0;
    };
    CacheRead read(std::int64_t securityId, Period period, bool outOfSession, std::int64_t from,
                   std::int64_t to) const;
    // The start of the oldest of the latest `dayCount` trading days that began at or before
    // `now`, when the store knows that many.
    std::optional<std::int64_t> startOfLatestDays(std::int64_t securityId, int dayCount, std::int64_t now) const;
    // Keeps a server answer for [from, to] fetched at `fetchedAt`.
    void store(std::int64_t securityId, Period period, bool outOfSession, std::int64_t from, std::int64_t to,
               std::int64_t fetchedAt, const std::vector<Tick>& ticks, const std::vector<Session>& sessions);

private:
    std::int64_t registerSecurity(const std::string& security);

    const std::int64_t ownerUuid_;
    const std::shared_ptr<Sender> sender_;
    const std::shared_ptr<Sql::Database> database_;
    mutable std::mutex contextsMutex_;  // guards contexts_
    std::vector<std::weak_ptr<Context>> contexts_;
};

struct Manager::Passkey {
private:
    Passkey() = default;
    friend class Manager;
};

}  // namespace Tarvo::Tick
