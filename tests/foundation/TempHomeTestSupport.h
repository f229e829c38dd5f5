#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"
#include "src/foundation/kxlib/KXSystemLog.h"
#include "src/foundation/logging/KXConsole.h"
#include "testing/support/TempDir.h"

namespace foundation_test {

// The application's real resources folder (KXA_RESOURCES, else the main bundle).
inline std::filesystem::path realResources() {
    if (const char* fromEnvironment = std::getenv("KXA_RESOURCES"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return platform::Bundle::main().path();
}

inline void writeText(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh device home and a bundle of the test's own for one test; the previous main bundle comes
// back afterwards. Log lines of the front end (every category, every level) and of the system log
// are collected.
class TempHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousBundle_ = platform::Bundle::main().path();
        platform::DeviceHome::use(dir_.path() / "home");
        std::filesystem::create_directories(bundle());
        platform::Bundle::setMain(bundle());

        kxConsole_resetForTesting();
        kxConsole_overrideConfig(platform::Value::dictionary(
            {{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
        kxConsole_installTap([this](LogLevelType, const std::string& text) { addLine(text); });
        KXSystemLog::setSink([this](const std::string& line) { addLine("SYSTEM: " + line); });
    }

    void TearDown() override {
        KXSystemLog::setSink({});
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
        platform::Bundle::setMain(previousBundle_);
    }

    std::filesystem::path home() const { return dir_.path() / "home"; }
    std::filesystem::path bundle() const { return dir_.path() / "bundle"; }

    // Copies resources of the real bundle into the test's bundle.
    void copyResources(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::filesystem::copy_file(realResources() / name, bundle() / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    // Rewrites the bundle's Info.plist and makes the bundle main again so that it is read anew.
    void setInfo(const platform::Value& info) {
        platform::PropertyList::writeFile(bundle() / "Info.plist", info);
        platform::Bundle::setMain(bundle());
    }

    std::vector<std::string> lines() {
        std::lock_guard guard(linesMutex_);
        return lines_;
    }
    std::size_t countLines(std::string_view part) {
        std::lock_guard guard(linesMutex_);
        return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }
    void clearLines() {
        std::lock_guard guard(linesMutex_);
        lines_.clear();
    }

    testing_support::TempDir dir_;

private:
    void addLine(const std::string& line) {
        std::lock_guard guard(linesMutex_);
        lines_.push_back(line);
    }

    std::filesystem::path previousBundle_;
    std::mutex linesMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

}  // namespace foundation_test
