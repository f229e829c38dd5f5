// Fuzz target for the grouped-monitors reply (function 8 on 117). Whatever the bytes, the reply is
// read whole or fails with the transport's exceptions and keeps no group; no count from the bytes
// makes it hold more than the bytes could describe.
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "src/markets/Markets/ListGroupedMonitorsRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto request = ListGroupedMonitorsRequest::create(117, "iPhone");
    auto response = ListGroupedMonitorsResponse::create(request);
    try {
        response->initWithPayload(reinterpret_cast<const char*>(data), size, "");
    } catch (const std::exception&) {
        if (!response->groups.empty()) std::abort();
        return 0;
    }
    std::size_t views = 0, bytes = 0;
    for (const auto& group : response->groups) {
        if (!group) std::abort();
        for (const auto& view : group->views) {
            if (!view) std::abort();
            ++views;
            bytes += view->extraBytes.size();
        }
    }
    // Each group and view takes at least a few bytes of the reply, each extra byte one.
    if (response->groups.size() > size || views > size || bytes > size) std::abort();
    return 0;
}
