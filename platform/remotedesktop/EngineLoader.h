#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::remotedesktop {

// The kit's engine handle while a session loads and runs: what the application's start-up (its
// bind functions) calls on the engine on the engine thread. The engine thread makes one loader
// current for its session (`current`); the operations below act on the handle they are given.
//
// The stand-in loads drivers from the built-in module table the application hands over: a name
// that is not in the table fails to load. Connecting needs an open engine with a transport and a
// winstation driver; it makes the session's TLS connection. Every call is kept in `trace` for
// tests; the notices and the failure reports are kept too (the kit shows none of them here).
class EngineLoader {
public:
    // A module's load entry: fills the link the engine keeps for it; 0 on success.
    using LoadEntry = std::uint32_t (*)(void* link);
    // One entry of the built-in module table; an entry with an empty name closes the table.
    struct EmbeddedModule {
        char name[13] = {};
        LoadEntry load = nullptr;
        std::uintptr_t reserved = 0;
    };
    // The status-message procedure of the open parameters.
    using StatusProc = void (*)(const char* text);
    struct OpenParameters {
        std::int32_t version = 0;
        StatusProc statusMessage = nullptr;
        std::string text1;
        std::int32_t value1 = 0;
        std::int32_t value2 = 0;
        std::string text2;
    };
    struct SessionInitParameters {
        std::int32_t version = 0;
        std::string winstationSection;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t maxWidth = 0;
        std::int32_t maxHeight = 0;
        std::int32_t colorDepth = 0;
        std::int32_t displayMode = 0;
    };
    struct Rect {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
    };
    // What the transport reports of its connection.
    struct TransportInfo {
        char serverAddress[41] = {};
        std::uint16_t port = 0;
    };
    enum class DriverKind { Protocol, Winstation, Virtual };
    struct LoadedDriver {
        DriverKind kind = DriverKind::Virtual;
        std::string name;
    };
    // The application's callbacks of the kit (its error report).
    struct ApplicationCallbacks {
        std::function<int(int number, int options, const char* text)> hostErrorDialog;
    };

    // Status numbers of the stand-in (0 is success).
    static constexpr int kStatusSuccess = 0;
    static constexpr int kStatusModuleNotFound = 1;
    static constexpr int kStatusNotOpen = 2;
    static constexpr int kStatusNoTransport = 3;
    static constexpr int kStatusConnectFailed = 4;
    static constexpr int kStatusNotConnected = 5;
    // `ModuleCall` procedures.
    static constexpr int kProcedureUnload = 1;
    static constexpr int kProcedureInfo = 2;
    // The hot-key record the engine takes through `ICAEngSetInfo` (information class 10).
    static constexpr std::size_t kHotKeyRecordSize = 504;
    static constexpr int kInfoClassHotKeys = 10;

    // `connect` makes the session's connection and throws with the reason when it cannot.
    EngineLoader(int screenWidth, int screenHeight, std::function<void()> connect, ApplicationCallbacks callbacks);
    ~EngineLoader();
    EngineLoader(const EngineLoader&) = delete;
    EngineLoader& operator=(const EngineLoader&) = delete;

    // The handle of the session loading or running now; null between sessions.
    static EngineLoader* current();
    // Makes a loader current for its scope; at its end the loader stops being current (unless
    // another one has been made current since).
    class Current {
    public:
        explicit Current(EngineLoader* loader);
        ~Current();
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;

    private:
        EngineLoader* loader_;
    };

    // Every operation in order, with its arguments ("ICAEngLoadVd Kestrolan", "failed ICAEngOpen 2"...).
    std::vector<std::string> trace() const;
    std::vector<LoadedDriver> loadedDrivers() const;
    std::optional<OpenParameters> openParameters() const;
    std::optional<SessionInitParameters> sessionParameters() const;
    // The host errors the engine reported (number, class, text).
    struct HostError {
        int number = 0;
        int errorClass = 0;
        std::string text;
    };
    std::vector<HostError> hostErrors() const;
    bool polling() const;
    bool wasShutDown() const;
    // The engine runs silently in its quiet modes (never in the stand-in).
    bool quietMode() const { return false; }
    std::string lastError() const;

    // Adds an entry to the trace.
    void record(std::string entry);

private:
    friend struct EngineLoaderAccess;

    int screenWidth_;
    int screenHeight_;
    std::function<void()> connect_;
    ApplicationCallbacks callbacks_;
    mutable std::mutex mutex_;  // guards state_ (the engine thread writes, tests read)

public:
    // What the operations keep (reached by them only).
    struct State {
        std::vector<std::string> trace;
        const EmbeddedModule* modules = nullptr;
        std::vector<std::vector<std::string>> profile;
        std::string section;
        bool engineLoaded = false;
        bool open = false;
        bool connected = false;
        bool polling = false;
        bool shutDown = false;
        std::optional<OpenParameters> openParameters;
        std::optional<SessionInitParameters> sessionParameters;
        std::vector<LoadedDriver> drivers;
        std::vector<HostError> hostErrors;
        std::string lastError;
        std::string serverAddress;
    };

private:
    State state_;
};

using EngineHandle = EngineLoader*;

// The built-in module table (`pEmbedDll`): the engine loads drivers from it. The table stays the
// caller's and must outlive the loads; null takes it away.
void SetEmbeddedModules(EngineHandle engine, const EngineLoader::EmbeddedModule* table);

int ICAEngLoad(EngineHandle engine);
int ICAEngOpen(EngineHandle engine, const EngineLoader::OpenParameters& parameters);
int ICAEngSetInfo(EngineHandle engine, int infoClass, const void* data, std::size_t size);
int ICAEngInitSession(EngineHandle engine, const EngineLoader::SessionInitParameters& parameters);
int ICAEngLoadPd(EngineHandle engine, const char* driverName);
int ICAEngLoadWd(EngineHandle engine, const char* driverName);
int ICAEngLoadVd(EngineHandle engine, const char* driverName);
int ICAEngConnect(EngineHandle engine);
int ICAEngDisconnect(EngineHandle engine);
int ICAEngUnloadDrivers(EngineHandle engine);
int ICAEngClose(EngineHandle engine);
int ICAEngUnload(EngineHandle engine);
// A module's procedure: `kProcedureInfo` of the transport fills a `TransportInfo`; `kProcedureUnload`
// unloads a module.
int ModuleCall(EngineHandle engine, const char* module, int procedure, void* data, std::size_t size);
// The winstation driver's last error text, cut to the buffer (NUL-terminated); 0.
int wdLastError(EngineHandle engine, char* buffer, std::size_t size);
int NCSPollInit(EngineHandle engine, const char* winstationDriver);
void host_NCS_shutdown(EngineHandle engine);

// The profile: the application's configuration and session-file lines (arrays of C strings ending
// with a null pointer, read in the order given; the first section of a name that has the key
// answers). 0 when there are lines.
int miSetProfilePointer(EngineHandle engine, const std::vector<const char* const*>& files);
int miSetSectionPointer(EngineHandle engine, const char* section);
int miGetPrivateProfileInt(EngineHandle engine, const char* section, const char* key, int defaultValue);
bool miGetPrivateProfileBool(EngineHandle engine, const char* section, const char* key, bool defaultValue);
// Copies the value (or the default) into the buffer, cut to its size; true when the key was there.
bool bGetPrivateProfileString(EngineHandle engine, const char* section, const char* key, const char* defaultValue, char* buffer,
                              std::size_t size);
bool bGetPrivateProfileBool(EngineHandle engine, const char* section, const char* key, bool defaultValue);

// The screen the engine draws on: the session's desktop area (`mode` 3: the whole of it).
int GetScreenBounds(EngineHandle engine, int mode, EngineLoader::Rect* bounds);
int GetMaxWindowContentRect(EngineHandle engine, EngineLoader::Rect* bounds);
// The stand-in's windows have no frame.
int GetWindowFrameSize(EngineHandle engine, int* width, int* height);
int Graph_getDisplayMode(EngineHandle engine);
// Fills the hot-key record (the stand-in has none: it stays zeroed).
int RegisterHotKeys(EngineHandle engine, std::uint8_t* record, std::size_t size);
// The kit's status-message procedure of the open parameters.
void FakeUIStatusMsg(const char* text);

void ncsConnecting(EngineHandle engine, const char* address);
void quietConnecting(EngineHandle engine, const char* address);
void ncsConnected(EngineHandle engine, const char* address, int state);
void quietConnected(EngineHandle engine, const char* address, int state);
// Keeps a failed step by name.
void display_ICA_status(EngineHandle engine, const char* step, int status);
// The engine's error report: kept, and given to the application's `host_error_dialog` with the
// options (bit 0: the caller cannot go on).
void host_error(EngineHandle engine, int number, int options, const char* text = nullptr);

// The kit's load entries of its built-in modules: each fills nothing the stand-in reads and
// answers 0.
std::uint32_t TcpLoad(void* link);
std::uint32_t CrLoad(void* link);
std::uint32_t Cr2Load(void* link);
std::uint32_t RfLoad(void* link);
std::uint32_t WdLoad(void* link);
std::uint32_t TWLoad(void* link);
std::uint32_t TWILoad(void* link);
std::uint32_t VdClipLoad(void* link);
std::uint32_t CDMLoad(void* link);
std::uint32_t CAMLoad(void* link);
std::uint32_t NrLoad(void* link);
std::uint32_t NRHTTPLoad(void* link);
std::uint32_t ICACtlLoad(void* link);
std::uint32_t ICATuiLoad(void* link);

}  // namespace platform::remotedesktop
