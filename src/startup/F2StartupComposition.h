#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Value.h"

class F2AppDelegate;
struct F2StartupSlots;

// The composition root's start-up: the process-wide installations the screens rely on, and the
// slots the run levels use (the module list, the user context's hooks, the screen makers).
namespace F2StartupComposition {

// Installs the action-sheet presenter, the password screen maker and the theme's layout classes.
// Idempotent.
void installProcessWide();
// The slots of this build.
std::shared_ptr<F2StartupSlots> makeSlots();

}  // namespace F2StartupComposition

// When the user defaults hold no "F2NeoClassiciPad", stores false.
void setupDefaultValues();
// The entry's preparation: the console configuration's name, the stored log levels, the defaults.
void app_prepare();
// The program's entry: prepares, then runs `runApplication` guarded by the crash bookkeeping
// (-1 when an exception escapes it).
int app_main(int argc, char** argv, const std::function<int(int, char**)>& runApplication);

// Starts the application headless on the device layer: installs an F2AppDelegate with this
// build's slots as the application's delegate and launches it. The caller runs the main run loop
// and ends with `platform::Application::shared().terminate()`.
std::shared_ptr<F2AppDelegate> F2StartApplication(platform::Value launchOptions = {});
