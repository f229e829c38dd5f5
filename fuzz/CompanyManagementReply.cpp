// Fuzz target for the company-management reply: JSON text read into executives (or the
// malformed-reply error), and each start date converted for display.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "platform/foundation/JsonSerialization.h"
#include "src/company/Management/F2MGMTCore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    auto outcome = F2MGMTCoreModel::executivesFromReply(*reply);
    if (const auto* executives = std::get_if<std::vector<F2MGMTExecutive>>(&outcome)) {
        for (const auto& executive : *executives)
            if (executive.mangementRecord.currentPosition.startDate.size() > 7) std::abort();
    } else if (std::get<platform::Error>(outcome).code != 1) {
        std::abort();
    }
    return 0;
}
