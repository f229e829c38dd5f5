/*
 * Registers the flight app under its class name with two callbacks: one decides whether it is
 * registered, the other builds it from the user context's shared context.
 */
#include "src/flights/ui/KXAFlightsModule.h"

#include "src/flights/ui/App/F2DuzApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerFlightsModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2DuzApp::kClassName, {.shouldRegister = &F2DuzApp::shouldRegister,
                                               .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                   return std::make_shared<F2DuzApp>(context.sharedContext());
                                               }});
}
