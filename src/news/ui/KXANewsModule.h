#pragma once

class KXAModuleRegistry;

// The news module: the per-user "news model" (the user's news graph, F2NewsModel), made at
// sign-in after the core services, and its wipe of every news file at log-off with wipe.
void registerNewsModule(KXAModuleRegistry& modules);
