#pragma once

class KXAModuleRegistry;

// Portfolios: the app "F2PRTApp" (every user, phone and pad), which registers "PRT" and "IMOV".
// No per-user service of its own: its options live in the key-value store, which the core wipes.
void registerPortfoliosModule(KXAModuleRegistry& modules);
