/*
 * Tells the shell's registry, under the app's class name, how to decide whether the guide is
 * offered and how to build it from a user's shared context.
 */
#include "src/restaurants/ui/KXARestaurantsModule.h"

#include "src/restaurants/ui/App/F2ZivuApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerRestaurantsModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2ZivuApp::kClassName, {.shouldRegister = &F2ZivuApp::shouldRegister,
                                                .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                    return std::make_shared<F2ZivuApp>(context.sharedContext());
                                                }});
}
