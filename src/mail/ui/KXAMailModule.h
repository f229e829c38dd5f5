#pragma once

class KXAModuleRegistry;
struct F2UserContextHooks;

// The mail engine's place in the application: the error alert of the mail facades, and the
// per-user set-up and tear-down of the shared-mailbox manager and the two mail facades.
void registerMailModule(KXAModuleRegistry& modules);
void installMailComposition(F2UserContextHooks& hooks);
