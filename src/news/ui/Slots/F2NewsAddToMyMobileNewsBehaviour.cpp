/*
 * Keeps one replaceable maker function for the whole process and calls it for each behaviour
 * requested.
 */
#include "src/news/ui/Slots/F2NewsAddToMyMobileNewsBehaviour.h"

namespace {
F2NewsAddToMyMobileNewsBehaviour::Maker& addBehaviourMaker() {
    // Built on first use, so setMaker works even during static initialisation.
    static F2NewsAddToMyMobileNewsBehaviour::Maker maker;
    return maker;
}
}  // namespace

void F2NewsAddToMyMobileNewsBehaviour::setMaker(Maker maker) { addBehaviourMaker() = std::move(maker); }

std::shared_ptr<F2NewsAddToMyMobileNewsBehaviour> F2NewsAddToMyMobileNewsBehaviour::behaviourWithSourceViewController(
    const std::shared_ptr<platform::ui::ViewController>& source, const std::shared_ptr<F2NewsProvider>& provider) {
    // An empty std::function throws when called, hence the test.
    const auto& maker = addBehaviourMaker();
    return maker ? maker(source, provider) : nullptr;
}
