#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "src/foundation/logging/Diagnostics.h"
#include "src/foundation/logging/LoggingProvider.h"

namespace logging_test {

// A diagnostics provider that keeps every line it is handed, with where and how it came.
class RecordingDiagnostics : public Diagnostics {
public:
    struct Entry {
        bool transport;
        LogLevelType level;
        std::string line;
        std::thread::id thread;
    };

    void logGeneral(LogLevelType level, const std::string& line) override { add({false, level, line, std::this_thread::get_id()}); }
    void logTransport(const std::string& line) override { add({true, LogLevelType::INFO, line, std::this_thread::get_id()}); }

    // Waits (with a time-out) until `count` lines have arrived; returns what arrived.
    std::vector<Entry> waitFor(std::size_t count, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        std::unique_lock lock(entriesMutex_);
        arrived_.wait_for(lock, limit, [&] { return entries_.size() >= count; });
        return entries_;
    }
    std::vector<Entry> entries() {
        std::lock_guard lock(entriesMutex_);
        return entries_;
    }

private:
    void add(Entry entry) {
        {
            std::lock_guard lock(entriesMutex_);
            entries_.push_back(std::move(entry));
        }
        arrived_.notify_all();
    }

    std::mutex entriesMutex_;  // guards entries_
    std::condition_variable arrived_;
    std::vector<Entry> entries_;
};

// A console provider that keeps every line.
class RecordingConsole : public LoggingProvider {
public:
    void logLine(std::string_view line) override {
        std::lock_guard lock(linesMutex_);
        lines_.emplace_back(line);
    }
    std::vector<std::string> lines() {
        std::lock_guard lock(linesMutex_);
        return lines_;
    }

private:
    std::mutex linesMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

}  // namespace logging_test
