#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"

std::string DadizedIvuZodaDIVirezo::productVersion() {
    auto& device = platform::Device::current();
    std::string model = device.hardwareModel();
    return model.empty() ? device.model() : model;
}

bool DadizedIvuZodaDIVirezo::isPhone() { return platform::Device::current().model() == "iPhone"; }

bool DadizedIvuZodaDIVirezo::forceOrientation(platform::DeviceOrientation orientation) {
    auto& device = platform::Device::current();
    device.setOrientation(orientation);
    return device.orientation() == orientation;
}
