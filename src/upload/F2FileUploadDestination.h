#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/upload/F2FileUploadDocumentLink.h"

// A folder of the files app as an upload's link: {"app":"FILE","folderId":...}, the id left out
// for the top level of the user's files. Equal by folder id, and hashed by it, so equal
// destinations hash alike. A plain immutable value rather than a JSON wrapper: a link is held by
// builders on their file-creation queue and read by the store's locked saves from any thread,
// which the wrappers' live nodes and caches (one thread at a time) do not allow.
class F2FileUploadDestination : public F2FileUploadDocumentLink {
public:
    static constexpr const char* kApp = "FILE";
    static std::shared_ptr<const F2FileUploadDestination> destinationWithFolderId(const std::string& folderId);
    // None unless the object names "FILE"; a folder id that is no text counts as missing.
    static std::shared_ptr<const F2FileUploadDestination> fromJSONObject(const Json::Value& json);

    std::string app() const override { return kApp; }
    Json::Value jsonObject() const override;
    bool isEqual(const F2FileUploadDocumentLink& other) const override;
    std::size_t hash() const { return std::hash<std::string>{}(folderId_); }
    // Empty for the top level.
    const std::string& folderId() const { return folderId_; }

    explicit F2FileUploadDestination(std::string folderId) : folderId_(std::move(folderId)) {}

private:
    const std::string folderId_;
};
