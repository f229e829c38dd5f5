#pragma once

#include <string>

#include "platform/foundation/Value.h"

// One story image as the image service sent it: the bytes and their Base64 text. Decoding the
// bytes into a picture belongs to the screens.
struct F2NewsEncodedImage {
    std::string name;
    std::string encodedImageData;
    std::string caption;
    std::string imageId;
    platform::Data rawData;
};
