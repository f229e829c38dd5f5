#pragma once

#include <string_view>

// The console provider: receives each finished console line at once, on the logging thread, so
// it must be safe to call from any thread. The system as shipped installs none; development runs
// of the program install `StandardErrorLoggingProvider`.
class LoggingProvider {
public:
    virtual ~LoggingProvider();

    // One line without a line break (at most 4095 bytes).
    virtual void logLine(std::string_view line) = 0;
};
