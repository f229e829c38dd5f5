#pragma once

#include "testing/gateway/DemoSeries.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;

// The demo quote services (docs/quote.md):
//
// - The quote transaction, application kTransactionApplicationId: the '|' request
//   "6|COMPANY|<ticker>|F|DS192|...|F|ID059" is answered "0|" and key and value pairs (plain
//   fields, some keys written with a leading "F" field) of the security's seeded walk, one step per
//   request; PR287 follows the UTC time of day (weekdays: PRE before 14:30, TRAD until 21:00, POST
//   after; CLOS at weekends). A body that does not read is answered "7|Malformed quote request|".
// - The quote-line service, application kQuoteLineApplicationId: {"getQuoteLineDataRequest":
//   {"parseKey":S,"protocolVersion":4}} is answered with the composed line of S (docs/quote.md);
//   the ADRs "DEF US Equity" and "GHI US Equity" carry an ancillary section linking to their home
//   listing with a "... Q" command.
//
// Scripting: the next transaction answers (raw payloads), a quote-line fault for every request
// ("rcode", "noResponse", "locked", "silent"; empty for none) and the clock the sessions follow.
class QuoteServices : public std::enable_shared_from_this<QuoteServices> {
public:
    static constexpr std::int32_t kTransactionApplicationId = 102;
    static constexpr std::int32_t kQuoteLineApplicationId = 337;

    static std::shared_ptr<QuoteServices> install(TestGateway& gateway);

    // The bodies received, in order.
    std::vector<std::string> transactionRequests() const;
    std::vector<std::string> quoteLineRequests() const;

    // The next transaction request is answered with these bytes (for example "6|Unknown security|").
    void scriptTransactionPayload(std::string payload);
    void setQuoteLineFault(std::string fault);
    // The quote line's security identity names this parse key, as a line asked for by another
    // listing names the primary one; empty: the parse key asked for.
    void setQuoteLineParseKey(std::string parseKey);
    // Seconds since 1970 (UTC) the trading session is read from; the system clock when unset.
    void setClock(std::function<std::int64_t()> clock);
    // The gateway's price moves (a pushed price alert's): the walks trade at a moved price.
    void setPriceMoves(std::shared_ptr<const DemoSeries::Moves> moves);

    // "PRE", "TRAD", "POST" or "CLOS" at that time.
    static std::string sessionAt(std::int64_t secondsSince1970);

    std::string transactionAnswer(const std::string& body);
    // Empty optional: no answer.
    std::optional<std::string> quoteLineAnswer(const std::string& body);

    struct Passkey;
    explicit QuoteServices(const Passkey&);

private:
    using Walk = DemoSeries::Walk;
    Walk& stepWalk(const std::string& security);
    std::int64_t now() const;

    mutable std::mutex mQuoteMutex;  // guards every field below
    std::vector<std::string> mTransactionRequests;
    std::vector<std::string> mQuoteLineRequests;
    std::deque<std::string> mScripted;
    std::string mQuoteLineFault;
    std::string mQuoteLineParseKey;
    std::function<std::int64_t()> mClock;
    std::map<std::string, Walk> mWalks;
    std::shared_ptr<const DemoSeries::Moves> mMoves;
};

struct QuoteServices::Passkey {
private:
    Passkey() = default;
    friend class QuoteServices;
};

}  // namespace testgateway
