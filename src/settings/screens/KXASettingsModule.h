#pragma once

#include "src/settings/screens/App/F2SettingsApp.h"

class KXAModuleRegistry;

// The registration of the settings screens: the settings app ("F2SettingsApp"), made for every user,
// with the maker of its tablet app stack (none: the phone stack on both idioms).
void registerSettingsModule(KXAModuleRegistry& modules, F2SettingsApp::PadAppStackMaker padAppStackMaker = {});
