#pragma once

class KXAModuleRegistry;

// The registration of the data grid's developer screens: "F2GridDebugViewController", which the
// developer menu opens by class name.
void registerDataGridModule(KXAModuleRegistry& modules);
