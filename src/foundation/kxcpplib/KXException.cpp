#include "src/foundation/kxcpplib/KXException.h"

KXException::KXException(const std::string& reason) : reason_(reason) {}

// Out of line so that the family's type information is emitted once.
KXException::~KXException() = default;

const char* KXException::what() const noexcept { return reason_.c_str(); }
