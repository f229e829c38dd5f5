#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/transport/appframe/Request.h"

class Security;

// The quote transaction: a fixed list of 32 quote fields of one security by their mnemonics, on
// application id 102 as function 6:
//     6|COMPANY|<ticker>|F|DS192|F|PR005|...|F|PX184|F|ID059
// The ticker is written raw (not counted), so a ticker that could move the fields (holding '|', a
// control character or bytes that are not UTF-8) is never sent: `createQuoteRequest` refuses it
// (logged at WARN in QUOTE) and answers none. Not changed after it is created.
class QuoteRequest : public Request, public std::enable_shared_from_this<QuoteRequest> {
public:
    static constexpr int kApplicationId = 102;
    static constexpr int kFunctionId = 6;

    // None for a security without one, or whose ticker cannot be written safely.
    static std::shared_ptr<QuoteRequest> createQuoteRequest(const std::shared_ptr<Security>& security);

    // The terminal ticker the request names: the parse key of a terminal ticker, else its
    // conversion from the web form, else (logged at WARN in LOG) the parse key unchanged.
    static std::string tickerForSecurity(const Security& security);
    // Whether the ticker can stand raw between two '|': not empty, valid UTF-8, no '|' and no
    // control character.
    static bool isWritableTicker(const std::string& ticker);

    const std::shared_ptr<Security>& security() const { return security_; }
    const std::string& ticker() const { return ticker_; }
    // The body as sent.
    std::string body() const;

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;

    struct Passkey;
    QuoteRequest(const Passkey&, std::shared_ptr<Security> security, std::string ticker);
    ~QuoteRequest() override;

private:
    const std::shared_ptr<Security> security_;
    const std::string ticker_;
};

struct QuoteRequest::Passkey {
private:
    Passkey() = default;
    friend class QuoteRequest;
};
