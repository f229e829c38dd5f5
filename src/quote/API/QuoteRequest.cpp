/*
 * Turns a security into a '|' separated field request and hands it to the transaction server
 * transport. Creation does all the checking: the ticker is resolved, tested for raw use and then
 * fixed, so the later steps write it without looking again. The body is built anew from the stored
 * ticker on each call, and the response created here is given the request it answers.
 */
#include "src/quote/API/QuoteRequest.h"

#include <utility>

#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/quote/API/QuoteResponse.h"
#include "src/quote/API/QuoteText.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

// The pieces are joined with nothing between them, so each one ends in '|' and only the last field
// goes without. 17 fields here, 14 in the session list and the last one make the 32.
constexpr const char* kQuoteRequestFields =
    "F|DS192|F|PR005|F|PR051|F|PR052|F|PR006|F|PR007|F|PR008|F|PR013|F|PR024|F|DS318|F|HS001|F|HS003|F|HS002|F|"
    "HS004|F|PR070|F|RR900|F|RR902|";
constexpr const char* kQuoteRequestSessionFields[] = {"F|PR947|", "F|PR948|", "F|PR949|", "F|PR287|", "F|PR288|",
                                                      "F|PR122|", "F|PX025|", "F|PX030|", "F|PR128|", "F|PR123|",
                                                      "F|PX026|", "F|PX029|", "F|PR129|", "F|PX184|"};
constexpr const char* kQuoteRequestLastField = "F|ID059";

std::shared_ptr<ByteBuffer> quoteRequestBody(const std::string& ticker) {
    auto buffer = TransactionServerRequest::createByteBuffer(QuoteRequest::kFunctionId);
    buffer->put(std::string("COMPANY|"));
    buffer->put(ticker);
    buffer->put('|');
    buffer->put(std::string(kQuoteRequestFields));
    for (const char* field : kQuoteRequestSessionFields) buffer->put(std::string(field));
    buffer->put(std::string(kQuoteRequestLastField));
    return buffer;
}

}  // namespace

std::string QuoteRequest::tickerForSecurity(const Security& security) {
    if (security.isKestrolanTicker()) return security.parsekeyable();
    if (auto converted = Security::kestrolanTickerFromWebTicker(security.parsekeyable())) return *converted;
    KXLOG_WARN(KXConsoleCategory::LOG, "Could not convert to kestrolan ticker %s", security.parsekeyable().c_str());
    // A failed conversion alone does not stop the request; isWritableTicker decides afterwards on
    // whatever comes back from here.
    return security.parsekeyable();
}

bool QuoteRequest::isWritableTicker(const std::string& ticker) {
    if (ticker.empty()) return false;
    // Has to pass before the byte loop: in valid UTF-8 a C2 is followed by a byte from 80 to BF,
    // so the upper bound alone finds the C1 controls. C2 85 is refused, C2 A0 accepted.
    if (!SafeDisplayText::isValidUtf8(ticker)) return false;
    for (std::size_t i = 0; i < ticker.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(ticker[i]);
        if (c == '|' || c < 0x20 || c == 0x7F) return false;
        // C1 controls: U+0080 to U+009F, written as C2 80 to C2 9F.
        if (c == 0xC2 && i + 1 < ticker.size() && static_cast<unsigned char>(ticker[i + 1]) <= 0x9F) return false;
    }
    return true;
}

std::shared_ptr<QuoteRequest> QuoteRequest::createQuoteRequest(const std::shared_ptr<Security>& security) {
    if (!security) return nullptr;
    std::string ticker = tickerForSecurity(*security);
    if (!isWritableTicker(ticker)) {
        // Logs the byte count rather than the text, which may hold control characters or broken
        // UTF-8.
        KXLOG_WARN(KXConsoleCategory::QUOTE, "Quote transaction not sent: the ticker cannot be written (%zu bytes)",
                   ticker.size());
        return nullptr;
    }
    return std::make_shared<QuoteRequest>(Passkey(), security, std::move(ticker));
}

QuoteRequest::QuoteRequest(const Passkey&, std::shared_ptr<Security> security, std::string ticker)
    : security_(std::move(security)), ticker_(std::move(ticker)) {}

QuoteRequest::~QuoteRequest() = default;

std::string QuoteRequest::body() const { return quoteRequestBody(ticker_)->toString(); }

std::shared_ptr<Response> QuoteRequest::createResponse() const {
    return std::make_shared<QuoteResponse>(shared_from_this());
}

// shared_from_this() needs a request owned by a shared_ptr, which createQuoteRequest provides and
// the Passkey enforces. The server type plays no part.
std::shared_ptr<const ServerRequest> QuoteRequest::getServerRequest(const std::string&) const {
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), kApplicationId,
                                                                    quoteRequestBody(ticker_));
}
