/*
 * Records a fatal signal or an uncaught exception as a short text report, which the next launch
 * can load and parse. enable does the slow work in advance: it opens the output file, formats the
 * header and image list, then installs the handlers. Both handlers go through writeReport, which
 * fills the open file and renames it to the pending name. The pending-report methods find, load
 * and delete that file, and parse turns its text into a CrashReport. All of this shares one
 * process-wide state object.
 */
#include "platform/app/CrashReporter.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "platform/app/LoadedImages.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceHome.h"

namespace platform {

namespace {

// A signal's index here is also its slot in previousActions, so both must be walked in the same
// order.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr std::size_t kPathSize = 4096;

// Everything the handlers use is made before they can run: no allocation on the signal path.
struct CrashReporterState {
    std::mutex enableMutex;  // guards enabling
    bool enabled = false;
    int liveFd = -1;
    char livePath[kPathSize] = {};
    char pendingPath[kPathSize] = {};
    std::string header;  // "KXCrashReport 1\napp ...\nversion ...\npid ...\n"
    std::string images;  // "image ...\n" lines
    // Goes from 0 to 1 with the first report and back to 0 only in enable, so one enabling gives
    // at most one report.
    std::atomic<int> reportWritten{0};
    std::terminate_handler previousTerminate = nullptr;
    // What each of kSignals did before the reporter took it over, so that a crash goes on to it
    // (the default action, or a sanitizer's report) once the report is written.
    struct sigaction previousActions[std::size(kSignals)] = {};
    std::unique_ptr<char[]> alternateStack;
};

CrashReporterState& state() {
    static CrashReporterState* const shared = new CrashReporterState;  // never destroyed: handlers may run at exit
    return *shared;
}

void writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

// Decimal or hex without the C library's formatting (not safe in a signal handler).
std::size_t formatNumber(char* out, unsigned long long value, unsigned base) {
    char digits[32];
    std::size_t n = 0;
    // Digits come out lowest first and are reversed below: 26 in base 16 gives 'a', then '1', and
    // ends up as 1a. The do loop makes zero one digit instead of none.
    do {
        const unsigned digit = static_cast<unsigned>(value % base);
        digits[n++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= base;
    } while (value != 0 && n < sizeof digits);
    for (std::size_t i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    return n;
}

void writeNumberLine(int fd, const char* label, unsigned long long value, unsigned base) {
    char line[96];
    std::size_t at = 0;
    // The label is cut at 40 characters, so with 0x, up to 32 digits and the newline at most 75 of
    // the 96 bytes are used.
    for (const char* c = label; *c != '\0' && at < 40; ++c) line[at++] = *c;
    if (base == 16) {
        line[at++] = '0';
        line[at++] = 'x';
    }
    at += formatNumber(line + at, value, base);
    line[at++] = '\n';
    writeAll(fd, line, at);
}

void writeReport(int signalNumber, const char* exceptionLine, std::size_t exceptionLength) {
    CrashReporterState& s = state();
    int expected = 0;
    // Lets one caller through. After an uncaught exception, std::abort raises SIGABRT and the
    // signal handler arrives here a second time; it must not add to the report that already holds
    // the exception line. A crash inside the reporter stops here too.
    if (!s.reportWritten.compare_exchange_strong(expected, 1)) return;
    const int fd = s.liveFd;
    if (fd < 0) return;
    writeAll(fd, s.header.data(), s.header.size());
    writeNumberLine(fd, "time ", static_cast<unsigned long long>(::time(nullptr)), 10);
    writeNumberLine(fd, "signal ", static_cast<unsigned long long>(signalNumber), 10);
    if (exceptionLine != nullptr) writeAll(fd, exceptionLine, exceptionLength);
    void* frames[CrashReporter::kMaxFrames];
    const int count = ::backtrace(frames, static_cast<int>(CrashReporter::kMaxFrames));
    for (int i = 0; i < count; ++i)
        writeNumberLine(fd, "frame ", reinterpret_cast<unsigned long long>(frames[i]), 16);
    writeAll(fd, s.images.data(), s.images.size());
    // Comes last because parse refuses a report without it, so one cut short by a second failure
    // is not taken for a whole one. The rename follows the fsync for the same reason, and it
    // replaces an older pending report.
    writeAll(fd, "end\n", 4);
    ::fsync(fd);
    ::rename(s.livePath, s.pendingPath);
}

// One line on standard error: a process that ends here is never silent, even when its own log
// goes elsewhere and its buffered output is lost with it.
void tellStandardError(const char* text, std::size_t length) { writeAll(STDERR_FILENO, text, length); }

void crashSignalHandler(int signalNumber, siginfo_t* info, void*) {
    writeReport(signalNumber, nullptr, 0);
    char line[96];
    std::size_t at = 0;
    for (const char* c = "Crash: signal "; *c != '\0'; ++c) line[at++] = *c;
    at += formatNumber(line + at, static_cast<unsigned long long>(signalNumber), 10);
    for (const char* c = ", report kept for the next launch\n"; *c != '\0'; ++c) line[at++] = *c;
    tellStandardError(line, at);
    // A fault the kernel raised goes on to whoever had the signal before (a sanitizer reports it
    // there): the faulting instruction runs again when the handler returns and meets that action.
    // Any other signal ends the process by its default action.
    const bool fault = signalNumber == SIGSEGV || signalNumber == SIGBUS || signalNumber == SIGILL || signalNumber == SIGFPE;
    struct sigaction next {};
    next.sa_handler = SIG_DFL;
    sigemptyset(&next.sa_mask);
    // si_code is positive when the kernel raised the signal, and zero or negative when it was sent
    // with kill or raise. A SIGSEGV sent by kill has no faulting instruction to run again, so
    // returning would let the process carry on; it is raised again below instead.
    if (fault && info != nullptr && info->si_code > 0) {
        const CrashReporterState& s = state();
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            if (kSignals[i] == signalNumber) next = s.previousActions[i];
        // The flag is tested first because sa_handler and sa_sigaction may share storage. A fault
        // cannot be ignored: the same instruction would only fault again.
        if (!(next.sa_flags & SA_SIGINFO) && next.sa_handler == SIG_IGN) next.sa_handler = SIG_DFL;
        ::sigaction(signalNumber, &next, nullptr);
        return;
    }
    ::sigaction(signalNumber, &next, nullptr);
    ::raise(signalNumber);
}

// Newlines separate the items of a report and a tab separates exception type from reason, so
// neither may occur inside a value.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    if (text.size() > 2000) text.resize(2000);
    return text;
}

// Runs as ordinary code, not on the signal path, so it may allocate and demangle. After a direct
// std::terminate call with no exception in flight, the type stays unknown and the reason empty.
void terminateHandler() {
    std::string type = "unknown";
    std::string reason;
    if (std::type_info* info = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(info->name(), nullptr, nullptr, &status);
        type = status == 0 && demangled != nullptr ? demangled : info->name();
        std::free(demangled);
        try {
            // Throwing the exception again gives access to its text. A thrown int, not being a
            // std::exception, is reported with its type and an empty reason.
            if (auto current = std::current_exception()) std::rethrow_exception(current);
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
        }
    }
    const std::string line = "exception " + oneLine(type) + "\t" + oneLine(reason) + "\n";
    writeReport(SIGABRT, line.data(), line.size());
    const std::string told = "Crash: uncaught exception " + oneLine(type) + ": " + oneLine(reason) + "\n";
    tellStandardError(told.data(), told.size());
    std::abort();
}

bool parseNumber(const std::string& text, unsigned base, unsigned long long& value) {
    if (text.empty() || text.size() > 20) return false;
    const char* begin = text.c_str();
    if (base == 16) {
        if (text.size() < 3 || text[0] != '0' || text[1] != 'x') return false;
        begin += 2;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(begin, &end, static_cast<int>(base));
    // strtoull accepts a sign and would turn -1 into a huge value, so signs are refused. errno
    // catches overflow, and end catches trailing text such as the ab in 12ab.
    return errno == 0 && end != begin && *end == '\0' && *begin != '-' && *begin != '+';
}

}  // namespace

// The first match wins, and the end is exclusive: base 0x1000 with size 0x200 covers 0x11ff but
// not 0x1200. Subtracting the base avoids computing base + size, which could wrap around.
const CrashReport::Image* CrashReport::imageFor(std::uintptr_t address) const {
    for (const auto& image : images)
        if (address >= image.base && address - image.base < image.size) return &image;
    return nullptr;
}

CrashReporter& CrashReporter::shared() {
    static CrashReporter reporter;
    return reporter;
}

// Follows the current home on each call, whereas the handlers keep the paths that enable copied.
// After a change of home the two differ until the reporter is enabled afresh.
std::filesystem::path CrashReporter::folder() const { return DeviceHome::current().caches() / "CrashReporter"; }

bool CrashReporter::enable() {
    CrashReporterState& s = state();
    std::lock_guard guard(s.enableMutex);
    if (s.enabled) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder(), ec);
    const std::string live = (folder() / "live.kxcrash").string();
    const std::string pending = (folder() / "pending.kxcrash").string();
    if (live.size() >= kPathSize || pending.size() >= kPathSize) return false;
    // strncpy fills the rest with zeros, so a shorter path leaves no tail of an earlier one and
    // the last byte stays zero.
    std::strncpy(s.livePath, live.c_str(), kPathSize - 1);
    std::strncpy(s.pendingPath, pending.c_str(), kPathSize - 1);
    if (s.liveFd >= 0) ::close(s.liveFd);
    s.liveFd = ::open(s.livePath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (s.liveFd < 0) return false;

    const Bundle bundle = Bundle::main();
    std::ostringstream header;
    header << "KXCrashReport 1\napp " << oneLine(bundle.objectForInfoKey("CFBundleIdentifier").stringValue())
           << "\nversion " << oneLine(bundle.objectForInfoKey("CFBundleVersion").stringValue()) << "\npid "
           << ::getpid() << "\n";
    s.header = header.str();
    std::ostringstream images;
    // A snapshot: libraries loaded later are not listed. The dash for an empty build id keeps the
    // path in fourth place, where parse expects it.
    for (const auto& image : loadedImages()) {
        images << "image 0x" << std::hex << image.base << " 0x" << image.size << std::dec << " "
               << (image.buildId.empty() ? "-" : image.buildId) << " " << oneLine(image.path) << "\n";
    }
    s.images = images.str();
    s.reportWritten.store(0);

    // Warm up backtrace: its first call loads the unwinder, which must not happen in a handler.
    void* frames[4];
    (void)::backtrace(frames, 4);

    // A stack overflow leaves no room for a handler on the thread's own stack, so SA_ONSTACK moves
    // it to this one. sigaltstack registers it for the calling thread only.
    constexpr std::size_t kStackSize = 64 * 1024;
    s.alternateStack = std::make_unique<char[]>(kStackSize);
    stack_t stack{};
    stack.ss_sp = s.alternateStack.get();
    stack.ss_size = kStackSize;
    ::sigaltstack(&stack, nullptr);
    // Comes after the file, header and images are ready, since a signal may arrive as soon as the
    // first handler is in place.
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction action {};
        action.sa_sigaction = &crashSignalHandler;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        struct sigaction previous {};
        ::sigaction(kSignals[i], &action, &previous);
        // Enabled again in a fresh home (tests): what came before is still the earlier one.
        if (previous.sa_sigaction != &crashSignalHandler) s.previousActions[i] = previous;
    }
    s.previousTerminate = std::set_terminate(&terminateHandler);
    s.enabled = true;
    return true;
}

bool CrashReporter::isEnabled() const {
    CrashReporterState& s = state();
    std::lock_guard guard(s.enableMutex);
    return s.enabled;
}

// Clears only the flag, so that the next enable runs in full: it closes the old file, opens one in
// the current home and clears reportWritten.
void CrashReporter::resetForTesting() {
    CrashReporterState& s = state();
    std::lock_guard guard(s.enableMutex);
    s.enabled = false;
}

bool CrashReporter::hasPendingCrashReport() const {
    std::error_code ec;
    return std::filesystem::exists(folder() / "pending.kxcrash", ec);
}

// Null means the file could not be opened; an empty file gives an empty string, which parse
// refuses. A report over the limit comes back cut, without its end line, and is refused as well.
std::optional<std::string> CrashReporter::loadPendingCrashReportData() const {
    std::ifstream in(folder() / "pending.kxcrash", std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    data.resize(kMaxReportBytes);
    in.read(data.data(), static_cast<std::streamsize>(kMaxReportBytes));
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

bool CrashReporter::purgePendingCrashReport() const {
    std::error_code ec;
    return std::filesystem::remove(folder() / "pending.kxcrash", ec);
}

// Gives up at the first unknown key or malformed number. Only the first line and the end line are
// required: missing items keep their defaults, and a repeated app, version, pid, time or signal
// takes the last value. Text after the end line is not looked at.
std::optional<CrashReport> CrashReporter::parse(const std::string& data) {
    CrashReport report;
    std::size_t at = 0;
    bool first = true;
    bool ended = false;
    while (at < data.size() && !ended) {
        std::size_t end = data.find('\n', at);
        if (end == std::string::npos) end = data.size();
        const std::string line = data.substr(at, end - at);
        at = end + 1;
        if (first) {
            if (line != "KXCrashReport 1") return std::nullopt;
            first = false;
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
        unsigned long long number = 0;
        if (key == "end") {
            ended = true;
        } else if (key == "app") {
            report.applicationIdentifier = value;
        } else if (key == "version") {
            report.applicationVersion = value;
        } else if (key == "pid") {
            if (!parseNumber(value, 10, number)) return std::nullopt;
            report.pid = static_cast<long>(number);
        } else if (key == "time") {
            if (!parseNumber(value, 10, number)) return std::nullopt;
            report.time = static_cast<std::int64_t>(number);
        } else if (key == "signal") {
            if (!parseNumber(value, 10, number) || number > 128) return std::nullopt;
            report.signal = static_cast<int>(number);
        } else if (key == "exception") {
            const std::size_t tab = value.find('\t');
            report.exceptionType = value.substr(0, tab);
            report.exceptionReason = tab == std::string::npos ? std::string() : value.substr(tab + 1);
        } else if (key == "frame") {
            if (!parseNumber(value, 16, number)) return std::nullopt;
            if (report.frames.size() < kMaxFrames) report.frames.push_back({static_cast<std::uintptr_t>(number)});
        } else if (key == "image") {
            // The path is read with getline because it may hold spaces. The value 0x1000 0x200 -
            // /opt/my app/lib.so gives an empty build id, that whole path and the name lib.so.
            std::istringstream fields(value);
            std::string base, size, buildId, path;
            fields >> base >> size >> buildId;
            std::getline(fields, path);
            if (!path.empty() && path.front() == ' ') path.erase(0, 1);
            unsigned long long baseValue = 0, sizeValue = 0;
            if (!parseNumber(base, 16, baseValue) || !parseNumber(size, 16, sizeValue) || buildId.empty())
                return std::nullopt;
            // The limit is checked after the fields, so a malformed image line beyond it still
            // rejects the report.
            if (report.images.size() < kMaxImages) {
                CrashReport::Image image;
                image.base = static_cast<std::uintptr_t>(baseValue);
                image.size = static_cast<std::uintptr_t>(sizeValue);
                image.buildId = buildId == "-" ? std::string() : buildId;
                image.path = path;
                const auto slash = path.rfind('/');
                image.name = slash == std::string::npos ? path : path.substr(slash + 1);
                report.images.push_back(std::move(image));
            }
        } else {
            return std::nullopt;
        }
    }
    if (!ended) return std::nullopt;
    return report;
}

}  // namespace platform
