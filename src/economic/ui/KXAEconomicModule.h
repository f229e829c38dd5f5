#pragma once

class KXAModuleRegistry;

// The economic-release feature: the app "F2ECOApp" (every user). No per-user service of its own:
// its replies live in the request layer's offline cache.
void registerEconomicModule(KXAModuleRegistry& modules);
