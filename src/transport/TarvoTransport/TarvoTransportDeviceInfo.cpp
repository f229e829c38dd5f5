#include "src/transport/TarvoTransport/TarvoTransportDeviceInfo.h"

#include <mutex>

#include "platform/app/Device.h"
#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"

namespace {

struct TarvoDeviceInfoValues {
    std::string model;
    std::string osName;
    std::string osVersion;
    std::string specificModel;
    std::int32_t transportVersion = 0;
};

const TarvoDeviceInfoValues& tarvoDeviceInfoValues() {
    static std::once_flag once;
    static TarvoDeviceInfoValues values;
    std::call_once(once, [] {
        const platform::Device& device = platform::Device::current();
        values.model = device.model();
        values.osName = device.systemName();
        values.osVersion = device.systemVersion();
        values.specificModel = DadizedIvuZodaDIVirezo::productVersion();
        values.transportVersion = KestrolanUIApplication::sharedApplication().versionInt();
    });
    return values;
}

}  // namespace

const std::string& TarvoTransportDeviceInfo::deviceModel() { return tarvoDeviceInfoValues().model; }
const std::string& TarvoTransportDeviceInfo::deviceOSName() { return tarvoDeviceInfoValues().osName; }
const std::string& TarvoTransportDeviceInfo::deviceOSVersion() { return tarvoDeviceInfoValues().osVersion; }
const std::string& TarvoTransportDeviceInfo::deviceSpecificModel() { return tarvoDeviceInfoValues().specificModel; }
std::int32_t TarvoTransportDeviceInfo::transportVersion() { return tarvoDeviceInfoValues().transportVersion; }
