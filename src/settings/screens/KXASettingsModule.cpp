#include "src/settings/screens/KXASettingsModule.h"

#include "src/settings/screens/App/F2SettingsApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerSettingsModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2SettingsApp::kClassName,
                        {.shouldRegister = {},
                         .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                             return F2SettingsApp::initWithUserContext(context.sharedContext());
                         }});
}
