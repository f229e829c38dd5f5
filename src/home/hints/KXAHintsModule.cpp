#include "src/home/hints/KXAHintsModule.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/home/hints/F2EducationApp.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/hints/F2EducationPopoverMode.h"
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
            return;
        }
        if (platform::isMainThread()) {
            manager->setPrefManager(nullptr, nullptr);
            return;
        }
        // The last hold on a signed-out user's context can go on a transport thread (an observer
        // list being walked): the manager's views are the main thread's, so it lets go there,
        // unless a newer session attached its own preferences meanwhile.
        std::weak_ptr<KXATarvoPrefManager> leaving = context.tarvoPrefManager();
        platform::dispatch::Queue::main()->async([manager, leaving] {
            auto current = manager->prefManager();
            if (!current || current == leaving.lock()) manager->setPrefManager(nullptr, nullptr);
        });
    };
    hooks.holdHintsWithoutDismissAll = [](F2UserContext& context) {
        if (const auto& manager = context.educationPopoverManager()) manager->setMode(F2EducationPopoverMode::create(false));
    };
}
