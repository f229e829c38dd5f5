#pragma once

// The alert messages use the shared generated-message base and its optional value.
#include "src/alerts/Gen/NullableValue.h"
#include "src/foundation/WqsGen/Entity.h"

namespace DurirUzidido::Gen {
using Entity = WqsGen::Entity;
}  // namespace DurirUzidido::Gen
