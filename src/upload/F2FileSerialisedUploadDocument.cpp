/*
 * Keeps an upload's saved form as a mutable JSON node. One class table names the properties, and
 * the typed getters reach them through private helpers. A missing property comes out as none, 0 or
 * a null JSON value, so readers need no check of their own.
 */
#include "src/upload/F2FileSerialisedUploadDocument.h"

#include "platform/foundation/JsonSerialization.h"

namespace {
using Kind = F2JSONProperty::Kind;
}

const F2JSONClass& F2FileSerialisedUploadDocument::jsonClass() {
    // Built once, on first use. The names are the same strings that the getters pass as keys, so a
    // renamed property must change in both places.
    static const F2JSONClass c = F2JSONClass::describe<F2FileSerialisedUploadDocument>(
        "F2FileSerialisedUploadDocument", F2MutableJSONWrapper::jsonClass(),
        {{"url", Kind::Plain, nullptr, '&'},
         {"persistanceId", Kind::Plain, nullptr, '&'},
         {"maxSize", Kind::Plain, nullptr, '&'},
         {"displayableName", Kind::Plain, nullptr, '&'},
         {"mimeType", Kind::Plain, nullptr, '&'},
         {"totalSize", Kind::Plain, nullptr, '&'},
         {"uploadedSize", Kind::Plain, nullptr, '&'},
         {"fileHashFunc", Kind::Plain, nullptr, '&'},
         {"fileHashValue", Kind::Plain, nullptr, '&'},
         {"response", Kind::Plain, nullptr, '&'},
         {"links", Kind::Plain, nullptr, '&'}});
    return c;
}

std::shared_ptr<F2FileSerialisedUploadDocument> F2FileSerialisedUploadDocument::create() {
    return std::make_shared<F2FileSerialisedUploadDocument>(F2JSONNode::dictionary());
}

std::shared_ptr<F2FileSerialisedUploadDocument> F2FileSerialisedUploadDocument::fromJSONObject(const Json::Value& json) {
    if (!json.isObject()) return nullptr;
    return std::make_shared<F2FileSerialisedUploadDocument>(F2JSONNode::fromValue(platform::JsonSerialization::fromJsonCpp(json)));
}

std::optional<std::string> F2FileSerialisedUploadDocument::text(const char* key) const {
    const auto node = valueForProperty(key);
    // Only real text counts: a number such as 12 under the key reads as none, not as "12".
    if (!node || !node->scalarValue().isString()) return std::nullopt;
    return *node->scalarValue().string();
}

void F2FileSerialisedUploadDocument::setText(const char* key, const std::optional<std::string>& value) {
    // None travels as a null node and an empty string as a scalar node, so the two stay distinct
    // here.
    setValueForProperty(key, value ? F2JSONNode::scalar(platform::Value(*value)) : nullptr);
}

std::int64_t F2FileSerialisedUploadDocument::size(const char* key) const {
    const auto node = valueForProperty(key);
    return node ? node->scalarValue().intValue(0) : 0;
}

Json::Value F2FileSerialisedUploadDocument::object(const char* key) const {
    const auto node = valueForProperty(key);
    // The result is a separate value: changing it leaves the saved form as it was.
    return node ? platform::JsonSerialization::toJsonCpp(node->toValue()) : Json::Value();
}
