#include "src/foundation/kxcpplib/BackendErrorException.h"

BackendErrorException::BackendErrorException(int errorCode, const std::string& message)
    : KXException(message), errorCode_(errorCode) {}

BackendErrorException::BackendErrorException(const std::string& message)
    : BackendErrorException(-1, message) {}
