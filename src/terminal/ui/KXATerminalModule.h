#pragma once

class KXAModuleRegistry;

// The Terminal app (tablet only) and the per-user service "terminal", whose wipe removes the
// signed-out user's terminal token.
void registerTerminalModule(KXAModuleRegistry& modules);
// What the log-off's terminal step runs: the current user's terminal token goes.
void clearCurrentRemoteTerminalToken();
