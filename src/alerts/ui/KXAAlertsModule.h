#pragma once

class KXAModuleRegistry;

// The alerts module. The alert screens, the alerts app and its per-user settings model come with
// the screens; the data layer is made by the bridge the alert category screen holds.
void registerAlertsModule(KXAModuleRegistry& modules);
