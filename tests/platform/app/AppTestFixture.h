#pragma once

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/app/PushService.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "testing/support/TempDir.h"

namespace app_test {

// A fresh device home, a fresh application, push service and device for each test; blocks a
// test left on the main queue run before the next test starts.
class AppTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DeviceHome::use(temp.path() / "home");
        resetAll();
    }
    void TearDown() override {
        platform::RunLoop::main().pump();
        resetAll();
    }

    static void resetAll() {
        platform::Application::resetForTesting();
        platform::PushService::resetForTesting();
        platform::Device::resetForTesting();
    }

    static bool pumpUntil(const std::function<bool()>& condition) {
        return platform::RunLoop::main().runUntil(condition, 5.0);
    }

    testing_support::TempDir temp;
};

}  // namespace app_test
