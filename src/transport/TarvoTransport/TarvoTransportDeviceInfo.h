#pragma once

#include <cstdint>
#include <string>

// The device and application values that frames and the login carry. The first call of any of
// them reads all five, once per process (also under concurrent first calls); later calls return
// the stored values without locking.
class TarvoTransportDeviceInfo {
public:
    TarvoTransportDeviceInfo() = delete;

    // The device's model name ("iPhone", "iPad").
    static const std::string& deviceModel();
    // The operating system's name and version.
    static const std::string& deviceOSName();
    static const std::string& deviceOSVersion();
    // The hardware model identifier (such as "iPhone10,4").
    static const std::string& deviceSpecificModel();
    // The application version as an integer ("KXApplicationVersion"; 0 when absent): the
    // applicationVersion of every frame the client sends.
    static std::int32_t transportVersion();
};
