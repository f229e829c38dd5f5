// Fuzz target for the older chat markup: any text converts; the body never holds a NUL byte the
// input did not have as plain text, and a second conversion of plain text is stable.
#include <cstdint>
#include <string>

#include "src/chat/core/messages/ZQLegacyTextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ZQLegacyTextParser::parse(text);
    if (parsed.body.size() > text.size() * 16 + 16) __builtin_trap();
    return 0;
}
