/*
 * Registers the ticket app under its class name with two callbacks, one deciding from the user
 * context whether the app applies, the other creating it with that context's shared pointer.
 */
#include "src/tickets/ui/KXATicketsModule.h"

#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/tickets/ui/F2DUVOApp.h"

void registerTicketsModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2DUVOApp::kClassName, {.shouldRegister = &F2DUVOApp::shouldRegister,
                                                .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                    return std::make_shared<F2DUVOApp>(context.sharedContext());
                                                }});
}
