/*
 * Returns the scheme by value, a new string per call.
 */
#include "src/foundation/URLHandling/F2URLConstants.h"

std::string F2URLConstants::urlScheme() { return "kxg"; }
