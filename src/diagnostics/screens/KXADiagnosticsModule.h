#pragma once

class KXAModuleRegistry;

// The registration of the diagnostics screens' apps: the crash-test app ("F2CrashApp") and the
// developer menu ("F2DebugApp"), made only in developer runs; and the collection grid test
// screens the developer menu opens by class name.
void registerDiagnosticsModule(KXAModuleRegistry& modules);
