/*
 * Registers the home app with a factory that keeps its own copy of the migration, so it can create
 * the app after this function has returned, using the shared form of the context.
 */
#include "src/home/ui/App/KXAHomeModule.h"

#include "src/home/ui/App/F2HomeApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerHomeModule(KXAModuleRegistry& modules, F2HomePreferencesManager::Migration migration) {
    modules.addAppClass(F2HomeApp::kClassName,
                        {.shouldRegister = &F2HomeApp::shouldRegister,
                         .create = [migration](F2UserContext& context) -> std::shared_ptr<F2App> {
                             return F2HomeApp::initWithUserContext(context.sharedContext(), migration);
                         }});
}
