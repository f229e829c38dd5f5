/*
 * Registers the app class and the factory that builds it for a user.
 */
#include "src/economic/ui/KXAEconomicModule.h"

#include "src/economic/ui/App/F2ECOApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerEconomicModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2ECOApp::kClassName, {.shouldRegister = {},
                                               .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                   // The app is built from the context's shared
                                                   // context, not from the context reference itself.
                                                   return std::make_shared<F2ECOApp>(context.sharedContext());
                                               }});
}
