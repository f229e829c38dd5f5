#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A crash report as the next launch reads it back.
struct CrashReport {
    struct Frame {
        std::uintptr_t address = 0;
    };
    struct Image {
        std::uintptr_t base = 0;
        std::uintptr_t size = 0;
        std::string buildId;  // lower-case hex, may be empty
        std::string path;
        std::string name;
    };
    std::string applicationIdentifier;
    std::string applicationVersion;
    long pid = 0;
    std::int64_t time = 0;  // seconds since 1970
    int signal = 0;
    std::string exceptionType;    // an uncaught exception: its type, else empty
    std::string exceptionReason;  // its text
    std::vector<Frame> frames;    // the crashed thread, innermost first
    std::vector<Image> images;

    // The image holding an address, or null.
    const Image* imageFor(std::uintptr_t address) const;
};

// Catches what ends the process abnormally and keeps it for the next launch: SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT and SIGTRAP (on an alternate stack), and an exception that escapes to
// std::terminate. The signal path only does what is safe in a signal handler: it writes into a
// file opened when the reporter was switched on, with stack frames from a `backtrace` warmed up
// then and an image list formatted then, renames the file to the pending report, writes one line
// on standard error and raises the signal again with its default action; a fault the kernel
// raised goes on instead to whatever handled the signal before (a sanitizer reports it there).
// An uncaught exception's type and text go on standard error too.
//
// Files under <home>/Library/Caches/CrashReporter/: "pending.kxcrash" (a report the last run
// left), "live.kxcrash" (the file the handlers write). Text, one item a line:
//     KXCrashReport 1 | app <id> | version <v> | pid <n> | time <s> | signal <n>
//     exception <type>\t<reason>      (an uncaught exception only)
//     frame 0x<address> ...           (innermost first, at most 128)
//     image 0x<base> 0x<size> <build id or -> <path> ...
//     end
class CrashReporter {
public:
    static constexpr std::size_t kMaxFrames = 128;
    static constexpr std::size_t kMaxImages = 4096;
    static constexpr std::size_t kMaxReportBytes = 4 * 1024 * 1024;

    static CrashReporter& shared();

    // Installs the handlers (once per process; false when they could not be installed).
    bool enable();
    bool isEnabled() const;

    bool hasPendingCrashReport() const;
    std::optional<std::string> loadPendingCrashReportData() const;
    bool purgePendingCrashReport() const;

    // A report's text; nothing for text that is not a complete report. Never reads beyond the
    // input and never sizes anything from it: frames and images beyond the limits are dropped.
    static std::optional<CrashReport> parse(const std::string& data);

    std::filesystem::path folder() const;

    // Lets a test switch the reporter on again in a fresh home (handlers stay installed).
    static void resetForTesting();

    CrashReporter() = default;
};

}  // namespace platform
