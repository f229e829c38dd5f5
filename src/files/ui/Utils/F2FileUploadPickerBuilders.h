#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

class F2FileUploadDocumentBuilder;
class F2FileUploadDocumentLink;
class F2FileUploadService;
namespace platform::assets {
struct Bitmap;
struct ImagePickerInfo;
}  // namespace platform::assets
namespace platform::ui {
class Pasteboard;
}

// The upload picker's builders: a new camera picture written as a JPEG file with the camera's
// properties, and the usable items of a pasteboard. Each builder reserves its file only when its
// document is made.
namespace F2FileUploadPickerBuilders {

// The supported pasteboard types, in the order they are tried.
const std::vector<std::string>& supportedPasteboardTypes();

// A JPEG builder; without properties (null) the picture is written with none.
std::shared_ptr<F2FileUploadDocumentBuilder> fromImage(std::shared_ptr<const platform::assets::Bitmap> image,
                                                       const platform::Value& metadata,
                                                       const std::shared_ptr<F2FileUploadService>& uploadService,
                                                       std::shared_ptr<const F2FileUploadDocumentLink> link);
// At most one builder an item, in item order: the item's first type (in its own order) that
// conforms to a supported type and holds data of 1 to `maxSize` bytes (0 or less: no limit).
std::vector<std::shared_ptr<F2FileUploadDocumentBuilder>> fromPasteboard(const platform::ui::Pasteboard& pasteboard,
                                                                         const std::shared_ptr<F2FileUploadService>& uploadService,
                                                                         std::int64_t maxSize,
                                                                         std::shared_ptr<const F2FileUploadDocumentLink> link);

// The service's entry points: a photo of the library by its URL, else a camera picture, else none.
std::shared_ptr<F2FileUploadDocumentBuilder> documentBuilderFromImagePickerEditingInfo(
    const std::shared_ptr<F2FileUploadService>& uploadService, const platform::assets::ImagePickerInfo& info,
    std::shared_ptr<const F2FileUploadDocumentLink> link);
std::vector<std::shared_ptr<F2FileUploadDocumentBuilder>> documentBuildersFromPasteboard(
    const std::shared_ptr<F2FileUploadService>& uploadService, const platform::ui::Pasteboard& pasteboard, std::int64_t maxSize,
    std::shared_ptr<const F2FileUploadDocumentLink> link);

}  // namespace F2FileUploadPickerBuilders
