/*
 * Turns an application number into the name the service uses.
 */
#include "src/alerts/Server/Parsing/Application.h"

#include <stdexcept>

namespace ACMobAlCatHttp {

std::string Application::asString(int value) {
    switch (value) {
        case ECO: return "ECO";
        case NLRT: return "NLRT";
        case ALRT: return "ALRT";
        // The parameter is an int, so values outside the enum can arrive; 3, for example, ends
        // here.
        default: throw std::runtime_error("Invalid enumId value for Application passed to asString()");
    }
}

}  // namespace ACMobAlCatHttp
