#include "src/upload/cryptwrapper/X509Exception.h"

namespace KestrolanLP::security::cryptwrapper::X509 {

X509Exception::X509Exception(const std::string& message) : CryptException("X509: " + message) {}

}  // namespace KestrolanLP::security::cryptwrapper::X509
