#pragma once

class KXAModuleRegistry;

// The registration of the settings screens: the settings app ("F2SettingsApp"), made for every user.
void registerSettingsModule(KXAModuleRegistry& modules);
