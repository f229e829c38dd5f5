// Fuzz target for the stored home configuration: the bytes are the text of the synced preference,
// which another device (or a damaged copy) may have written. Reading either refuses the text or
// gives a configuration that writes back to a text reading as the same configuration.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "src/home/Configuration/F2JsonWidgetSerializer.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<F2WidgetConfigurationData> configuration;
    try {
        configuration = F2JsonWidgetSerializer::deserialize(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;
    }
    if (!configuration) return 0;
    const std::string written = F2JsonWidgetSerializer::serialize(*configuration);
    std::shared_ptr<F2WidgetConfigurationData> again;
    try {
        again = F2JsonWidgetSerializer::deserialize(written);
    } catch (const std::exception&) {
        std::abort();
    }
    if (!again || !configuration->isEqual(again)) std::abort();
    return 0;
}
