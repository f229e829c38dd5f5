#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/assets/Bitmap.h"
#include "platform/foundation/Value.h"

namespace platform::assets {

// What the image picker hands over: a photo of the library (its asset URL) or a new camera
// picture with the camera's properties (see jpeg::write).
struct ImagePickerInfo {
    std::string mediaType = "public.image";
    std::optional<std::string> referenceURL;
    std::shared_ptr<const Bitmap> originalImage;
    Value mediaMetadata;

    std::string description() const {
        return "{mediaType:" + mediaType + (referenceURL ? " referenceURL:" + *referenceURL : std::string()) +
               (originalImage ? " originalImage:" + std::to_string(originalImage->width) + "x" + std::to_string(originalImage->height)
                              : std::string()) +
               "}";
    }
};

}  // namespace platform::assets
