#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/PhotoLibrary.h"
#include "src/upload/F2FileUploadDocument.h"

// A photo of the device's library on its way (its URL is an asset URL): the library gives its
// name, size, type and bytes when the upload starts; a saved session is never looked for, as the
// bytes are read again each time. A photo deleted meanwhile ends "Failed".
class F2FileUploadAssetRepresentation : public F2FileUploadDocument {
public:
    F2FileUploadAssetRepresentation(std::string url, std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links);

    // The photo as last read (by the constructor or the start); none when the library has none.
    std::optional<platform::assets::Asset> assetRepresentation() const;

protected:
    void createSession(SessionCompletion completion) override;

private:
    mutable std::mutex assetMutex_;  // guards asset_
    std::optional<platform::assets::Asset> asset_;
};
