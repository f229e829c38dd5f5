#pragma once

#include <functional>
#include <string>

// The grid's trace lines for the system console (expansion, collapse, batch-update frames). They
// are many (one per item and per attribute query), so by default they are written to standard
// error only when the environment variable KXA_GRID_TRACE is set; a sink set here takes every line.
class G2GridTrace {
public:
    using Sink = std::function<void(const std::string& line)>;
    G2GridTrace() = delete;

    static void write(const std::string& line);
    static bool enabled();
    // Null goes back to the default.
    static void setSink(Sink sink);
};
