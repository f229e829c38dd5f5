#pragma once

class KXAModuleRegistry;

// Registers the sales-statistics app ("F2ZI21App", firm 9001 only).
void registerSalesStatsModule(KXAModuleRegistry& modules);
