// Fuzz target for the events service's detail reply: JSON text read into an event's details
// (and its venue line) without failing.
#include <cstdint>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/events/API/F2EVTSEventDetailRequest.h"
#include "src/events/API/F2EVTSEventDetailRequester.h"
#include "src/events/Model/F2EVTSEventDetails.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    F2EVTSEventDetailRequest request;
    (void)request.isSuccessResponse(*reply);
    const auto details = F2EVTSEventDetailRequester::parseEventDetailsFromDictionary((*reply)["EventDetailV8"]);
    if (details->eventInformationDetail) (void)details->eventInformationDetail->asString();
    return 0;
}
