#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/foundation/Clock.h"
#include "src/foundation/logging/KXLog.h"
#include "src/foundation/logging/StandardErrorLoggingProvider.h"
#include "tests/foundation/RecordingDiagnostics.h"

using logging_test::RecordingConsole;
using logging_test::RecordingDiagnostics;

namespace {

class KXLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        KXLog::setLoggingProvider(console_);
        KXLog::setDiagnosticsProvider(diagnostics_);
    }
    void TearDown() override {
        KXLog::waitForLogFileQueue();
        KXLog::setLoggingProvider(nullptr);
        KXLog::setDiagnosticsProvider(nullptr);
        platform::Clock::useReal();
    }

    std::shared_ptr<RecordingConsole> console_ = std::make_shared<RecordingConsole>();
    std::shared_ptr<RecordingDiagnostics> diagnostics_ = std::make_shared<RecordingDiagnostics>();
};

std::string kxLogTestLocalStamp(double seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d %02d:%02d:%02d ", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
    return stamp;
}

}  // namespace

TEST_F(KXLogTest, LineCarriesLocalTimeLevelAndText) {
    const double january15 = 1705320000.0;  // 2024-01-15 12:00:00 UTC: January in every zone
    platform::Clock::useVirtual(platform::Date{january15});
    KXLog::log(true, false, false, LogLevelType::INFO, "hello");
    ASSERT_EQ(console_->lines().size(), 1u);
    const std::string line = console_->lines()[0];
    EXPECT_EQ(line, kxLogTestLocalStamp(january15) + "INFO> hello");
    EXPECT_EQ(line.substr(0, 3), "01/") << "January shows as 01";
}

TEST_F(KXLogTest, LevelNamesAndALevelOutsideTheTable) {
    platform::Clock::useVirtual(platform::Date{1705320000.0});
    const std::string stamp = kxLogTestLocalStamp(1705320000.0);
    struct Case {
        int level;
        const char* prefix;
    };
    for (const Case c : {Case{0, "ALWAYS> "}, Case{1, "ERROR> "}, Case{2, "WARN> "}, Case{3, "INFO> "}, Case{4, "DEBUG> "},
                         Case{7, "> "}, Case{-1, "> "}}) {
        KXLog::log(true, false, false, static_cast<LogLevelType>(c.level), "t");
        EXPECT_EQ(console_->lines().back(), stamp + c.prefix + "t") << c.level;
    }
}

TEST_F(KXLogTest, LongTextIsCutToA4095ByteLine) {
    const std::string text(5000, 'x');
    KXLog::log(true, true, false, LogLevelType::WARN, text.c_str());
    ASSERT_EQ(console_->lines().size(), 1u);
    EXPECT_EQ(console_->lines()[0].size(), 4095u);
    const auto files = diagnostics_->waitFor(1);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].line, console_->lines()[0]);
}

TEST_F(KXLogTest, FileLinesGoOffTheCallersThreadInOrderToTheirLog) {
    for (int i = 0; i < 200; ++i) {
        const std::string text = "line " + std::to_string(i);
        KXLog::log(false, true, i % 3 == 0, i % 2 == 0 ? LogLevelType::WARN : LogLevelType::DEBUG, text.c_str());
    }
    const auto entries = diagnostics_->waitFor(200);
    ASSERT_EQ(entries.size(), 200u);
    EXPECT_TRUE(console_->lines().empty());
    for (int i = 0; i < 200; ++i) {
        const auto& e = entries[static_cast<std::size_t>(i)];
        EXPECT_TRUE(e.line.ends_with("> line " + std::to_string(i))) << e.line;
        EXPECT_EQ(e.transport, i % 3 == 0);
        if (!e.transport) {
            EXPECT_EQ(e.level, i % 2 == 0 ? LogLevelType::WARN : LogLevelType::DEBUG);
        }
        EXPECT_NE(e.thread, std::this_thread::get_id());
    }
}

TEST_F(KXLogTest, LinesWithoutAProviderAreDroppedAndAQueuedLineGoesToTheProviderOfItsTurn) {
    KXLog::setDiagnosticsProvider(nullptr);
    KXLog::log(false, true, false, LogLevelType::ERROR, "nowhere");
    KXLog::setDiagnosticsProvider(diagnostics_);
    KXLog::log(false, true, false, LogLevelType::ERROR, "somewhere");
    const auto entries = diagnostics_->waitFor(1);
    KXLog::waitForLogFileQueue();
    ASSERT_EQ(diagnostics_->entries().size(), 1u);
    EXPECT_TRUE(entries[0].line.ends_with("somewhere"));

    // A provider that holds the log file's queue on its first line, so that the next line waits
    // in the queue while the provider is replaced.
    struct HoldingDiagnostics : RecordingDiagnostics {
        std::mutex holdMutex;  // guards held and released
        std::condition_variable changed;
        bool held = false;
        bool released = false;
        void logGeneral(LogLevelType level, const std::string& line) override {
            RecordingDiagnostics::logGeneral(level, line);
            std::unique_lock lock(holdMutex);
            held = true;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
        }
    };
    auto holding = std::make_shared<HoldingDiagnostics>();
    auto next = std::make_shared<RecordingDiagnostics>();
    KXLog::setDiagnosticsProvider(holding);
    KXLog::log(false, true, false, LogLevelType::ERROR, "first");
    {
        std::unique_lock lock(holding->holdMutex);
        ASSERT_TRUE(holding->changed.wait_for(lock, std::chrono::seconds(5), [&] { return holding->held; }));
    }
    KXLog::log(false, true, false, LogLevelType::ERROR, "queued");
    KXLog::setDiagnosticsProvider(next);
    {
        std::lock_guard lock(holding->holdMutex);
        holding->released = true;
    }
    holding->changed.notify_all();
    const auto queued = next->waitFor(1);
    KXLog::waitForLogFileQueue();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_TRUE(queued[0].line.ends_with("queued")) << "the provider current when the line's turn comes writes it";
    EXPECT_EQ(holding->entries().size(), 1u);

    KXLog::setLoggingProvider(nullptr);
    KXLog::log(true, false, false, LogLevelType::ERROR, "no console");  // dropped, no failure
    EXPECT_TRUE(console_->lines().empty());
}

TEST(StandardErrorLoggingProviderTest, WritesEachLineWholeWithALineBreak) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    {
        StandardErrorLoggingProvider provider(fds[1]);
        provider.logLine("first line");
        provider.logLine(std::string(3000, 'y'));
    }
    ::close(fds[1]);
    std::string written;
    char buffer[1024];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) written.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    EXPECT_EQ(written, "first line\n" + std::string(3000, 'y') + "\n");
}
