#include "platform/foundation/ThreadChecker.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(ThreadChecker, BindsToItsThreadAndRebindsAfterDetach) {
    platform::ThreadChecker checker;
    EXPECT_TRUE(checker.calledOnValidThread());
    EXPECT_TRUE(platform::ThreadChecker::onMainThread());
    bool elsewhere = true, mainElsewhere = true;
    std::thread([&] {
        elsewhere = checker.calledOnValidThread();
        mainElsewhere = platform::ThreadChecker::onMainThread();
    }).join();
    EXPECT_FALSE(elsewhere);
    EXPECT_FALSE(mainElsewhere);

    checker.detach();
    std::thread([&] { elsewhere = checker.calledOnValidThread(); }).join();
    EXPECT_TRUE(elsewhere) << "the first thread to check after a detach owns it";
    EXPECT_FALSE(checker.calledOnValidThread());
}

}  // namespace
