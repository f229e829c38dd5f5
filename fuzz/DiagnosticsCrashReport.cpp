// Fuzz target for the crash report reader: any bytes give a report or nothing, never more frames
// or images than the limits, and a report's text can always be written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/CrashReporter.h"
#include "src/diagnostics/crash/F2AppCrashed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto report = platform::CrashReporter::parse(text);
    if (!report) return 0;
    if (report->frames.size() > platform::CrashReporter::kMaxFrames) std::abort();
    if (report->images.size() > platform::CrashReporter::kMaxImages) std::abort();
    (void)F2AppCrashed::crashReportText(*report, false);
    return 0;
}
