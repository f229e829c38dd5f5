#pragma once

// Finding views lives in the platform's input piece; tests keep their names.
#include "platform/ui/input/ViewFinder.h"
#include "testing/harness/ViewQuery.h"

namespace testing_support {
using platform::ui::input::ViewFinder;
using platform::ui::input::ViewNotFound;
}  // namespace testing_support
