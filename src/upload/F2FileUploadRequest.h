#pragma once

#include <cstdint>
#include <string>

// What a session tells its document once the channel has made the request: the length of the
// request's body as the channel holds it and the request's persisted identifier.
struct F2FileUploadRequest {
    std::uint32_t dataLength = 0;
    std::string persistanceId;
};
