#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "src/foundation/logging/KXConsoleCategory.h"
#include "src/foundation/logging/KXLogArgument.h"
#include "src/foundation/logging/LogLevelType.h"

namespace platform {
class Value;
}

// The logging front end: every log line of the system enters here. Per category and level the
// console configuration decides whether the line is wanted on the console ("stdoutLevel") and
// in the log files ("logfileLevel"); only then is the message formatted, composed, written by
// `KXLog` and offered to the tap. Any thread may log; logging never throws.
//
// The configuration is the bundle's property list of the configuration name (with its ".local"
// companion merged over it), read once at first need, with the latest override merged over it.
// A configured level name enables every level at or below its number; "NONE", a missing name or
// any other text enables nothing. A category without a row in the table, or without an entry,
// follows the "DEFAULT" entry; without one such a line goes nowhere.

// printf-style logging; %@ prints an argument's description(). A null format logs nothing.
// Usually reached through the KXLOG_* macros below, which pass the source location.
template <typename... Args>
void kxConsole_process_cpp(const char* file, int line, const char* function, KXConsoleCategory category,
                           LogLevelType level, int shortForm, const char* format, const Args&... args);
// The same with the format as a string object.
template <typename... Args>
void kxConsole_process_cpp(const char* file, int line, const char* function, KXConsoleCategory category,
                           LogLevelType level, int shortForm, const std::string& format, const Args&... args);
// The form of the screen-side classes; the same as the string-object form.
template <typename... Args>
void kxConsole_process_objc(const char* file, int line, const char* function, KXConsoleCategory category,
                            LogLevelType level, int shortForm, const std::string& format, const Args&... args);

// The one worker of the forms above. Callers pass the full source path (only its last component
// is printed), the line, the function name as the compiler spells it and, as a rule, a non-zero
// short-form flag: "CATEGORY: message"; with 0, "File.cpp:12 function CATEGORY: message".
void kxConsole_process_args(const char* file, int line, const char* function, KXConsoleCategory category,
                            LogLevelType level, int shortForm, const char* format,
                            std::span<const KXLogArgument> arguments);

// Whether a line of that category and level would reach the console or the log files.
bool kxConsole_isEnabled(KXConsoleCategory category, LogLevelType level);

// The configuration name: copied. Set once at start-up, before anything logs; a name set after
// the base configuration was loaded has no effect. Empty until set.
void kxConsole_setConfigFileName(const char* name);
std::string kxConsole_getConfigFileName();
// The base configuration, loaded once per process at first need (an empty dictionary when the
// name is empty or its files are missing or unreadable).
platform::Value kxConsole_getConfigFromFile();
// Makes the current configuration the base with `dictionary` merged over it (F2Config's merge:
// an override may name only some levels of some categories). Each override is merged over the
// base, never over an earlier override.
void kxConsole_overrideConfig(const platform::Value& dictionary);
// The configuration in force.
platform::Value kxConsole_currentConfig();

// The tap: receives every line that passes the level checks, on the logging thread, with its
// level and the composed text before the time and level prefix (never clipped). One per process;
// installing replaces it, an empty function removes it, and returns once no other thread is
// still inside the tap it replaced, so its owner may then go. Must be safe to call from any thread.
using KXConsoleTap = std::function<void(LogLevelType level, const std::string& text)>;
void kxConsole_installTap(KXConsoleTap tap);
// A target and a member function: the target is held weakly (not retained), and the tap does
// nothing once it is gone.
template <typename T>
void kxConsole_installTap(const std::shared_ptr<T>& target, void (T::*selector)(LogLevelType, const std::string&)) {
    if (!target || selector == nullptr) {
        kxConsole_installTap(KXConsoleTap());
        return;
    }
    std::weak_ptr<T> weakTarget = target;
    kxConsole_installTap([weakTarget, selector](LogLevelType level, const std::string& text) {
        if (auto locked = weakTarget.lock()) ((*locked).*selector)(level, text);
    });
}

// Back to the state of a fresh process (no name, no configuration loaded, no override, no tap):
// for tests only.
void kxConsole_resetForTesting();

template <typename... Args>
void kxConsole_process_cpp(const char* file, int line, const char* function, KXConsoleCategory category,
                           LogLevelType level, int shortForm, const char* format, const Args&... args) {
    if (format == nullptr) return;
    const KXLogArgument arguments[sizeof...(Args) + 1] = {KXLogArgument::from(args)..., KXLogArgument()};
    kxConsole_process_args(file, line, function, category, level, shortForm, format,
                           std::span<const KXLogArgument>(arguments, sizeof...(Args)));
}

template <typename... Args>
void kxConsole_process_cpp(const char* file, int line, const char* function, KXConsoleCategory category,
                           LogLevelType level, int shortForm, const std::string& format, const Args&... args) {
    kxConsole_process_cpp(file, line, function, category, level, shortForm, format.c_str(), args...);
}

template <typename... Args>
void kxConsole_process_objc(const char* file, int line, const char* function, KXConsoleCategory category,
                            LogLevelType level, int shortForm, const std::string& format, const Args&... args) {
    kxConsole_process_cpp(file, line, function, category, level, shortForm, format.c_str(), args...);
}

// The usual entry points: source file, line and function of the call, short form.
//   KXLOG_INFO(KXConsoleCategory::TRANSPORT, "connected to %s:%d", host, port);
#define KXLOG(category, level, ...) \
    ::kxConsole_process_cpp(__FILE__, __LINE__, __PRETTY_FUNCTION__, (category), (level), 1, __VA_ARGS__)
// The long form: "File.cpp:12 function CATEGORY: message".
#define KXLOG_LONG(category, level, ...) \
    ::kxConsole_process_cpp(__FILE__, __LINE__, __PRETTY_FUNCTION__, (category), (level), 0, __VA_ARGS__)
#define KXLOG_ALWAYS(category, ...) KXLOG(category, ::LogLevelType::ALWAYS, __VA_ARGS__)
#define KXLOG_ERROR(category, ...) KXLOG(category, ::LogLevelType::ERROR, __VA_ARGS__)
#define KXLOG_WARN(category, ...) KXLOG(category, ::LogLevelType::WARN, __VA_ARGS__)
#define KXLOG_INFO(category, ...) KXLOG(category, ::LogLevelType::INFO, __VA_ARGS__)
#define KXLOG_DEBUG(category, ...) KXLOG(category, ::LogLevelType::DEBUG, __VA_ARGS__)
