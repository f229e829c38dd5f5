// The memory watch logs the resident set on its interval of the platform clock while started.

#include <gtest/gtest.h>

#include "src/shell/core/TarvoPerfTools/TarvoPerfToolsMemoryWatch.h"

namespace {

TEST(TarvoPerfToolsMemoryWatchTest, WatchesFromStartToStopWithOneTimer) {
    auto watch = TarvoPerfToolsMemoryWatch::create();
    EXPECT_FALSE(watch->isWatching());
    EXPECT_GT(watch->logMemory(), 0u) << "the process has a resident set";

    watch->start();
    watch->start();
    EXPECT_TRUE(watch->isWatching());

    watch->stop();
    EXPECT_FALSE(watch->isWatching());
    watch->start();
    watch.reset();  // releasing the watch ends its timer
}

}  // namespace
