/*
 * Adds the settings app to the module registry under its class name; the creation callback holds
 * its own copy of the tablet stack maker, so it can run long after registration.
 */
#include "src/settings/screens/KXASettingsModule.h"

#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerSettingsModule(KXAModuleRegistry& modules, F2SettingsApp::PadAppStackMaker padAppStackMaker) {
    modules.addAppClass(F2SettingsApp::kClassName,
                        {.shouldRegister = {},
                         .create = [padAppStackMaker](F2UserContext& context) -> std::shared_ptr<F2App> {
                             return F2SettingsApp::initWithUserContext(context.sharedContext(), padAppStackMaker);
                         }});
}
