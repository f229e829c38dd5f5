/*
 * Tells OpenSSL to register no exit-time cleanup of its global state.
 */
#include "platform/security/CryptoLifetime.h"

#include <openssl/crypto.h>

namespace platform::security {

void keepCryptoLibraryUntilExit() { OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr); }

}  // namespace platform::security
