/*
 * Carries knowledge of a crash from one run of the program to the next. F2ApplicationMain calls
 * start(), which looks for traces of an earlier crash and fills lastCrashInfo_, then runs the
 * application, which can note its state in crashInfo_. An escaping exception completes crashInfo_,
 * which is saved to the marker file and passed to the metrics. A native report waits until
 * setMetrics turns it into text and purges it, so start() has to come first to see it. The name in
 * lastCrashInfo_ decides whether there was a crash, with "<NONE>" standing for no crash.
 */
#include "src/diagnostics/crash/F2AppCrashed.h"

#include <sys/utsname.h>

#include <cstdio>
#include <ctime>
#include <set>

#include "platform/app/CrashReporter.h"
#include "platform/app/Exception.h"
#include "platform/app/LoadedImages.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"
#include "src/diagnostics/crash/CrashReportSymbolication.h"
#include "src/diagnostics/logs/DiagnosticsConsole.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"

namespace {

// Covers creation and reset of the instance only. Calls on the instance itself are not locked, and
// a reference obtained before resetForTesting() is dangling afterwards.
std::mutex sharedInstanceMutex;  // guards sharedCrashed
std::unique_ptr<F2AppCrashed> sharedCrashed;

// These are the usual Linux numbers, where 7 is SIGBUS; some other systems number their signals
// differently. A number not listed gives the plain "SIGNAL", and the report prints the number
// itself on the next line.
const char* signalName(int signalNumber) {
    switch (signalNumber) {
        case 4: return "SIGILL";
        case 5: return "SIGTRAP";
        case 6: return "SIGABRT";
        case 7: return "SIGBUS";
        case 8: return "SIGFPE";
        case 11: return "SIGSEGV";
        default: return "SIGNAL";
    }
}

// Pads to sixteen digits so that the address columns line up: 4096 becomes 0x0000000000001000.
std::string hex(std::uintptr_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%016lx", static_cast<unsigned long>(value));
    return buffer;
}

// Formats seconds since 1970 in UTC whatever the device's time zone, so 0 gives "1970-01-01
// 00:00:00 +0000".
std::string gmtText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char buffer[48];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &parts);
    return buffer;
}

}  // namespace

F2AppCrashed& F2AppCrashed::sharedInstance() {
    std::lock_guard guard(sharedInstanceMutex);
    if (!sharedCrashed) sharedCrashed = std::make_unique<F2AppCrashed>();
    return *sharedCrashed;
}

void F2AppCrashed::resetForTesting() {
    std::lock_guard guard(sharedInstanceMutex);
    sharedCrashed.reset();
}

// The path is fixed here from the current device home; a later change of home is seen only by a
// new instance.
F2AppCrashed::F2AppCrashed() : filePath_(platform::DeviceHome::current().caches() / "crashed_app.f2") {
    // A fresh record has an empty name, which hadACrash() would take for a crash, so the "<NONE>"
    // mark has to be set explicitly.
    lastCrashInfo_.setName("<NONE>");
}

std::filesystem::path F2AppCrashed::filePathForSave() const { return filePath_; }

void F2AppCrashed::start() {
    std::error_code ec;
    // A pending native report takes precedence, and the marker file is then not read. Only the
    // name is set at this point; the details are extracted later, in setMetrics.
    if (platform::CrashReporter::shared().hasPendingCrashReport()) {
        lastCrashInfo_.setName("UNKNOWN");
    } else if (std::filesystem::exists(filePath_, ec)) {
        // The result is not needed: a file that cannot be read leaves the name empty, which
        // differs from "<NONE>", so its mere existence still counts as a crash.
        lastCrashInfo_.loadFromFile(filePath_);
    }
}

void F2AppCrashed::setLastRunApp(const std::string& app) { crashInfo_.setLastRunApp(app); }
void F2AppCrashed::setTopViewController(const std::string& description) { crashInfo_.setTopViewController(description); }

// Only a text with class name and address is stored. The record therefore does not keep the
// controller alive, and the address serves to tell instances apart, not to reach the object.
void F2AppCrashed::setTopViewController(const std::shared_ptr<platform::ui::ViewController>& controller) {
    if (!controller) return setTopViewController(std::string("<(null)>"));
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(controller.get()));
    setTopViewController("<" + controller->className() + " " + address + ">");
}

bool F2AppCrashed::hadACrash() const { return lastCrashInfo_.name() != "<NONE>"; }

// The file has to go along with the record, otherwise the next start() would load the same crash
// again. A file that does not exist is no error here.
void F2AppCrashed::clearLastCrash() {
    std::error_code ec;
    std::filesystem::remove(filePath_, ec);
    lastCrashInfo_ = F2AppCrashInfo();
    lastCrashInfo_.setName("<NONE>");
}

// Leaves the call stack out, unlike F2AppCrashInfo::description(); recordCaught gives the stack to
// the metrics as a separate argument.
std::string F2AppCrashed::messageForCrash(const F2AppCrashInfo& info) const {
    return F2Utils::productName() + " Crash Log" + messageForBuildType() + " (" + F2Utils::appVersionFromBundle() +
           ")\nCrash Info:\n===========\nType: " + info.crashTypeString() + "\nTime: " + info.time() +
           "\nSystem Version: " + info.systemVersion() + "\nDevice Version: " + info.deviceVersion() +
           "\nName: " + info.name() + "\nLast run app: " + info.lastRunApp() +
           "\nTop View Controller: " + info.topViewController() + "\nReason: " + info.reason();
}

// The metrics are stored first because the pending report is logged through them further down.
// Loading and parsing may each yield nothing, in which case no text is logged.
void F2AppCrashed::setMetrics(std::shared_ptr<F2Metrics> metrics) {
    metrics_ = std::move(metrics);
    auto& reporter = platform::CrashReporter::shared();
    if (reporter.hasPendingCrashReport()) {
        if (const auto data = reporter.loadPendingCrashReportData()) {
            if (const auto report = platform::CrashReporter::parse(*data)) {
                const std::string text = crashReportText(*report, true);
                std::string buildType = messageForBuildType();
                if (buildType.empty()) buildType = "Release";
                const std::string note =
                    "Note 1: '*' means that a symbol was translated on the device\nNote 2: If the crash occurred "
                    "due to an exception - an extra (fake) stack trace will be generated and appended at the end";
                // The warning heads the text when the program was changed between the crash and
                // this launch. Frames are still named where their image has the same build id in
                // both.
                std::string crashText = crashMatchesRunningApp(*report)
                                            ? std::string()
                                            : std::string("ATTENTION: CRASH TRACE DOESN'T CORRESPOND TO THE RUNNING "
                                                          "APP VERSION\n");
                crashText += note + "\n\nKXBuildType: " + buildType +
                             "\nKXCurrentAppVersion: " + F2Utils::appVersionFromBundle() +
                             "\nKXBuildRevision: ???\n\n" + text;
                if (metrics_) metrics_->logCrash(crashText);
            }
        }
        // Purged even when the report could not be loaded or parsed, so an unreadable one does not
        // come back at every launch.
        reporter.purgePendingCrashReport();
    }
    // Later calls can replace the metrics but do not enable the reporter a second time.
    if (!reporterSwitchedOn_) {
        reporterSwitchedOn_ = true;
        reporter.enable();
    }
}

// Completes crashInfo_, which may already hold the last run app and top view controller noted
// while the application ran. Those two are left as they are and so show the state before the
// crash.
void F2AppCrashed::recordCaught(int type, const std::string& name, const std::string& reason,
                                const std::vector<std::string>& callStack, const std::string& errorId,
                                const std::string& typeName) {
    crashInfo_.setCrashType(type);
    crashInfo_.setName(name);
    crashInfo_.setReason(reason);
    crashInfo_.setTime(platform::Value(platform::Date::now()).description());
    crashInfo_.setCallStackSymbols(callStack);
    // The marker first: the next launch knows of the crash even if reporting fails.
    crashInfo_.saveToFile(filePath_);
    if (metrics_) metrics_->logException(errorId, messageForCrash(crashInfo_), typeName, reason, callStack);
}

// A platform exception brings its own call stack, so that one is recorded and not the stack of
// this handler.
void F2AppCrashed::caughtException(const platform::Exception& exception) {
    recordCaught(F2AppCrashInfo::NSException, exception.name(), exception.reason(), exception.callStackSymbols(),
                 "EXCEPTION_APPCRASHED_NSEXCEPTION", exception.name());
}

void F2AppCrashed::caughtCxxException(const std::exception& exception) {
    recordCaught(F2AppCrashInfo::CxxException, "", exception.what(), F2AppCrashGetBackTraceAsNSArray(4),
                 "EXCEPTION_APPCRASHED_C++", "C++ std::exception");
}

void F2AppCrashed::caughtKXException(const KXException& exception) {
    recordCaught(F2AppCrashInfo::KXException, "", exception.what(), F2AppCrashGetBackTraceAsNSArray(4),
                 "EXCEPTION_APPCRASHED_KX", "KXException");
}

// Identifier and version are compared first, then build ids in one direction: an image loaded now
// but absent from the report means a mismatch, while an image found only in the report does not
// matter. Images without a build id are ignored on both sides.
bool F2AppCrashed::crashMatchesRunningApp(const platform::CrashReport& report) {
    const platform::Bundle bundle = platform::Bundle::main();
    if (bundle.objectForInfoKey("CFBundleIdentifier").stringValue() != report.applicationIdentifier) return false;
    if (bundle.objectForInfoKey("CFBundleVersion").stringValue() != report.applicationVersion) return false;
    std::set<std::string> reported;
    for (const auto& image : report.images)
        if (!image.buildId.empty()) reported.insert(image.buildId);
    bool matches = true;
    for (const auto& image : platform::loadedImages())
        if (!image.buildId.empty() && reported.count(image.buildId) == 0) matches = false;
    return matches;
}

std::string F2AppCrashed::crashReportText(const platform::CrashReport& report, bool symbolicate) {
    std::string text;
    // Process id and time form the identifier, so the same report gives the same one each time:
    // process 812 at time 1700000000 gives "812-1700000000".
    text += "Incident Identifier: " + std::to_string(report.pid) + "-" + std::to_string(report.time) + "\n";
    const std::string process = report.images.empty() ? std::string("?") : report.images.front().name;
    text += "Process:         " + process + " [" + std::to_string(report.pid) + "]\n";
    text += "Identifier:      " + report.applicationIdentifier + "\n";
    text += "Version:         " + report.applicationVersion + "\n";
    // Zeroed first, so that the machine and system texts are empty if uname fails. They describe
    // the system on which this text is made.
    utsname system{};
    ::uname(&system);
    text += std::string("Code Type:       ") + system.machine + "\n";
    text += "Date/Time:       " + gmtText(report.time) + "\n";
    text += std::string("OS Version:      ") + system.sysname + " " + system.release + "\n";
    text += "Report Version:  104\n\n";
    text += std::string("Exception Type:  ") + signalName(report.signal) + "\n";
    text += "Exception Codes: signal " + std::to_string(report.signal) + "\n";
    text += "Crashed Thread:  0\n\n";
    if (!report.exceptionType.empty()) {
        text += "Application Specific Information:\n*** Terminating app due to uncaught exception '" +
                report.exceptionType + "', reason: '" + report.exceptionReason + "'\n\n";
    }
    // Running images by build id: a frame of an image that is the same build now can be named here.
    std::vector<platform::LoadedImage> running = symbolicate ? platform::loadedImages() : std::vector<platform::LoadedImage>{};
    text += "Thread 0 Crashed:\n";
    for (std::size_t i = 0; i < report.frames.size(); ++i) {
        const std::uintptr_t address = report.frames[i].address;
        const auto* image = report.imageFor(address);
        char index[24];
        std::snprintf(index, sizeof index, "%-4zu", i);
        text += index;
        if (!image) {
            text += "???                            " + hex(address) + "\n";
            continue;
        }
        char name[40];
        // The name is cut to 30 bytes and padded to the same width, which keeps the addresses in
        // one column and the result within the buffer. The full name follows after the address.
        std::snprintf(name, sizeof name, "%-30s ", image->name.substr(0, 30).c_str());
        // An image may be loaded elsewhere in each run, so only the distance from its base carries
        // over. Address 0x7001234 in an image at 0x7000000 gives 0x1234, printed as "+ 4660"; if
        // the same build now lies at 0x9000000, the lookup below asks for 0x9001234.
        const std::uintptr_t offset = address - image->base;
        text += name + hex(address) + " " + image->name + " + " + std::to_string(offset);
        if (symbolicate && !image->buildId.empty()) {
            for (const auto& now : running) {
                // The build id decides, not the name: in a different build the same offset could
                // belong to another function. The first match ends the search even when it yields
                // no symbol, and the line then stays without the "*" mark.
                if (now.buildId != image->buildId) continue;
                if (auto symbol = CrashReportSymbolication::symbolicateAddress(now.base + offset, image->name))
                    text += " (" + *symbol + ") *";
                break;
            }
        }
        text += "\n";
    }
    text += "\nBinary Images:\n";
    for (const auto& image : report.images) {
        text += hex(image.base) + " - " + hex(image.base + image.size) + " " + image.name + " <" +
                (image.buildId.empty() ? std::string("-") : image.buildId) + "> " + image.path + "\n";
    }
    return text;
}

std::vector<std::string> F2AppCrashGetBackTraceAsNSArray(int first) {
    return platform::Exception::currentCallStack(first);
}

// start() runs before the application so that the earlier crash is known before a new one can
// overwrite the marker file. Each handler writes to the console first, then records. A thrown
// object of a type not listed here is not caught and leaves this function.
int F2ApplicationMain(int argc, char** argv, const std::function<int(int, char**)>& runApplication) {
    F2AppCrashed::sharedInstance().start();
    try {
        return runApplication(argc, argv);
    } catch (const KXException& e) {
        diagnosticsConsole(std::string("KXException caught in main: ") + e.what());
        F2AppCrashed::sharedInstance().caughtKXException(e);
        return -1;
    } catch (const platform::Exception& e) {
        // The platform's own exceptions are of the standard family too, but keep their name and
        // reason in the record as the platform exceptions they are.
        diagnosticsConsole(std::string("std::exception caught in main: ") + e.what());
        F2AppCrashed::sharedInstance().caughtException(e);
        return -1;
    } catch (const std::exception& e) {
        diagnosticsConsole(std::string("std::exception caught in main: ") + e.what());
        F2AppCrashed::sharedInstance().caughtCxxException(e);
        return -1;
    }
}
