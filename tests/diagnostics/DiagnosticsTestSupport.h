#pragma once

// A fresh device home, the virtual clock and the repository's bundle for the log-file tests, with
// every console line of the diagnostics core collected.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/logging/KXLog.h"
#include "src/foundation/logging/LoggingProvider.h"
#include "testing/support/TempDir.h"

namespace diagnostics_test {

class ConsoleRecorder : public LoggingProvider {
public:
    void logLine(std::string_view line) override {
        std::lock_guard guard(linesMutex_);
        lines_.emplace_back(line);
    }
    std::size_t count(std::string_view part) const {
        std::lock_guard guard(linesMutex_);
        return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }
    std::vector<std::string> lines() const {
        std::lock_guard guard(linesMutex_);
        return lines_;
    }

private:
    mutable std::mutex linesMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

class HomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DeviceHome::use(dir_.path() / "home");
        platform::Clock::useVirtual(platform::Date{1394208309.042});  // 2014-03-07 16:05:09.042 GMT
        console_ = std::make_shared<ConsoleRecorder>();
        KXLog::setLoggingProvider(console_);
    }
    void TearDown() override {
        KXLog::setLoggingProvider(nullptr);
        platform::Clock::useReal();
    }

    std::filesystem::path logsFolder(const std::string& category) const {
        return dir_.path() / "home" / "Library" / "Caches" / "logs" / category;
    }
    std::vector<std::string> filesIn(const std::string& category) const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(logsFolder(category), ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string read(const std::string& category, const std::string& name) const {
        std::ifstream in(logsFolder(category) / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    testing_support::TempDir dir_;
    std::shared_ptr<ConsoleRecorder> console_;
};

}  // namespace diagnostics_test
