/*
 * Puts the time and level in front of a composed line and hands it to up to two destinations. The
 * console provider is called at once on the logging thread; a line for the log files is copied to
 * a serial queue, whose block passes it to the diagnostics provider. The providers and the queue
 * sit in one process-wide state under a mutex, which is released before a provider is called. The
 * queue exists once a diagnostics provider has first been set.
 */
#include "src/foundation/logging/KXLog.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "src/foundation/logging/Diagnostics.h"
#include "src/foundation/logging/LoggingProvider.h"

namespace {

struct KXLogProviders {
    std::mutex providersMutex;  // guards the three members below
    std::shared_ptr<LoggingProvider> loggingProvider;
    std::shared_ptr<Diagnostics> diagnosticsProvider;
    std::shared_ptr<platform::dispatch::Queue> logFileQueue;
};

// Never destroyed: threads still logging while the process exits keep a valid state.
KXLogProviders& kxLogProviders() {
    static KXLogProviders* providers = new KXLogProviders;
    return *providers;
}

void kxLogWriteToDiagnostics(bool transport, LogLevelType level, const std::string& line) {
    // The provider is looked up when the block runs, not when the line was logged, so lines still
    // queued go to a provider set meanwhile, or nowhere if it was removed.
    std::shared_ptr<Diagnostics> provider = KXLog::diagnosticsProvider();
    if (!provider) return;
    try {
        if (transport) {
            provider->logTransport(line);
        } else {
            provider->logGeneral(level, line);
        }
    } catch (...) {
        // A failing log file must not end the process from the queue's thread.
    }
}

}  // namespace

const char* KXLog::levelName(LogLevelType level) {
    switch (level) {
        case LogLevelType::ALWAYS: return "ALWAYS";
        case LogLevelType::ERROR: return "ERROR";
        case LogLevelType::WARN: return "WARN";
        case LogLevelType::INFO: return "INFO";
        case LogLevelType::DEBUG: return "DEBUG";
    }
    // Reached only by a value without a case above, such as a cast number; log then prints an
    // empty name.
    return nullptr;
}

void KXLog::log(bool toConsole, bool toLogFile, bool transport, LogLevelType level, const char* text) {
    if (!toConsole && !toLogFile) return;
    if (text == nullptr) text = "";

    const double seconds = std::floor(platform::Date::now().secondsSince1970);
    const std::time_t now = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&now, &local);  // the host's zone: the prefix is for the person reading the log

    char line[kLineBufferSize];
    // The time takes 15 characters and the level follows, so the prefix of an INFO line has 21:
    // "05/07 14:30:15 INFO> ".
    int used = std::snprintf(line, sizeof line, "%02d/%02d %02d:%02d:%02d ", local.tm_mon + 1, local.tm_mday,
                             local.tm_hour, local.tm_min, local.tm_sec);
    if (used < 0) return;
    const char* name = levelName(level);
    used += std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used), "%s> ", name != nullptr ? name : "");
    // snprintf returns the length the text would have had without a limit, so it is cut down to
    // what the buffer can hold.
    std::size_t length = std::min(static_cast<std::size_t>(used), sizeof line - 1);
    const std::size_t room = sizeof line - 1 - length;
    const std::size_t textLength = std::min(std::strlen(text), room);
    std::memcpy(line + length, text, textLength);
    length += textLength;
    line[length] = '\0';

    std::shared_ptr<LoggingProvider> console;
    std::shared_ptr<platform::dispatch::Queue> queue;
    {
        KXLogProviders& providers = kxLogProviders();
        std::lock_guard lock(providers.providersMutex);
        if (toConsole) console = providers.loggingProvider;
        if (toLogFile && providers.diagnosticsProvider) queue = providers.logFileQueue;
    }
    if (console) {
        try {
            console->logLine(std::string_view(line, length));
        } catch (...) {
            // Logging never fails towards its caller.
        }
    }
    if (queue) {
        // The line is copied because the buffer is gone once this call returns, possibly before
        // the block runs.
        queue->async([copy = std::string(line, length), transport, level] {
            kxLogWriteToDiagnostics(transport, level, copy);
        });
    }
}

void KXLog::setDiagnosticsProvider(std::shared_ptr<Diagnostics> provider) {
    KXLogProviders& providers = kxLogProviders();
    std::shared_ptr<Diagnostics> previous;  // released after the lock
    // Declared after `previous`, so it unlocks before the old provider is released; a provider
    // that logs in its destructor would otherwise lock the same mutex twice.
    std::lock_guard lock(providers.providersMutex);
    // The queue is made once and kept when the provider is removed or replaced, so lines stay in
    // one order across providers.
    if (provider && !providers.logFileQueue) {
        providers.logFileQueue = platform::dispatch::Queue::serial("com.Kestrolan.KXLog.logfile");
    }
    previous = std::exchange(providers.diagnosticsProvider, std::move(provider));
}

std::shared_ptr<Diagnostics> KXLog::diagnosticsProvider() {
    KXLogProviders& providers = kxLogProviders();
    std::lock_guard lock(providers.providersMutex);
    return providers.diagnosticsProvider;
}

void KXLog::setLoggingProvider(std::shared_ptr<LoggingProvider> provider) {
    KXLogProviders& providers = kxLogProviders();
    std::shared_ptr<LoggingProvider> previous;  // released after the lock
    std::lock_guard lock(providers.providersMutex);
    previous = std::exchange(providers.loggingProvider, std::move(provider));
}

std::shared_ptr<LoggingProvider> KXLog::loggingProvider() {
    KXLogProviders& providers = kxLogProviders();
    std::lock_guard lock(providers.providersMutex);
    return providers.loggingProvider;
}

void KXLog::waitForLogFileQueue() {
    std::shared_ptr<platform::dispatch::Queue> queue;
    {
        KXLogProviders& providers = kxLogProviders();
        std::lock_guard lock(providers.providersMutex);
        queue = providers.logFileQueue;
    }
    // Returns once the blocks queued before it have run. The mutex is free by now, as those blocks
    // take it to find the provider and would otherwise never finish.
    if (queue) queue->sync([] {});
}
