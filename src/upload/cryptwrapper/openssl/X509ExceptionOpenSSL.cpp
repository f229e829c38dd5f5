/*
 * Composes the full exception text before the base class is constructed, since the base takes it
 * as its message.
 */
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

#include <openssl/err.h>

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

X509ExceptionOpenSSL::X509ExceptionOpenSSL(const std::string& message) : X509Exception(withErrorQueue(message)) {}

std::string X509ExceptionOpenSSL::withErrorQueue(const std::string& message) {
    std::string text = message + ": ";
    // ERR_get_error removes the entry it returns and gives 0 once none is left, which ends the
    // loop.
    while (const unsigned long code = ERR_get_error()) {
        char buffer[1024] = {};
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += "|";
        text += buffer;
    }
    return text;
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
