// The queue keys' retry schedule: 2 s doubling to 60 s, given up after five failures.

#include <gtest/gtest.h>

#include "src/startup/Levels/F2RetryBackoff.h"

namespace {

TEST(RetryBackoffTest, DelaysDoubleUpToTheCapAndTheFifthFailureEndsIt) {
    const F2RetryBackoff keys;
    const double expected[] = {2, 4, 8, 16, 32, 60, 60};
    for (int failures = 1; failures <= 7; ++failures)
        EXPECT_EQ(keys.delayAfter(failures), expected[failures - 1]) << failures;
    EXPECT_FALSE(keys.exhausted(4));
    EXPECT_TRUE(keys.exhausted(5));
}

}  // namespace
