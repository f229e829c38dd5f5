// Fuzz target for the mail server search reply: one input is read as a reply for an owner and as
// the cursor of a request continuing below its oldest message. None may throw or crash; every
// message comes out at the owner with a text id, and every time read lies within 0 and the latest
// time the search deals in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/mail/lists/F2MessageSearchRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto response = F2MessageSearchResponse::searchResponseWithData(text, 1000);
    if (!response) return 0;
    const auto& result = response->result();
    const auto inRange = [](std::optional<std::int64_t> t) { return !t || (*t >= 0 && *t <= kF2MessageSearchLatestTime); };
    if (!inRange(result.datesFrom()) || !inRange(result.datesTo())) std::abort();
    F2MessageSearchRequest request;
    request.search().setDatesFrom(result.datesFrom());
    if (result.messages()) {
        for (const auto& header : *result.messages()) {
            if (!header || header->indexPath().owner() != 1000 || header->messageId().empty()) std::abort();
            if (header->timestamp() < 0 || header->timestamp() > kF2MessageSearchLatestTime) std::abort();
            request.continueWithOldestResultTimestamp(header->timestamp());
            if (!inRange(request.search().datesFrom())) std::abort();
        }
    }
    (void)request.text();
    return 0;
}
