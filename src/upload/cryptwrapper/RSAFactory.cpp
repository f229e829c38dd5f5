#include "src/upload/cryptwrapper/RSAFactory.h"

#include "src/upload/cryptwrapper/openssl/RSAKeyPairOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::RSA {

std::shared_ptr<RSAKeyPair> Factory::createRSAKeyPair(int bits, std::function<bool()> wanted) {
    return std::make_shared<OpenSSL::RSAKeyPairOpenSSL>(bits, std::move(wanted));
}

}  // namespace KestrolanLP::security::cryptwrapper::RSA
