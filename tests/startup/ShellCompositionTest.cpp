// The composition root connects the modules' app classes to the shell: apps registered through the
// module registry are the ones the user's app registry can make.

#include <gtest/gtest.h>

#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/startup/KXAModules.h"
#include "src/startup/KXAShellComposition.h"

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

}  // namespace
