// Fuzz target for the properties of a JPEG file (the photo library's files and pictures handed
// over): every offset of the markers and of the Exif block is checked, a loop of IFDs ends, and
// what is read is only of the kinds written.
#include <cstdint>
#include <cstdlib>

#include "platform/assets/Jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::Data bytes(data, data + size);
    const auto properties = platform::assets::jpeg::readProperties(bytes);
    if (!properties) return 0;
    if (!properties->isDictionary() || !(*properties)["PixelWidth"].isInteger() || !(*properties)["PixelHeight"].isInteger()) std::abort();
    for (const char* group : {"{TIFF}", "{Exif}"}) {
        const auto* found = properties->find(group);
        if (!found) continue;
        if (!found->isDictionary()) std::abort();
        for (const auto& [key, value] : found->asDictionary()) {
            if (!value.isString() && !value.isInteger()) std::abort();
            if (value.isString() && value.stringValue().size() > 4096) std::abort();
        }
    }
    return 0;
}
