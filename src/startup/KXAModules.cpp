#include "src/startup/KXAModules.h"

#include "src/startup/KXACoreModule.h"

void registerAllModules(KXAModuleRegistry& modules) {
    registerCoreModule(modules);
    // Feature modules follow, one line each, lowest first: registerNewsModule(modules); ...
}
