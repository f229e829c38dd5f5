// Fuzz target for the economic event service's reply: JSON text as the data requester receives
// it, read into the release model (or nothing) without failing.
#include <cstdint>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/economic/F2ECOEventDetailRequest.h"
#include "src/economic/F2ECOEventDetailResponseParser.h"
#include "src/shell/core/F2ECOEventDetailModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    F2ECOEventDetailRequest request;
    (void)request.isSuccessResponse(*reply);
    const auto model = F2ECOEventDetailResponseParser::populateEventDetailFromDictionary(*reply);
    if (model && model->eventName) (void)model->eventName->size();
    return 0;
}
