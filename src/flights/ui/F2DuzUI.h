#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Bundle.h"

class F2Bundle;

// What the flight app's screens share.
namespace F2DuzUI {

// "F2DuzApp.bundle", made once.
std::shared_ptr<F2Bundle> bundle();
// The app's layouts live in it; throws std::runtime_error when the bundle is missing.
platform::Bundle layoutBundle();
bool isPhone();
// A phone whose screen is 568 points tall.
bool isTallPhone();

}  // namespace F2DuzUI
