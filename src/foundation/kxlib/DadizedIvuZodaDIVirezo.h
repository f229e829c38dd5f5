#pragma once

#include <string>

#include "platform/app/Device.h"

// Queries about the device the application runs on.
class DadizedIvuZodaDIVirezo {
public:
    DadizedIvuZodaDIVirezo() = delete;

    // The hardware model identifier (such as "iPhone10,4"); the model name when that is empty.
    static std::string productVersion();
    // Whether the device's model name is exactly "iPhone".
    static bool isPhone();
    // Asks the device to turn to `orientation`; whether it is then held so.
    static bool forceOrientation(platform::DeviceOrientation orientation);
};
