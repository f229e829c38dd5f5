#include "src/home/hints/KXAHintsModule.h"

#include "src/home/hints/F2EducationApp.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerHintsModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2EducationApp::kClassName,
                        {.shouldRegister = {},
                         .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                             return F2EducationApp::initWithUserContext(context.sharedContext());
                         }});
}

void installHintsComposition(F2UserContextHooks& hooks) {
    hooks.connectEducationPopoverManager = [](F2UserContext& context, bool connect) {
        const auto& manager = context.educationPopoverManager();
        if (!manager) return;
        if (connect) {
            manager->setPrefManager(context.tarvoPrefManager(), context.keyValueStore());
        } else {
            manager->setPrefManager(nullptr, nullptr);
        }
    };
}
