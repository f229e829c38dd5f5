#pragma once

#include "src/upload/cryptwrapper/CryptTypes.h"
#include "src/upload/cryptwrapper/GlobalResourceManager.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

// Loads the library's algorithms and error texts. Destroying it tears nothing down: the gateway's
// TLS and every other user of the library share its global state for the life of the process.
class GlobalResourceManagerOpenSSL : public GlobalResourceManager {
public:
    GlobalResourceManagerOpenSSL();
    ~GlobalResourceManagerOpenSSL() override = default;

    // The library's numeric identifier for the object identifier, registering it (dotted text as
    // its names) on first use. Throws X509ExceptionOpenSSL "Can't create NID".
    static int getExtensionNIDForOID(const OIDString& oid);
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
