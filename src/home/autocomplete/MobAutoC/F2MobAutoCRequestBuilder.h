#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// Builds a JSON service request: {"<name>": {fields}} as compact JSON.
class F2MobAutoCRequestBuilder {
public:
    // builderForMobAutoCRequest:
    static std::shared_ptr<F2MobAutoCRequestBuilder> builderForMobAutoCRequest(std::string name);

    // A null value removes the field.
    void setValue(const platform::Value& value, const std::string& key);
    // The old value (null when there was none).
    platform::Value removeValueForKey(const std::string& key);

    std::string requestString() const;
    std::vector<std::uint8_t> requestData() const;

    struct Passkey;
    F2MobAutoCRequestBuilder(const Passkey&, std::string name);

private:
    std::string name_;
    platform::Value buffer_ = platform::Value::dictionary();
};

struct F2MobAutoCRequestBuilder::Passkey {
private:
    Passkey() = default;
    friend class F2MobAutoCRequestBuilder;
};
