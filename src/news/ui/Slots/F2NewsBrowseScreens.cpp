/*
 * Holds the makers in a function-local static, so a later `setMakers` replaces all four together.
 */
#include "src/news/ui/Slots/F2NewsBrowseScreens.h"

namespace F2NewsBrowseScreens {

namespace {
Makers& slot() {
    static Makers makers;
    return makers;
}
}  // namespace

void setMakers(Makers makers) { slot() = std::move(makers); }
const Makers& makers() { return slot(); }

}  // namespace F2NewsBrowseScreens
