/*
 * Sends each line to the sink if one is set, otherwise to standard error with the prefix "kxa: ".
 */
#include "src/foundation/kxlib/KXSystemLog.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex& kxSystemLogMutex() {
    static std::mutex mutex;  // guards kxSystemLogSink()
    return mutex;
}

KXSystemLog::Sink& kxSystemLogSink() {
    static KXSystemLog::Sink sink;
    return sink;
}

}  // namespace

void KXSystemLog::write(const std::string& line) {
    Sink sink;
    {
        // The sink is copied under the lock but called after its release, so it may itself call
        // write or setSink.
        std::lock_guard guard(kxSystemLogMutex());
        sink = kxSystemLogSink();
    }
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "kxa: %s\n", line.c_str());
}

void KXSystemLog::setSink(Sink sink) {
    std::lock_guard guard(kxSystemLogMutex());
    kxSystemLogSink() = std::move(sink);
}
