#pragma once

class KXAModuleRegistry;

// The registration of the diagnostics screens' apps: the crash-test app ("F2CrashApp"), made only
// in developer runs.
void registerDiagnosticsModule(KXAModuleRegistry& modules);
