#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "src/transport/appframe/Response.h"

// The parsed quote transaction reply (QuoteTransResponse reads it): one text per answered field,
// empty until the reply sets it, and the trading period code. Filled only while it is parsed and
// read-only afterwards, so it may be read on any thread.
class QuoteResponse : public Response {
public:
    // Trading period codes of PR287.
    enum TradingPeriodCode : std::int32_t { PeriodNone = 0, PeriodPre = 1, PeriodPost = 2, PeriodTrading = 3, PeriodClosed = 4 };

    explicit QuoteResponse(std::shared_ptr<const Request> request);
    ~QuoteResponse() override;

    // Reads the reply; raises as TransactionServerResponse does (BackendErrorException for an
    // error reply, an empty one, a key without value).
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    std::string DS192, DS318, PR005, PR051, PR052, PR006, PR007, PR008, PR013, HS001, HS002, PR070, RR900, RR902,
        PR024, PR947, PR949, PR948, PR288, PR122, PX025, PX030, PR128, PR123, PX026, PX029, PR129, PX184, ID059;
    std::int32_t tradingPeriodCode = PeriodNone;
};
