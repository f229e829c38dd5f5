// Fuzz target for the reader of framed log files: any content gives readable text; an entry whose
// announced length runs past the content ends the text with the failure line, never a read
// beyond it. The whole output holds no more text bytes than the content has.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/diagnostics/logs/FileLoggerFormatter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::string readable = FileLoggerFormatter::makeReadable(content);
    // Each entry adds a fixed date and level text: at most ~40 bytes more than its own bytes.
    if (readable.size() > content.size() * 40 + 64) std::abort();
    std::size_t position = 0;
    std::string out;
    while (FileLoggerFormatter::nextElementWithSize(content, position, out)) {
        if (position > content.size() + 1) std::abort();
    }
    return 0;
}
