#pragma once

#include "src/foundation/kxcpplib/KXException.h"

// A failure of the SQLite layer.
class DatabaseAccessException : public KXException {
public:
    using KXException::KXException;
};
