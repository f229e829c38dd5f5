#pragma once

#include "src/home/ui/App/F2HomePreferencesManager.h"

class KXAModuleRegistry;

// The registration of the home app ("F2HomeApp", pad only). `migration` upgrades stored home
// configurations of older versions before they are built.
void registerHomeModule(KXAModuleRegistry& modules, F2HomePreferencesManager::Migration migration = {});
