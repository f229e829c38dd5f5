#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "src/upload/F2FileDocument.h"

// One file of a listed folder of the user's store (a "files" element of a listing), with the
// changes its folder allows.
class F2FileFileAdapter : public F2FileDocument {
public:
    F2FileFileAdapter(platform::Value dict, std::string parentFolderId, std::string parentFolderType);

    std::string displayName() const override;
    std::string documentId() const override;
    std::int64_t totalSize() const override;
    std::optional<std::string> displayType() const override;
    std::optional<std::string> descriptor() const override;
    // "modified" as seconds since 1970; the start of 1970 without it.
    std::optional<platform::Date> timeOfArrival() const override;
    bool showOfflineStatus() const override { return true; }
    bool complete() const override { return true; }
    bool failed() const override { return false; }
    double progress() const override { return 0; }
    std::uint64_t localFileSize() const override;

    std::string fileId() const;
    const std::string& parentFolderId() const { return parentFolderId_; }
    const std::string& parentFolderType() const { return parentFolderType_; }
    const platform::Value& dict() const { return dict_; }

    bool supportsRename() const;
    bool supportsCompose() const;
    bool supportsDelete() const;

    // Replaces the file object in place (the sort reads raw file objects through one adapter).
    void mutate(platform::Value dict) { dict_ = std::move(dict); }

private:
    platform::Value dict_;
    std::string parentFolderId_;
    std::string parentFolderType_;
};
