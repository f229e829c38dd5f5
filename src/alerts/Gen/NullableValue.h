#pragma once

// The alert messages use the shared optional value of the generated messages.
#include "src/foundation/WqsGen/NullableValue.h"

namespace DurirUzidido::Gen {
template <typename T>
using NullableValue = WqsGen::NullableValue<T>;
}  // namespace DurirUzidido::Gen
