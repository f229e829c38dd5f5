#pragma once

class KXAModuleRegistry;

// The analyst-recommendation feature: the app "F2ANRApp" (every user). No per-user service of
// its own: its replies live in the request layer's offline cache and the chart's time window in
// the user's key-value store.
void registerAnalystsModule(KXAModuleRegistry& modules);
