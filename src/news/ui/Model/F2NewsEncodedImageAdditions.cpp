/*
 * Hands a story image's raw bytes to the platform decoder and returns its result unchanged.
 */
#include "src/news/ui/Model/F2NewsEncodedImageAdditions.h"

#include "platform/ui/Image.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"

std::shared_ptr<platform::ui::Image> F2NewsEncodedImageImage(const F2NewsEncodedImage& encodedImage) {
    return platform::ui::Image::fromData(encodedImage.rawData);
}
