/*
 * Turns a logging call into at most one composed line. kxConsole_process_args finds the category's
 * row, asks the current configuration for the highest level each destination accepts, and formats
 * the arguments only when one of them admits the line; the text then goes to KXLog and after that
 * to the tap. A configuration is compiled from the base dictionary, with or without an override,
 * and does not change once an atomic pointer has published it. The name must be set before the
 * first need loads the base.
 */
#include "src/foundation/logging/KXConsole.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/foundation/Value.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"
#include "src/foundation/kxlib/F2Config.h"
#include "src/foundation/logging/KXLog.h"
#include "src/foundation/logging/KXLogFormatter.h"

namespace {

// How deep this thread is in calls of the tap (a tap that logs calls it again).
thread_local int kxConsoleTapDepth = 0;

constexpr int kKXConsoleNothingEnabled = -1;

// The highest level number let through per destination: stdoutMax 2 with logfileMax 4 sends an
// INFO line (3) to the log files only.
struct KXConsoleLevels {
    int stdoutMax = kKXConsoleNothingEnabled;
    int logfileMax = kKXConsoleNothingEnabled;
};

// A configuration dictionary with its level decisions worked out once, so that a disabled line
// costs two table reads and no formatting.
struct KXConsoleConfiguration {
    platform::Value dictionary;
    std::vector<KXConsoleLevels> rowLevels;  // by row of the category table
    KXConsoleLevels defaultLevels;
};

// Locks nest in one direction: loading the base holds configMutex while it takes configNameMutex,
// so code that holds configNameMutex must not ask for the configuration.
struct KXConsoleState {
    CMutex configNameMutex{true};  // guards configName
    std::string configName;

    CMutex configMutex{true};  // guards everything down to `kept`
    bool baseLoaded = false;
    bool baseLoading = false;
    platform::Value base;
    // Every configuration ever made stays alive for the process (there are a handful: the base
    // and each override), so a logging thread reads the current one with one atomic load and
    // works on it without a lock or a reference count, however it is replaced meanwhile.
    std::vector<std::unique_ptr<const KXConsoleConfiguration>> kept;
    // Null until the first need and again after a reset. The release store pairs with the acquire
    // load, so a reader that sees the pointer also sees the finished object.
    std::atomic<const KXConsoleConfiguration*> current{nullptr};

    std::mutex tapMutex;  // guards tap
    std::shared_ptr<const KXConsoleTap> tap;
};

// Never destroyed: threads still logging while the process exits keep a valid state.
KXConsoleState& kxConsoleState() {
    static KXConsoleState* state = new KXConsoleState;
    return *state;
}

// Matches the name exactly, so "info" in lower case enables nothing. The numbers must agree with
// LogLevelType, because kxConsoleEnables compares them with the enum's integer value.
int kxConsoleLevelNumber(const platform::Value& name) {
    const std::string* text = name.string();
    if (text == nullptr) return kKXConsoleNothingEnabled;
    static constexpr std::array<std::pair<std::string_view, int>, 5> names{{
        {"ALWAYS", 0}, {"ERROR", 1}, {"WARN", 2}, {"INFO", 3}, {"DEBUG", 4},
    }};
    for (const auto& [levelName, number] : names) {
        if (*text == levelName) return number;
    }
    return kKXConsoleNothingEnabled;  // "NONE" and any other text
}

KXConsoleLevels kxConsoleLevelsOf(const platform::Value* entry) {
    KXConsoleLevels levels;
    if (entry == nullptr) return levels;
    levels.stdoutMax = kxConsoleLevelNumber((*entry)["stdoutLevel"]);
    levels.logfileMax = kxConsoleLevelNumber((*entry)["logfileLevel"]);
    return levels;
}

// Works out the levels of each table row in advance. rowLevels gets one element per row in table
// order, since kxConsoleLevelsFor finds a row's levels by its position.
std::unique_ptr<const KXConsoleConfiguration> kxConsoleCompile(platform::Value dictionary) {
    auto configuration = std::make_unique<KXConsoleConfiguration>();
    if (!dictionary.isDictionary()) dictionary = platform::Value::dictionary();
    const platform::Value* defaultEntry = dictionary.find("DEFAULT");
    configuration->defaultLevels = kxConsoleLevelsOf(defaultEntry);
    std::size_t rows = 0;
    const KXConsoleNameMappingEntry* table = kxConsole_categoryTable(&rows);
    configuration->rowLevels.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const platform::Value* entry = dictionary.find(table[i].name);
        // An entry replaces DEFAULT as a whole: if DEFAULT has both levels and QUOTE names only
        // stdoutLevel, QUOTE lines reach no log file.
        configuration->rowLevels.push_back(kxConsoleLevelsOf(entry != nullptr ? entry : defaultEntry));
    }
    configuration->dictionary = std::move(dictionary);
    return configuration;
}

// Under configMutex. Reads the base configuration the first time only.
void kxConsoleEnsureBaseLocked(KXConsoleState& state) {
    // Reading the files may itself log on this thread and come back here with the lock held;
    // baseLoading makes that nested call return instead of starting a second read.
    if (state.baseLoaded || state.baseLoading) return;
    state.baseLoading = true;
    const std::string name = kxConsole_getConfigFileName();
    platform::Value base = platform::Value::dictionary();
    if (!name.empty()) {
        try {
            base = F2Config::dictionaryForMergedConfigWithName(name);
        } catch (...) {
            base = platform::Value::dictionary();  // unreadable: nothing is logged
        }
    }
    state.base = std::move(base);
    // Set after a failed read or with an empty name too, so the files are not tried again for each
    // line and a name set later is not picked up.
    state.baseLoaded = true;
    state.baseLoading = false;
}

// Under configMutex.
void kxConsoleMakeCurrentLocked(KXConsoleState& state, std::unique_ptr<const KXConsoleConfiguration> configuration) {
    state.current.store(configuration.get(), std::memory_order_release);
    state.kept.push_back(std::move(configuration));
}

// Takes the lock only until a configuration is published. The second load, under the lock, serves
// a thread that waited while another one compiled or overrode the configuration; without it the
// plain base would replace that override.
const KXConsoleConfiguration* kxConsoleCurrentConfiguration() {
    KXConsoleState& state = kxConsoleState();
    if (const KXConsoleConfiguration* current = state.current.load(std::memory_order_acquire)) return current;
    std::lock_guard<CMutex> lock(state.configMutex);
    if (const KXConsoleConfiguration* current = state.current.load(std::memory_order_acquire)) return current;
    kxConsoleEnsureBaseLocked(state);
    if (!state.baseLoaded) return nullptr;  // a line logged while the base is being read
    kxConsoleMakeCurrentLocked(state, kxConsoleCompile(state.base));
    return state.current.load(std::memory_order_acquire);
}

KXConsoleLevels kxConsoleLevelsFor(const KXConsoleConfiguration& configuration, const KXConsoleNameMappingEntry* row) {
    if (row == nullptr) return configuration.defaultLevels;
    std::size_t rows = 0;
    const KXConsoleNameMappingEntry* table = kxConsole_categoryTable(&rows);
    // The subtraction gives the table position only because row points into the same array that
    // kxConsole_categoryTable returns; the second row gives 1.
    const auto index = static_cast<std::size_t>(row - table);
    return index < configuration.rowLevels.size() ? configuration.rowLevels[index] : configuration.defaultLevels;
}

bool kxConsoleEnables(int configuredMax, LogLevelType level) {
    return configuredMax != kKXConsoleNothingEnabled && static_cast<int>(level) <= configuredMax;
}

// "src/logging/KXLog.cpp" gives "KXLog.cpp"; trailing slashes are dropped first, so "a/b/" gives
// "b". The view points into the caller's string.
std::string_view kxConsoleLastPathComponent(const char* path) {
    if (path == nullptr) return {};
    std::string_view p(path);
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    const std::size_t slash = p.rfind('/');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

}  // namespace

void kxConsole_process_args(const char* file, int line, const char* function, KXConsoleCategory category,
                            LogLevelType level, int shortForm, const char* format,
                            std::span<const KXLogArgument> arguments) {
    if (format == nullptr) return;
    try {
        const KXConsoleNameMappingEntry* row = kxConsole_getNameMappingEntryForCategory(category);
        const char* categoryName = row != nullptr ? row->name : "DEFAULT";

        const KXConsoleConfiguration* configuration = kxConsoleCurrentConfiguration();
        if (configuration == nullptr) return;
        const KXConsoleLevels levels = kxConsoleLevelsFor(*configuration, row);
        const bool toConsole = kxConsoleEnables(levels.stdoutMax, level);
        const bool toLogFile = kxConsoleEnables(levels.logfileMax, level);
        if (!toConsole && !toLogFile) return;  // nothing is formatted, written or tapped

        const std::string message = KXLogFormatter::format(format, arguments);
        std::string text;
        if (shortForm != 0) {
            text.reserve(std::strlen(categoryName) + 2 + message.size());
            text.append(categoryName).append(": ").append(message);
        } else {
            const std::string_view fileName = kxConsoleLastPathComponent(file);
            const char* functionName = function != nullptr ? function : "(null)";
            text.reserve(fileName.size() + std::strlen(functionName) + std::strlen(categoryName) + message.size() + 24);
            text.append(fileName).append(":").append(std::to_string(line)).append(" ").append(functionName);
            text.append(" ").append(categoryName).append(": ").append(message);
        }

        KXLog::log(toConsole, toLogFile, category == KXConsoleCategory::TRANSPORT, level, text.c_str());

        std::shared_ptr<const KXConsoleTap> tap;
        {
            KXConsoleState& state = kxConsoleState();
            // The tap is copied under the lock and called without it, so a tap may log or install
            // another tap without locking tapMutex twice. The copy also keeps a replaced tap alive
            // until its call ends.
            std::lock_guard lock(state.tapMutex);
            tap = state.tap;
        }
        if (tap && *tap) {
            // Lets kxConsole_installTap see that it was called from inside a tap, where waiting
            // for the tap's own copy to go would never end.
            ++kxConsoleTapDepth;
            try {
                (*tap)(level, text);
            } catch (...) {
                --kxConsoleTapDepth;
                throw;
            }
            --kxConsoleTapDepth;
        }
    } catch (...) {
        // Logging never fails towards its caller.
    }
}

// Takes the same decision as kxConsole_process_args without formatting, so a caller can skip
// costly arguments; a tap alone does not make a line enabled.
bool kxConsole_isEnabled(KXConsoleCategory category, LogLevelType level) {
    try {
        const KXConsoleConfiguration* configuration = kxConsoleCurrentConfiguration();
        if (configuration == nullptr) return false;
        const KXConsoleLevels levels =
            kxConsoleLevelsFor(*configuration, kxConsole_getNameMappingEntryForCategory(category));
        return kxConsoleEnables(levels.stdoutMax, level) || kxConsoleEnables(levels.logfileMax, level);
    } catch (...) {
        return false;
    }
}

void kxConsole_setConfigFileName(const char* name) {
    KXConsoleState& state = kxConsoleState();
    std::lock_guard<CMutex> lock(state.configNameMutex);
    state.configName = name != nullptr ? name : "";
}

std::string kxConsole_getConfigFileName() {
    KXConsoleState& state = kxConsoleState();
    std::lock_guard<CMutex> lock(state.configNameMutex);
    return state.configName;
}

platform::Value kxConsole_getConfigFromFile() {
    KXConsoleState& state = kxConsoleState();
    std::lock_guard<CMutex> lock(state.configMutex);
    kxConsoleEnsureBaseLocked(state);
    return state.base;
}

void kxConsole_overrideConfig(const platform::Value& dictionary) {
    KXConsoleState& state = kxConsoleState();
    std::lock_guard<CMutex> lock(state.configMutex);
    // The base is loaded first even if nothing has logged yet, since the merge needs it. After an
    // override for QUOTE, another that names only NEWS puts QUOTE back to its base levels.
    kxConsoleEnsureBaseLocked(state);
    kxConsoleMakeCurrentLocked(state, kxConsoleCompile(F2Config::mergeDictionary(state.base, dictionary)));
}

platform::Value kxConsole_currentConfig() {
    const KXConsoleConfiguration* configuration = kxConsoleCurrentConfiguration();
    return configuration != nullptr ? configuration->dictionary : platform::Value::dictionary();
}

void kxConsole_installTap(KXConsoleTap tap) {
    KXConsoleState& state = kxConsoleState();
    std::shared_ptr<const KXConsoleTap> installed = tap ? std::make_shared<const KXConsoleTap>(std::move(tap)) : nullptr;
    {
        std::lock_guard lock(state.tapMutex);
        // The swap leaves the old tap in `installed`, so the wait below can watch its count and
        // its destructor runs outside tapMutex.
        installed.swap(state.tap);
    }
    // A line of another thread may still be in the old tap: its owner may go once this returns,
    // so wait for that call to end (not when this thread is itself inside a tap).
    if (kxConsoleTapDepth == 0) {
        while (installed && installed.use_count() > 1) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

void kxConsole_resetForTesting() {
    KXConsoleState& state = kxConsoleState();
    kxConsole_installTap(KXConsoleTap());
    {
        std::lock_guard<CMutex> lock(state.configNameMutex);
        state.configName.clear();
    }
    std::lock_guard<CMutex> lock(state.configMutex);
    // The kept configurations are not freed here, because another thread may still be reading one;
    // the next need reads the name and the files again.
    state.baseLoaded = false;
    state.base = platform::Value();
    state.current.store(nullptr, std::memory_order_release);
}
