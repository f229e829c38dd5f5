// The certificate service's reply: JSON with PEM certificates, read into a chain.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/upload/TarvoWidebandTransportCertResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TarvoWidebandTransportCertResponse::initWithResponseData(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
