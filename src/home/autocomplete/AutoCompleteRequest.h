#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// The autocomplete transaction: which securities and functions match the text typed so far. Sent
// on application 118 as function 1 with the body
//     1|[YK|<len>|<yk>|][FN|<len>|<fn>|]EN|<len>|<entry>|
// (byte lengths, so a value may hold '|'). A cached reply stays fresh for 12 hours, and any two
// autocomplete requests are "similar": a new one started with overrideSimilarRequests replaces the
// older ones of the same callback still waiting to be sent. Not changed after it is created.
class AutoCompleteRequest : public Request, public std::enable_shared_from_this<AutoCompleteRequest> {
public:
    static constexpr int kApplicationId = 118;
    static constexpr int kFunctionId = 1;

    // An absent (null) YK or FN value sends no such field; an empty one sends it empty.
    static std::shared_ptr<AutoCompleteRequest> createAutoCompleteRequest(std::string entry,
                                                                          std::shared_ptr<const std::string> yk,
                                                                          std::shared_ptr<const std::string> fn);

    const std::string& getEntry() const { return entry_; }
    const std::shared_ptr<const std::string>& getYK() const { return yk_; }
    const std::shared_ptr<const std::string>& getFN() const { return fn_; }
    // The request body as sent.
    std::string body() const;

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    int cacheRefreshTime() const override { return 43200; }
    bool requireCompleteResponse() const override { return false; }
    bool isSimilarRequest(std::shared_ptr<const Request> other, const TransportInterface& transport) const override;

    struct Passkey;
    AutoCompleteRequest(const Passkey&, std::string entry, std::shared_ptr<const std::string> yk,
                        std::shared_ptr<const std::string> fn);
    ~AutoCompleteRequest() override;

private:
    const std::string entry_;
    const std::shared_ptr<const std::string> yk_;
    const std::shared_ptr<const std::string> fn_;
};

struct AutoCompleteRequest::Passkey {
private:
    Passkey() = default;
    friend class AutoCompleteRequest;
};
