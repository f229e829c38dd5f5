#include "src/foundation/kxlib/F2UtilsApplication.h"

#include "platform/app/Device.h"
#include "src/foundation/kxlib/KXUIInterface.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"

namespace F2Utils {

int KXApplicationVersion() { return KXUIInterface::getApplicationVersion(); }

std::string appVersionFromBundle() { return KestrolanUIApplication::sharedApplication().versionString(); }

std::string productName() {
    switch (platform::Device::current().idiom()) {
        case platform::Device::Idiom::Phone: return "KXA iPhone";
        case platform::Device::Idiom::Pad: return "KXA iPad";
    }
    return "KXA iOS Unknown";
}

}  // namespace F2Utils
