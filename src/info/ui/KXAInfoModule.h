#pragma once

class KXAModuleRegistry;

// The Info app and the small apps beside it.
void registerInfoModule(KXAModuleRegistry& modules);
