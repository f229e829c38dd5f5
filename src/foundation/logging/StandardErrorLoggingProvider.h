#pragma once

#include <mutex>
#include <string_view>

#include "src/foundation/logging/LoggingProvider.h"

// A console provider that writes each line, with a line break, to standard error (or to another
// file descriptor, for tests). Lines from several threads never interleave.
class StandardErrorLoggingProvider : public LoggingProvider {
public:
    explicit StandardErrorLoggingProvider(int fileDescriptor = 2);

    void logLine(std::string_view line) override;

    // Makes a provider on standard error the process's console provider. For development runs
    // only: the shipped program installs no console provider.
    static void install();

private:
    std::mutex writeMutex_;  // keeps each line whole on the descriptor
    int fileDescriptor_;
};
