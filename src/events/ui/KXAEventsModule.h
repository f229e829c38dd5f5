#pragma once

class KXAModuleRegistry;

// The events calendar: the app "F2EVTSApp" (every user, no launcher icon). No per-user service of
// its own: its replies live in the request layer's offline cache, which the core wipes.
void registerEventsModule(KXAModuleRegistry& modules);
