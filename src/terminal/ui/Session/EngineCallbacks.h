#pragma once

#include <cstdint>
#include <memory>

// The engine's callbacks that reach the session screen: the profile's settings and the seamless
// applications and windows the host reports. The engine's application object is the session
// screen while its session runs (`Mac_SetApplicationObject`); without one the seamless callbacks
// do nothing. Texts arrive as UTF-8 (the session wire's notices are JSON), so the host code page
// is recorded, not converted through; a missing text is empty.

class SessionKeyboardManager;
class SessionViewController;

void Mac_SetApplicationObject(const std::shared_ptr<SessionViewController>& controller);
// Forgets the application object when it is this controller.
void Mac_ClearApplicationObject(const SessionViewController* controller);
std::shared_ptr<SessionViewController> Mac_GetSessionWindowObject();

// The engine's 32-bit point: vertical, then horizontal.
struct EnginePoint {
    std::int16_t v = 0;
    std::int16_t h = 0;
};

// The session window: the engine's window object is the session screen (the application object).
// Redraws and the showing go to the main thread without waiting; another object is ignored.
void Mac_ForceWindowContentsRedraw(const SessionViewController* windowObject);
void Mac_SetWindowVisible(const SessionViewController* windowObject, int width, int height);
void Mac_SetWindowInvisible(const SessionViewController* windowObject);
// The kit's session screen's desktop size, cut to whole points (0 without a screen).
void Mac_GetSessionSize(int* width, int* height);

// The keyboard of the kit's session screen; the host's show and hide go to the main thread
// without waiting.
std::shared_ptr<SessionKeyboardManager> GetKeyboardManager();
void ShowKeyboard();
void HideKeyboard();
bool isDeviceiPad();
// The host's text caret, for the kit's session screen to keep in view.
void adjustViewportForCaretLocation(int x, int y, int width, int height);
bool currentAppCanShareSession();

int ProfileGetAudioStreamEnabled();
int ProfileGetCDMEnabled();
// The asked resolution into `resolution` (when given), also returned as v in the high and h in
// the low 16 bits.
std::int32_t ProfileGetResolution(EnginePoint* resolution);
bool useUnicodeKB();

bool windowAlreadyExists(unsigned long hostWindowId);
void twiCreateProcess(unsigned long processId, unsigned long unused, const char* filePath, const char* applicationName, int codePage);
void twiDeleteProcess(unsigned long processId);
void twiCreatePlatformWindow(unsigned long hostWindowId, unsigned long processId, const char* windowName, int codePage);
void twiDeletePlatformWindow(unsigned long hostWindowId);
// Asks the system to open the host's address (on the main thread, without waiting); a text that
// makes no address opens nothing.
void KXALaunchUrl(const char* text);

void twiChangeWindowName(unsigned long hostWindowId, const char* windowName, int codePage);
