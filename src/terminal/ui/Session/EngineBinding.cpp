/*
 * Drives the remote-desktop engine through start, connect, finish and shutdown, and hands these
 * steps to the engine as hooks through EngineBindingLoadSequence. Start lends the engine a module
 * table, reads the profile, sizes the desktop and loads the drivers; finish records the connect
 * result, takes the table back and either begins polling or shuts down. One mutex-guarded state
 * carries driver names, connection state and error text between the steps. host_error_dialog can
 * be called along the way and takes the same mutex, so load steps and error reports run without it
 * held.
 */
#include "src/terminal/ui/Session/EngineBinding.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/terminal/Channel/VdKestrolan.h"
#include "src/terminal/Session/EnginePlatform.h"
#include "src/terminal/ui/Session/EngineCallbacks.h"
#include "src/terminal/ui/Session/SessionViewController.h"

namespace rd = platform::remotedesktop;

namespace {

// The engine's module link of the private channel: the channel the session screen loaded.
std::uint32_t loadKestrolan(void*) {
    // Static, so the link outlives the load call that is given its address.
    static VdModuleLink link;
    return VdKestrolanLoad(&link);
}

// The size comes from the header constant. A row added without raising it does not compile; a
// constant raised without a row leaves a null name, which NCSbind_start would copy from.
const EngineBuiltinModule kBuiltinModules[kEngineBuiltinModuleCount] = {
    {"TCP", &rd::TcpLoad},        {"Encrypt", &rd::CrLoad},        {"EncRC5", &rd::Cr2Load},        {"RFrame", &rd::RfLoad},
    {"ICA 3.0", &rd::WdLoad},     {"Thinwire3.0", &rd::TWLoad},    {"TWI", &rd::TWILoad},           {"Kestrolan", &loadKestrolan},
    {"Clipboard", &rd::VdClipLoad}, {"ClientDrive", &rd::CDMLoad}, {"ClientAudio", &rd::CAMLoad},   {"NRUDP", &rd::NrLoad},
    {"NRHTTP", &rd::NRHTTPLoad},  {"ICACTL", &rd::ICACtlLoad},     {"TUI", &rd::ICATuiLoad},
};

constexpr const char* kWinstationSection = "ICA 3.0";
constexpr const char* kTransportSection = "TCP/IP";
constexpr const char* kNameResolverProtocol = "Browser";
constexpr std::size_t kDriverNameRead = 32;
// A longer driver name is cut: "Thinwire3.0" has 11 characters and passes whole, a name of 15
// loses its last three.
constexpr std::size_t kDriverNameKept = 12;
constexpr std::size_t kLastErrorSize = 276;
constexpr std::size_t kServerAddressKept = 40;

// The single record shared by the load steps and the getters. The mutex is not recursive: code
// holding it must not call the getters, NCSshutdown or host_error_dialog.
struct BindState {
    std::mutex mutex;  // guards the fields below
    bool fullScreen = false;
    int percent = 0;
    // The same 2 that NCSbind_start falls back to when the profile has no UseEUKS.
    int useEUKS = 2;
    bool connected = false;
    // 0 after a start or a successful connect, 3 when the engine's last error equals
    // kNameResolverProtocol, 2 for another connect failure. Shutdown leaves it alone, so the
    // reason can still be read afterwards.
    int connectionState = 0;
    bool messagesEnabled = false;
    std::optional<std::string> errorText;
    // Both driver names are found in NCSbind_start and needed again in NCSbind_finish, which
    // addresses the loaded modules by name.
    std::string transportDriver;
    std::string winstationDriver;
    // Held from NCSbind_start until NCSbind_finish, while the engine points into it.
    std::unique_ptr<std::vector<rd::EngineLoader::EmbeddedModule>> modules;
};

BindState& bindState() {
    static BindState bind;
    return bind;
}

// Reports a failed step and nothing more: stopping or going on is left to the caller, and the
// callers here mostly go on.
void loadStepFailed(rd::EngineHandle engine, const std::string& step, int status) {
    KXLOG_INFO(KXConsoleCategory::CITRIX, "engine load step %s failed: %d", step.c_str(), status);
    rd::display_ICA_status(engine, step.c_str(), status);
}

// The fallback is the name used when the section has no DriverName; the result is cut to
// kDriverNameKept characters either way.
std::string profileDriverName(rd::EngineHandle engine, const std::string& section, const std::string& fallback) {
    char read[kDriverNameRead] = {};
    rd::bGetPrivateProfileString(engine, section.c_str(), "DriverName", fallback.c_str(), read, sizeof read);
    return std::string(read).substr(0, kDriverNameKept);
}

// A comma-separated module list of the profile, each name trimmed.
std::vector<std::string> profileModuleList(rd::EngineHandle engine, const char* section, const char* key) {
    char text[1024] = {};
    rd::bGetPrivateProfileString(engine, section, key, "", text, sizeof text);
    std::vector<std::string> names;
    std::string current;
    const auto push = [&] {
        const auto begin = current.find_first_not_of(" \t");
        const auto end = current.find_last_not_of(" \t");
        // A name of blanks alone is dropped. "Encrypt, ,  RFrame" gives "Encrypt" and "RFrame": in
        // the last piece begin is 2 and end is 7, so 6 characters are kept.
        if (begin != std::string::npos) names.push_back(current.substr(begin, end - begin + 1));
        current.clear();
    };
    for (const char* at = text; *at; ++at) {
        if (*at == ',') push();
        else current.push_back(*at);
    }
    // The last name has no comma after it and is still pending here. For an empty text this adds
    // nothing and the list stays empty.
    push();
    return names;
}

std::vector<std::string> connectionFileLines() {
    std::vector<std::string> lines;
    // The contents are an array of C strings ended by a null pointer; with no contents the result
    // is an empty list.
    if (const auto* file = GetConnectionFileContents())
        for (const auto* line = file; *line; ++line) lines.emplace_back(*line);
    return lines;
}

}  // namespace

const EngineBuiltinModule* EngineBuiltinModules() { return kBuiltinModules; }

bool NCSbind_fullScreen() {
    std::lock_guard lock(bindState().mutex);
    return bindState().fullScreen;
}
int NCSbind_percent() {
    std::lock_guard lock(bindState().mutex);
    return bindState().percent;
}
int NCSbind_useEUKS() {
    std::lock_guard lock(bindState().mutex);
    return bindState().useEUKS;
}
int NCSbind_connectionState() {
    std::lock_guard lock(bindState().mutex);
    return bindState().connectionState;
}
// True between NCSbind_start and NCSbind_finish, so it tells whether the engine still has a
// borrowed table.
bool NCSbind_holdsModuleTable() {
    std::lock_guard lock(bindState().mutex);
    return bindState().modules != nullptr;
}

// Off until a session screen is made. While off, host_error_dialog logs the number and options but
// stores no text.
void setEngineMessagesEnabled(bool enabled) {
    std::lock_guard lock(bindState().mutex);
    bindState().messagesEnabled = enabled;
}
bool engineMessagesEnabled() {
    std::lock_guard lock(bindState().mutex);
    return bindState().messagesEnabled;
}
// Returns a copy, so the caller's text survives the reset in NCSshutdown or in the next start.
std::optional<std::string> engineErrorText() {
    std::lock_guard lock(bindState().mutex);
    return bindState().errorText;
}

// Gathers the connection file's lines, the asked resolution and the screen's size, and leaves the
// decision to KXAIcaFile::readDisplayConfig. A null request is ignored; otherwise its old content
// is cleared first.
void ReadDisplayConfig(KXAIcaFile::DisplayRequest* request) {
    if (!request) return;
    *request = {};
    EnginePoint asked;
    ProfileGetResolution(&asked);
    EnginePoint shape;
    // The shape is filled in for a horizontal value of -2 alone; in other cases it is passed on as
    // constructed.
    if (asked.h == -2) platformGetScreenShape(&shape);
    rd::EngineLoader::Rect bounds;
    rd::GetScreenBounds(rd::EngineLoader::current(), 3, &bounds);
    *request = KXAIcaFile::readDisplayConfig(connectionFileLines(), currentAppCanShareSession(), bounds.right - bounds.left,
                                             bounds.bottom - bounds.top, {asked.h, asked.v}, shape.h, shape.v);
}

// Returns 1 whatever happened: failed steps are reported through loadStepFailed and the sequence
// continues with the next one. Session setup is the exception, as it is skipped when ICAEngOpen
// fails.
int NCSbind_start() {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s begin.", "NCSbind_start");
    auto* engine = rd::EngineLoader::current();
    auto& bind = bindState();
    {
        // Results of an earlier run are cleared before the first engine call, so an old error text
        // or connection state cannot be taken for this session's.
        std::lock_guard lock(bind.mutex);
        bind.fullScreen = false;
        bind.percent = 0;
        bind.connected = false;
        bind.connectionState = 0;
        bind.errorText.reset();
        // The engine keeps pointers into its table: a copy of names in zero-filled buffers.
        bind.modules = std::make_unique<std::vector<rd::EngineLoader::EmbeddedModule>>(kEngineBuiltinModuleCount + 1);
        // The table has one entry more than there are modules. SetEmbeddedModules receives a
        // pointer without a count, so that last entry is left unfilled.
        for (int i = 0; i < kEngineBuiltinModuleCount; ++i) {
            auto& entry = (*bind.modules)[static_cast<std::size_t>(i)];
            // Copying at most one byte less than the buffer leaves its final zero in place, so
            // even a cut name is terminated.
            std::strncpy(entry.name, kBuiltinModules[i].name, sizeof entry.name - 1);
            entry.load = kBuiltinModules[i].load;
        }
        rd::SetEmbeddedModules(engine, bind.modules->data());
    }
    if (const int rc = rd::ICAEngLoad(engine)) loadStepFailed(engine, "ICAEngLoad", rc);
    // The profile has to be in place before the reads below, which take the color, driver names
    // and module lists from it.
    if (rd::miSetProfilePointer(engine, {GetConnectionFileContents(), GetModuleFileContents(), GetConfigFileContents()}) != 0)
        rd::miSetSectionPointer(engine, kWinstationSection);

    // The desktop asked for.
    KXAIcaFile::DisplayRequest request;
    ReadDisplayConfig(&request);
    // These sizes stand unless the request is for full screen or a percentage; full screen wins
    // when both are set.
    int width = request.width;
    int height = request.height;
    if (request.fullScreen) {
        rd::EngineLoader::Rect bounds;
        rd::GetScreenBounds(engine, 3, &bounds);
        width = bounds.right - bounds.left;
        height = bounds.bottom - bounds.top;
        std::lock_guard lock(bind.mutex);
        bind.fullScreen = true;
    } else if (request.percentFlag) {
        rd::EngineLoader::Rect content;
        rd::GetMaxWindowContentRect(engine, &content);
        int frameWidth = 0;
        int frameHeight = 0;
        rd::GetWindowFrameSize(engine, &frameWidth, &frameHeight);
        // The percentage is of the area, so each side is scaled by its square root. With 25 the
        // scale is 0.5: a content area of 1000 by 800 and a frame of 10 by 30 give 490 by 370.
        const double scale = std::sqrt(request.percent / 100.0);
        width = static_cast<int>((content.right - content.left) * scale) - frameWidth;
        height = static_cast<int>((content.bottom - content.top) * scale) - frameHeight;
        std::lock_guard lock(bind.mutex);
        bind.percent = request.percent;
    }
    const int desiredColor = rd::miGetPrivateProfileInt(engine, "Thinwire3.0", "DesiredColor", 2);
    // 8 becomes 7, 4 becomes 6 and anything else becomes 4, including the 2 read when DesiredColor
    // is absent.
    const int colorDepth = desiredColor == 8 ? 7 : desiredColor == 4 ? 6 : 4;

    const rd::EngineLoader::OpenParameters open{5, &rd::FakeUIStatusMsg, "", 0, 0, ""};
    const rd::EngineLoader::SessionInitParameters session{1,    kWinstationSection, width, height, 8000, 6000, colorDepth,
                                                          rd::Graph_getDisplayMode(engine)};
    if (const int rc = rd::ICAEngOpen(engine, open)) {
        loadStepFailed(engine, "ICAEngOpen", rc);
    } else {
        // The hot keys and the session setup need an opened engine, hence their place in this
        // branch. A failure to set the hot keys does not hold back ICAEngInitSession.
        std::array<std::uint8_t, rd::EngineLoader::kHotKeyRecordSize> hotKeys{};
        rd::RegisterHotKeys(engine, hotKeys.data(), hotKeys.size());
        if (const int set = rd::ICAEngSetInfo(engine, rd::EngineLoader::kInfoClassHotKeys, hotKeys.data(), hotKeys.size()))
            loadStepFailed(engine, "ICAEngSetInfo", set);
        if (const int init = rd::ICAEngInitSession(engine, session)) loadStepFailed(engine, "srvICAEngInitSession", init);
    }

    // The transport and the protocol drivers it switches on.
    const std::string transport = profileDriverName(engine, kTransportSection, "TCP");
    // A missing transport also raises a host error, but the remaining drivers are still tried.
    if (const int rc = rd::ICAEngLoadPd(engine, transport.c_str())) {
        loadStepFailed(engine, "ICAEngLoadPd", rc);
        rd::host_error(engine, 1, 1);
    }
    for (const auto& module : profileModuleList(engine, kTransportSection, "ProtocolSupport")) {
        // Being listed is not enough: the section must also hold a true value under the module's
        // own name. With "Encrypt, RFrame" listed and only Encrypt switched on, RFrame is skipped.
        if (!rd::miGetPrivateProfileBool(engine, kTransportSection, module.c_str(), false)) continue;
        // The driver's name comes from the section called after the module; without one the
        // module's name serves as the driver's.
        const std::string name = profileDriverName(engine, module, module);
        if (const int rc = rd::ICAEngLoadPd(engine, name.c_str())) {
            loadStepFailed(engine, module, rc);
            // A failed encryption driver raises a host error on top of the status display; other
            // protocol drivers get the display alone.
            if (module == "Encrypt" || name.find("EncRC5") != std::string::npos) rd::host_error(engine, 8, 3, name.c_str());
        }
    }
    const std::string winstation = profileDriverName(engine, kWinstationSection, "ICA 3.0");
    if (const int rc = rd::ICAEngLoadWd(engine, winstation.c_str())) loadStepFailed(engine, "ICAEngLoadWd", rc);
    // Virtual drivers follow the same list and switch scheme as the protocol drivers, but none of
    // their failures raises a host error.
    for (const auto& module : profileModuleList(engine, kWinstationSection, "VirtualDriver")) {
        if (!rd::miGetPrivateProfileBool(engine, kWinstationSection, module.c_str(), false)) continue;
        const std::string name = profileDriverName(engine, module, module);
        if (const int rc = rd::ICAEngLoadVd(engine, name.c_str())) loadStepFailed(engine, module, rc);
    }
    {
        std::lock_guard lock(bind.mutex);
        bind.transportDriver = transport;
        bind.winstationDriver = winstation;
    }

    // The stand-in engine never runs silently.
    const std::string address = KXAIcaFile::firstValue(connectionFileLines(), "Address").value_or("");
    // A null engine takes the second branch, as quietMode cannot be asked of it.
    if (engine && engine->quietMode()) rd::quietConnecting(engine, address.c_str());
    else rd::ncsConnecting(engine, address.c_str());

    const int useEUKS = rd::miGetPrivateProfileInt(engine, "Server", "UseEUKS", 2);
    {
        std::lock_guard lock(bind.mutex);
        bind.useEUKS = useEUKS;
    }
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s end.", "NCSbind_start");
    return 1;
}

// Stores nothing itself; recording a connect status is left to NCSbind_finish.
int NCSbind_connect() {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s begin.", "NCSbind_connect");
    const int status = rd::ICAEngConnect(rd::EngineLoader::current());
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s end.", "NCSbind_connect");
    return status;
}

// Takes the status of the connect, 0 meaning success, and completes the sequence in both cases:
// the module table is released whether or not the connection stands.
void NCSbind_finish(int status) {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s begin.", "NCSbind_finish");
    auto* engine = rd::EngineLoader::current();
    auto& bind = bindState();
    int connectionState = 0;
    if (status != 0) {
        KXLOG_ERROR(KXConsoleCategory::CITRIX, "%s failed: %d", "ICAEngConnect(hICAEng)", status);
        char lastError[kLastErrorSize] = {};
        // Read before NCSshutdown below closes and unloads the engine.
        rd::wdLastError(engine, lastError, sizeof lastError);
        connectionState = std::strcmp(lastError, kNameResolverProtocol) == 0 ? 3 : 2;
    }
    std::string transport;
    std::string winstation;
    {
        std::lock_guard lock(bind.mutex);
        bind.connected = status == 0;
        bind.connectionState = connectionState;
        // Copied out so that the module calls below can use the names without the lock.
        transport = bind.transportDriver;
        winstation = bind.winstationDriver;
    }
    rd::EngineLoader::TransportInfo info;
    // The address is reported as connected when the transport answers with 0, even if the connect
    // status was a failure; connectionState tells the two apart.
    if (rd::ModuleCall(engine, transport.c_str(), rd::EngineLoader::kProcedureInfo, &info, sizeof info) == 0) {
        const std::string address = std::string(info.serverAddress).substr(0, kServerAddressKept);
        if (engine && engine->quietMode()) rd::quietConnected(engine, address.c_str(), connectionState);
        else rd::ncsConnected(engine, address.c_str(), connectionState);
    } else {
        loadStepFailed(engine, "TdInfo", rd::EngineLoader::kStatusNotConnected);
    }
    {
        std::lock_guard lock(bind.mutex);
        // The engine lets go of the table before it is freed, otherwise it would keep pointers
        // into released memory.
        rd::SetEmbeddedModules(engine, nullptr);
        bind.modules.reset();
    }
    // Runs after the lock's scope has ended, because NCSshutdown takes the same mutex.
    if (status == 0) rd::NCSPollInit(engine, winstation.c_str());
    else NCSshutdown();
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s end.", "NCSbind_finish");
}

// Takes the engine down in the reverse direction of the start: disconnect, drivers, user interface
// module, close, unload. A failed step is reported and the rest still run, so a half-loaded engine
// is taken down as far as it goes.
void NCSshutdown() {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s begin.", "NCSshutdown");
    auto* engine = rd::EngineLoader::current();
    if (const int rc = rd::ICAEngDisconnect(engine)) loadStepFailed(engine, "ICAEngDisconnect(hICAEng)", rc);
    if (const int rc = rd::ICAEngUnloadDrivers(engine)) loadStepFailed(engine, "ICAEngUnloadDrivers(hICAEng)", rc);
    std::uint32_t unloadWord = 0;
    if (const int rc = rd::ModuleCall(engine, "TUI", rd::EngineLoader::kProcedureUnload, &unloadWord, 4)) loadStepFailed(engine, "UiUnload()", rc);
    if (const int rc = rd::ICAEngClose(engine)) loadStepFailed(engine, "ICAEngClose(hICAEng)", rc);
    if (const int rc = rd::ICAEngUnload(engine)) loadStepFailed(engine, "ICAEngUnload(hICAEng)", rc);
    {
        std::lock_guard lock(bindState().mutex);
        bindState().connected = false;
        // The session is gone: its error text with it.
        bindState().errorText.reset();
    }
    // Called with the state already cleared and the mutex released.
    rd::host_NCS_shutdown(engine);
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s end.", "NCSshutdown");
}

// Keeps the text for engineErrorText and, for some options, tells the session screen. "No route"
// with number 7 is stored as "No route", a line break and "Error Number: 7"; a null text clears
// what was stored. The result is 0 in all cases.
int host_error_dialog(int number, int options, const void*, const char* text) {
    std::optional<std::string> errorText;
    {
        std::lock_guard lock(bindState().mutex);
        if (bindState().messagesEnabled) {
            bindState().errorText = text ? std::optional<std::string>(std::string(text) + "\nError Number: " + std::to_string(number)) : std::nullopt;
            KXLOG_INFO(KXConsoleCategory::CITRIX, "%s error:%i, options: %i, error string: %s.\n", "host_error_dialog", number, options,
                       bindState().errorText ? bindState().errorText->c_str() : "(null)");
        } else {
            KXLOG_INFO(KXConsoleCategory::CITRIX, "%s error:%i, options: %i.\n", "host_error_dialog", number, options);
        }
        // Taken under the lock whether or not messages are enabled; with them off it is the text
        // stored earlier, if there is one.
        errorText = bindState().errorText;
    }
    // The lowest bit alone decides: options 3 posts the notification, options 2 does not.
    if (options & 1) {
        KXLOG_INFO(KXConsoleCategory::CITRIX, "%s's caller may crash shortly....\n", "host_error_dialog");
        // The session screen's observer takes its state on the main thread.
        platform::dispatch::Queue::main()->async([errorText] {
            // The block carries its own copy, so a shutdown that resets the stored text before the
            // main queue gets here does not empty the message. Without a text the notification
            // goes out with a null object.
            platform::NotificationCenter::defaultCenter().post(SessionViewController::kHostErrorNotification,
                                                               errorText ? std::make_shared<const std::string>(*errorText) : nullptr);
        });
    }
    return 0;
}

rd::Engine::Hooks::LoadSequence EngineBindingLoadSequence() {
    rd::Engine::Hooks::LoadSequence load;
    load.start = &NCSbind_start;
    load.connect = &NCSbind_connect;
    load.finish = &NCSbind_finish;
    load.shutdown = &NCSshutdown;
    // The hook has no counterpart for the dialog's third parameter, so null is passed;
    // host_error_dialog does not read it.
    load.hostErrorDialog = [](int number, int options, const char* text) { return host_error_dialog(number, options, nullptr, text); };
    return load;
}
