#pragma once

// Queries live in the platform's input piece; tests keep their names.
#include "platform/ui/input/ViewQuery.h"

namespace testing_support {
using platform::ui::input::ViewQuery;
}  // namespace testing_support
