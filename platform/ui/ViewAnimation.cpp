/*
 * Turns property changes made inside an animation block into layer animations. animate() pushes a
 * context on a shared stack and runs the block, during which recordChange() writes into the top
 * context. The context is then popped, changes with no visible effect are dropped, and the rest
 * become animations that share one completion delegate. The view transition runs its block the
 * same way or with recording off, then adds a single transition to the view's layer. Contexts nest
 * and only the innermost one counts, so a non-recording scope also shields an outer block from the
 * changes made within it.
 */
#include "platform/ui/ViewAnimation.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AnimationDelegate.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {

// One property changed during a block. The layer is held weakly so that recording does not keep it
// alive, while `identity` is only compared as an address to find an earlier entry.
struct ViewAnimationChange {
    std::weak_ptr<Layer> layer;
    const Layer* identity = nullptr;
    std::string keyPath;
    AnimationValue from;
    AnimationValue to;
};

// One block being recorded (or, with `recording` false, one that must not be).
struct ViewAnimationContext {
    bool recording = true;
    std::vector<ViewAnimationChange> changes;
};

// Nested blocks push onto this vector and may reallocate it, so a reference to a context must not
// be held while block code runs.
std::vector<ViewAnimationContext>& viewAnimationStack() {
    static std::vector<ViewAnimationContext> stack;
    return stack;
}

bool viewAnimationsEnabled = true;

// Pops the block's context however the block ends.
struct ViewAnimationScope {
    explicit ViewAnimationScope(bool recording) { viewAnimationStack().push_back({recording, {}}); }
    ~ViewAnimationScope() { viewAnimationStack().pop_back(); }
    ViewAnimationScope(const ViewAnimationScope&) = delete;
    ViewAnimationScope& operator=(const ViewAnimationScope&) = delete;
    // Takes the top context's changes, so it must run while this scope is the innermost one and
    // before its destructor pops the context.
    std::vector<ViewAnimationChange> take() { return std::move(viewAnimationStack().back().changes); }
};

// Collects the stops of one block's animations and runs its completion after the last.
class ViewAnimationCompletion : public AnimationDelegate {
public:
    ViewAnimationCompletion(std::size_t count, std::function<void(bool)> completion)
        : remaining_(count), completion_(std::move(completion)) {}
    // Counts down one stop per animation and remembers any unfinished one. With three animations
    // stopping as true, false, true, the third stop runs the completion with false. Stops after
    // the count has reached zero are ignored.
    void animationDidStop(Animation&, bool finished) override {
        allFinished_ = allFinished_ && finished;
        if (remaining_ == 0 || --remaining_ > 0) return;
        // Moving the function into a local first means it can run only once, and its captures are
        // released when the call is over.
        if (auto completion = std::move(completion_)) {
            completion_ = nullptr;
            completion(allFinished_);
        }
    }

private:
    std::size_t remaining_;
    bool allFinished_ = true;
    std::function<void(bool)> completion_;
};

// Defers the completion to the main run loop, so callers get it after their call has returned even
// when nothing was animated.
void viewAnimationCompleteLater(std::function<void(bool)> completion, bool finished = true) {
    if (!completion) return;
    RunLoop::main().perform([completion = std::move(completion), finished] { completion(finished); });
}

bool viewAnimationSame(const AnimationValue& a, const AnimationValue& b) {
    // The alternatives must match before the visit, because std::get would throw on a different
    // one. Two empty values count as the same.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else {
                return x == std::get<T>(b);
            }
        },
        a);
}

void viewAnimationConfigure(Animation& animation, double duration, double delay, ViewAnimationOptions options) {
    animation.setDuration(duration);
    // The begin time is absolute: a delay of 0.5 at media time 100 gives 100.5. Without a delay it
    // is left unset.
    if (delay > 0) animation.setBeginTime(Animation::currentMediaTime() + delay);
    animation.setTimingFunction(viewAnimationCurve(options));
    if (hasOption(options, ViewAnimationOptions::Repeat)) {
        animation.setRepeatCount(std::numeric_limits<double>::infinity());
    }
    animation.setAutoreverses(hasOption(options, ViewAnimationOptions::Autoreverse));
}

}  // namespace

TimingFunction viewAnimationCurve(ViewAnimationOptions options) {
    // The curve is a number in bits 16 to 19, not a set of flags: CurveEaseOut is 2 << 16, which
    // shifts down to 2. CurveEaseInOut is 0 and lands in the default along with unassigned
    // numbers.
    switch ((static_cast<unsigned>(options) >> 16) & 0xF) {
        case 1: return TimingFunction::easeIn();
        case 2: return TimingFunction::easeOut();
        case 3: return TimingFunction::linear();
        default: return TimingFunction::easeInEaseOut();
    }
}

std::string viewAnimationTransitionType(ViewAnimationOptions options) {
    // The transition is a number in bits 20 to 23, so TransitionCrossDissolve (5 << 20) shifts
    // down to 5 and gives the fade. 0 and unassigned numbers give an empty string, which
    // transition() replaces with the fade.
    switch ((static_cast<unsigned>(options) >> 20) & 0xF) {
        case 1: return "flipFromLeft";
        case 2: return "flipFromRight";
        case 3: return "curlUp";
        case 4: return "curlDown";
        case 5: return Transition::kFade;
        case 6: return "flipFromTop";
        case 7: return "flipFromBottom";
        default: return {};
    }
}

bool ViewAnimation::isRecording() {
    auto& stack = viewAnimationStack();
    return viewAnimationsEnabled && !stack.empty() && stack.back().recording;
}

void ViewAnimation::recordChange(Layer& layer, const std::string& keyPath, AnimationValue from, AnimationValue to) {
    if (!isRecording()) return;
    auto& changes = viewAnimationStack().back().changes;
    // Repeated changes of one property merge, keeping the first `from` and the latest `to`: 0 to
    // 10 followed by 10 to 20 becomes 0 to 20.
    for (auto& change : changes) {
        if (change.identity == &layer && change.keyPath == keyPath) {
            change.to = std::move(to);
            return;
        }
    }
    // A layer that no shared_ptr owns at this moment cannot be tracked weakly, so its change is
    // left out.
    auto shared = std::static_pointer_cast<Layer>(layer.weak_from_this().lock());
    if (!shared) return;
    changes.push_back({shared, &layer, keyPath, std::move(from), std::move(to)});
}

void ViewAnimation::animate(double duration, double delay, ViewAnimationOptions options,
                            const std::function<void()>& animations, std::function<void(bool)> completion) {
    // Inside performWithoutAnimation (or a block that is not animated) nothing animates either.
    bool suppressed = !viewAnimationStack().empty() && !viewAnimationStack().back().recording;
    // A zero duration with a positive delay still takes the animated path, since the change has to
    // wait for its begin time.
    if (!viewAnimationsEnabled || suppressed || (duration <= 0 && delay <= 0)) {
        {
            // The non-recording scope keeps an enclosing animated block from picking up these
            // changes.
            ViewAnimationScope scope(false);
            if (animations) animations();
        }
        viewAnimationCompleteLater(std::move(completion));
        return;
    }
    std::vector<ViewAnimationChange> changes;
    {
        ViewAnimationScope scope(true);
        if (animations) animations();
        if (hasOption(options, ViewAnimationOptions::LayoutSubviews)) {
            // Layout that the changes call for belongs to the animation.
            std::vector<std::shared_ptr<View>> views;
            // Views are collected before any is laid out, because layout can record further
            // changes and grow the vector this loop walks.
            for (const auto& change : viewAnimationStack().back().changes) {
                if (auto layer = change.layer.lock(); layer && layer->view()) {
                    views.push_back(std::static_pointer_cast<View>(layer->view()->shared_from_this()));
                }
            }
            for (const auto& view : views) view->layoutIfNeeded();
        }
        changes = scope.take();
    }
    // A property that ended at its starting value, or whose layer has died, gets no animation.
    // This must precede the delegate, whose count has to equal the number of animations added.
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const ViewAnimationChange& c) {
                                     return c.layer.expired() || viewAnimationSame(c.from, c.to);
                                 }),
                  changes.end());
    // With no animation there would be no stop to trigger the completion, so it is scheduled here.
    if (changes.empty()) {
        viewAnimationCompleteLater(std::move(completion));
        return;
    }
    auto delegate = std::make_shared<ViewAnimationCompletion>(changes.size(), std::move(completion));
    for (auto& change : changes) {
        auto layer = change.layer.lock();
        auto animation = BasicAnimation::create(change.keyPath);
        animation->setFromValue(change.from);
        animation->setToValue(change.to);
        viewAnimationConfigure(*animation, duration, delay, options);
        animation->setDelegate(delegate);
        layer->addAnimation(animation, change.keyPath);
    }
}

void ViewAnimation::transition(const std::shared_ptr<View>& view, double duration, ViewAnimationOptions options,
                               const std::function<void()>& animations, std::function<void(bool)> completion) {
    bool suppressed = !viewAnimationStack().empty() && !viewAnimationStack().back().recording;
    bool animated = view && viewAnimationsEnabled && !suppressed && duration > 0;
    if (animated && hasOption(options, ViewAnimationOptions::AllowAnimatedContent)) {
        // The empty completion leaves the caller's to the transition below, so it does not run
        // twice.
        animate(duration, 0, options, animations, {});
    } else {
        ViewAnimationScope scope(false);
        if (animations) animations();
    }
    if (!animated) {
        viewAnimationCompleteLater(std::move(completion));
        return;
    }
    std::string type = viewAnimationTransitionType(options);
    auto transition = Transition::create(type.empty() ? Transition::kFade : type);
    viewAnimationConfigure(*transition, duration, 0, options);
    transition->setDelegate(std::make_shared<ViewAnimationCompletion>(1, std::move(completion)));
    view->layer()->addAnimation(transition, kTransitionKey);
}

void ViewAnimation::transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to, double duration,
                               ViewAnimationOptions options, std::function<void(bool)> completion) {
    std::shared_ptr<View> container = from ? from->superview() : nullptr;
    auto swap = [&] {
        if (!from || !to) return;
        if (hasOption(options, ViewAnimationOptions::ShowHideTransitionViews)) {
            from->setHidden(true);
            to->setHidden(false);
        } else if (container) {
            // `to` goes in while `from` is still a subview, because `from` marks the position to
            // insert at.
            container->insertSubviewAbove(to, from.get());
            from->removeFromSuperview();
        }
    };
    // With no container there is nothing to animate. A null `from` makes the swap do nothing, and
    // a `from` without a superview is only hidden or shown if the options ask for that.
    if (!container) {
        swap();
        viewAnimationCompleteLater(std::move(completion));
        return;
    }
    // Removing AllowAnimatedContent makes the swap run with recording off. The lambda captures
    // locals by reference, which holds because the block runs before this call returns.
    transition(container, duration, options & ~ViewAnimationOptions::AllowAnimatedContent, swap, std::move(completion));
}

void ViewAnimation::performWithoutAnimation(const std::function<void()>& actions) {
    ViewAnimationScope scope(false);
    if (actions) actions();
}

// Read when a block starts and again at each change. Switching off in mid-block stops further
// recording, but changes already noted are still animated.
void ViewAnimation::setAnimationsEnabled(bool enabled) { viewAnimationsEnabled = enabled; }
bool ViewAnimation::areAnimationsEnabled() { return viewAnimationsEnabled; }

}  // namespace platform::ui
