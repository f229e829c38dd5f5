#pragma once

class KXAModuleRegistry;

// The markets module: the Markets app "F2MarketsApp" (its model, its parsers, its screens).
void registerMarketsModule(KXAModuleRegistry& modules);
