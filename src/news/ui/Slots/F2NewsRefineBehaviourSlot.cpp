/*
 * Holds the one maker of refine behaviours and passes presenter, provider and update block
 * straight to it, keeping none of them here.
 */
#include "src/news/ui/Slots/F2NewsRefineBehaviourSlot.h"

namespace {
F2NewsRefineBehaviourSlot::Maker& refineMakerSlot() {
    static F2NewsRefineBehaviourSlot::Maker maker;
    return maker;
}
}  // namespace

void F2NewsRefineBehaviourSlot::setMaker(Maker maker) { refineMakerSlot() = std::move(maker); }
bool F2NewsRefineBehaviourSlot::isFilled() { return static_cast<bool>(refineMakerSlot()); }

// None can mean an empty slot or a maker that gave none; `isFilled` tells the two apart without
// building a behaviour.
std::shared_ptr<F2NewsRefineBehaviourSlot> F2NewsRefineBehaviourSlot::behaviourWithPresenter(
    const std::shared_ptr<platform::ui::ViewController>& presenter, const std::shared_ptr<F2NewsProvider>& provider,
    DidUpdateParameters didUpdateParameters) {
    const auto& maker = refineMakerSlot();
    return maker ? maker(presenter, provider, std::move(didUpdateParameters)) : nullptr;
}
