#pragma once

class KXAModuleRegistry;
struct F2UserContextHooks;

// The web apps' place in the application: the per-user service "web package stores" (its wipe
// removes every package's store and cache files of the user) and the page modules of every web
// view. The web apps themselves are made per package by the user context's hook.
void registerWebModule(KXAModuleRegistry& modules);
// Fills the user context's hook that makes the web app of a bundled package.
void installWebComposition(F2UserContextHooks& hooks);
