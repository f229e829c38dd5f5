#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <json/value.h>

#include "src/transport/appframe/Response.h"

// The gateway's answer to F2ZADRequest. Parsing throws BackendErrorException (-1) for an empty
// payload ("No response from server"), text that is not JSON ("Failed parsing response") and a
// top-level "error" (its text).
class F2ZADResponse : public Response {
public:
    static std::shared_ptr<F2ZADResponse> create(std::shared_ptr<const Request> request);
    explicit F2ZADResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
    const Json::Value& root() const { return root_; }

    // What the reply asks the screen to do.
    struct Outcome {
        enum class Kind { SignOn, Message, GenericError };
        Kind kind = Kind::GenericError;
        std::string message;      // Message: the text to show
        std::string consumerUrl;  // SignOn: where the assertion goes
        std::string assertion;    // SignOn: the assertion as received
    };
    // rCode 0 signs on, rCode 10 shows its "msg", anything else (or a reply of another shape) is
    // the generic error. Texts are read as UTF-8.
    static Outcome outcomeOf(const Json::Value& root);

    // "SAMLResponse=" and the assertion with the reserved characters, '%' and the blank written as
    // percent escapes of their UTF-8 bytes (other bytes as they are).
    static std::string samlPostBody(const std::string& assertion);

private:
    Json::Value root_;
};
