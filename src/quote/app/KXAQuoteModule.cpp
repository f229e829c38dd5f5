/*
 * Hands the module registry the security app's class name and a factory that builds the app with
 * the shared context taken from the user context passed in.
 */
#include "src/quote/app/KXAQuoteModule.h"

#include "src/quote/app/F2SecurityApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerQuoteModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2SecurityApp::kClassName,
                        {.shouldRegister = {},
                         .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                             return std::make_shared<F2SecurityApp>(context.sharedContext());
                         }});
}
