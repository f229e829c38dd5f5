/*
 * Lets child processes crash and has the parent read what they left on disk, as the next launch of
 * the app would. Two trails are covered: the marker file, written when an exception is caught
 * around the run loop, and the pending report, written when the process dies of a signal.
 * F2AppCrashed picks up either one at start() and passes a pending report on once metrics are set.
 * Further tests check the report parser, the limits of the crash record and symbolication without
 * any child process.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/app/CrashReporter.h"
#include "platform/app/Exception.h"
#include "platform/ui/ViewController.h"
#include "src/diagnostics/crash/CrashReportSymbolication.h"
#include "src/diagnostics/crash/F2AppCrashInfo.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "tests/diagnostics/DiagnosticsTestSupport.h"

namespace {

// Runs `body` in a child process; returns its wait status.
int inChild(const std::function<void()>& body) {
    // The child is a copy of the test process, so it sees the fixture's state and writes to the
    // same files; what it changes in memory is lost to the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        // A body that returns ends with status 0, which the callers' WIFSIGNALED checks reject.
        // The child leaves through _exit, so it neither runs the parent's exit handlers nor goes
        // on with the remaining tests.
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// An exception that nothing catches: it ends in std::terminate.
void escapeThroughTerminate() {
    // The throw happens on a thread of its own because an exception that leaves a thread function
    // goes straight to std::terminate, while gtest may catch one thrown in the test body.
    std::thread([] { throw std::runtime_error("left through terminate"); }).join();
}

class CrashTest : public diagnostics_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // Both objects are shared by the whole process, so state from an earlier test would
        // otherwise show up here.
        F2AppCrashed::resetForTesting();
        platform::CrashReporter::resetForTesting();
    }
    void TearDown() override {
        F2AppCrashed::resetForTesting();
        HomeTest::TearDown();
    }
    std::string crashLog(DiagnosticsProvider& provider) { return provider.logDump(DiagnosticsProvider::Crashes); }
    // The crash texts the metrics hand on, as the next launch sees them.
    std::string handOver() {
        auto provider = std::make_shared<DiagnosticsProvider>(DiagnosticsProvider::DeviceStrings{"1", "t", "m", "o"});
        auto metrics = F2Metrics::initWithUserTransport(nullptr, provider, std::string(32, '\x33'));
        // start() has to come first: it takes in the last crash, which setMetrics() then passes on
        // and clears from the reporter. The checks are EXPECT because a fatal assertion cannot be
        // used in a function that returns a value.
        F2AppCrashed::sharedInstance().start();
        EXPECT_EQ(F2AppCrashed::sharedInstance().lastCrashInfo().name(), "UNKNOWN");
        F2AppCrashed::sharedInstance().setMetrics(metrics);
        EXPECT_FALSE(platform::CrashReporter::shared().hasPendingCrashReport());
        return crashLog(*provider);
    }
};

TEST_F(CrashTest, AnExceptionEscapingTheRunLoopLeavesTheMarkerAndMinusOne) {
    // Each run function stands in for the run loop and throws at once. The expected name is empty
    // unless the exception type carries one.
    const struct {
        std::function<int(int, char**)> run;
        const char* type;
        const char* name;
        const char* console;
    } cases[] = {
        {[](int, char**) -> int { throw std::runtime_error("disk full"); }, "C++Exception", "",
         "std::exception caught in main: disk full"},
        {[](int, char**) -> int { throw KXException("disk full"); }, "KXException", "", "KXException caught in main: disk full"},
        // The platform's exceptions keep their name beside the reason.
        {[](int, char**) -> int { throw platform::Exception("F2CrashSegue", "disk full"); }, "NSException", "F2CrashSegue",
         "std::exception caught in main: F2CrashSegue: disk full"},
    };
    for (const auto& c : cases) {
        const int status = inChild([&] {
            // The expected result is -1, and -1 & 0xff is 255, the exit status the parent looks
            // for.
            const int result = F2ApplicationMain(0, nullptr, c.run);
            // The console line was heard in this process: status 3 says it was missing.
            ::_exit(console_->count(c.console) == 1 ? result & 0xff : 3);
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 255) << "3: the console did not show \"" << c.console << "\"";
        // Reads the marker into a fresh record, so that the file itself is checked and not the
        // state of the shared object.
        F2AppCrashInfo info;
        ASSERT_TRUE(info.loadFromFile(F2AppCrashed::sharedInstance().filePathForSave()));
        EXPECT_EQ(info.crashTypeString(), c.type);
        EXPECT_EQ(info.name(), c.name);
        EXPECT_EQ(info.reason(), "disk full");
        // A record without a stack still has one blank line, so the text of the first line is
        // checked, not the number of lines.
        EXPECT_FALSE(info.callStackSymbols()[0].empty());
        // Forgets the state in memory but leaves the file, which makes the following start() act
        // like the next launch.
        F2AppCrashed::resetForTesting();
        F2AppCrashed::sharedInstance().start();
        EXPECT_TRUE(F2AppCrashed::sharedInstance().hadACrash());
        // Removes the file along with the state; otherwise the next case could read this marker.
        F2AppCrashed::sharedInstance().clearLastCrash();
        EXPECT_FALSE(F2AppCrashed::sharedInstance().hadACrash());
        EXPECT_FALSE(std::filesystem::exists(F2AppCrashed::sharedInstance().filePathForSave()));
    }
}

TEST_F(CrashTest, ACaughtExceptionGoesToTheCrashLogWithItsNameReasonStackAndMessage) {
    auto provider = std::make_shared<DiagnosticsProvider>(DiagnosticsProvider::DeviceStrings{"1", "t", "m", "o"});
    auto metrics = F2Metrics::initWithUserTransport(nullptr, provider, std::string(32, '\x33'));
    F2AppCrashed::sharedInstance().start();
    F2AppCrashed::sharedInstance().setMetrics(metrics);
    const platform::Exception exception("F2CrashSegue", "disk full");
    // With at least two lines, the comparison also covers the line breaks between them.
    ASSERT_GT(exception.callStackSymbols().size(), 1u);
    F2AppCrashed::sharedInstance().caughtException(exception);
    std::string stack;
    // Joins the lines with a break between them and none at the end, as the expected text goes on
    // with a space directly after the last line.
    for (const auto& line : exception.callStackSymbols()) stack += (stack.empty() ? "" : "\n") + line;
    const std::string head = "Error Id: EXCEPTION_APPCRASHED_NSEXCEPTION \nException Name: F2CrashSegue \nReason: disk full "
                             "\nCall Stack: \n" + stack + " \nMessage: ";
    const std::string log = crashLog(*provider);
    const auto at = log.find(head);
    ASSERT_NE(at, std::string::npos) << log;
    // The search starts behind the head, so the crash info has to belong to the message of this
    // entry.
    EXPECT_NE(log.find("Crash Info:\n===========\nType: NSException", at + head.size()), std::string::npos) << log;
}

TEST_F(CrashTest, ASignalLeavesAReportThatTheNextLaunchHandsOver) {
    const int status = inChild([] {
        F2AppCrashed::sharedInstance().setMetrics(nullptr);  // the first call switches the reporter on
        ::raise(SIGSEGV);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    ASSERT_TRUE(platform::CrashReporter::shared().hasPendingCrashReport());
    // A marker of a caught exception at the same launch is not read; it still goes with the record.
    F2AppCrashInfo marker;
    // handOver() expects the name UNKNOWN, so this one would be noticed if the marker were read in
    // place of the report.
    marker.setName("from the marker");
    ASSERT_TRUE(marker.saveToFile(F2AppCrashed::sharedInstance().filePathForSave()));
    const std::string log = handOver();
    F2AppCrashed::sharedInstance().clearLastCrash();
    EXPECT_FALSE(std::filesystem::exists(F2AppCrashed::sharedInstance().filePathForSave()));
    // The child is a fork of this very executable, so its build id matches and no warning is due.
    EXPECT_EQ(log.find("ATTENTION"), std::string::npos);
    EXPECT_NE(log.find("KXBuildType: Release\nKXCurrentAppVersion: "), std::string::npos);
    EXPECT_NE(log.find("Exception Type:  SIGSEGV\nException Codes: signal 11"), std::string::npos);
    EXPECT_NE(log.find("Thread 0 Crashed:\n0   "), std::string::npos);
    EXPECT_NE(log.find("\nBinary Images:\n"), std::string::npos);
}

TEST_F(CrashTest, AReportOfAnotherBuildIsHandedOverUnderAWarning) {
    const int status = inChild([] {
        platform::CrashReporter::shared().enable();
        escapeThroughTerminate();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    // std::terminate ends in abort(), hence SIGABRT and not the exception itself.
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    // Another build of the executable: its build id differs.
    const auto path = platform::CrashReporter::shared().folder() / "pending.kxcrash";
    std::string data = *platform::CrashReporter::shared().loadPendingCrashReportData();
    const auto image = data.find("\nimage ");
    ASSERT_NE(image, std::string::npos);
    // An image line reads "image start end id path". The offset 7 skips "\nimage ", and the two
    // nested searches step over start and end: in "image 0x0 0x100 abcd /bin/x" idStart lands on
    // "abcd". Only the first image is changed.
    const auto idStart = data.find(' ', data.find(' ', image + 7) + 1) + 1;
    data.replace(idStart, data.find(' ', idStart) - idStart, "0123456789abcdef");
    // The temporary stream is closed at the end of the statement, so the changed report is on disk
    // before handOver() reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
    const std::string log = handOver();
    EXPECT_EQ(log.rfind("ATTENTION: CRASH TRACE DOESN'T CORRESPOND TO THE RUNNING APP VERSION\n", 0), 0u);
    EXPECT_NE(log.find("Application Specific Information:\n*** Terminating app due to uncaught exception "
                       "'std::runtime_error', reason: 'left through terminate'"),
              std::string::npos);
}

TEST(CrashReportParseTest, OnlyCompleteReportsReadAndLimitsHold) {
    const std::string good = "KXCrashReport 1\napp a\nversion 1\npid 5\ntime 7\nsignal 11\nframe 0x10\n"
                             "image 0x0 0x100 abcd /bin/x y\nend\n";
    const auto report = platform::CrashReporter::parse(good);
    ASSERT_TRUE(report);
    // The path is the last field and takes the rest of the line, spaces included; the name is what
    // follows its last slash.
    EXPECT_EQ(report->images.at(0).path, "/bin/x y");
    EXPECT_EQ(report->imageFor(0x10)->name, "x y");
    // One bad line rejects the whole report: a wrong format number, a missing end, a frame without
    // 0x or without digits, a number that overflows, an image lacking fields, or an unknown
    // keyword.
    const char* const broken[] = {
        "", "KXCrashReport 2\nend\n", "KXCrashReport 1\napp a\n", "KXCrashReport 1\nframe 10\nend\n",
        "KXCrashReport 1\nframe 0x\nend\n", "KXCrashReport 1\nsignal 99999999999999999999999\nend\n",
        "KXCrashReport 1\nimage 0x0\nend\n", "KXCrashReport 1\nunknown x\nend\n",
    };
    for (const char* text : broken) EXPECT_FALSE(platform::CrashReporter::parse(text)) << text;
    // Too many frames are not an error: those past kMaxFrames are dropped and the report still
    // reads.
    std::string many = "KXCrashReport 1\n";
    for (int i = 0; i < 1000; ++i) many += "frame 0x1\n";
    EXPECT_EQ(platform::CrashReporter::parse(many + "end\n")->frames.size(), platform::CrashReporter::kMaxFrames);
}

TEST(CrashInfoTest, TheRecordKeepsTwentyLinesAndKnownKinds) {
    F2AppCrashInfo info;
    std::vector<std::string> lines;
    for (int i = 0; i < 25; ++i) lines.push_back("line " + std::to_string(i));
    info.setCallStackSymbols(lines);
    // The first twenty lines are kept, 0 to 19, and the rest are dropped.
    EXPECT_EQ(info.callStackSymbols().size(), 20u);
    EXPECT_EQ(info.callStackSymbols().back(), "line 19");
    // An empty list leaves the stored lines alone; only nullopt, below, resets them to a blank
    // line.
    info.setCallStackSymbols(std::vector<std::string>{});
    EXPECT_EQ(info.callStackSymbols().back(), "line 19");
    info.setCallStackSymbols(std::nullopt);
    EXPECT_EQ(info.callStackSymbols().front(), "");
    info.setCrashType(5);
    EXPECT_EQ(info.crashType(), 5);
    // An unknown kind is stored as 0 and shown as MISSING, and the earlier value 5 does not
    // survive it.
    info.setCrashType(9);
    EXPECT_EQ(info.crashTypeString(), "MISSING");
    EXPECT_EQ(info.crashType(), 0);
}

}  // namespace

namespace {

TEST_F(CrashTest, TheRecordNamesTheTopScreenAndTheLastApp) {
    auto& crashed = F2AppCrashed::sharedInstance();
    crashed.start();
    auto controller = std::make_shared<platform::ui::ViewController>();
    crashed.setTopViewController(controller);
    crashed.setLastRunApp("News");
    // The screen is described as its class name and an address within angle brackets.
    const std::string top = crashed.crashInfo().topViewController();
    EXPECT_EQ(top.front(), '<');
    EXPECT_NE(top.find(controller->className() + " 0x"), std::string::npos);
    EXPECT_NE(crashed.messageForCrash(crashed.crashInfo()).find("\nLast run app: News\nTop View Controller: " + top),
              std::string::npos);
    EXPECT_FALSE(crashed.hadACrash());  // a first launch: no marker, no report
}

// A marker that cannot be read still says the last run crashed, with nothing known of it.
TEST_F(CrashTest, AnUnreadableMarkerStillCountsAsACrash) {
    const auto path = F2AppCrashed::sharedInstance().filePathForSave();
    // Nothing has been saved yet in this test, so the folder may not exist.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "not a property list";
    F2AppCrashed::sharedInstance().start();
    EXPECT_TRUE(F2AppCrashed::sharedInstance().hadACrash());
    // Empty, in contrast to UNKNOWN for a pending report, and the kind is empty too instead of
    // MISSING.
    EXPECT_EQ(F2AppCrashed::sharedInstance().lastCrashInfo().name(), "");
    EXPECT_EQ(F2AppCrashed::sharedInstance().lastCrashInfo().crashTypeString(), "");
}

// The program's own executable is left for symbolication off the device: its name gives nothing,
// where another image's address is named.
TEST(CrashReportSymbolicationTest, TheProgramsOwnImageIsNotLookedUp) {
    // The same address is looked up under two image names, so the name alone decides the outcome.
    const auto address = reinterpret_cast<std::uintptr_t>(&::waitpid);
    EXPECT_TRUE(CrashReportSymbolication::symbolicateAddress(address, "libc.so.6"));
    EXPECT_FALSE(CrashReportSymbolication::symbolicateAddress(address, CrashReportSymbolication::kApplicationImageName));
}

}  // namespace
