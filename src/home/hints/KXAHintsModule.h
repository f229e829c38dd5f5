#pragma once

class KXAModuleRegistry;
struct F2UserContextHooks;

// The hints' module: registers the settings-only hints app by class name.
void registerHintsModule(KXAModuleRegistry& modules);
// Fills the user context's hook that attaches the signed-in user's preferences and key-value
// store to the hint manager the context was given (and detaches them when it goes).
void installHintsComposition(F2UserContextHooks& hooks);
