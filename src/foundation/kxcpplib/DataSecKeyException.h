#pragma once

#include "src/foundation/kxcpplib/KXException.h"

// Invalid input to the RSA operations of DataSecKey (a plain or cipher text of the wrong length,
// an unknown padding code).
class DataSecKeyException : public KXException {
public:
    using KXException::KXException;

    // The name every failure of these operations carries.
    static constexpr const char* kName = "NSDataSecKeyException";
    const char* name() const noexcept { return kName; }
};
