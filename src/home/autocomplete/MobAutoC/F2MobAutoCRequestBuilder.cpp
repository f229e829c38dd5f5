/*
 * Collects request fields in a dictionary and serializes them as JSON under a single outer name.
 * Writing copies the fields into a new wrapper, so the builder can be changed and written again.
 */
#include "src/home/autocomplete/MobAutoC/F2MobAutoCRequestBuilder.h"

#include <utility>

#include "platform/foundation/JsonSerialization.h"

std::shared_ptr<F2MobAutoCRequestBuilder> F2MobAutoCRequestBuilder::builderForMobAutoCRequest(std::string name) {
    return std::make_shared<F2MobAutoCRequestBuilder>(Passkey(), std::move(name));
}

F2MobAutoCRequestBuilder::F2MobAutoCRequestBuilder(const Passkey&, std::string name) : name_(std::move(name)) {}

void F2MobAutoCRequestBuilder::setValue(const platform::Value& value, const std::string& key) {
    // Only null removes a field; an empty string is stored and sent, which the query relies on for
    // its missing limit.
    if (value.isNull()) {
        buffer_.erase(key);
        return;
    }
    buffer_[key] = value;
}

platform::Value F2MobAutoCRequestBuilder::removeValueForKey(const std::string& key) {
    const platform::Value* found = buffer_.find(key);
    // The value is copied before the erase, since found points into the buffer.
    platform::Value old = found ? *found : platform::Value();
    buffer_.erase(key);
    return old;
}

std::string F2MobAutoCRequestBuilder::requestString() const {
    platform::Value request = platform::Value::dictionary();
    request[name_] = buffer_;
    return platform::JsonSerialization::write(request);
}

std::vector<std::uint8_t> F2MobAutoCRequestBuilder::requestData() const {
    const std::string text = requestString();
    return std::vector<std::uint8_t>(text.begin(), text.end());
}
