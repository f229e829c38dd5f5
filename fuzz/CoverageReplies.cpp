// Fuzz target for the coverage service's replies as the coverage monitor reads them (companies,
// groups, a company's events). Whatever the text, the readers keep no more entries than the reply
// holds, every development has a known sentiment, and nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/markets/IBCM/F2IBCMCore.h"
#include "src/markets/IBCM/F2IBCMCoreService.h"
#include "src/markets/IBCM/F2IBCMEventModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    if (const auto* companies = F2IBCMCoreService::companiesInReply(*reply)) {
        const auto lookup = F2IBCMCore::companiesLookup(*companies);
        if (lookup.size() > companies->size()) std::abort();
        for (const auto& [id, company] : lookup)
            if (!company.isDictionary()) std::abort();
    }
    if (const auto* groups = F2IBCMCoreService::groupsInReply(*reply)) {
        if (F2IBCMCore::userGroups(*groups).size() > groups->size()) std::abort();
    }
    if (const auto* events = F2IBCMCoreService::eventsInReply(*reply)) {
        for (const auto& event : *events) {
            const F2IBCMEventModel development(event);
            if (development.sentiment() < 0 || development.sentiment() > 2) std::abort();
        }
    }
    return 0;
}
