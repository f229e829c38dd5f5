/*
 * Gives the name for an ApplicationType number, with an error text that tells it apart from
 * Application's.
 */
#include "src/alerts/Server/Parsing/ApplicationType.h"

#include <stdexcept>

namespace ACMobAlCatHttp {

std::string ApplicationType::asString(int value) {
    switch (value) {
        case ECO: return "ECO";
        case NLRT: return "NLRT";
        case ALRT: return "ALRT";
        // Reached for any int that is none of the three values.
        default: throw std::runtime_error("Invalid enumId value for ApplicationType passed to asString()");
    }
}

}  // namespace ACMobAlCatHttp
