#pragma once

#include <optional>
#include <string>

#include "platform/remotedesktop/Engine.h"
#include "platform/remotedesktop/EngineLoader.h"
#include "src/terminal/Session/KXAIcaFile.h"

// The engine bridge's start-up and shut-down of the kit's engine (its bind functions), its error
// report and its display request. The engine's load sequence calls `NCSbind_start`,
// `NCSbind_connect` and `NCSbind_finish` in this order on the engine thread, with the session's
// engine current (`EngineLoader::current`); its termination calls `NCSshutdown`. The state they
// keep is process-wide (one engine at a time) and guarded by one mutex.

// The built-in modules handed to the engine at start-up, in their fixed order (name, load entry).
struct EngineBuiltinModule {
    const char* name;
    platform::remotedesktop::EngineLoader::LoadEntry load;
};
inline constexpr int kEngineBuiltinModuleCount = 15;
const EngineBuiltinModule* EngineBuiltinModules();

int NCSbind_start();
int NCSbind_connect();
void NCSbind_finish(int status);
void NCSshutdown();

// What the start-up kept: whether the desktop is the full screen, the percent of a percent-sized
// one, "UseEUKS" of "Server", and the connection state (0 connected, 2 failed, 3 the name
// resolver failed). The copy of the module table handed to the engine lives from start to finish.
bool NCSbind_fullScreen();
int NCSbind_percent();
int NCSbind_useEUKS();
int NCSbind_connectionState();
bool NCSbind_holdsModuleTable();

// The engine-messages switch: error texts are kept only once it is on (the first session screen
// turns it on; nothing turns it off).
void setEngineMessagesEnabled(bool enabled);
bool engineMessagesEnabled();

// The engine's error report: with the switch on, the engine error text becomes the text followed by
// "\nError Number: <number>" (none without a text); with bit 0 of the options the session is left
// with it ("ICAEngineBridgeHostErrorNotification", on the main thread). Returns 0.
int host_error_dialog(int number, int options, const void* unused, const char* text);
// The engine error text of the session (none before a report, and once the engine shut down).
std::optional<std::string> engineErrorText();

// The display request from the kept session-file lines, the profile's asked resolution
// (`ProfileGetResolution`: -1 the section's size, -2 the device's shape) and whether the current
// application can share the session.
void ReadDisplayConfig(KXAIcaFile::DisplayRequest* request);

// The hooks that run the functions above in the engine's load sequence.
platform::remotedesktop::Engine::Hooks::LoadSequence EngineBindingLoadSequence();
