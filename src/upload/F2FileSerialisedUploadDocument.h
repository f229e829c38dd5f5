#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <json/value.h>

#include "src/uihelpers/core/F2JSONWrapper/F2MutableJSONWrapper.h"

// The saved form of an upload document: one JSON object whose keys are the document's properties
// ("url", "persistanceId", "maxSize", "displayableName", "mimeType", "totalSize", "uploadedSize",
// "fileHashFunc", "fileHashValue", "response", "links"); a property without a value has no key.
// Sizes are written only when greater than 0. Main thread (or one thread at a time).
class F2FileSerialisedUploadDocument : public F2MutableJSONWrapper {
public:
    using F2MutableJSONWrapper::F2MutableJSONWrapper;

    static const F2JSONClass& jsonClass();
    const F2JSONClass& wrapperClass() const override { return jsonClass(); }

    // An empty saved form, to be filled property by property.
    static std::shared_ptr<F2FileSerialisedUploadDocument> create();
    // A saved form over a copy of `json`; none when it is no JSON object.
    static std::shared_ptr<F2FileSerialisedUploadDocument> fromJSONObject(const Json::Value& json);

    std::optional<std::string> url() const { return text("url"); }
    void setUrl(const std::optional<std::string>& url) { setText("url", url); }
    std::optional<std::string> persistanceId() const { return text("persistanceId"); }
    std::optional<std::string> displayableName() const { return text("displayableName"); }
    std::optional<std::string> mimeType() const { return text("mimeType"); }
    std::optional<std::string> fileHashFunc() const { return text("fileHashFunc"); }
    std::optional<std::string> fileHashValue() const { return text("fileHashValue"); }
    // 0 when absent.
    std::int64_t maxSize() const { return size("maxSize"); }
    std::int64_t totalSize() const { return size("totalSize"); }
    std::int64_t uploadedSize() const { return size("uploadedSize"); }
    // The reply's JSON object and the links' JSON objects (null when absent).
    Json::Value response() const { return object("response"); }
    Json::Value links() const { return object("links"); }

private:
    std::optional<std::string> text(const char* key) const;
    void setText(const char* key, const std::optional<std::string>& value);
    std::int64_t size(const char* key) const;
    Json::Value object(const char* key) const;
};
