#pragma once

class KXAModuleRegistry;
struct F2UserContextHooks;

// The news module: the per-user "news model" (the user's news graph, F2NewsModel), made at
// sign-in after the core services, and its wipe of every news file at log-off with wipe; the News
// app ("F2News2App"), which takes that graph.
void registerNewsModule(KXAModuleRegistry& modules);
// The user context's news members: the news launcher with the news URL and file handlers (ahead of
// any handler another feature adds), and the root user view as the launcher's performer.
void installNewsComposition(F2UserContextHooks& hooks);
