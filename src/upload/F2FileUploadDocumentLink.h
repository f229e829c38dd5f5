#pragma once

#include <functional>
#include <memory>
#include <string>

#include <json/value.h>

#include "src/uihelpers/core/F2JSONWrapper/F2JSONSerializable.h"

// What ties an upload to its user (a message being composed, a folder of the files app). Links
// are compared with `isEqual` and stored with their document as their JSON objects
// ({"app": ..., ...}).
class F2FileUploadDocumentLink : public F2JSONSerializable {
public:
    virtual std::string app() const = 0;
    virtual bool isEqual(const F2FileUploadDocumentLink& other) const = 0;
};

// Rebuilds saved links by their "app": "FILE" is known here; features above register theirs
// (mail's "MSG") when they are set up. Unknown or missing names give none. Thread-safe.
class F2FileUploadDocumentLinkFactory {
public:
    using Maker = std::function<std::shared_ptr<const F2FileUploadDocumentLink>(const Json::Value& json)>;
    static std::shared_ptr<const F2FileUploadDocumentLink> documentLinkFromJSONObject(const Json::Value& json);
    // A second registration of one name replaces the first.
    static void registerLinkClass(const std::string& app, Maker maker);
};
