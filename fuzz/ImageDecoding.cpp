// Fuzz target for pictures from bytes (PNG, JPEG, GIF's first frame): any bytes give an image or
// none, never a crash, and an image never holds more pixels than the decoders allow.
#include <cstdint>
#include <cstdlib>

#include "platform/ui/Image.h"
#include "platform/ui/ImageDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = platform::ui::Image::fromData(data, size);
    if (!image) return 0;
    const auto width = static_cast<std::uint64_t>(image->pixelWidth());
    const auto height = static_cast<std::uint64_t>(image->pixelHeight());
    if (!platform::ui::imageDimensionsAcceptable(width, height)) std::abort();
    // Reading the corners touches the first and last rows the decoder wrote.
    (void)image->rawPixel(0, 0);
    (void)image->rawPixel(image->pixelWidth() - 1, image->pixelHeight() - 1);
    return 0;
}
