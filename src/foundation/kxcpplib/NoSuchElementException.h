#pragma once

#include "src/foundation/kxcpplib/KXException.h"

// No field is left to read (ByteArrayTokenizer). Carries no reason: `what()` is empty.
class NoSuchElementException : public KXException {
public:
    NoSuchElementException() = default;
};
