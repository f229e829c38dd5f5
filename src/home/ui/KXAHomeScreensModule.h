#pragma once

class KXAModuleRegistry;

// The home screens' registration: installs the launcher's autocomplete screens (the phone's search
// screen and the tablet's search panel, each made from the user context) and the app stacks'
// standard add-to-home popover.
void registerHomeScreensModule(KXAModuleRegistry& modules);
