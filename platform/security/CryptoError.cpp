/*
 * Collects this thread's queued OpenSSL errors, oldest first, into the text of one exception.
 */
#include "platform/security/CryptoError.h"

#include <openssl/err.h>

namespace platform::security {

CryptoError CryptoError::fromOpenSsl(std::string_view context) {
    std::string message(context);
    bool first = true;
    // Each call removes the entry it returns; an empty queue leaves just the context as the
    // message.
    while (unsigned long code = ERR_get_error()) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        message += first ? ": " : "; ";
        message += reason;
        first = false;
    }
    return CryptoError(message);
}

void clearOpenSslErrors() { ERR_clear_error(); }

}  // namespace platform::security
