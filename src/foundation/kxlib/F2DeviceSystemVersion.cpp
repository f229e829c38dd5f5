#include "src/foundation/kxlib/F2DeviceSystemVersion.h"

#include <cctype>
#include <climits>
#include <mutex>
#include <optional>
#include <string>

#include "platform/app/Device.h"

namespace {

std::mutex& deviceSystemVersionMutex() {
    static std::mutex mutex;  // guards deviceSystemVersionParts()
    return mutex;
}

std::optional<std::pair<int, int>>& deviceSystemVersionParts() {
    static std::optional<std::pair<int, int>> parts;
    return parts;
}

// A part's integer value in the manner of the platform's string-to-int: leading blanks, a sign,
// digits; 0 without digits.
int deviceSystemVersionPartValue(const std::string& part) {
    std::size_t i = 0;
    while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i]))) ++i;
    bool negative = false;
    if (i < part.size() && (part[i] == '+' || part[i] == '-')) negative = part[i++] == '-';
    long long value = 0;
    for (; i < part.size() && std::isdigit(static_cast<unsigned char>(part[i])); ++i) {
        value = value * 10 + (part[i] - '0');
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

std::pair<int, int> deviceSystemVersionCurrent() {
    std::lock_guard guard(deviceSystemVersionMutex());
    auto& parts = deviceSystemVersionParts();
    if (!parts) {
        const std::string version = platform::Device::current().systemVersion();
        const auto firstDot = version.find('.');
        const std::string major = version.substr(0, firstDot);
        std::string minor;
        if (firstDot != std::string::npos) {
            const auto secondDot = version.find('.', firstDot + 1);
            minor = version.substr(firstDot + 1, secondDot == std::string::npos ? std::string::npos : secondDot - firstDot - 1);
        }
        parts = std::make_pair(deviceSystemVersionPartValue(major), deviceSystemVersionPartValue(minor));
    }
    return *parts;
}

}  // namespace

int F2DeviceSystemMajorVersion() { return deviceSystemVersionCurrent().first; }

int F2DeviceSystemMinorVersion() { return deviceSystemVersionCurrent().second; }

void F2DeviceSystemVersionResetForTesting() {
    std::lock_guard guard(deviceSystemVersionMutex());
    deviceSystemVersionParts().reset();
}
