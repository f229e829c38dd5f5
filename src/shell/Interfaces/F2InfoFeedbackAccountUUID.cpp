/*
 * Looks the id up in the main bundle's Deployment property list on each call, caching nothing.
 */
#include "src/shell/Interfaces/F2InfoFeedbackAccountUUID.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"

std::uint32_t F2InfoFeedbackAccountUUID() {
    const auto path = platform::Bundle::main().pathForResource("Deployment", "plist");
    if (!path) return 0;
    const auto settings = platform::PropertyList::tryReadFile(*path);
    if (!settings) return 0;
    const auto* value = settings->find("FeedbackAccountUUID");
    const auto id = value ? value->intValue() : 0;
    // The range is checked before the narrowing cast: 4294967297 would otherwise wrap to 1, a
    // different id.
    return id > 0 && id <= 0xFFFFFFFFll ? static_cast<std::uint32_t>(id) : 0;
}
