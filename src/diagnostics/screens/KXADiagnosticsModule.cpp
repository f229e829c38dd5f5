#include "src/diagnostics/screens/KXADiagnosticsModule.h"

#include "src/diagnostics/screens/Crash/F2CrashApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerDiagnosticsModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2CrashApp::kClassName, {.shouldRegister = &F2CrashApp::shouldRegister,
                                                 .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                     return std::make_shared<F2CrashApp>(context.sharedContext());
                                                 }});
}
