#include "src/terminal/Session/EnginePlatform.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "src/terminal/Session/KXAIcaFile.h"

namespace {

// Each table: seven comment lines, then the sections, each followed by an empty line.
const char* const kModuleLines[] = {
    ";",
    "; Module configuration of the remote terminal's engine.",
    "; The virtual drivers, the transport and its protocol drivers, the",
    "; encryption levels and the keyboard tables the engine may load.",
    "; The private channel \"Kestrolan\" is loaded with the others.",
    "; Built into the application; not read from a file.",
    ";",
    "[WFClient]", "ISVersion = 800", "",
    "[TransportDriver]", "TCP/IP=", "",
    "[ICA 3.0]",
    "VirtualDriver = Thinwire3.0, ClientDrive, ClientAudio, ClientPrinter, Clipboard, Kestrolan, ClientManagement, ClientComm, ZL_FONT, ZLC, "
    "TWI, ICACTL, Smartcard, SSPI, TUI",
    "TUI=On", "Thinwire3.0 = On", "Clipboard = On", "Kestrolan = On", "ClientDrive = On", "ClientPrinter = On", "ClientAudio = On",
    "ClientManagement = On", "ClientComm = On", "ZLC = On", "ZL_FONT = On", "TWI = On", "ICACTL = On", "Smartcard=On", "SSPI=On", "",
    "[TCP/IP]", "ProtocolSupport = RFrame, Encrypt, Compress", "TCPNoDelay=on", "RFrame = On", "Encrypt = On", "Compress = Off",
    "OutBufLength\t= 530", "OutBufCountHost = 10", "ICAPortNumber=", "NameResolver=NRUDP", "NameResolverWeb=NRHTTP", "TcpBrowserAddress=",
    "HttpBrowserAddress=", "",
    "[RFrame]", "",
    "[ICACTL]", "",
    "[EncryptionLevelSession]", "Basic=Encrypt", "RC5 (128 bit - Login Only)=EncRC5", "RC5 (40 bit)=EncRC5", "RC5 (56 bit)=EncRC5",
    "RC5 (128 bit)=EncRC5", "",
    "[Encrypt]", "", "[EncRC5]", "", "[Compress]", "", "[Thinwire3.0]", "", "[ClientDrive]", "", "[ClientPrinter]", "", "[ClientAudio]", "",
    "[ClientManagement]", "", "[Clipboard]", "", "[Kestrolan]", "",
    "[ClientComm]", "CommPollSize=On", "",
    "[ZLC]", "", "[ZL_FONT]", "", "[TWI]", "", "[Smartcard]", "", "[SSPI]", "", "[TUI]", "",
    "[KeyboardLayout]",
    "(User Profile)=0x00000000", "Belgian Dutch=0x00000813", "Belgian French=0x0000080C", "Brazilian (ABNT)=0x00000416", "British=0x00000809",
    "Bulgarian=0x00000402", "Canadian English (Multilingual)=0x00001009", "Canadian French=0x00000C0C",
    "Canadian French (Multilingual)=0x00010C0C", "Croatian=0x0000041A", "Czech=0x00000405", "Danish=0x00000406", "Dutch=0x00000413",
    "Finnish=0x0000040B", "French=0x0000040C", "German=0x00000407", "Greek=0x00000408", "Hungarian=0x0000040E", "Icelandic=0x0000040F",
    "Italian=0x00000410", "Italian (142)=0x00010410", "Japanese (JIS)=0xe0010411", "Japanese MS-IME2000=0xe0010411", "Korean=0xe0010412",
    "Latin American=0x0000080A", "Norwegian=0x00000414", "Polish (Programmers)=0x00000415", "Polish (214)=0x00010415",
    "Portuguese=0x00000816", "Romanian=0x00000418", "Russian=0x00000419", "Slovak=0x0000041B", "Slovenian=0x00000424", "Spanish=0x0000040A",
    "Spanish variation=0x0001040A", "Swedish=0x0000041D", "Swiss French=0x0000100C", "Swiss German=0x00000807", "Turkish (F)=0x0001041F",
    "Turkish (Q)=0x0000041F", "US=0x00000409", "US-Dvorak=0x00010409", "US-International=0x00020409", "",
    "[KeyboardType]", "(Default)=0x00000000", "101 Keyboard (Japanese)=0x000c0007", "106 Keyboard (Japanese)=0x020c0007",
    ";XT Compatible Keyboard (Japanese)=0x00000007", ";106 Keyboard (Japanese, alternate)=0x000d0007", ";PC-9800 Series=0x00000008",
    ";PC-9800 Series (106 Keyboard)=0x00010008", ";PC-9800 Series (NEC 101 Keyboard)=0x00020008", ";PC-9800 Series (Notebook)=0x00030008",
    ";106n Keyboard (Japanese)=0x030c0007", ";LK411-JJ Keyboard=0x00040007", ";LK411-AJ Keyboard=0x00050007", "",
    "[Hotkey Shift States]", "(none)=0", "Control=0x9000", "Shift=0x2200", "Option=0x4800", "Command=0x0100", "",
    "[Hotkey Keys]", "(none)=0", "Key0=0x1d", "Key1=0x12", "Key2=0x13", "Key3=0x14", "Key4=0x15", "Key5=0x17", "Key6=0x16", "Key7=0x1a",
    "Key8=0x1c", "Key9=0x19", "Esc=0x35", "Keypad_minus=0x4e", "Keypad_plus=0x45", "Keypad_star=0x43", "tab=0x30", "F1=0x7a", "F2=0x78",
    "F3=0x63", "F4=0x76", "F5=0x60", "F6=0x61", "F7=0x62", "F8=0x64", "F9=0x65", "F10=0x6d", "F11=0x67", "F12=0x6f", "",
    nullptr,
};

const char* const kConfigLines[] = {
    ";",
    "; Client configuration of the remote terminal's engine.",
    "; The drives the host may map and their access, the printers, the",
    "; browser protocol, the sound, the timers and the keyboard the",
    "; engine reports to the host.",
    "; Built into the application; not read from a file.",
    ";",
    "[WFClient]", "DrivePathC=", "DriveEnabledC=Yes", "DriveReadAccessC=0", "DriveWriteAccessC=0", "DrivePathB=", "DriveEnabledB=Yes",
    "DriveReadAccessB=0", "DriveWriteAccessB=1", "DrivePathA=", "DriveEnabledA=Yes", "DriveReadAccessA=0", "DriveWriteAccessA=0",
    "ClientDrive=On", "ClientPrinter=On", "ISVersion = 200", "BrowserProtocol=HTTPonTCP", "BrowserTimeout=1500", "DisableSound=False",
    "DisableClientAutoQuit=False", "UpdatesAllowed=True", "MaximumCompression=On", "KeyboardTimer=0", "MouseTimer=0",
    "MouseDoubleClickTimer=0", "KeyboardLayout=(User Profile)", "KeyboardType=(Default)", "UseKotoeriShortcuts=False", "",
    "[Thinwire3.0]", "DesiredColor=4", "PersistentCacheEnabled=Off", "",
    nullptr,
};

struct PlatformState {
    EngineKitOperations kit;
    PALWindowRecord* sessionWindow = nullptr;
    bool pollThreadActive = false;
    bool highestPriority = false;
    double highestPriorityStart = 0;
    double highestPriorityLength = 0;
    double lastYield = 0;
    double lastFlush = 0;
    bool flushed = false;
};

// The session file's lines: kept by the main thread before the engine starts, read by the engine.
struct ConnectionLines {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<const char*> pointers;
};

ConnectionLines& connectionLines() {
    static ConnectionLines instance;
    return instance;
}

PlatformState& state() {
    static PlatformState instance;
    return instance;
}

double now() {
    return state().kit.currentSeconds ? state().kit.currentSeconds() : 0;
}

void yieldUnlessHighestPriority() {
    if (!state().highestPriority && state().kit.threadsYield) state().kit.threadsYield();
}

// One axis's move: the offset plus the delta, kept within the part of the buffer the view can show.
int clampedOffset(int offset, int delta, int bufferSize, int viewSize) {
    return std::clamp(offset + delta, 0, std::max(0, bufferSize - viewSize));
}

}  // namespace

void PALInstallKitOperations(EngineKitOperations operations) {
    state() = PlatformState{};
    state().kit = std::move(operations);
}

const char* const* GetModuleFileContents() {
    return kModuleLines;
}

const char* const* GetConfigFileContents() {
    return kConfigLines;
}

int ica_lines_to_c_strings(const std::optional<std::string>& text) {
    auto prepared = KXAIcaFile::prepare(text);
    auto& kept = connectionLines();
    std::lock_guard lock(kept.mutex);
    kept.lines.clear();
    kept.pointers.clear();
    if (prepared.status != KXAIcaFile::kOk) return prepared.status;
    kept.lines = std::move(prepared.lines);
    for (const auto& line : kept.lines) kept.pointers.push_back(line.c_str());
    kept.pointers.push_back(nullptr);
    return KXAIcaFile::kOk;
}

void ica_free_c_strings() {
    auto& kept = connectionLines();
    std::lock_guard lock(kept.mutex);
    kept.lines.clear();
    kept.pointers.clear();
}

const char* const* GetConnectionFileContents() {
    auto& kept = connectionLines();
    std::lock_guard lock(kept.mutex);
    return kept.pointers.empty() ? nullptr : kept.pointers.data();
}

void PALLoad() {}
void PALUnLoad() {}
void PALForceMouseMoved() {}

PALWindowRecord* PALSetSessionHwnd(PALWindowRecord* record) {
    state().sessionWindow = record;
    return record;
}

int PALRemoveSessionHwnd(PALWindowRecord* record) {
    if (record != state().sessionWindow) return 0;
    state().sessionWindow = nullptr;
    return 1;
}

PALWindowRecord* PALGetSessionHWnd() {
    const std::uint8_t windowState = state().kit.windowState ? state().kit.windowState() : 0;
    return (windowState & 0x10) ? state().sessionWindow : nullptr;
}

PALScreenBuffer* PALGetSessionBackbuffer() {
    const auto* window = PALGetSessionHWnd();
    if (!window || !window->screenBuffer || !window->screenBuffer->pixels) return nullptr;
    return window->screenBuffer;
}

void PALSetPollThreadActive(std::uint8_t active) {
    state().pollThreadActive = active != 0;
}

void PALYield(std::uint8_t noWait) {
    auto& s = state();
    const double t = now();
    if (s.highestPriority && t - s.highestPriorityStart >= s.highestPriorityLength) s.highestPriority = false;
    const bool idle = s.kit.tcpNetworkIsIdle && s.kit.tcpNetworkIsIdle();
    if (noWait == 0 && !idle) {
        if (s.pollThreadActive) {
            const bool front = s.kit.isFrontProcess && s.kit.isFrontProcess();
            const double spacing = front ? 0.13 : 0.03;
            if (t - s.lastYield < spacing) return;
        }
        yieldUnlessHighestPriority();
        s.lastYield = t;
        return;
    }
    yieldUnlessHighestPriority();
}

bool PALSetHighestPriorityTime(double seconds) {
    auto& s = state();
    const bool wasOn = s.highestPriority;
    s.highestPriority = seconds > 0;
    s.highestPriorityStart = now();
    s.highestPriorityLength = seconds;
    return wasOn;
}

void PALRestartHighestPriority() {
    state().highestPriorityStart = now();
}

void PALFlushToScreen(int minimumIntervalMs) {
    auto& s = state();
    const double t = now();
    if (s.flushed && (t - s.lastFlush) * 1000.0 < minimumIntervalMs) return;
    if (s.kit.flushChanges) s.kit.flushChanges(PALGetSessionBackbuffer());
    s.lastFlush = t;
    s.flushed = true;
}

int PAL_GetSSLEncryptionStrength() {
    const auto* window = PALGetSessionHWnd();
    if (!window || !window->tls) return 0;
    const int strength = state().kit.cachedSessionStrength ? state().kit.cachedSessionStrength() : 0;
    return strength ? strength : 128;
}

int PAL_GetConnectionDepth() {
    const auto* window = PALGetSessionHWnd();
    return window && window->screenBuffer ? window->screenBuffer->depth : 0;
}

int PAL_GetConnectionWidthAndHeight(int* width, int* height) {
    const auto* window = PALGetSessionHWnd();
    int w = 0, h = 0;
    if (window && window->screenBuffer) {
        w = window->screenBuffer->width;
        h = window->screenBuffer->height;
    } else {
        const PALRect bounds = state().kit.screenBounds ? state().kit.screenBounds() : PALRect{};
        w = bounds.right - bounds.left;
        h = bounds.bottom - bounds.top;
    }
    if (width) *width = w;
    if (height) *height = h;
    return h;
}

// The tablet shows no window title, so there is nothing to compose.
void PALAdjustWindowTitle(PALWindowRecord*) {}

void PALDestroyWindow(PALWindowRecord* record) {
    if (!record) return;
    if (record->screenBuffer && state().kit.destroyScreenBuffer) state().kit.destroyScreenBuffer(record->screenBuffer);
    if (state().sessionWindow == record) state().sessionWindow = nullptr;
    delete record;
}

void PAL_ScrollTheWindow(PALWindowRecord* record, int dx, int dy) {
    if (!record || record->scrollLock) return;
    const int left = clampedOffset(record->horizontalOffset, dx, record->bufferWidth, record->viewWidth);
    const int top = clampedOffset(record->verticalOffset, dy, record->bufferHeight, record->viewHeight);
    const bool horizontal = left != record->horizontalOffset;
    const bool vertical = top != record->verticalOffset;
    if (horizontal && vertical) {
        PAL_ScrollTheWindow(record, dx, 0);
        PAL_ScrollTheWindow(record, 0, dy);
        return;
    }
    if (!horizontal && !vertical) return;
    record->horizontalOffset = left;
    record->verticalOffset = top;
    const PALRect visible{top, left, top + record->viewHeight, left + record->viewWidth};
    if (state().kit.redrawWindow) state().kit.redrawWindow(record, &visible, 1);
}
