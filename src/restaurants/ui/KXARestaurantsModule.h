#pragma once

class KXAModuleRegistry;

// The restaurant guide: the app "F2ZivuApp" (phone only).
void registerRestaurantsModule(KXAModuleRegistry& modules);
