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
struct PALRect;
namespace platform::ui {
class Screen;
}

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

// The engine's launch status text (UTF-8; null is empty): the application object shows it on the
// main thread without waiting; nothing without one.
void UpdateLSIDialog(const char* text);

// The desktop shape of the device as it is held, in points (v: height, h: width): landscape is the
// screen's long side by its short side less 44, portrait the short side by the long side less the
// keyboard and its bar (264 + 84); face up, face down and unknown go by the status bar. 1, or 0
// (nothing written) when the screen has no width.
int platformGetScreenShape(EnginePoint* shape);
// The engine's walk over the screens: one, the main screen, with its bounds (0, 0, height, width
// as top, left, bottom, right) and its work area below the status bar; null when the shape cannot
// be had and on every later call. The iterator counts the calls.
int ScreenIterator_Init(int* iterator);
const platform::ui::Screen* ScreenIterator_GetNext(int* iterator, PALRect* bounds, PALRect* workArea);

// The engine's display capabilities: a flags word (bit 0: a size is asked for) and the size.
struct VdDisplayCaps {
    std::uint32_t flags = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};
inline constexpr std::uint32_t kDisplayCapsRequestedSize = 1u << 0;
// Read from the application object's session (the desktop it shows); -1 without a running engine.
int vdGetDisplayCaps(VdDisplayCaps* caps);
// With bit 0 the engine asks the host for a desktop of the size; -1 without a running engine.
int vdSetDisplayCaps(const VdDisplayCaps& caps);
// Asks the engine for a desktop of width x height (1024 x 768 while an external display is
// mirrored): 0 at once when a change is under way, -1 when the capabilities cannot be read, else
// the engine's status.
int KxaDisplayReconfigurationHandler(int width, int height);

void twiChangeWindowName(unsigned long hostWindowId, const char* windowName, int codePage);
