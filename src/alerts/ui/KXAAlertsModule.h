#pragma once

class KXAModuleRegistry;

// The alerts module: the alerts app "F2ACApp" (registered while "enable.alerts" is true) and the
// per-user service "alerts", whose wipe forgets the user's category and last-viewed times.
void registerAlertsModule(KXAModuleRegistry& modules);
