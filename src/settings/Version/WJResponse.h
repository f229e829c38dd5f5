#pragma once

#include <memory>
#include <string>

#include <json/value.h>

#include "src/transport/appframe/Response.h"

// A reply of the update service: its parsed JSON root. An empty payload, one that is not a JSON
// object, and one with an "error" member fail the transaction with code -1.
class WJResponse : public Response {
public:
    explicit WJResponse(std::shared_ptr<const Request> request);

    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    const Json::Value& root() const { return root_; }
    // The root as compact text.
    std::string value() const;

private:
    static std::string compactJson(const Json::Value& json);

    Json::Value root_;
};
