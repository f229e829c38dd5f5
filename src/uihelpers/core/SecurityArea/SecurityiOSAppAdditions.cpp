/*
 * Builds the default securities afresh on each call, choosing the list by device idiom, with the
 * phone's single entry also leading the tablet's list.
 */
#include "src/uihelpers/core/SecurityArea/SecurityiOSAppAdditions.h"

#include "platform/app/Device.h"
#include "src/foundation/Utility/Security.h"

std::vector<std::shared_ptr<Security>> SecurityiOSAppAdditions::defaultSecurities() {
    std::vector<std::shared_ptr<Security>> securities;
    securities.push_back(Security::create("AAPL:US", "Apple Inc", "USA", Security::EquityType, "Computers"));
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        securities.push_back(Security::create("GOOG:US", "Google Inc", "USA", Security::EquityType, "Computers"));
    }
    return securities;
}

std::shared_ptr<Security> SecurityiOSAppAdditions::defaultSecurity() {
    // front() needs a non-empty list, which the unconditional first entry guarantees.
    return defaultSecurities().front();
}
