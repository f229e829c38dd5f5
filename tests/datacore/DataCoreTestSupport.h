#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/DeviceHome.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "src/foundation/logging/KXConsole.h"
#include "testing/support/TempDir.h"

namespace datacore_test {

// A fresh device home and keychain for one test, with every log line (all categories, all
// levels) collected so that a test can check what was, and was not, written.
class DataCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DeviceHome::use(dir_.path() / "home");
        keychain_ = platform::security::MemoryKeychain::create();
        platform::security::Keychain::setShared(keychain_);
        kxConsole_resetForTesting();
        kxConsole_overrideConfig(platform::Value::dictionary(
            {{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
        kxConsole_installTap([this](LogLevelType, const std::string& text) {
            std::lock_guard guard(linesMutex_);
            lines_ += text;
            lines_ += '\n';
        });
    }

    void TearDown() override {
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
        platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
    }

    std::filesystem::path scratch(const std::string& name) const { return dir_.path() / name; }

    std::string logText() {
        std::lock_guard guard(linesMutex_);
        return lines_;
    }

    testing_support::TempDir dir_;
    std::shared_ptr<platform::security::MemoryKeychain> keychain_;

private:
    std::mutex linesMutex_;  // guards lines_
    std::string lines_;
};

}  // namespace datacore_test
