#pragma once

#include "src/foundation/kxcpplib/KXException.h"

// A statement step of a small store that reported neither a row nor completion.
class DatabaseQueryException : public KXException {
public:
    using KXException::KXException;
};
