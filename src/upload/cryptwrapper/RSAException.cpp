#include "src/upload/cryptwrapper/RSAException.h"

namespace KestrolanLP::security::cryptwrapper::RSA {

RSAException::RSAException(const std::string& message) : CryptException("RSA: " + message) {}

}  // namespace KestrolanLP::security::cryptwrapper::RSA
