/*
 * Passes the text on to KXLog at error level.
 */
#include "src/diagnostics/logs/DiagnosticsConsole.h"

#include "src/foundation/logging/KXLog.h"

void diagnosticsConsole(const std::string& text) {
    KXLog::log(true, false, false, LogLevelType::ERROR, text.c_str());
}
