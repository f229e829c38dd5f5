#include "src/people/Communications/F2TarvoProxJsonRequestBuilder.h"

#include "platform/foundation/JsonSerialization.h"

void F2TarvoProxJsonRequestBuilder::setValue(const platform::Value& value, const std::string& key) {
    if (value.isNull())
        fields_.erase(key);
    else
        fields_[key] = value;
}

platform::Value F2TarvoProxJsonRequestBuilder::removeValueForKey(const std::string& key) {
    const auto* v = fields_.find(key);
    if (!v) return {};
    auto old = *v;
    fields_.erase(key);
    return old;
}

std::string F2TarvoProxJsonRequestBuilder::requestString() const {
    return platform::JsonSerialization::write(platform::Value::dictionary({{requestName_, fields_}}));
}
