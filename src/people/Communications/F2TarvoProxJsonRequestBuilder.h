#pragma once

#include <string>

#include "platform/foundation/Value.h"

// The plain envelope of a JSON service question: one object with one member, named after the
// request, holding the fields as set. The application id it is sent on chooses the service.
class F2TarvoProxJsonRequestBuilder {
public:
    static F2TarvoProxJsonRequestBuilder builderForRequest(std::string requestName) {
        return F2TarvoProxJsonRequestBuilder(std::move(requestName));
    }
    explicit F2TarvoProxJsonRequestBuilder(std::string requestName) : requestName_(std::move(requestName)) {}

    // A null value removes the field.
    void setValue(const platform::Value& value, const std::string& key);
    // Removes a field and gives what it held (null when nothing).
    platform::Value removeValueForKey(const std::string& key);
    const std::string& requestName() const { return requestName_; }
    // Compact JSON text.
    std::string requestString() const;

private:
    std::string requestName_;
    platform::Value fields_ = platform::Value::dictionary();
};
