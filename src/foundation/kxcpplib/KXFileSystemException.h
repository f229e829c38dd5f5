#pragma once

#include "src/foundation/kxcpplib/KXException.h"

// A failure of the file-system provider or of the log-file writer.
class KXFileSystemException : public KXException {
public:
    using KXException::KXException;
};
