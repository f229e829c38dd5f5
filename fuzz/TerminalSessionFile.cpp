// Fuzz target for the session file the terminal login hands over: preparation, the key readers,
// the profile and the display request. Sizes stay within 120..8000 x 80..6000.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/terminal/Session/KXAIcaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto prepared = KXAIcaFile::prepare(text);
    std::string value;
    int flag = 0;
    KXAIcaFile::getInitialProgram(text, value);
    KXAIcaFile::getTWIMode(text, flag);
    KXAIcaFile::readKey(text, "Address", value);
    KXAIcaFile::profileString(prepared.lines, "Server", "DesiredHRES");
    const auto request = KXAIcaFile::readDisplayConfig(prepared.lines, size % 2 == 0, 1024, 724);
    if (request.width < 120 || request.width > 8000 || request.height < 80 || request.height > 6000) std::abort();
    return 0;
}
