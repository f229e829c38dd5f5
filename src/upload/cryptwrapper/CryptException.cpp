#include "src/upload/cryptwrapper/CryptException.h"

namespace KestrolanLP::security::cryptwrapper {

CryptException::CryptException(const std::string& message) : std::runtime_error("Crypt: " + message) {}

}  // namespace KestrolanLP::security::cryptwrapper
