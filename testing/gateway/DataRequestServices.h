#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

class MarketDataLockServices;

// The demo snapshot service of the JSON request layer: one quote snapshot per request, numbered
// so that a client can tell a fresh reply from a kept copy. Wire format: docs/dataservices.md.
//
//   {"snapshot":{"security":S}}                 → {"snapshot":{"security":S,"last":P,"served":N}}
//   {"snapshot":{"security":S,"fault":F}}       → the fault F (below)
//   anything else                               → {"error":{"code":1,"message":"Unknown request"}}
// Faults: "locked" {"errorMarketDataLocked":{"message":"Market data is locked for S"}}, "error"
// {"error":{"code":2,"message":"Snapshot unavailable"}}, "notice" the gateway's error reply
// (requestType 158) "Request refused", "silent" no answer, "array" a bare JSON array.
class DataRequestServices : public std::enable_shared_from_this<DataRequestServices> {
public:
    static constexpr std::int32_t kApplicationId = 4910;

    // Installs the handler on `gateway`; it holds the services weakly.
    static std::shared_ptr<DataRequestServices> install(TestGateway& gateway);

    // Request bodies received, in order of arrival.
    std::vector<std::string> requests() const;
    // While set (not empty), every request is answered with that fault.
    void setFault(const std::string& fault);
    // While the lock lives (held weakly), a request without a fault of a user whose market data
    // is at the desktop is answered {"errorMarketDataLocked":{"message":<locked message>}}.
    void setMarketDataLock(const std::shared_ptr<MarketDataLockServices>& lock);

    struct Passkey;
    explicit DataRequestServices(const Passkey&);

private:
    // None: no answer at all.
    std::optional<Reply> answer(const std::string& body, const std::string& user);

    mutable std::mutex dataRequestMutex_;  // guards every field below
    std::vector<std::string> requests_;
    std::string fault_;
    std::int64_t served_ = 0;
    std::weak_ptr<MarketDataLockServices> marketDataLock_;
};

struct DataRequestServices::Passkey {
private:
    Passkey() = default;
    friend class DataRequestServices;
};

}  // namespace testgateway
