#pragma once

#include "src/foundation/kxcpplib/KXException.h"

// An encrypted store could not be read with the key it was given: a wrong key or a damaged file.
class CryptoException : public KXException {
public:
    using KXException::KXException;
};
