// Fuzz target for the TV stream's configuration: the endpoint's body read for the stream's
// address, which must be an http or https address when one is given.
#include <cstdint>
#include <cstdlib>

#include "platform/foundation/Url.h"
#include "src/info/TV/F2KTVConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto address = F2KTVConfiguration::streamAddress(reinterpret_cast<const char*>(data), size);
    if (!address) return 0;
    const auto url = platform::Url::parse(*address);
    if (!url || url->host().empty()) std::abort();
    return 0;
}
