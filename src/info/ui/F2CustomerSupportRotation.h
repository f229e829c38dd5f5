#pragma once

#include <memory>

class F2CustomerSupportView;

// Both support screens hide the grid while the device turns and bring it back, rebuilt for the
// new column count, once it has.
namespace F2CustomerSupportRotation {
void willRotate(const std::shared_ptr<F2CustomerSupportView>& view, double duration);
void didRotate(const std::shared_ptr<F2CustomerSupportView>& view);
}  // namespace F2CustomerSupportRotation
