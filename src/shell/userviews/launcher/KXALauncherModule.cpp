/*
 * Adds the launcher app to the registry under its class name, with a function that makes one for a
 * given user context.
 */
#include "src/shell/userviews/launcher/KXALauncherModule.h"

#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/userviews/launcher/F2LauncherApp.h"

void registerLauncherModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2LauncherApp::kClassName,
                        {.shouldRegister = {},
                         .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                             // The app's constructor takes a shared pointer, not a reference.
                             return std::make_shared<F2LauncherApp>(context.sharedContext());
                         }});
}
