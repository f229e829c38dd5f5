// The composition root connects the modules' app classes to the shell: apps registered through the
// module registry are the ones the user's app registry can make.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/app/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/Applications/F2DefaultApps.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/startup/KXAModules.h"
#include "src/startup/KXAShellComposition.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/Frame/DefaultAppsTable.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

TEST(ShellCompositionTest, AppClassesOfModulesReachTheShellsRegistry) {
    KXAModuleRegistry modules;
    const auto hooks = installShellComposition(modules);
    ASSERT_TRUE(hooks.appClasses);
    modules.addAppClass("F2NewsApp", {.shouldRegister = {}, .create = [](F2UserContext&) { return std::shared_ptr<F2App>(); }});
    EXPECT_TRUE(hooks.appClasses->appClass("F2NewsApp"));
    EXPECT_FALSE(hooks.appClasses->appClass("F2MailApp"));
}

TEST(ShellCompositionTest, TheModuleListRegistersTheSettingsApp) {
    KXAModuleRegistry modules;
    const auto hooks = installShellComposition(modules);
    registerAllModules(modules);
    EXPECT_TRUE(hooks.appClasses->appClass("F2SettingsApp"));
}

// Every built-in app of the default list exists, and its own class decides by device and firm as
// the list says (the alerts app, which follows a synced preference, aside).
TEST(ShellCompositionTest, TheBuiltInAppClassesFollowTheDeviceAndFirmRulesOfTheDefaultList) {
    using Options = testing_support::ScreenHarness::Options;
    const std::tuple<const char*, Options, std::int64_t> cases[] = {
        {"phone, outside firm", Options::phone(), 7},
        {"pad, firm 9001", Options::pad(), 9001},
        {"pad, outside firm", Options::pad(), 9700},
    };
    for (const auto& [label, options, firm] : cases) {
        SCOPED_TRACE(label);
        testing_support::ScreenHarness harness(options);
        auto& defaults = platform::UserDefaults::standard();
        defaults.set("userKey", platform::Value("alice"));
        defaults.set("uuidKey", platform::Value(std::int64_t{4242}));
        defaults.set("firmIdKey", platform::Value(firm));
        KXAModuleRegistry modules;
        const auto hooks = installShellComposition(modules);
        registerAllModules(modules);
        auto context = F2UserContext::create({}, {});
        for (const auto& className : F2DefaultApps::builtInAppClassNames()) {
            const auto* appClass = hooks.appClasses->appClass(className);
            if (className == "F2ACApp") continue;
            if (className == "F2CrashApp" || className == "F2DebugApp") {
                // Never offered: a build without the class is as good.
                EXPECT_FALSE(appClass && (!appClass->shouldRegister || appClass->shouldRegister(*context))) << className;
                continue;
            }
            ASSERT_TRUE(appClass) << className;
            const bool registers = !appClass->shouldRegister || appClass->shouldRegister(*context);
            EXPECT_EQ(registers, F2DefaultApps::shouldRegisterBuiltInApp(className, *context)) << className;
        }
    }
}

// The real app classes, as the composition registers them, give a user the apps of the default
// list by device and firm, named as the list names them, in its order (without the alerts
// preference, no alerts app; the developer apps never by default).
TEST(ShellCompositionTest, TheRealAppClassesRegisterTheDefaultListByDeviceAndFirm) {
    using Options = testing_support::ScreenHarness::Options;
    const std::tuple<const char*, Options, std::int64_t> cases[] = {
        {"phone, outside firm", Options::phone(), 7},
        {"phone, firm 9001", Options::phone(), 9001},
        {"pad, firm 9001", Options::pad(), 9001},
        {"pad, firm 9700", Options::pad(), 9700},
    };
    for (const auto& [label, options, firm] : cases) {
        SCOPED_TRACE(label);
        testing_support::ScreenHarness harness(options);
        shell_frame_test::setStoredUser(4242, firm);
        KXAModuleRegistry modules;
        auto hooks = installShellComposition(modules);
        registerAllModules(modules);
        auto context = F2UserContext::create({}, hooks);
        F2DefaultApps::registerDefaultApps(*context, *context->appRegistry());
        const bool pad = options.idiom == platform::Device::Idiom::Pad;
        const auto expected = default_apps_table::expectedAppNames(pad, firm, false);
        const auto names = shell_frame_test::appNames(context->appRegistry()->apps());
        // The bundle's web packages follow the built-in apps.
        const std::vector<std::string> builtIn(names.begin(), names.begin() + std::min(names.size(), expected.size()));
        EXPECT_EQ(builtIn, expected);
    }
}

// Each feature fills its own entries of the quote's shared slot structs and keeps the others': after
// the whole module list, every entry of a linked feature is filled, whichever module ran last.
TEST(ShellCompositionTest, TheModuleListFillsEveryLinkedFeaturesQuoteEntries) {
    F2QuoteNewsSectionController::setSlots({});
    F2QuoteViewControllerPad::setPanelSlots({});
    KXAModuleRegistry modules;
    installShellComposition(modules);
    registerAllModules(modules);

    const auto& sections = F2QuoteNewsSectionController::slots();
    const std::pair<const char*, bool> phone[] = {
        {"news", bool(sections.news)},
        {"events", bool(sections.events)},
        {"filings", bool(sections.filings)},
        {"management", bool(sections.management)},
        {"recommendations", bool(sections.recommendations)},
        {"marketMap", bool(sections.marketMap)},
    };
    for (const auto& [entry, filled] : phone) EXPECT_TRUE(filled) << "phone section " << entry;
    const auto& panels = F2QuoteViewControllerPad::panelSlots();
    const std::pair<const char*, bool> pad[] = {
        {"news", bool(panels.news)},
        {"events", bool(panels.events)},
        {"management", bool(panels.management)},
        {"filings", bool(panels.filings)},
        {"marketMap", bool(panels.marketMap)},
        {"recommendationsAvailable", bool(panels.recommendationsAvailable)},
        {"recommendationsAvailabilityChanged", bool(panels.recommendationsAvailabilityChanged)},
        {"recommendations", bool(panels.recommendations)},
        {"coverageCore", bool(panels.coverageCore)},
        {"developments", bool(panels.developments)},
    };
    for (const auto& [entry, filled] : pad) EXPECT_TRUE(filled) << "pad panel " << entry;
    F2QuoteNewsSectionController::setSlots({});
    F2QuoteViewControllerPad::setPanelSlots({});
}

}  // namespace
