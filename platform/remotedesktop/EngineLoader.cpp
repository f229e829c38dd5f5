#include "platform/remotedesktop/EngineLoader.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace platform::remotedesktop {

namespace {

std::atomic<EngineLoader*>& currentLoader() {
    static std::atomic<EngineLoader*> loader{nullptr};
    return loader;
}

std::string loaderLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string loaderTrim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string loaderText(const char* value) { return value ? std::string(value) : std::string(); }

}  // namespace

// The operations below reach the loader's state through this.
struct EngineLoaderAccess {
    static EngineLoader& of(EngineHandle engine) { return *engine; }
    static std::mutex& mutex(EngineLoader& e) { return e.mutex_; }
    static EngineLoader::State& state(EngineLoader& e) { return e.state_; }
    static const EngineLoader::ApplicationCallbacks& callbacks(EngineLoader& e) { return e.callbacks_; }

    static std::optional<std::string> profileValue(EngineLoader& e, const char* section, const char* key) {
        if (!section || !key) return std::nullopt;
        const std::string wantedSection = "[" + loaderLower(section) + "]";
        const std::string wantedKey = loaderLower(key);
        std::lock_guard lock(e.mutex_);
        for (const auto& file : e.state_.profile) {
            bool inSection = false;
            for (const auto& raw : file) {
                const std::string line = loaderTrim(raw);
                if (line.empty() || line.front() == ';') continue;
                if (line.front() == '[') {
                    inSection = loaderLower(line) == wantedSection;
                    continue;
                }
                if (!inSection) continue;
                const auto equals = line.find('=');
                if (equals == std::string::npos) continue;
                if (loaderLower(loaderTrim(std::string_view(line).substr(0, equals))) == wantedKey)
                    return loaderTrim(std::string_view(line).substr(equals + 1));
            }
        }
        return std::nullopt;
    }

    static int loadDriver(EngineLoader& e, EngineLoader::DriverKind kind, const char* operation, const char* driverName) {
        const std::string name = loaderText(driverName);
        std::lock_guard lock(e.mutex_);
        e.state_.trace.push_back(std::string(operation) + " " + name);
        if (!e.state_.open) return EngineLoader::kStatusNotOpen;
        for (const auto* entry = e.state_.modules; entry && entry->name[0]; ++entry) {
            if (loaderLower(entry->name) != loaderLower(name)) continue;
            void* link = nullptr;
            if (entry->load && entry->load(&link) != 0) return EngineLoader::kStatusModuleNotFound;
            e.state_.drivers.push_back({kind, name});
            return EngineLoader::kStatusSuccess;
        }
        return EngineLoader::kStatusModuleNotFound;
    }

    static bool hasDriver(const EngineLoader& e, EngineLoader::DriverKind kind) {
        return std::any_of(e.state_.drivers.begin(), e.state_.drivers.end(), [kind](const EngineLoader::LoadedDriver& d) { return d.kind == kind; });
    }

    static int connect(EngineLoader& e) {
        {
            std::lock_guard lock(e.mutex_);
            e.state_.trace.push_back("ICAEngConnect");
            if (!e.state_.open) return EngineLoader::kStatusNotOpen;
            if (!hasDriver(e, EngineLoader::DriverKind::Protocol) || !hasDriver(e, EngineLoader::DriverKind::Winstation)) {
                e.state_.lastError = "the engine has no transport or winstation driver loaded";
                return EngineLoader::kStatusNoTransport;
            }
        }
        try {
            if (e.connect_) e.connect_();
        } catch (const std::exception& failure) {
            std::lock_guard lock(e.mutex_);
            e.state_.lastError = failure.what();
            return EngineLoader::kStatusConnectFailed;
        }
        std::lock_guard lock(e.mutex_);
        e.state_.connected = true;
        return EngineLoader::kStatusSuccess;
    }

    static int step(EngineHandle engine, const std::string& entry, bool (*check)(EngineLoader::State&), void (*apply)(EngineLoader::State&)) {
        if (!engine) return EngineLoader::kStatusNotOpen;
        auto& e = *engine;
        std::lock_guard lock(e.mutex_);
        e.state_.trace.push_back(entry);
        if (check && !check(e.state_)) return EngineLoader::kStatusNotOpen;
        if (apply) apply(e.state_);
        return EngineLoader::kStatusSuccess;
    }

    static void setServerAddress(EngineLoader& e, std::string address) {
        std::lock_guard lock(e.mutex_);
        e.state_.serverAddress = std::move(address);
    }
    static std::string serverAddress(EngineLoader& e) {
        std::lock_guard lock(e.mutex_);
        return e.state_.serverAddress;
    }
    static int width(const EngineLoader& e) { return e.screenWidth_; }
    static int height(const EngineLoader& e) { return e.screenHeight_; }
};

using Access = EngineLoaderAccess;

EngineLoader::EngineLoader(int screenWidth, int screenHeight, std::function<void()> connect, ApplicationCallbacks callbacks)
    : screenWidth_(screenWidth), screenHeight_(screenHeight), connect_(std::move(connect)), callbacks_(std::move(callbacks)) {}

EngineLoader::~EngineLoader() {
    EngineLoader* self = this;
    currentLoader().compare_exchange_strong(self, nullptr);
}

EngineLoader* EngineLoader::current() { return currentLoader().load(); }

EngineLoader::Current::Current(EngineLoader* loader) : loader_(loader) { currentLoader().store(loader); }
EngineLoader::Current::~Current() {
    EngineLoader* self = loader_;
    currentLoader().compare_exchange_strong(self, nullptr);
}

void EngineLoader::record(std::string entry) {
    std::lock_guard lock(mutex_);
    state_.trace.push_back(std::move(entry));
}

std::vector<std::string> EngineLoader::trace() const {
    std::lock_guard lock(mutex_);
    return state_.trace;
}
std::vector<EngineLoader::LoadedDriver> EngineLoader::loadedDrivers() const {
    std::lock_guard lock(mutex_);
    return state_.drivers;
}
std::optional<EngineLoader::OpenParameters> EngineLoader::openParameters() const {
    std::lock_guard lock(mutex_);
    return state_.openParameters;
}
std::optional<EngineLoader::SessionInitParameters> EngineLoader::sessionParameters() const {
    std::lock_guard lock(mutex_);
    return state_.sessionParameters;
}
std::vector<EngineLoader::HostError> EngineLoader::hostErrors() const {
    std::lock_guard lock(mutex_);
    return state_.hostErrors;
}
bool EngineLoader::polling() const {
    std::lock_guard lock(mutex_);
    return state_.polling;
}
bool EngineLoader::wasShutDown() const {
    std::lock_guard lock(mutex_);
    return state_.shutDown;
}
std::string EngineLoader::lastError() const {
    std::lock_guard lock(mutex_);
    return state_.lastError;
}

void SetEmbeddedModules(EngineHandle engine, const EngineLoader::EmbeddedModule* table) {
    if (!engine) return;
    std::lock_guard lock(Access::mutex(*engine));
    Access::state(*engine).modules = table;
}

int ICAEngLoad(EngineHandle engine) {
    return Access::step(engine, "ICAEngLoad", nullptr, [](EngineLoader::State& s) { s.engineLoaded = true; });
}

int ICAEngOpen(EngineHandle engine, const EngineLoader::OpenParameters& parameters) {
    if (!engine) return EngineLoader::kStatusNotOpen;
    std::lock_guard lock(Access::mutex(*engine));
    Access::state(*engine).trace.push_back("ICAEngOpen");
    if (!Access::state(*engine).engineLoaded) return EngineLoader::kStatusNotOpen;
    Access::state(*engine).open = true;
    Access::state(*engine).openParameters = parameters;
    return EngineLoader::kStatusSuccess;
}

int ICAEngSetInfo(EngineHandle engine, int infoClass, const void* data, std::size_t size) {
    if (!engine) return EngineLoader::kStatusNotOpen;
    std::lock_guard lock(Access::mutex(*engine));
    Access::state(*engine).trace.push_back("ICAEngSetInfo " + std::to_string(infoClass) + " " + std::to_string(size));
    if (!Access::state(*engine).open || !data) return EngineLoader::kStatusNotOpen;
    return EngineLoader::kStatusSuccess;
}

int ICAEngInitSession(EngineHandle engine, const EngineLoader::SessionInitParameters& parameters) {
    if (!engine) return EngineLoader::kStatusNotOpen;
    std::lock_guard lock(Access::mutex(*engine));
    Access::state(*engine).trace.push_back("ICAEngInitSession " + std::to_string(parameters.width) + "x" + std::to_string(parameters.height));
    if (!Access::state(*engine).open) return EngineLoader::kStatusNotOpen;
    Access::state(*engine).sessionParameters = parameters;
    return EngineLoader::kStatusSuccess;
}

int ICAEngLoadPd(EngineHandle engine, const char* driverName) {
    return engine ? Access::loadDriver(*engine, EngineLoader::DriverKind::Protocol, "ICAEngLoadPd", driverName) : EngineLoader::kStatusNotOpen;
}
int ICAEngLoadWd(EngineHandle engine, const char* driverName) {
    return engine ? Access::loadDriver(*engine, EngineLoader::DriverKind::Winstation, "ICAEngLoadWd", driverName) : EngineLoader::kStatusNotOpen;
}
int ICAEngLoadVd(EngineHandle engine, const char* driverName) {
    return engine ? Access::loadDriver(*engine, EngineLoader::DriverKind::Virtual, "ICAEngLoadVd", driverName) : EngineLoader::kStatusNotOpen;
}

int ICAEngConnect(EngineHandle engine) { return engine ? Access::connect(*engine) : EngineLoader::kStatusNotOpen; }

int ICAEngDisconnect(EngineHandle engine) {
    return Access::step(engine, "ICAEngDisconnect", [](EngineLoader::State& s) { return s.connected; }, [](EngineLoader::State& s) { s.connected = false; });
}
int ICAEngUnloadDrivers(EngineHandle engine) {
    return Access::step(engine, "ICAEngUnloadDrivers", [](EngineLoader::State& s) { return s.open; }, [](EngineLoader::State& s) { s.drivers.clear(); });
}
int ICAEngClose(EngineHandle engine) {
    return Access::step(engine, "ICAEngClose", [](EngineLoader::State& s) { return s.open; }, [](EngineLoader::State& s) { s.open = false; });
}
int ICAEngUnload(EngineHandle engine) {
    return Access::step(engine, "ICAEngUnload", [](EngineLoader::State& s) { return s.engineLoaded; },
                        [](EngineLoader::State& s) { s.engineLoaded = false; });
}

int ModuleCall(EngineHandle engine, const char* module, int procedure, void* data, std::size_t size) {
    if (!engine) return EngineLoader::kStatusNotOpen;
    const std::string name = loaderText(module);
    if (procedure == EngineLoader::kProcedureInfo) {
        engine->record("ModuleCall " + name + " info");
        std::string address = Access::serverAddress(*engine);
        std::lock_guard lock(Access::mutex(*engine));
        if (!Access::state(*engine).connected || !data || size < sizeof(EngineLoader::TransportInfo)) return EngineLoader::kStatusNotConnected;
        auto* info = static_cast<EngineLoader::TransportInfo*>(data);
        *info = EngineLoader::TransportInfo{};
        const auto colon = address.rfind(':');
        const std::string host = colon == std::string::npos ? address : address.substr(0, colon);
        std::strncpy(info->serverAddress, host.c_str(), sizeof info->serverAddress - 1);
        if (colon != std::string::npos) info->port = static_cast<std::uint16_t>(std::atoi(address.c_str() + colon + 1));
        return EngineLoader::kStatusSuccess;
    }
    engine->record("ModuleCall " + name + " " + std::to_string(procedure) + " " + std::to_string(size));
    return procedure == EngineLoader::kProcedureUnload ? EngineLoader::kStatusSuccess : EngineLoader::kStatusModuleNotFound;
}

int wdLastError(EngineHandle engine, char* buffer, std::size_t size) {
    if (!buffer || size == 0) return 0;
    const std::string error = engine ? engine->lastError() : std::string();
    const std::size_t n = std::min(size - 1, error.size());
    std::memcpy(buffer, error.data(), n);
    buffer[n] = '\0';
    return 0;
}

int NCSPollInit(EngineHandle engine, const char* winstationDriver) {
    return Access::step(engine, "NCSPollInit " + loaderText(winstationDriver), [](EngineLoader::State& s) { return s.connected; },
                        [](EngineLoader::State& s) { s.polling = true; });
}

void host_NCS_shutdown(EngineHandle engine) {
    Access::step(engine, "host_NCS_shutdown", nullptr, [](EngineLoader::State& s) {
        s.polling = false;
        s.shutDown = true;
    });
}

int miSetProfilePointer(EngineHandle engine, const std::vector<const char* const*>& files) {
    if (!engine) return 1;
    std::vector<std::vector<std::string>> profile;
    for (const auto* lines : files) {
        if (!lines) continue;
        auto& file = profile.emplace_back();
        for (const auto* line = lines; *line; ++line) file.emplace_back(*line);
    }
    std::lock_guard lock(Access::mutex(*engine));
    Access::state(*engine).trace.push_back("miSetProfilePointer");
    if (profile.empty()) return 1;
    Access::state(*engine).profile = std::move(profile);
    return 0;
}

int miSetSectionPointer(EngineHandle engine, const char* section) {
    if (!engine) return 1;
    std::lock_guard lock(Access::mutex(*engine));
    Access::state(*engine).trace.push_back("miSetSectionPointer " + loaderText(section));
    Access::state(*engine).section = loaderText(section);
    return 0;
}

int miGetPrivateProfileInt(EngineHandle engine, const char* section, const char* key, int defaultValue) {
    if (!engine) return defaultValue;
    const auto value = Access::profileValue(*engine, section, key);
    if (!value || value->empty()) return defaultValue;
    char* end = nullptr;
    const long parsed = std::strtol(value->c_str(), &end, 0);
    return end == value->c_str() ? defaultValue : static_cast<int>(parsed);
}

bool miGetPrivateProfileBool(EngineHandle engine, const char* section, const char* key, bool defaultValue) {
    if (!engine) return defaultValue;
    const auto value = Access::profileValue(*engine, section, key);
    if (!value || value->empty()) return defaultValue;
    const std::string v = loaderLower(*value);
    if (v == "on" || v == "true" || v == "yes" || v == "1") return true;
    if (v == "off" || v == "false" || v == "no" || v == "0") return false;
    return defaultValue;
}

bool bGetPrivateProfileString(EngineHandle engine, const char* section, const char* key, const char* defaultValue, char* buffer,
                              std::size_t size) {
    const auto value = engine ? Access::profileValue(*engine, section, key) : std::nullopt;
    const std::string chosen = value && !value->empty() ? *value : loaderText(defaultValue);
    if (buffer && size) {
        const std::size_t n = std::min(size - 1, chosen.size());
        std::memcpy(buffer, chosen.data(), n);
        buffer[n] = '\0';
    }
    return value && !value->empty();
}

bool bGetPrivateProfileBool(EngineHandle engine, const char* section, const char* key, bool defaultValue) {
    return miGetPrivateProfileBool(engine, section, key, defaultValue);
}

int GetScreenBounds(EngineHandle engine, int mode, EngineLoader::Rect* bounds) {
    if (!engine || !bounds) return 1;
    (void)mode;  // one screen: every mode is the whole desktop area
    *bounds = {0, 0, Access::height(*engine), Access::width(*engine)};
    return 0;
}

int GetMaxWindowContentRect(EngineHandle engine, EngineLoader::Rect* bounds) { return GetScreenBounds(engine, 3, bounds); }

int GetWindowFrameSize(EngineHandle, int* width, int* height) {
    if (width) *width = 0;
    if (height) *height = 0;
    return 0;
}

int Graph_getDisplayMode(EngineHandle) { return 1; }

int RegisterHotKeys(EngineHandle engine, std::uint8_t* record, std::size_t size) {
    if (engine) engine->record("RegisterHotKeys " + std::to_string(size));
    return record ? 0 : 1;
}

void FakeUIStatusMsg(const char*) {}

void ncsConnecting(EngineHandle engine, const char* address) {
    if (!engine) return;
    Access::setServerAddress(*engine, loaderText(address));
    engine->record("ncsConnecting " + loaderText(address));
}
void quietConnecting(EngineHandle engine, const char* address) {
    if (!engine) return;
    Access::setServerAddress(*engine, loaderText(address));
    engine->record("quietConnecting " + loaderText(address));
}
void ncsConnected(EngineHandle engine, const char* address, int state) {
    if (engine) engine->record("ncsConnected " + loaderText(address) + " " + std::to_string(state));
}
void quietConnected(EngineHandle engine, const char* address, int state) {
    if (engine) engine->record("quietConnected " + loaderText(address) + " " + std::to_string(state));
}

void display_ICA_status(EngineHandle engine, const char* step, int status) {
    if (engine) engine->record("failed " + loaderText(step) + " " + std::to_string(status));
}

void host_error(EngineHandle engine, int number, int options, const char* message) {
    if (!engine) return;
    std::function<int(int, int, const char*)> dialog;
    {
        std::lock_guard lock(Access::mutex(*engine));
        Access::state(*engine).trace.push_back("host_error " + std::to_string(number) + " " + std::to_string(options));
        Access::state(*engine).hostErrors.push_back({number, options, loaderText(message)});
        dialog = Access::callbacks(*engine).hostErrorDialog;
    }
    if (dialog) dialog(number, options, message);
}

namespace {
std::uint32_t kitModule(void*) { return 0; }
}  // namespace

std::uint32_t TcpLoad(void* link) { return kitModule(link); }
std::uint32_t CrLoad(void* link) { return kitModule(link); }
std::uint32_t Cr2Load(void* link) { return kitModule(link); }
std::uint32_t RfLoad(void* link) { return kitModule(link); }
std::uint32_t WdLoad(void* link) { return kitModule(link); }
std::uint32_t TWLoad(void* link) { return kitModule(link); }
std::uint32_t TWILoad(void* link) { return kitModule(link); }
std::uint32_t VdClipLoad(void* link) { return kitModule(link); }
std::uint32_t CDMLoad(void* link) { return kitModule(link); }
std::uint32_t CAMLoad(void* link) { return kitModule(link); }
std::uint32_t NrLoad(void* link) { return kitModule(link); }
std::uint32_t NRHTTPLoad(void* link) { return kitModule(link); }
std::uint32_t ICACtlLoad(void* link) { return kitModule(link); }
std::uint32_t ICATuiLoad(void* link) { return kitModule(link); }

}  // namespace platform::remotedesktop
