#pragma once

#include "src/foundation/kxcpplib/KXException.h"

// A read of binary reply data failed (see Unmarshaller).
class IOException : public KXException {
public:
    using KXException::KXException;
};
