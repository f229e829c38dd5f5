#include "src/startup/KXAModules.h"

#include "src/diagnostics/screens/KXADiagnosticsModule.h"
#include "src/home/hints/KXAHintsModule.h"
#include "src/settings/screens/KXASettingsModule.h"
#include "src/startup/KXACoreModule.h"

void registerAllModules(KXAModuleRegistry& modules) {
    registerCoreModule(modules);
    registerSettingsModule(modules);
    registerDiagnosticsModule(modules);
    registerHintsModule(modules);
    // Feature modules follow, one line each, lowest first: registerNewsModule(modules); ...
}
