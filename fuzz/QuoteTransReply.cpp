// Fuzz target for the quote transaction's reply: a return code, then key and value pairs. The only
// failures allowed are the KXException kinds the reply reader raises; a reply that reads leaves
// every text valid UTF-8 and the trading period code one of the five.
#include <cstdint>
#include <cstdlib>

#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/quote/API/QuoteRequest.h"
#include "src/quote/API/QuoteResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto request = [] {
        auto security = Security::create("ABC US Equity");
        security->setIsKestrolanTicker(true);
        return QuoteRequest::createQuoteRequest(security);
    }();
    QuoteResponse response(request);
    try {
        response.initWithPayload(reinterpret_cast<const char*>(data), size, "gateway");
    } catch (const KXException&) {
        return 0;
    }
    if (response.tradingPeriodCode < QuoteResponse::PeriodNone || response.tradingPeriodCode > QuoteResponse::PeriodClosed)
        std::abort();
    for (const std::string* text : {&response.PR288, &response.PR122, &response.PX184, &response.ID059, &response.DS318})
        if (!SafeDisplayText::isValidUtf8(*text)) std::abort();
    return 0;
}
