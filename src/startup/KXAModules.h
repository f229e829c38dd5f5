#pragma once

class KXAModuleRegistry;

// The one explicit list of modules: calls every module's registration function, in the order
// their per-user services are made and started (and stopped and wiped in reverse). A module not
// in this list is not in the program.
void registerAllModules(KXAModuleRegistry& modules);
