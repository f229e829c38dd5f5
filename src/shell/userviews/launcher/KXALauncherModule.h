#pragma once

class KXAModuleRegistry;

// The registration of the launcher app ("F2LauncherApp"), made for every user.
void registerLauncherModule(KXAModuleRegistry& modules);
