#pragma once

// The person's finger lives in the platform's input piece; tests keep their names.
#include "platform/ui/input/Finger.h"

namespace testing_support {
using platform::ui::input::Finger;
}  // namespace testing_support
