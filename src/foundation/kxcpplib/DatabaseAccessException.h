#pragma once

#include <string>

#include "src/foundation/kxcpplib/KXException.h"

// A failure of the SQLite layer, with SQLite's result code when SQLite gave one (0 otherwise).
class DatabaseAccessException : public KXException {
public:
    using KXException::KXException;
    DatabaseAccessException(const std::string& message, int resultCode)
        : KXException(message), resultCode_(resultCode) {}

    int resultCode() const { return resultCode_; }

private:
    int resultCode_ = 0;
};
