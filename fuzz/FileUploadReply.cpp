// Fuzz target for the file service's reply to a finished upload: a reply is made only from a JSON
// object, its node is never negative, and a reply counts as delivered only when it accepts the file.
#include <cstdint>
#include <cstdlib>

#include "src/upload/F2FileUploadResponse.h"
#include "src/upload/F2FileUploadSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = F2FileUploadResponse::fromData(data, size);
    const int outcome = F2FileUploadSession::outcomeForChannelCode(0, reply);
    if (!reply) return outcome == F2FileUploadSession::Failed ? 0 : (std::abort(), 0);
    if (!reply->json().isObject()) std::abort();
    if (const auto node = reply->node(); node && *node < 0) std::abort();
    if ((outcome == F2FileUploadSession::Delivered) != reply->isAccepted()) std::abort();
    return 0;
}
