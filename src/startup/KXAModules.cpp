#include "src/startup/KXAModules.h"

#include "src/datagrid/griddebug/KXADataGridModule.h"
#include "src/diagnostics/screens/KXADiagnosticsModule.h"
#include "src/settings/screens/KXASettingsModule.h"
#include "src/shell/userviews/launcher/KXALauncherModule.h"
#include "src/startup/KXACoreModule.h"

void registerAllModules(KXAModuleRegistry& modules) {
    registerCoreModule(modules);
    registerSettingsModule(modules);
    registerDiagnosticsModule(modules);
    registerLauncherModule(modules);
    registerDataGridModule(modules);
    // Feature modules follow, one line each, lowest first: registerNewsModule(modules); ...
}
