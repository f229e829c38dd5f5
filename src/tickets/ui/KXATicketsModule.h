#pragma once

class KXAModuleRegistry;

// The help-desk ticket app's class.
void registerTicketsModule(KXAModuleRegistry& modules);
