/*
 * Keeps the maker in a function-local static, built on first use, so filling it does not depend on
 * the order in which source files are initialised.
 */
#include "src/news/ui/Slots/F2NewsModalSearchSlot.h"

namespace {
F2NewsModalSearchSlot::Maker& makerSlot() {
    static F2NewsModalSearchSlot::Maker maker;
    return maker;
}
}  // namespace

void F2NewsModalSearchSlot::setMaker(Maker maker) { makerSlot() = std::move(maker); }
bool F2NewsModalSearchSlot::isFilled() { return static_cast<bool>(makerSlot()); }

// The callbacks are handed on only when a maker is set; otherwise they are dropped uncalled.
std::shared_ptr<F2NewsModalSearchSlot> F2NewsModalSearchSlot::searchWithBaseViewController(
    const std::shared_ptr<platform::ui::ViewController>& base,
    const std::shared_ptr<F2NewsSearchParameters>& initialParameters, Callbacks callbacks) {
    const auto& maker = makerSlot();
    return maker ? maker(base, initialParameters, std::move(callbacks)) : nullptr;
}
