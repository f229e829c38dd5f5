#pragma once

class KXAModuleRegistry;

// The flight schedules: the app "F2DuzApp" (phone only).
void registerFlightsModule(KXAModuleRegistry& modules);
