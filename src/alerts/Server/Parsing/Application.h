#pragma once

#include <string>

namespace ACMobAlCatHttp {

// The alert applications as the status update names them. The service's numbering is the
// reverse of the data layer's (AppQueue: ALRT 0, NLRT 1, ECO 2): convert by name, never by number.
struct Application {
    enum Value { ECO = 0, NLRT = 1, ALRT = 2 };
    // "ECO", "NLRT" or "ALRT"; std::runtime_error
    // "Invalid enumId value for Application passed to asString()" for any other value.
    static std::string asString(int value);
};

}  // namespace ACMobAlCatHttp
