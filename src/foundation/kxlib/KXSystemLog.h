#pragma once

#include <functional>
#include <string>

// The system's own log, apart from the log front end: what the file manager and the schema loader
// write when the device's file system refuses something. Lines go to standard error unless a sink
// is set. Thread-safe.
class KXSystemLog {
public:
    KXSystemLog() = delete;

    using Sink = std::function<void(const std::string& line)>;

    static void write(const std::string& line);
    // Replaces where lines go (an empty sink: standard error again). For tests.
    static void setSink(Sink sink);
};
