// Fuzz target for the JSON autocomplete reply: the bytes are the reply text as the sender reads it
// (strict JSON, object or array root). A reply with an "error" member fails with the service's
// domain and a text message; any other reply gives sections whose headings and names, when
// present, are not empty and whose records are all dictionaries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <json/value.h>

#include "platform/foundation/JsonSerialization.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCRequest.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCServiceDelegate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = platform::JsonSerialization::tryParseJsonCpp(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    if (const auto error = F2MobAutoCRequest::responseErrorFromJson(*reply)) {
        if (error->domain != kMobAutoCErrorDomain) std::abort();
        if (!error->userInfo[kMobAutoCErrorDomain].isString()) std::abort();
        return 0;
    }
    for (const auto& section : F2MobAutoCRequest::sectionsFromJson(*reply)) {
        if (section.heading && section.heading->empty()) std::abort();
        if (section.sectionName && section.sectionName->empty()) std::abort();
        for (const auto& record : section.records) {
            if (!record.isDictionary()) std::abort();
        }
    }
    return 0;
}
