/*
 * Turns tables of timed transform legs into one animation group per view. animateSwapFrom fills
 * the tables, swapGroup builds a group from each, and the clean-up hangs on the incoming group
 * because it ends last. The layers' own transforms are never written, so removing the animations
 * leaves each view where its frame puts it.
 */
#include "src/shell/userviews/user/F2UserViewControllerAnimations.h"

#include <vector>

#include "platform/ui/AnimationGroup.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/foundation/ui/kxlib/BlocksAdditionAnimation.h"

using platform::ui::Animation;
using platform::ui::AnimationGroup;
using platform::ui::BasicAnimation;
using platform::ui::FillMode;
using platform::ui::TimingFunction;
using platform::ui::Transform3D;

namespace F2UserViewControllerAnimations {

namespace {

// One leg of a path. Times are seconds from the group's start, and a leg starts at the transform
// where the previous one ended, or the view would jump.
struct SwapStep {
    double begins;
    double lasts;
    Transform3D from;
    Transform3D to;
    FillMode fill;
};

std::shared_ptr<AnimationGroup> swapGroup(const std::vector<SwapStep>& steps, double duration, TimingFunction timing) {
    std::vector<std::shared_ptr<Animation>> animations;
    for (const auto& step : steps) {
        auto animation = BasicAnimation::create("transform");
        animation->setBeginTime(step.begins);
        animation->setDuration(step.lasts);
        animation->setFromValue(step.from);
        animation->setToValue(step.to);
        animation->setFillMode(step.fill);
        animation->setRemovedOnCompletion(false);
        animations.push_back(animation);
    }
    auto result = AnimationGroup::create(std::move(animations));
    result->setDuration(duration);
    result->setTimingFunction(timing);
    // Holds the end state until the animation is removed by hand. The outgoing group ends 0.117 s
    // before the incoming one, and without this the old view would reappear in place for that
    // time.
    result->setFillMode(FillMode::Both);
    result->setRemovedOnCompletion(false);
    return result;
}

}  // namespace

void animateSwapFrom(const std::shared_ptr<platform::ui::ViewController>& from,
                     const std::shared_ptr<platform::ui::ViewController>& to, bool animated,
                     std::function<void(bool finished)> completion) {
    const auto fromView = from ? from->viewIfLoaded() : nullptr;
    const auto toView = to ? to->viewIfLoaded() : nullptr;
    const auto container = fromView ? fromView->superview() : nullptr;
    if (container) {
        auto perspective = Transform3D::identity();
        // Makes the z values below visible as size: at z = -1000 a point is divided by about 2.02
        // and drawn at half size, at -2000 by about 3.04.
        perspective.m[2][3] = static_cast<double>(kSwapPerspective);
        container->layer()->setSublayerTransform(perspective);
    }
    // A view that is not loaded counts as a finished swap, so the caller's clean-up still runs,
    // before this function returns.
    if (!animated || !fromView || !toView) {
        if (completion) completion(true);
        return;
    }
    const auto down = Transform3D::translation(0, 1056, -1000);
    const auto away = Transform3D::translation(0, 1056, -2000);
    const auto behind = Transform3D::translation(0, 0, -2000);
    const auto high = Transform3D::translation(0, -526.5, -1300);
    const auto near = Transform3D::translation(0, -526.5, -830);
    const auto identity = Transform3D::identity();

    auto outgoing = swapGroup({{0, 0.28, identity, down, FillMode::Backwards}, {0.28, 0.266, down, away, FillMode::Forwards}},
                          kOutgoingDuration, TimingFunction::easeIn());
    // Start times follow from the legs: 0.25 + 0.133 = 0.383, and 0.383 + 0.28 = 0.663, which is
    // kIncomingDuration. Changing one leg means changing the later starts and that constant.
    auto incoming = swapGroup({{0, 0.25, behind, high, FillMode::Backwards},
                           {0.25, 0.133, high, near, FillMode::Removed},
                           {0.383, 0.28, near, identity, FillMode::Forwards}},
                          kIncomingDuration, TimingFunction::easeInEaseOut());
    if (completion) {
        const std::weak_ptr<platform::ui::View> weakContainer = container;
        const std::weak_ptr<platform::ui::View> weakFrom = fromView;
        const std::weak_ptr<platform::ui::View> weakTo = toView;
        BlocksAddition::setCompletion(*incoming, [completion, weakContainer, weakFrom, weakTo](bool finished) {
            // Runs before the reset so that the caller can take the old view out while its
            // animation still keeps it away.
            completion(finished);
            if (auto c = weakContainer.lock()) c->layer()->setSublayerTransform(Transform3D::identity());
            if (auto v = weakFrom.lock()) v->layer()->removeAllAnimations();
            if (auto v = weakTo.lock()) v->layer()->removeAllAnimations();
        });
    }
    fromView->layer()->addAnimation(outgoing, "transform");
    toView->layer()->addAnimation(incoming, "transform");
}

}  // namespace F2UserViewControllerAnimations
