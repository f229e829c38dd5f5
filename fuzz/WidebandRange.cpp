// The upload server's "Range" header.
#include <cstddef>
#include <cstdint>
#include <string>

#include "src/upload/ResumableUpload/ResumableUploader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The result is ignored: only a crash, an escaping exception or a sanitizer report makes an
    // input count as failing.
    KestrolanLP::ResumableUpload::ResumableUploader::getNextByteIndexFromRangeHeader(
        std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
