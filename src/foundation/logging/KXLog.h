#pragma once

#include <cstddef>
#include <memory>

#include "src/foundation/logging/LogLevelType.h"

class Diagnostics;
class LoggingProvider;

// The line writer: puts the local time and the level in front of a text and hands the finished
// line to the console provider (at once, on the caller's thread) and to the diagnostics provider
// (off the caller's thread, one line at a time, in order, on the log-file queue).
//
// A line reads "MM/DD hh:mm:ss LEVEL> text" ("MM/DD hh:mm:ss > text" for a level outside 0 to 4)
// and holds at most 4095 bytes: the text is cut, byte by byte, to fit. The time is the platform
// clock's, in local time. Logging never throws.
class KXLog {
public:
    KXLog() = delete;

    static constexpr std::size_t kLineBufferSize = 4096;

    static void log(bool toConsole, bool toLogFile, bool transport, LogLevelType level, const char* text);

    // The diagnostics provider receiving log-file lines; the log-file queue is created with the
    // first one. A line queued before a change goes to the provider current when it is written,
    // and is dropped if there is none by then. Safe against concurrent logging.
    static void setDiagnosticsProvider(std::shared_ptr<Diagnostics> provider);
    static std::shared_ptr<Diagnostics> diagnosticsProvider();

    // The console provider (none by default). Safe against concurrent logging.
    static void setLoggingProvider(std::shared_ptr<LoggingProvider> provider);
    static std::shared_ptr<LoggingProvider> loggingProvider();

    // Returns once every log-file line queued before the call has been handed on (at exit, and
    // for tests). Must not be called from the diagnostics provider itself.
    static void waitForLogFileQueue();

    // The level's name ("ALWAYS" ... "DEBUG"), or null outside 0 to 4.
    static const char* levelName(LogLevelType level);
};
