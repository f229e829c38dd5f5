#pragma once

#include <memory>

struct F2NewsEncodedImage;
namespace platform::ui {
class Image;
}

// The picture of a story image (PNG, JPEG or GIF's first frame), decoded from its bytes, or null
// when they are missing or do not decode. Kept out of the entity, which belongs to the data layer.
std::shared_ptr<platform::ui::Image> F2NewsEncodedImageImage(const F2NewsEncodedImage& encodedImage);
