// Fuzz target for the generated messages' time text: a text that parses formats back to a text
// that parses to the same second.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "src/foundation/WqsGen/Entity.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    long seconds = 0;
    try {
        WqsGen::Entity::parseDate(seconds, text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    long again = 0;
    WqsGen::Entity::parseDate(again, WqsGen::Entity::formatDate(seconds));
    if (again != seconds) __builtin_trap();
    return 0;
}
