// Fuzz target for the components reply as the analyst-recommendation availability test reads
// it: any reply counts as read, and enables the feature exactly when a group lists "ANR".
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/analysts/F2ANRIsAvailableHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    auto helper = F2ANRIsAvailableHelper::create(nullptr);
    helper->didGetComponentsReponse(*reply);  // the replay runs on the main thread: read at once
    if (!helper->hasReceivedSuccessResponse()) std::abort();
    if (helper->isANREnabled() != F2ANRIsAvailableHelper::replyListsANR(*reply)) std::abort();
    if (helper->isANRAvailable(false, "ABC US Equity", 2) != helper->isANREnabled()) std::abort();
    return 0;
}
