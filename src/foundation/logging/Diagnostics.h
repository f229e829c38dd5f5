#pragma once

#include <string>

#include "src/foundation/logging/LogLevelType.h"

// The provider that owns the log files. The logging front end hands it finished lines, one at
// a time and in order, on its log-file queue (never on the logging thread); the diagnostics
// subsystem implements it and installs it with `KXLog::setDiagnosticsProvider`.
//
// An implementation does nothing while disabled, and must not log through the front end from
// these calls (a line about a line would loop).
class Diagnostics {
public:
    virtual ~Diagnostics();

    // Writes the line to the general log file (its category 2) at that level.
    virtual void logGeneral(LogLevelType level, const std::string& line) = 0;
    // Writes the line to the transport log file (its category 1) at level INFO.
    virtual void logTransport(const std::string& line) = 0;
};
