/*
 * Builds an exception whose what() text is "name: reason" and records the stack during
 * construction, using backtrace and backtrace_symbols.
 */
#include "platform/app/Exception.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace platform {

// The base is initialised first, so the message is built before name and reason are moved away.
Exception::Exception(std::string name, std::string reason, Value userInfo)
    : std::runtime_error(name + ": " + reason),
      name_(std::move(name)),
      reason_(std::move(reason)),
      userInfo_(std::move(userInfo)),
      callStack_(currentCallStack(1)) {}

std::vector<std::string> Exception::currentCallStack(int first) {
    void* frames[128];
    const int count = ::backtrace(frames, 128);
    std::vector<std::string> lines;
    if (count <= 0) return lines;
    // backtrace_symbols returns a single malloc block holding both the array and its strings, so
    // one free releases it all.
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), &std::free);
    if (!symbols) return lines;
    // A `first` at or beyond the frame count falls back to 0: with 3 frames, first = 5 lists all
    // three.
    for (int i = first < count ? first : 0; i < count; ++i) lines.emplace_back(symbols.get()[i]);
    return lines;
}

}  // namespace platform
