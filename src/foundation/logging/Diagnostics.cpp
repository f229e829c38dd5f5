/*
 * Defines the provider interface's virtual destructor out of line, as defaulted.
 */
#include "src/foundation/logging/Diagnostics.h"

Diagnostics::~Diagnostics() = default;
