/*
 * Adds the Portfolios app class to the registry together with the factory that makes it.
 */
#include "src/portfolios/ui/KXAPortfoliosModule.h"

#include "src/portfolios/ui/Invocation/F2PRTApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerPortfoliosModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2PRTApp::kClassName, {.shouldRegister = {},
                                               .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                   // The factory captures nothing; each app is bound to
                                                   // the context passed in.
                                                   return std::make_shared<F2PRTApp>(context.sharedContext());
                                               }});
}
