#include "src/alerts/ui/KXAAlertsModule.h"

#include "src/shell/core/KXAModuleRegistry.h"

void registerAlertsModule(KXAModuleRegistry& modules) {
    // Nothing a person reaches yet: the alerts app and its screens register here when they land.
    (void)modules;
}
