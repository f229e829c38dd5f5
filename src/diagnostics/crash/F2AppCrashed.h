#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/diagnostics/crash/F2AppCrashInfo.h"

class F2Metrics;
class KXException;

namespace platform {
class Exception;
struct CrashReport;
namespace ui {
class ViewController;
}
}  // namespace platform

// Keeps track of the ways the program can end abnormally and hands what it learns to the usage
// metrics, whose crash texts land in the crash log: a marker file ("crashed_app.f2" in the caches
// folder) written when an exception escapes the run loop, and the crash reporter's pending report
// of a signal or uncaught exception, turned into a crash text when the metrics are handed in.
// One per process; main thread.
class F2AppCrashed {
public:
    static F2AppCrashed& sharedInstance();
    // A fresh instance (tests: one per home).
    static void resetForTesting();

    void start();
    void setLastRunApp(const std::string& app);
    void setTopViewController(const std::string& description);
    // "<class address>" of the controller.
    void setTopViewController(const std::shared_ptr<platform::ui::ViewController>& controller);
    // Keeps the metrics and hands over a pending native report; the first call in a process also
    // switches the crash reporter on.
    void setMetrics(std::shared_ptr<F2Metrics> metrics);
    void caughtException(const platform::Exception& exception);
    void caughtCxxException(const std::exception& exception);
    void caughtKXException(const KXException& exception);
    bool hadACrash() const;
    void clearLastCrash();

    std::string messageForBuildType() const { return {}; }
    std::string messageForCrash(const F2AppCrashInfo& info) const;
    std::filesystem::path filePathForSave() const;

    const F2AppCrashInfo& crashInfo() const { return crashInfo_; }
    void setCrashInfo(const F2AppCrashInfo& info) { crashInfo_ = info; }
    const F2AppCrashInfo& lastCrashInfo() const { return lastCrashInfo_; }
    void setLastCrashInfo(const F2AppCrashInfo& info) { lastCrashInfo_ = info; }
    const std::filesystem::path& filePath() const { return filePath_; }
    const std::shared_ptr<F2Metrics>& metrics() const { return metrics_; }

    // Whether a report was made by this very build: same bundle identifier and version, and every
    // image loaded now with a build id is listed with that id.
    static bool crashMatchesRunningApp(const platform::CrashReport& report);
    // The report as text, in the layout of docs/diagnostics.md.
    static std::string crashReportText(const platform::CrashReport& report, bool symbolicate);

    F2AppCrashed();

private:
    void recordCaught(int type, const std::string& name, const std::string& reason,
                      const std::vector<std::string>& callStack, const std::string& errorId,
                      const std::string& typeName);

    F2AppCrashInfo crashInfo_;
    F2AppCrashInfo lastCrashInfo_;
    std::filesystem::path filePath_;
    std::shared_ptr<F2Metrics> metrics_;
    bool reporterSwitchedOn_ = false;
};

// The program's entry: starts the crash bookkeeping, runs the application and guards it: an
// escaping KXException or std::exception is written to the crash marker file and the console
// ("KXException caught in main: %s", "std::exception caught in main: %s") and gives -1.
int F2ApplicationMain(int argc, char** argv, const std::function<int(int, char**)>& runApplication);

// The calling thread's stack as symbol lines, from line `first` on.
std::vector<std::string> F2AppCrashGetBackTraceAsNSArray(int first);
