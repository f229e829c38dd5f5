#include "src/upload/cryptwrapper/CryptDiagnostics.h"

#include "src/foundation/logging/KXConsole.h"

namespace KestrolanLP::security::cryptwrapper {

void cryptProgressLine(const std::string& text) { KXLOG_DEBUG(KXConsoleCategory::WIDEBAND, "%s", text); }

void cryptTroubleLine(const std::string& text) { KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "%s", text); }

}  // namespace KestrolanLP::security::cryptwrapper
