/*
 * Puts the service desk's app class into the module registry as a pair of callbacks: a predicate
 * for whether to register it, and a factory that builds it from the context's shared pointer.
 */
#include "src/servicedesk/ui/KXAServiceDeskModule.h"

#include "src/servicedesk/ui/F2SdskApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerServiceDeskModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2SdskApp::kClassName, {.shouldRegister = &F2SdskApp::shouldRegister,
                                                .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                    return std::make_shared<F2SdskApp>(context.sharedContext());
                                                }});
}
