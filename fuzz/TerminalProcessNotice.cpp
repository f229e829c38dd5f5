// Fuzz target for the host's notices of seamless applications: a notice is whole or none, its ids
// fit 32 bits and its texts stay within their cap.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/terminal/Session/KXAProcessNotice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto notice = KXAProcessNotice::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!notice) return 0;
    if (notice->processId > 0xFFFFFFFFul || notice->windowId > 0xFFFFFFFFul) std::abort();
    if (notice->name.size() > KXAProcessNotice::kMaxText || notice->path.size() > KXAProcessNotice::kMaxText) std::abort();
    if (notice->codePage < 0 || notice->codePage > 65535) std::abort();
    return 0;
}
