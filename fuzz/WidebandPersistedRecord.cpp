// A persisted request record from the user defaults.
#include <cstddef>
#include <cstdint>

#include <cstdlib>
#include <string>

#include "platform/foundation/DeviceHome.h"
#include "src/upload/TarvoWidebandTransportRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Decoding names the body folder: keep it in a throw-away home.
    static const bool homeSet = [] {
        std::string folder = "/tmp/kxa-fuzz-XXXXXX";
        if (::mkdtemp(folder.data())) platform::DeviceHome::use(folder);
        return true;
    }();
    (void)homeSet;
    TarvoWidebandTransportRequest::deserializeRequestFromData(platform::Data(data, data + size), nullptr, nullptr, nullptr);
    return 0;
}
