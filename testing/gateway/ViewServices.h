#pragma once

#include "testing/gateway/DemoSeries.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "testing/gateway/MarketViews.h"

namespace testgateway {

class MarketDataLockServices;
class PrambleServices;
class TestGateway;

// The demo view service: server-defined views, wire format in docs/viewlib.md. On application
// kApplicationId it serves the view "QUOTE_IPHONE": one text parameter "security" (parameter
// version 1), one table of label and value rows in the groups the quote model maps (price, day, 52
// weeks, then the security rows without a group name; docs/quote.md) whose prices follow a
// pseudo-random walk seeded by the security's text (one step per view request). "... Index"
// securities are of type "EQUITY_INDEX"; "BAD US Equity" is unknown (code 6). On the market and monitor application ids
// (117, 144) it serves the demo market views of MarketViews. Other view keys are answered with
// error 1.
//
// Tests script the next answers: an error code with its text, or raw payload bytes.
class ViewServices : public std::enable_shared_from_this<ViewServices> {
public:
    static constexpr std::int32_t kApplicationId = 149;
    static constexpr const char* kQuoteViewKey = "QUOTE_IPHONE";
    // The security details view: parameter "quote_security_parameter", label and value rows.
    static constexpr const char* kDetailsViewKey = "QUOTE";
    static constexpr const char* kDetailsParameterKey = "quote_security_parameter";
    static constexpr std::int32_t kQuoteParameterVersion = 1;
    static constexpr int kParametersFunctionId = 1;
    static constexpr int kViewAndDataFunctionId = 2;

    // Installs the handler on `gateway` for the three application ids; it holds the services weakly.
    static std::shared_ptr<ViewServices> install(TestGateway& gateway);

    // One request as received (version and arguments only for a view-and-data request).
    struct Received {
        int functionId = 0;
        std::string deviceModel;
        std::string viewKey;
        std::int32_t version = 0;
        std::vector<std::pair<std::string, std::string>> arguments;
    };
    std::vector<Received> requests() const;
    std::size_t countRequests(int functionId) const;

    // The next request (of either kind) is answered "<code>|<message>|".
    void scriptError(int code, const std::string& message);
    // The next request is answered with these bytes.
    void scriptPayload(std::vector<std::uint8_t> payload);
    // The last answer given.
    std::vector<std::uint8_t> lastAnswer() const;

    // While the lock lives (held weakly), a view-and-data request of a user whose market data is
    // at the desktop is answered "-5|<locked message>|" (market data locked).
    void setMarketDataLock(const std::shared_ptr<MarketDataLockServices>& lock);
    // The gateway's price moves (a pushed price alert's): the quote view trades at a moved price.
    void setPriceMoves(std::shared_ptr<const DemoSeries::Moves> moves);

    // The answer to one request body of `user` (records it, takes a scripted answer first).
    std::vector<std::uint8_t> answer(const std::string& body, const std::string& user = {},
                                     std::int32_t applicationId = kApplicationId);

    // View requests answered so far for a demo market view.
    int marketViewSteps(const std::string& viewKey) const;
    // The monitors of security lists show the securities added to those lists on the security-list
    // service (held weakly; without it they show their own rows only).
    void setSecurityLists(const std::shared_ptr<PrambleServices>& lists);
    // The user's "Monitors" list holds the demo monitors (the demo user's does from the start).
    void addUserWithMonitors(const std::string& user);

    struct Passkey;
    explicit ViewServices(const Passkey&);

private:
    using Walk = DemoSeries::Walk;
    Walk& stepWalk(const std::string& security);

    mutable std::mutex mViewMutex;  // guards every field below
    std::vector<Received> mRequests;
    std::deque<std::vector<std::uint8_t>> mScripted;
    std::vector<std::uint8_t> mLastAnswer;
    std::map<std::string, Walk> mWalks;
    std::shared_ptr<const DemoSeries::Moves> mMoves;
    std::weak_ptr<MarketDataLockServices> mMarketDataLock;
    MarketViews mMarketViews;
};

struct ViewServices::Passkey {
private:
    Passkey() = default;
    friend class ViewServices;
};

}  // namespace testgateway
