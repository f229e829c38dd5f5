/*
 * Checks what a layer presents while animations are attached, as opposed to its model values, and
 * how times convert between layers. Animations are added to a layer, the fixture's loop is driven,
 * and the presentation getters are read before or after the end. In tests that leave the animation
 * mode alone, one pump() finishes an animation whatever its duration; those that choose the timed
 * mode advance the loop by seconds instead. The last test turns to views and the accessibility
 * dump.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "ScreenTestSupport.h"
#include "platform/ui/AccessibilityDump.h"
#include "platform/ui/AnimationGroup.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace {

using platform::ui::Animation;
using platform::ui::AnimationGroup;
using platform::ui::AnimationValue;
using platform::ui::BasicAnimation;
using platform::ui::FillMode;
using platform::ui::Layer;
using platform::ui::Transform3D;

class LayerPresentationTest : public screen_test::ScreenTest {
protected:
    // Builds a one-second animation with only an end value; tests that need a start value, begin
    // time or other duration set it afterwards. `kept` is the inverse of removal on completion,
    // and both it and the fill mode decide what remains visible at the end.
    static std::shared_ptr<BasicAnimation> to(const std::string& keyPath, AnimationValue value, FillMode fill,
                                              bool kept = true) {
        auto a = BasicAnimation::create(keyPath);
        a->setToValue(std::move(value));
        a->setDuration(1);
        a->setFillMode(fill);
        a->setRemovedOnCompletion(!kept);
        return a;
    }
    // Throws if the value holds anything but a double, so a wrong type fails the test.
    static double number(const AnimationValue& v) { return std::get<double>(v); }
    // Rotations by M_PI / 2 leave tiny residues where exact zeros are expected, so elements are
    // compared with a tolerance.
    static void expectNear(const Transform3D& a, const Transform3D& b) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-9) << "at " << i << "," << j;
    }
};

TEST_F(LayerPresentationTest, FillModesDecideWhatAKeptAnimationShowsAfterItsEnd) {
    // The model opacity stays at its initial 1, so 1.0 after the end means the animation no longer
    // shows, and 0.25 means its end value is held.
    struct Case {
        FillMode fill;
        bool kept;
        double after;
    } cases[] = {
        {FillMode::Forwards, true, 0.25}, {FillMode::Both, true, 0.25},
        {FillMode::Removed, true, 1.0},   {FillMode::Backwards, true, 1.0},
        {FillMode::Forwards, false, 1.0},  // dropped at its end: the model value shows again
    };
    for (const auto& c : cases) {
        auto layer = Layer::create();
        layer->addAnimation(to("opacity", 0.25, c.fill, c.kept), "o");
        EXPECT_DOUBLE_EQ(layer->presentationOpacity(), 0.25) << "in flight: the end value";
        loop().pump();
        EXPECT_DOUBLE_EQ(layer->presentationOpacity(), c.after) << static_cast<int>(c.fill) << " kept " << c.kept;
    }
}

TEST_F(LayerPresentationTest, ADelayedAnimationFillsBackwardsOnlyWhenAsked) {
    Animation::setMode(Animation::Mode::Timed);
    for (auto fill : {FillMode::Backwards, FillMode::Forwards}) {
        auto layer = Layer::create();
        auto a = to("opacity", 0.5, fill);
        a->setFromValue(0.0);
        // Starts one second from now and lasts one, so the 2.5 seconds advanced below pass its
        // end.
        a->setBeginTime(Animation::currentMediaTime() + 1);
        layer->addAnimation(a, "o");
        // Before the begin time, filling backwards shows the start value 0, while filling forwards
        // alone leaves the model's 1. After the end the roles swap.
        EXPECT_DOUBLE_EQ(layer->presentationOpacity(), fill == FillMode::Backwards ? 0.0 : 1.0);
        loop().advance(2.5);
        EXPECT_DOUBLE_EQ(layer->presentationOpacity(), fill == FillMode::Forwards ? 0.5 : 1.0);
    }
}

TEST_F(LayerPresentationTest, TransformComponentsComposeBeforeTheModelTransform) {
    auto layer = Layer::create();
    Transform3D perspective;
    perspective.m[2][3] = -0.001;
    layer->setSublayerTransform(perspective);
    // All three animate parts of the same property at once, so they must combine rather than the
    // last one replacing the others.
    auto group = AnimationGroup::create({to("sublayerTransform.translation.x", 50.0, FillMode::Both),
                                         to("sublayerTransform.rotation.y", M_PI / 2, FillMode::Both),
                                         to("sublayerTransform.translation.z", -50.0, FillMode::Both)});
    group->setFillMode(FillMode::Both);
    group->setRemovedOnCompletion(false);
    layer->addAnimation(group, "cube");
    loop().pump();

    EXPECT_NEAR(number(layer->presentationValue("sublayerTransform.rotation.y")), M_PI / 2, 1e-12);
    EXPECT_DOUBLE_EQ(number(layer->presentationValue("sublayerTransform.translation.x")), 50);
    EXPECT_DOUBLE_EQ(number(layer->presentationValue("sublayerTransform.scale.x")), 1) << "untouched scale";
    // An unknown component answers an empty value instead of a number.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(layer->presentationValue("sublayerTransform.skew")));
    // The order matters: the rotation is applied first, then the move, then the model's
    // perspective. With the first two swapped, the quarter turn would also swing the 50 along x
    // onto the z axis.
    const auto expected = Transform3D::rotation(M_PI / 2, 0, 1, 0)
                              .concat(Transform3D::translation(50, 0, -50))
                              .concat(perspective);
    expectNear(layer->presentationSublayerTransform(), expected);
    EXPECT_EQ(layer->sublayerTransform(), perspective) << "the model value never changes";
    // Animating the sublayer transform must leave the layer's own transform at identity.
    expectNear(layer->presentationTransform(), Transform3D{});
    // "transform.rotation" alone means the z axis.
    layer->addAnimation(to("transform.rotation", 1.0, FillMode::Forwards), "spin");
    loop().pump();
    expectNear(layer->presentationTransform(), Transform3D::rotation(1.0, 0, 0, 1));
}

TEST_F(LayerPresentationTest, GroupMembersCountAtTheGroupsEndWithTheirOwnFills) {
    // Two halves of one move: the first fills only backwards, so only the second shows after.
    auto layer = Layer::create();
    auto first = to("transform", Transform3D::translation(10, 0, 0), FillMode::Backwards);
    first->setFromValue(Transform3D{});
    first->setDuration(0.5);
    auto second = to("transform", Transform3D::translation(20, 0, 0), FillMode::Forwards);
    second->setFromValue(Transform3D::translation(10, 0, 0));
    // Inside a group the begin time counts from the group's start: the first half runs from 0 to
    // 0.5, the second from 0.5 to 1, which fills the group's duration.
    second->setBeginTime(0.5);
    second->setDuration(0.5);
    auto group = AnimationGroup::create({first, second});
    group->setDuration(1);
    group->setFillMode(FillMode::Both);
    group->setRemovedOnCompletion(false);
    layer->addAnimation(group, "move");
    loop().pump();
    expectNear(layer->presentationTransform(), Transform3D::translation(20, 0, 0));
}

TEST_F(LayerPresentationTest, TimeConvertsThroughEachLayersTimeline) {
    Animation::setMode(Animation::Mode::Timed);
    auto root = Layer::create();
    auto child = Layer::create();
    root->addSublayer(child);
    root->setSpeed(2);
    root->setBeginTime(10);
    child->setTimeOffset(3);
    const double media = 100;
    // Local time is (parent time - begin) * speed + offset: (100 - 10) * 2 = 180 for the root, and
    // the child adds its offset of 3 to that.
    EXPECT_DOUBLE_EQ(root->convertTime(media, nullptr), 180);
    EXPECT_DOUBLE_EQ(child->convertTime(media, nullptr), 183);
    // Going up from the child undoes its offset, 183 - 3 = 180; the next line goes on to the media
    // time, 180 / 2 + 10 = 100.
    EXPECT_DOUBLE_EQ(root->convertTime(183, child.get()), 180);
    EXPECT_DOUBLE_EQ(child->mediaTimeFromLocalTime(183), media);
    // A begin time in the layer's time is placed on the media time.
    auto plain = Layer::create();
    plain->setTimeOffset(-5);
    auto a = to("opacity", 0.0, FillMode::Removed, false);
    // The layer's clock runs 5 behind the media time, so this begin time means one second from
    // now. Read as media time it would lie 4 seconds in the past, and the animation would already
    // be over at the first check.
    a->setBeginTime(plain->convertTime(Animation::currentMediaTime(), nullptr) + 1);
    plain->addAnimation(a, "o");
    loop().advance(0.9);
    // At 0.9 seconds the animation has not begun yet but already counts as running; at 2.1 it is
    // past its end at 2.
    EXPECT_TRUE(plain->hasRunningAnimations());
    loop().advance(1.2);
    EXPECT_FALSE(plain->hasRunningAnimations());
}

TEST_F(LayerPresentationTest, HiddenAccessibilityElementsLeaveTheDumpButNotTheScreen) {
    auto root = platform::ui::View::create({0, 0, 100, 100});
    auto cover = platform::ui::View::create({0, 0, 100, 100});
    auto label = platform::ui::Label::create(std::string("Under"));
    cover->addSubview(label);
    root->addSubview(cover);
    EXPECT_NE(platform::ui::accessibilityDump(*root).find("\"Under\""), std::string::npos);
    // Set on the cover, not the label, so the flag has to reach the views below it.
    cover->setAccessibilityElementsHidden(true);
    // An entirely empty dump also shows that the plain root view adds no entry of its own.
    EXPECT_EQ(platform::ui::accessibilityDump(*root), "");
    EXPECT_FALSE(cover->isHidden());
}

}  // namespace
