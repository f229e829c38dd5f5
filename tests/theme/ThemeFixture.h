#pragma once

#include <memory>
#include <string>

#include "testing/harness/ScreenHarness.h"

// A harness of the given idiom and system version, with the device's version read afresh and no
// current theme before and after.
testing_support::ScreenHarness::Options themeOptions(bool pad, const std::string& systemVersion = "12.0");

class ThemeScope {
public:
    explicit ThemeScope(const testing_support::ScreenHarness::Options& options);
    ~ThemeScope();
    testing_support::ScreenHarness& harness() { return *harness_; }

private:
    std::unique_ptr<testing_support::ScreenHarness> harness_;
};
