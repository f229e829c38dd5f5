#pragma once

#include "src/foundation/kxcpplib/IOException.h"

// A binary read ran past the end of its data; caught by IOException handlers too.
class EOFException : public IOException {
public:
    using IOException::IOException;
};
