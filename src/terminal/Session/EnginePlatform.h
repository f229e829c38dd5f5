#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The platform layer the remote-desktop engine is written against: its configuration texts, its
// session window record, the pacing of its threads, the flushes of its screen buffer and the
// scrolling of its window. The engine calls these on its own threads; the state they keep is the
// engine's, process-wide.

// The engine's screen buffer: its pixel data (null while it has none), colour depth and size.
struct PALScreenBuffer {
    const std::uint8_t* pixels = nullptr;
    int depth = 0;
    int width = 0;
    int height = 0;
};

// The engine's record of its session window (the fields this layer reads and writes).
struct PALWindowRecord {
    PALScreenBuffer* screenBuffer = nullptr;
    bool tls = false;
    bool speedScreen = false;
    int bufferWidth = 0;
    int bufferHeight = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    int horizontalOffset = 0;
    int verticalOffset = 0;
    bool scrollLock = false;
};

struct PALRect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The kit's operations this layer uses; the engine installs them. A missing one does nothing
// (or answers 0 / false / an empty rectangle).
struct EngineKitOperations {
    std::function<double()> currentSeconds;
    std::function<bool()> tcpNetworkIsIdle;
    std::function<bool()> isFrontProcess;
    std::function<void()> threadsYield;
    std::function<void(PALScreenBuffer*)> flushChanges;
    std::function<void(PALWindowRecord*, const PALRect*, int count)> redrawWindow;
    std::function<void(PALScreenBuffer*)> destroyScreenBuffer;
    std::function<int()> cachedSessionStrength;
    std::function<PALRect()> screenBounds;
    // The engine's window-state byte (bit 4, 0x10: the session window may be given out).
    std::function<std::uint8_t()> windowState;
};

// Installs the kit's operations and starts the platform state afresh (no record, no period, no
// poll thread, never yielded or flushed).
void PALInstallKitOperations(EngineKitOperations operations);

// The engine's configuration: arrays of C strings, one per line, ending with a null pointer.
const char* const* GetModuleFileContents();
const char* const* GetConfigFileContents();

// Prepares the session file for the engine (the checks and changes of `KXAIcaFile::prepare`) and
// keeps its lines for `GetConnectionFileContents`: 0 on success, 1 without a text, 2 without its
// client section (no lines kept then). `ica_free_c_strings` lets them go.
int ica_lines_to_c_strings(const std::optional<std::string>& text);
void ica_free_c_strings();
// The kept session-file lines, ending with a null pointer; null while none are kept.
const char* const* GetConnectionFileContents();

void PALLoad();
void PALUnLoad();
void PALForceMouseMoved();

PALWindowRecord* PALSetSessionHwnd(PALWindowRecord* record);
int PALRemoveSessionHwnd(PALWindowRecord* record);
PALWindowRecord* PALGetSessionHWnd();
PALScreenBuffer* PALGetSessionBackbuffer();
void PALSetPollThreadActive(std::uint8_t active);
void PALYield(std::uint8_t noWait);
bool PALSetHighestPriorityTime(double seconds);
void PALRestartHighestPriority();
void PALFlushToScreen(int minimumIntervalMs);
int PAL_GetSSLEncryptionStrength();
int PAL_GetConnectionDepth();
int PAL_GetConnectionWidthAndHeight(int* width, int* height);
void PALAdjustWindowTitle(PALWindowRecord* record);
// Destroys the record's screen buffer (when it has one) and frees the record (made with new).
void PALDestroyWindow(PALWindowRecord* record);
void PAL_ScrollTheWindow(PALWindowRecord* record, int dx, int dy);
