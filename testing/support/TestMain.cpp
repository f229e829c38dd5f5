#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/dispatch/ProcessEnd.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "platform/security/CryptoLifetime.h"
#include "testing/support/TempDir.h"

namespace {

// The cases of a suite share one process (CTest runs one per suite), so what one case leaves in
// the process's global state must not reach the next: after each case the main run loop runs the
// blocks still queued and drops leftover timers, delayed performs and sources (an exception of
// such a block ends the run, naming the case), the clock is the real one again and the
// device home is forgotten (the case's temporary home is gone by then). Fixtures put back what
// they changed themselves; this is the floor under them.
class TestMainResetBetweenCases : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        try {
            platform::RunLoop::main().resetForTesting();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s.%s: a block it left on the main run loop threw: %s\n", test.test_suite_name(),
                         test.name(), error.what());
            std::abort();
        }
        platform::Clock::useReal();
        platform::DeviceHome::resetForTesting();
    }
};

}  // namespace

#if defined(__SANITIZE_THREAD__)
// Pango matches fonts on a thread of its own and hands the patterns it saved there to the
// caller's thread through GLib's locks, which ThreadSanitizer cannot see (GLib and fontconfig are
// not built for it): every read of those strings would read as a race. Only reports whose writer
// is fontconfig saving a pattern value are passed over; our own use of pango is still checked.
// The runtime reads this from the program itself, not from the libraries it loads.
extern "C" const char* __tsan_default_suppressions() { return "race:FcValueSave\n"; }
#endif

int main(int argc, char** argv) {
    platform::security::keepCryptoLibraryUntilExit();
    ::testing::InitGoogleTest(&argc, argv);
    // A case that uses the device home without choosing one gets a temporary home of this
    // process, never the user's own.
    std::unique_ptr<testing_support::TempDir> home;
    if (const char* chosen = std::getenv("KXA_HOME"); !chosen || !*chosen) {
        home = std::make_unique<testing_support::TempDir>();
        ::setenv("KXA_HOME", home->path().c_str(), 1);
    }
    // The bundle: CTest names it; a test program run by hand finds the checkout's resources/ above
    // itself (build folders live inside the checkout).
    if (const char* chosen = std::getenv("KXA_RESOURCES"); !chosen || !*chosen) {
        std::error_code error;
        for (auto dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path(); !dir.empty();
             dir = dir == dir.parent_path() ? std::filesystem::path() : dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "resources" / "R2Ezo.bundle", error)) {
                ::setenv("KXA_RESOURCES", (dir / "resources").c_str(), 1);
                break;
            }
        }
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestMainResetBetweenCases);
    const int status = RUN_ALL_TESTS();
    // A test program ends as kxa does (docs/startup.md, "Quitting"): the queues run what the last
    // cases gave them and the process's threads end before the statics they may use are
    // destroyed. A thread a case left running is named, and the program leaves without
    // destroying them.
    if (const auto running = platform::endProcessThreads(10); !running.empty()) {
        std::string names;
        for (const auto& name : running) names += (names.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "Threads still running at the end of the test program (left by a case): %s\n",
                     names.c_str());
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
    }
    return status;
}
