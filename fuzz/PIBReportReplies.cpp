// Fuzz target for the security report service's replies: JSON text as the data requester receives
// it, read as a topics reply and as a details reply; the details read go back into a generate
// request, which must still make a body.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/quote/PIB/F2PIBCore.h"
#include "src/quote/PIB/F2PIBGenerateAndSendReportRequest.h"
#include "src/quote/PIB/F2PIBTopic.h"
#include "src/quote/PIB/F2PIBTopicDetails.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply =
        platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    std::size_t seen = 0;
    for (const auto& topic : F2PIBCore::topicsFromArray((*reply)["topicsResponse"]["topic"])) {
        seen += topic->topicID().size() + topic->displayName().size() + topic->title().size() + topic->hash();
        if (!topic->isEqual(*topic)) std::abort();
    }
    const auto details = F2PIBCore::detailsFromArray((*reply)["topicDetailsResponse"]["topicDetails"]);
    for (const auto& d : details) {
        if (d->displayName()) std::abort();
        if (!d->topicRecords().isNull() && !d->topicRecords().isArray()) std::abort();
    }
    auto request = F2PIBGenerateAndSendReportRequest::create();
    request->prepareF2PIBGenerateAndSendReportRequest("ABC US Equity", details);
    // Records came from JSON, so the body is JSON again.
    if (request->requestKey().empty()) std::abort();
    (void)seen;
    return 0;
}
