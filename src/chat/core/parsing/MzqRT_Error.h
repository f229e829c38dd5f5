/*
 * Holds the message of an error reply; Service::readErrorResponse fills it from the
 * "errorResponse" member.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"

namespace MzqRT {

// The room service's error reply.
class Error : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::string& getMessage() const { return mMessage; }
    std::string& getMessage() { return mMessage; }
    void setMessage(const std::string& value) { mMessage = value; }

private:
    // Empty until set or read; toJson writes it even then.
    std::string mMessage;
};

}  // namespace MzqRT
