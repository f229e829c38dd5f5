#pragma once

#include <string>

// The diagnostics and metrics core report their own failures here: to the console only, never to
// the log files (a failing logger must not log into itself).
void diagnosticsConsole(const std::string& text);
