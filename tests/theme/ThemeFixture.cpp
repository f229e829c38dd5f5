/*
 * Builds harness options and wraps a harness in resets of two values that outlive a test, the
 * device version and the current theme.
 */
#include "tests/theme/ThemeFixture.h"

#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/F2Theme/KXTheme.h"

testing_support::ScreenHarness::Options themeOptions(bool pad, const std::string& systemVersion) {
    auto options = pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone();
    options.systemVersion = systemVersion;
    return options;
}

ThemeScope::ThemeScope(const testing_support::ScreenHarness::Options& options)
    : harness_(std::make_unique<testing_support::ScreenHarness>(options)) {
    F2DeviceSystemVersionResetForTesting();
    KXTheme::setTheme(nullptr);
}

ThemeScope::~ThemeScope() {
    // The theme goes while its harness still exists, and the version is reset last, once the
    // harness is gone.
    KXTheme::setTheme(nullptr);
    harness_.reset();
    F2DeviceSystemVersionResetForTesting();
}
