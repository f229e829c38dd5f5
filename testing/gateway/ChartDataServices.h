#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/DemoSeries.h"
#include "testing/gateway/GatewayFrame.h"

namespace testgateway {

class TestGateway;

// The demo chart data service: bars ("ticks") and trading days of any security, from a
// pseudo-random walk seeded by the security's text, so the same question always gets the same
// answer. Trading days are Monday to Friday (UTC) with a session of 14:30 to 21:00; bars outside
// it are given only to requests that ask for them. Wire format: docs/chartdata.md.
//
//   {"getTicks":{"security":S,"period":P,"needsOutOfSession":B,"from":F,"to":T}}
//   {"getTicks":{"security":S,"period":P,"needsOutOfSession":B,"days":N,"to":T}}
// answered {"ticks":{"security":S,"period":P,"from":F,"to":T,"bars":[...],"sessions":[...]}},
// or {"error":{"code":C,"message":M}} for a request it cannot serve.
class ChartDataServices : public std::enable_shared_from_this<ChartDataServices> {
public:
    static constexpr std::int32_t kApplicationId = 412;
    // At most this many bars per answer (the latest).
    static constexpr std::size_t kMaxBars = 20000;

    // The demo series' price level of a security on a day (days since 1970-01-01 UTC), as its
    // bars follow it (DemoSeries, today by the wall clock).
    static double dayLevel(const std::string& security, std::int64_t dayIndex);
    // Installs the handler on `gateway`; it holds the services weakly.
    static std::shared_ptr<ChartDataServices> install(TestGateway& gateway);

    // Request bodies received, in order of arrival.
    std::vector<std::string> requests() const;
    // While set, every request is answered with an error.
    void setFailing(bool failing);
    // The gateway's price moves (a pushed price alert's): the last trading day's bars end at a
    // moved price.
    void setPriceMoves(std::shared_ptr<const DemoSeries::Moves> moves);

    // The answer to one request body (JSON text).
    std::string answer(const std::string& body) const;

    // Scripting for the chart screens' tests. While silent, requests are recorded and never
    // answered. The security named by setEmptySecurity (nothing: none) gets answers without bars
    // or days; the one named by setSecurityWithoutDays gets its bars without days. While sending
    // every bar, answers hold the bars outside the sessions too, asked for or not. While holding, answers are kept back until releaseHeld sends them (a delay the test
    // ends when it wants); turning holding off does not release them. The gateway must outlive
    // releaseHeld.
    void setSilent(bool silent);
    void setEmptySecurity(std::optional<std::string> security);
    void setSecurityWithoutDays(std::optional<std::string> security);
    void setSendsEveryBar(bool every);
    void setHolding(bool holding);
    void releaseHeld();
    std::size_t heldCount() const;

    struct Passkey;
    explicit ChartDataServices(const Passkey&);

private:
    mutable std::mutex mChartMutex;  // guards every field below
    std::vector<std::string> mRequests;
    bool mFailing = false;
    bool mSilent = false;
    bool mHolding = false;
    std::optional<std::string> mEmptySecurity;
    std::optional<std::string> mSecurityWithoutDays;
    bool mEveryBar = false;
    struct Held {
        GatewayFrame frame;
        int session = 0;
    };
    std::vector<Held> mHeld;
    TestGateway* mGateway = nullptr;
    std::shared_ptr<const DemoSeries::Moves> mMoves;
};

struct ChartDataServices::Passkey {
private:
    Passkey() = default;
    friend class ChartDataServices;
};

}  // namespace testgateway
