#pragma once

#include "src/foundation/kxcpplib/KXException.h"

// An argument of the wrong kind, e.g. a request handed to a transport that cannot send it.
class KXInvalidArgumentException : public KXException {
public:
    using KXException::KXException;
};
