#pragma once

#include "src/foundation/kxcpplib/KXException.h"

// A server-defined parameter that does not validate.
class ParameterValidationException : public KXException {
public:
    using KXException::KXException;
};
