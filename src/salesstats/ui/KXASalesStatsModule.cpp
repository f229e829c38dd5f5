/*
 * Hands the registry two callbacks for the app, a test of the user's firm and a factory, so that
 * registering the module builds no app by itself.
 */
#include "src/salesstats/ui/KXASalesStatsModule.h"

#include "src/salesstats/ui/App/F2ZI21App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerSalesStatsModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2ZI21App::kClassName, {.shouldRegister = &F2ZI21App::shouldRegister,
                                                .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                    return F2ZI21App::initWithUserContext(context.sharedContext());
                                                }});
}
