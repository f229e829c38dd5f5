#pragma once

#include <string>

// Version and product texts of the running application.
namespace F2Utils {

// The integer application version, as KXUIInterface::getApplicationVersion.
int KXApplicationVersion();
// The bundle version (CFBundleVersion).
std::string appVersionFromBundle();
// "KXA iPhone" on a phone, "KXA iPad" on a pad.
std::string productName();

}  // namespace F2Utils
