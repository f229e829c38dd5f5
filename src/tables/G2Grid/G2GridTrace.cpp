/*
 * Sends each trace line to the installed sink or, without one, to std::clog if the environment
 * variable exists.
 */
#include "src/tables/G2Grid/G2GridTrace.h"

#include <cstdlib>
#include <iostream>

namespace {

G2GridTrace::Sink& gridTraceSink() {
    static G2GridTrace::Sink sink;
    return sink;
}

bool gridTraceFromEnvironment() {
    // Read once and then kept, so later changes to the variable have no effect; an empty value
    // still counts as set.
    static const bool on = std::getenv("KXA_GRID_TRACE") != nullptr;
    return on;
}

}  // namespace

bool G2GridTrace::enabled() { return gridTraceSink() || gridTraceFromEnvironment(); }

void G2GridTrace::write(const std::string& line) {
    if (auto& sink = gridTraceSink()) {
        sink(line);
    } else if (gridTraceFromEnvironment()) {
        std::clog << line << '\n';
    }
}

void G2GridTrace::setSink(Sink sink) { gridTraceSink() = std::move(sink); }
