#include "src/events/ui/KXAEventsModule.h"

#include "src/events/ui/App/F2EVTSApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerEventsModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2EVTSApp::kClassName, {.shouldRegister = {},
                                                .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                    return std::make_shared<F2EVTSApp>(context.sharedContext());
                                                }});
}
