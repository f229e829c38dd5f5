#include "src/foundation/logging/StandardErrorLoggingProvider.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "src/foundation/logging/KXLog.h"

StandardErrorLoggingProvider::StandardErrorLoggingProvider(int fileDescriptor) : fileDescriptor_(fileDescriptor) {}

void StandardErrorLoggingProvider::logLine(std::string_view line) {
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line);
    text.push_back('\n');
    std::lock_guard lock(writeMutex_);
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fileDescriptor_, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // a console that cannot be written to loses the line, never the caller
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void StandardErrorLoggingProvider::install() { KXLog::setLoggingProvider(std::make_shared<StandardErrorLoggingProvider>()); }
