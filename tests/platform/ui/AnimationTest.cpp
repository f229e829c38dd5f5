/*
 * Exercises layer animations, groups, transactions, view animations, transitions, timing curves
 * and key frames. Most tests work with a main loop whose clock moves only as far as the test
 * advances it. In Immediate mode an animation ends on the next turn whatever its duration, while
 * in Timed mode it ends when the clock reaches its end, so a test that depends on times selects
 * Timed before adding anything. Starts and stops go through delegates into the fixture's log, and
 * completion blocks write to lists local to the test.
 */
#include "platform/ui/Animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/ui/AnimationDelegate.h"
#include "platform/ui/AnimationGroup.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

namespace {

using platform::ui::Animation;
using platform::ui::AnimationDelegate;
using platform::ui::AnimationGroup;
using platform::ui::BasicAnimation;
using platform::ui::Color;
using platform::ui::Layer;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::TimingFunction;
using platform::ui::Transaction;
using platform::ui::Transition;
using platform::ui::View;
using platform::ui::ViewAnimation;
using platform::ui::ViewAnimationOptions;

// Writes "<name> start@t" and "<name> stop(finished)@t" into a shared log.
class LoggingDelegate : public AnimationDelegate {
public:
    // The log is held by reference and must outlive this delegate, which itself lives as long as
    // the animation that uses it.
    LoggingDelegate(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void animationDidStart(Animation&) override { log_.push_back(name_ + " start@" + at()); }
    void animationDidStop(Animation&, bool finished) override {
        log_.push_back(name_ + (finished ? " stop(yes)@" : " stop(no)@") + at());
    }

private:
    static std::string at() {
        char buffer[32];
        // %g drops trailing zeros and rounds to six digits, so 0.1 × 3 × 2, which is slightly more
        // than 0.6 in floating point, still prints as "0.6".
        std::snprintf(buffer, sizeof buffer, "%g", screen_test::ScreenTest::elapsed());
        return buffer;
    }
    std::string name_;
    std::vector<std::string>& log_;
};

class AnimationTest : public screen_test::ScreenTest {
protected:
    // Makes an animation whose start and stop appear in the log under the given name. Nobody else
    // keeps the delegate made here, so the animation has to hold it until its stop has been told.
    std::shared_ptr<BasicAnimation> fade(const std::string& name, double duration) {
        auto animation = BasicAnimation::create("opacity");
        animation->setFromValue(1.0);
        animation->setToValue(0.0);
        animation->setDuration(duration);
        animation->setDelegate(std::make_shared<LoggingDelegate>(name, log));
        return animation;
    }
    std::vector<std::string> log;
};

TEST_F(AnimationTest, ImmediateAnimationsFinishOnTheNextTurnOfTheMainLoop) {
    auto layer = Layer::create();
    // The duration of 10 does not matter in this mode: both the start and the stop are logged at
    // time 0.
    layer->addAnimation(fade("a", 10), "fade");
    EXPECT_TRUE(log.empty()) << "never inside addAnimation";
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"fade"}));
    EXPECT_TRUE(layer->hasRunningAnimations());
    loop().pump();
    EXPECT_EQ(log, (std::vector<std::string>{"a start@0", "a stop(yes)@0"}));
    EXPECT_TRUE(layer->animationKeys().empty());

    // Kept after its end when asked to, but no longer running.
    auto kept = fade("b", 1);
    // Staying under its key and running are separate things. With removal switched off and a
    // forward fill, the animation is still listed after its end, but the layer no longer counts it
    // as running.
    kept->setRemovedOnCompletion(false);
    kept->setFillMode(platform::ui::FillMode::Forwards);
    layer->addAnimation(kept, "kept");
    loop().pump();
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"kept"}));
    EXPECT_FALSE(layer->hasRunningAnimations());
    layer->removeAnimation("kept");
    loop().pump();
    EXPECT_EQ(log.back(), "b stop(yes)@0") << "removing a finished animation tells nobody";
}

TEST_F(AnimationTest, TimedAnimationsFinishInOrderAsTheClockPassesTheirEnds) {
    Animation::setMode(Animation::Mode::Timed);
    auto layer = Layer::create();
    layer->addAnimation(fade("long", 2), "a");
    layer->addAnimation(fade("short", 0.5), "b");
    auto delayed = fade("delayed", 1);
    // A begin time in the future delays the start message as well: it comes at 0.25 and the stop
    // at 0.25 + 1 = 1.25.
    delayed->setBeginTime(Animation::currentMediaTime() + 0.25);
    layer->addAnimation(delayed, "c");
    auto repeating = fade("repeating", 0.1);
    repeating->setRepeatCount(3);
    repeating->setAutoreverses(true);
    layer->addAnimation(repeating, "d");  // 0.1 × 3 × 2 = 0.6 s
    auto defaulted = fade("default", 0);  // 0.25 s
    layer->addAnimation(defaulted, "e");

    // At 0.4 just the default animation, which ends at 0.25, has left the layer.
    loop().advance(0.4);
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The clock stands at 1.95 now. The ends at 0.5, 0.6 and 1.25 have passed, and the long one
    // has 0.05 to go.
    loop().advance(1.55);
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"a"}));
    loop().advance(0.05);
    EXPECT_TRUE(layer->animationKeys().empty());
    // Each line carries the moment the event was due, not the moment advance() stopped: the stop
    // at 0.5 falls within the step from 0.4 to 1.95. At 0.25 the delayed start comes before the
    // default stop.
    EXPECT_EQ(log, (std::vector<std::string>{"long start@0", "short start@0", "repeating start@0", "default start@0",
                                             "delayed start@0.25", "default stop(yes)@0.25", "short stop(yes)@0.5",
                                             "repeating stop(yes)@0.6", "delayed stop(yes)@1.25", "long stop(yes)@2"}));
}

TEST_F(AnimationTest, ReplacingOrRemovingStopsTheFormerUnfinished) {
    for (auto mode : {Animation::Mode::Immediate, Animation::Mode::Timed}) {
        log.clear();
        Animation::setMode(mode);
        auto layer = Layer::create();
        layer->addAnimation(fade("first", 1), "fade");
        // The same key again replaces the first animation, which is told it did not finish. The
        // key keeps its place ahead of "other".
        layer->addAnimation(fade("second", 1), "fade");
        layer->addAnimation(fade("third", 1), "other");
        EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"fade", "other"}));
        layer->removeAnimation("other");
        EXPECT_TRUE(log.empty()) << "stops are told on the main run loop";
        // One second is enough for both modes: it ends the second animation on time in Timed mode
        // and gives Immediate mode the turn it needs.
        loop().advance(1);
        std::vector<std::string> stops;
        for (const auto& line : log) {
            // The time is cut off because it may differ between the modes, and the names are
            // sorted below because this test makes no promise about the order of the stops.
            if (line.find("stop") != std::string::npos) stops.push_back(line.substr(0, line.find('@')));
        }
        std::sort(stops.begin(), stops.end());
        EXPECT_EQ(stops, (std::vector<std::string>{"first stop(no)", "second stop(yes)", "third stop(no)"}));
    }
}

TEST_F(AnimationTest, AddingKeepsACopyAndGroupsCopyTheirMembers) {
    auto layer = Layer::create();
    auto member = BasicAnimation::create("position");
    auto group = AnimationGroup::create({member, BasicAnimation::create("opacity")});
    group->setDuration(2);
    layer->addAnimation(group, "group");
    auto stored = std::dynamic_pointer_cast<AnimationGroup>(layer->animationForKey("group"));
    ASSERT_NE(stored, nullptr);
    // The layer stores a copy of the group, and the members are copied with it. A later change to
    // the original, such as the duration of 5 below, therefore does not reach what is already
    // running.
    EXPECT_NE(stored, group);
    ASSERT_EQ(stored->animations().size(), 2u);
    EXPECT_NE(stored->animations()[0], member);
    group->setDuration(5);
    EXPECT_EQ(stored->duration(), 2);
    EXPECT_GT(stored->beginTime(), 0) << "the begin time is fixed when added";
    loop().pump();
}

TEST_F(AnimationTest, TransactionCompletionWaitsForItsAnimations) {
    Animation::setMode(Animation::Mode::Timed);
    auto layer = Layer::create();
    std::vector<std::string> done;
    Transaction::begin();
    Transaction::setCompletionBlock([&] { done.push_back("outer"); });
    layer->addAnimation(fade("a", 1), "a");
    Transaction::begin();
    // Holds for the inner transaction alone. It does not stop animations added explicitly: "b"
    // still runs for its 2 seconds and holds back the inner block.
    Transaction::setDisableActions(true);
    EXPECT_TRUE(Transaction::disableActions());
    Transaction::setCompletionBlock([&] { done.push_back("inner"); });
    layer->addAnimation(fade("b", 2), "b");
    Transaction::commit();
    EXPECT_FALSE(Transaction::disableActions());
    // Added after the inner commit, so it belongs to the outer transaction again.
    layer->addAnimation(fade("c", 0.5), "c");
    Transaction::commit();
    EXPECT_EQ(Transaction::depth(), 0);

    // Both animations of the outer transaction are over by 1.5, at 1 and 0.5, yet its block has
    // not run. It also waits for the nested transaction, whose animation ends at 2.
    loop().advance(1.5);
    EXPECT_TRUE(done.empty());
    loop().advance(0.5);
    // Both blocks become due at the same moment, and the inner one runs first.
    EXPECT_EQ(done, (std::vector<std::string>{"inner", "outer"}));

    // Without animations the block runs on the next turn; a removed animation counts as stopped.
    done.clear();
    Transaction::begin();
    Transaction::setCompletionBlock([&] { done.push_back("empty"); });
    // Even with nothing to wait for, the block is not called from within commit(); it waits for
    // the next turn.
    Transaction::commit();
    EXPECT_TRUE(done.empty());
    loop().pump();
    EXPECT_EQ(done, (std::vector<std::string>{"empty"}));
    Transaction::begin();
    Transaction::setCompletionBlock([&] { done.push_back("removed"); });
    layer->addAnimation(fade("d", 10), "d");
    Transaction::commit();
    // Removal comes after the commit and long before the 10 seconds are over. The block does not
    // depend on the animation having finished, just on it having ended.
    layer->removeAnimation("d");
    loop().pump();
    EXPECT_EQ(done.back(), "removed");
}

TEST_F(AnimationTest, TransactionSettingsNestAndEndWithTheirTransaction) {
    EXPECT_DOUBLE_EQ(Transaction::animationDuration(), 0.25);
    EXPECT_EQ(Transaction::animationTimingFunction(), TimingFunction());
    Transaction::begin();
    Transaction::setAnimationDuration(0.7);
    Transaction::setAnimationTimingFunction(TimingFunction::easeIn());
    Transaction::begin();
    // Settings are inherited at begin(), so the inner transaction can change its curve while the
    // outer one gets its own back after the commit.
    EXPECT_DOUBLE_EQ(Transaction::animationDuration(), 0.7) << "a nested transaction starts with the outer settings";
    EXPECT_EQ(Transaction::animationTimingFunction(), TimingFunction::easeIn());
    Transaction::setAnimationTimingFunction(TimingFunction::easeOut());
    EXPECT_EQ(Transaction::animationTimingFunction(), TimingFunction::easeOut());
    Transaction::commit();
    EXPECT_EQ(Transaction::animationTimingFunction(), TimingFunction::easeIn()) << "the inner setting ends with it";
    Transaction::commit();
    EXPECT_EQ(Transaction::animationTimingFunction(), TimingFunction());
    // Begins and commits must balance; a transaction left open would go on applying its settings
    // to later calls.
    EXPECT_EQ(Transaction::depth(), 0);
}

TEST_F(AnimationTest, ViewAnimationsChangeTheModelAtOnceAndCompleteAfterTheirDuration) {
    Animation::setMode(Animation::Mode::Timed);
    auto view = View::create({0, 0, 100, 100});
    auto other = View::create({0, 0, 10, 10});
    auto label = platform::ui::Label::create("Updated");
    std::vector<std::string> done;
    View::animate(
        0.3, 0.1, ViewAnimationOptions::CurveEaseIn,
        [&] {
            // A frame is stored as bounds and position, so this one call yields two animations.
            // The position is the centre: from (50, 50) to (50 + 200/2, 50 + 100/2) = (150, 100).
            view->setFrame({50, 50, 200, 100});
            view->setAlpha(0.5);
            other->setBackgroundColor(Color::hex(0xFF0000));
            other->setBackgroundColor(Color::hex(0x00FF00));  // one animation: first from, last to
            label->setTextColor(Color::whiteColor());  // a view's own animatable property
        },
        [&](bool finished) { done.push_back(finished ? "yes" : "no"); });
    // The view reports its final values as soon as animate() returns; the movement exists only in
    // the animations on its layer.
    EXPECT_EQ(view->frame(), (Rect{50, 50, 200, 100}));
    EXPECT_EQ(view->alpha(), 0.5);
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(view->layer()->animationKeys(), (std::vector<std::string>{"bounds", "position", "opacity"}));
    auto position = std::dynamic_pointer_cast<BasicAnimation>(view->layer()->animationForKey("position"));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(std::get<Point>(position->fromValue()), (Point{50, 50}));
    EXPECT_EQ(std::get<Point>(position->toValue()), (Point{150, 100}));
    EXPECT_TRUE(position->timingFunction().isNamed(TimingFunction::Name::EaseIn));
    auto color = std::dynamic_pointer_cast<BasicAnimation>(other->layer()->animationForKey("backgroundColor"));
    ASSERT_NE(color, nullptr);
    // The view had no background before, so the animation starts from clear and skips the red set
    // in between.
    EXPECT_EQ(std::get<Color>(color->fromValue()), Color::clear());
    EXPECT_EQ(std::get<Color>(color->toValue()), Color::hex(0x00FF00));
    auto textColor = std::dynamic_pointer_cast<BasicAnimation>(label->layer()->animationForKey("textColor"));
    ASSERT_NE(textColor, nullptr);
    EXPECT_EQ(std::get<Color>(textColor->fromValue()), Color::black());
    EXPECT_EQ(std::get<Color>(textColor->toValue()), Color::whiteColor());
    EXPECT_EQ(textColor->duration(), 0.3);
    EXPECT_EQ(label->textColor(), Color::whiteColor());

    // The delay of 0.1 and the duration of 0.3 end at 0.4. At 0.35 the completion must still be
    // waiting.
    loop().advance(0.35);
    EXPECT_TRUE(done.empty());
    loop().advance(0.05);  // delay + duration
    EXPECT_EQ(done, (std::vector<std::string>{"yes"}));
    EXPECT_FALSE(view->isAnimating());

    // A second animation of the same property cuts the first short.
    done.clear();
    View::animate(1, [&] { view->setAlpha(1); }, [&](bool f) { done.push_back(f ? "first yes" : "first no"); });
    // Starts before the loop has turned, so the first animation is replaced under the same key and
    // its completion gets false.
    View::animate(1, [&] { view->setAlpha(0); }, [&](bool f) { done.push_back(f ? "second yes" : "second no"); });
    loop().advance(1);
    EXPECT_EQ(done, (std::vector<std::string>{"first no", "second yes"}));

    // Nothing to animate, or animations off: the completion comes on the next turn.
    done.clear();
    View::animate(1, [] {}, [&](bool f) { done.push_back(f ? "idle yes" : "idle no"); });
    // The new value is applied but no animation is made. The completion is still called, and not
    // before the loop turns.
    View::performWithoutAnimation([&] {
        View::animate(1, [&] { view->setAlpha(0.7); }, [&](bool) { done.push_back("off"); });
    });
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->alpha(), 0.7);
    loop().pump();
    EXPECT_EQ(done, (std::vector<std::string>{"idle yes", "off"}));
}

TEST_F(AnimationTest, ImmediateViewAnimationCompletesOnTheNextPump) {
    auto view = View::create({0, 0, 100, 100});
    bool finished = false;
    View::animate(5, [&] { view->setCenter({10, 10}); }, [&](bool f) { finished = f; });
    EXPECT_FALSE(finished);
    // One turn without moving the clock is enough, in spite of the 5 seconds asked for.
    loop().pump();
    EXPECT_TRUE(finished);
}

TEST_F(AnimationTest, ViewTransitionsSwapViewsUnderATransition) {
    auto container = View::create({0, 0, 100, 100});
    auto from = View::create({0, 0, 100, 100});
    auto to = View::create({0, 0, 100, 100});
    container->addSubview(from);
    bool done = false;
    // The target needs no parent beforehand: the call puts it in the container in place of the old
    // view, before any time has passed.
    View::transition(from, to, 0.3, ViewAnimationOptions::TransitionCrossDissolve, [&](bool f) { done = f; });
    EXPECT_EQ(container->subviews(), (std::vector<std::shared_ptr<View>>{to}));
    // The animation sits on the container's layer, since it covers the change of the container's
    // content and not one of the two views.
    auto transition = std::dynamic_pointer_cast<Transition>(container->layer()->animationForKey("transition"));
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->type(), Transition::kFade);
    EXPECT_EQ(transition->duration(), 0.3);
    loop().pump();
    EXPECT_TRUE(done);
}

TEST(TimingFunctionTest, CurvesRunFromZeroToOneAtTheirPace) {
    for (auto f : {TimingFunction::linear(), TimingFunction::easeIn(), TimingFunction::easeOut(),
                   TimingFunction::easeInEaseOut(), TimingFunction()}) {
        EXPECT_NEAR(f.evaluate(0), 0, 1e-9) << f.description();
        EXPECT_NEAR(f.evaluate(1), 1, 1e-9) << f.description();
    }
    EXPECT_NEAR(TimingFunction::linear().evaluate(0.3), 0.3, 1e-6);
    // Halfway through the time, easing in is still behind and easing out is already ahead. The
    // combined curve is symmetric and is exactly halfway.
    EXPECT_LT(TimingFunction::easeIn().evaluate(0.5), 0.5);
    EXPECT_GT(TimingFunction::easeOut().evaluate(0.5), 0.5);
    EXPECT_NEAR(TimingFunction::easeInEaseOut().evaluate(0.5), 0.5, 1e-6);
}

}  // namespace

namespace {

// Key frames: values at key times, a cubic path followed as a curve, steps for the discrete mode.
TEST(KeyframeAnimationTest, ValuesAtKeyTimesAndAlongAPath) {
    using platform::ui::AnimationValue;
    using platform::ui::KeyframeAnimation;
    using platform::ui::Point;
    auto fade = KeyframeAnimation::create("opacity");
    fade->setValues({1.0, 0.6, 0.0});
    fade->setKeyTimes({0, 0.6, 1});
    struct Case {
        double t, value;
    };
    // Between key times the value is interpolated: 0.3 is half of the way to 0.6 and gives (1 +
    // 0.6) / 2 = 0.8, and 0.8 is halfway from 0.6 to 1 and gives 0.3. Fractions below 0 or above 1
    // give the first or last value.
    for (const Case& c : {Case{-1, 1}, Case{0, 1}, Case{0.3, 0.8}, Case{0.6, 0.6}, Case{0.8, 0.3}, Case{1, 0}, Case{2, 0}}) {
        const auto v = fade->valueAtFraction(c.t);
        // Checked first because std::get throws when the variant holds another type.
        ASSERT_TRUE(std::holds_alternative<double>(v)) << c.t;
        EXPECT_NEAR(std::get<double>(v), c.value, 1e-9) << c.t;
    }
    fade->setCalculationMode(platform::ui::KeyframeCalculationMode::Discrete);
    // Discrete mode holds a value until the next key time is reached: 0.5 is before 0.6 and still
    // gives 1.0, while 0.7 gives 0.6.
    EXPECT_EQ(std::get<double>(fade->valueAtFraction(0.5)), 1.0);
    EXPECT_EQ(std::get<double>(fade->valueAtFraction(0.7)), 0.6);

    // A rise to the top edge, then a fall into the end point.
    auto flight = KeyframeAnimation::create("position");
    platform::ui::Path path;
    path.moveTo({100, 300});
    // The second control point is the same as the end point, while the first lies straight above
    // the start and pulls the curve upwards.
    path.curveTo({100, 0}, {400, 500}, {400, 500});
    flight->setPath(path);
    flight->setCalculationMode(platform::ui::KeyframeCalculationMode::Cubic);
    flight->setAdditive(false);
    EXPECT_EQ(std::get<Point>(flight->valueAtFraction(0)), (Point{100, 300}));
    EXPECT_EQ(std::get<Point>(flight->valueAtFraction(1)), (Point{400, 500}));
    const auto middle = std::get<Point>(flight->valueAtFraction(0.5));
    EXPECT_NEAR(middle.x, 250, 1e-9);    // 0.125·100 + 0.375·100 + 0.375·400 + 0.125·400
    EXPECT_NEAR(middle.y, 287.5, 1e-9);  // 0.125·300 + 0 + 0.375·500 + 0.125·500
    // Worked out at 0.2: 0.512·300 + 0 + 0.096·500 + 0.008·500 = 205.6, above the start because y
    // grows downwards.
    EXPECT_LT(std::get<Point>(flight->valueAtFraction(0.2)).y, 300);  // it rises first
    // Added to a layer, the layer keeps a copy with the same frames.
    auto layer = platform::ui::Layer::create();
    layer->addAnimation(flight, "MoveAnimation");
    const auto kept = std::dynamic_pointer_cast<KeyframeAnimation>(layer->animationForKey("MoveAnimation"));
    ASSERT_TRUE(kept && kept != flight);
    // Equal to the last bit, so the copy must carry both the path and the calculation mode.
    EXPECT_EQ(std::get<Point>(kept->valueAtFraction(0.5)), middle);
    // With neither values nor a path there is nothing to interpolate, and the result is the empty
    // alternative of the variant.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(KeyframeAnimation::create("x")->valueAtFraction(0.5)));
}

}  // namespace
