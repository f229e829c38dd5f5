// The split of the S/MIME output into HTTP headers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "src/upload/TarvoWidebandTransportCMSRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TarvoWidebandTransportCMSRequest::headersFromCMSData(text.substr(0, text.find("\n\n")));
    return 0;
}
