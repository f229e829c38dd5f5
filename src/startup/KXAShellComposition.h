#pragma once

#include "src/shell/User/F2UserContextHooks.h"

class KXAModuleRegistry;

// Connects the shell to the modules: makes the app-class registry, installs it in the module
// registry (call this before `registerAllModules`, so that every module's apps land in it) and
// returns the user context's composition hooks. Each feature that makes a member of the user
// context (mail, news, chat, files, notification settings, hints, web packages, the hardware-token
// check) fills its hook here when it lands; an unfilled hook leaves the member empty.
F2UserContextHooks installShellComposition(KXAModuleRegistry& modules);
