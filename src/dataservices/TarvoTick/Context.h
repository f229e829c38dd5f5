#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/dataservices/TarvoTick/Period.h"
#include "src/dataservices/TarvoTick/Session.h"
#include "src/dataservices/TarvoTick/Tick.h"

namespace platform {
class Value;
}

namespace Tarvo::Tick {

class Manager;

// The bars of one security at one period, as the last fetch found them, with the signals that
// report each fetch's outcome. Made by Manager::createContext; holds its manager weakly.
//
// A fetch answers first from the local store, on the calling thread: final bars that are still
// fresh give UpdateSourceCacheAndDone (or UpdateSourceNoData when the fresh answer had none) and
// nothing is sent; stale or partial bars give UpdateSourceCacheWillHitServer and the server is
// asked. The server's answer, on the gateway's reply thread, gives UpdateSourceServerAndDone (or
// UpdateSourceNoData with the no-data signal), a failure UpdateSourceError with the error signal.
// Only the latest fetch of a context signals. No lock is held while a handler runs, so handlers
// may read the context and connect or disconnect. Thread-safe.
class Context : public std::enable_shared_from_this<Context> {
public:
    enum UpdateSource : int {
        UpdateSourceNoData = 0,
        UpdateSourceCacheAndDone = 1,
        UpdateSourceCacheWillHitServer = 2,
        UpdateSourceServerAndDone = 3,
        UpdateSourceError = 4,
    };
    using UpdateHandler = std::function<void(UpdateSource source)>;
    using Handler = std::function<void()>;
    // Identifies one connected handler, of any of the three signals; never 0.
    using ConnectionId = std::uint64_t;

    static std::shared_ptr<Context> create(std::weak_ptr<Manager> manager, std::string security,
                                           std::int64_t securityId, Period period);

    struct Passkey;
    Context(const Passkey&, std::weak_ptr<Manager> manager, std::string security, std::int64_t securityId,
            Period period);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Each adds a handler (an empty one is ignored and gives 0).
    ConnectionId connectOnUpdate(UpdateHandler handler);
    ConnectionId connectOnNoData(Handler handler);
    ConnectionId connectOnError(Handler handler);
    // Removes that handler: no call starts after this returns, though one another thread has
    // already begun may finish. Unknown ids do nothing.
    void disconnect(ConnectionId connection);

    // Fetches the bars between two times (seconds since 1970, inclusive, in either order);
    // `needsOutOfSession` asks for bars outside the trading sessions too. Raises
    // BackendErrorException -1 "Context used out of sequence" when the manager is gone, and -1
    // for an unknown period.
    void fetch(std::int64_t from, std::int64_t to, bool needsOutOfSession);
    // Fetches the bars of the latest `dayCount` trading days that began before now.
    void fetch(int dayCount, bool needsOutOfSession);

    // True for the periods 3 to 8; any other period raises BackendErrorException -1.
    bool isHistorical() const;

    const std::string& security() const { return security_; }
    Period period() const { return period_; }
    // Copies of the bars (ascending time) and trading days (ascending date) of the last answer.
    std::map<std::int64_t, Tick> ticks() const;
    std::map<std::string, Session> sessions() const;

private:
    struct Request;
    std::shared_ptr<Manager> requireManager() const;
    void start(const std::shared_ptr<Manager>& manager, const Request& request);
    void answerFromCache(const std::shared_ptr<Manager>& manager, const Request& request, std::uint64_t generation,
                         std::int64_t now, bool& sendToServer);
    void onReply(const Request& request, std::uint64_t generation, const platform::Value& reply);
    void onFailure(std::uint64_t generation);
    bool isCurrent(std::uint64_t generation) const;
    void setData(std::map<std::int64_t, Tick> ticks, std::map<std::string, Session> sessions);
    void emitUpdate(UpdateSource source);
    void emitNoData();
    void emitError();

    const std::weak_ptr<Manager> manager_;
    const std::string security_;
    const std::int64_t securityId_;
    const Period period_;

    mutable std::mutex dataMutex_;  // guards ticks_, sessions_ and generation_
    std::map<std::int64_t, Tick> ticks_;
    std::map<std::string, Session> sessions_;
    std::uint64_t generation_ = 0;

    mutable std::mutex handlersMutex_;  // guards the handler lists and nextConnection_
    std::vector<std::pair<ConnectionId, std::shared_ptr<UpdateHandler>>> updateHandlers_;
    std::vector<std::pair<ConnectionId, std::shared_ptr<Handler>>> noDataHandlers_;
    std::vector<std::pair<ConnectionId, std::shared_ptr<Handler>>> errorHandlers_;
    ConnectionId nextConnection_ = 1;
};

struct Context::Passkey {
private:
    Passkey() = default;
    friend class Context;
};

}  // namespace Tarvo::Tick
