// The memory watch logs the resident set on its interval of the platform clock while started.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/core/TarvoPerfTools/TarvoPerfToolsMemoryWatch.h"

namespace {

class TarvoPerfToolsMemoryWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{1'700'000'000});
        kxConsole_overrideConfig(platform::Value::dictionary(
            {{"MEMORY", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}, {"logfileLevel", "NONE"}})}}));
        kxConsole_installTap([this](LogLevelType, const std::string& text) {
            if (text.find("Resident memory: ") != std::string::npos) lines_.push_back(text);
        });
    }
    void TearDown() override {
        kxConsole_resetForTesting();
        platform::Clock::useReal();
    }
    // The lines logged while the clock moves on by `seconds`, the loop's timers firing at their times.
    std::size_t linesOver(double seconds) {
        lines_.clear();
        platform::RunLoop::main().advance(seconds);
        return lines_.size();
    }

    std::vector<std::string> lines_;
};

TEST_F(TarvoPerfToolsMemoryWatchTest, WatchesFromStartToStopWithOneTimer) {
    auto watch = TarvoPerfToolsMemoryWatch::create();
    EXPECT_FALSE(watch->isWatching());
    EXPECT_GT(watch->logMemory(), 0u) << "the process has a resident set";
    EXPECT_EQ(linesOver(TarvoPerfToolsMemoryWatch::kInterval * 2), 0u) << "not started";

    watch->start();
    watch->start();
    EXPECT_TRUE(watch->isWatching());
    EXPECT_EQ(linesOver(TarvoPerfToolsMemoryWatch::kInterval - 1), 0u);
    EXPECT_EQ(linesOver(1), 1u) << "one timer, at the interval";
    EXPECT_EQ(linesOver(TarvoPerfToolsMemoryWatch::kInterval * 3), 3u);

    watch->stop();
    EXPECT_FALSE(watch->isWatching());
    EXPECT_EQ(linesOver(TarvoPerfToolsMemoryWatch::kInterval * 2), 0u);
    watch->start();
    watch.reset();  // releasing the watch ends its timer
    EXPECT_EQ(linesOver(TarvoPerfToolsMemoryWatch::kInterval * 2), 0u);
}

}  // namespace
