// Whole-view transitions: what each kind leaves on its layers at its end, the swap's longer run,
// and the end of the transition when a picture is missing.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/Value.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "src/shell/userviews/transitions/F2ViewTransition.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Layer;
using platform::ui::Transform3D;
using testing_support::ScreenHarness;

// Plays whole-view transitions on a timed clock and inspects the layer each one lays over the
// view. The calls go in the order begin, set the kind, commit, and they act on one current
// transition shared by the whole class, so each test runs its transition to the end before it
// finishes. At the end the layer is taken off and the current transition is cleared, which is why
// the end state is read a millisecond earlier from the presentation values. Each test then moves
// the clock past the end and checks that nothing stays behind.
class ViewTransitionTest : public ::testing::Test {
protected:
    // The harness is declared before the view and so is built first; options() is static and needs
    // no finished fixture.
    ViewTransitionTest() : harness(options()) {
        view = platform::ui::View::create({0, 0, 200, 100});
        view->setBackgroundColor(platform::ui::Color::whiteColor());
        harness.show(view);
    }
    static ScreenHarness::Options options() {
        auto o = ScreenHarness::Options::phone();
        // Timed animations follow the harness clock, which lets a test stop inside a run.
        o.animationMode = platform::ui::Animation::Mode::Timed;
        return o;
    }
    // Starts a transition of `type` and moves the clock to just before its end.
    std::shared_ptr<Layer> play(int type, double duration) {
        F2ViewTransition::beginWithView(view);
        // The colour changes between begin and commit, so the view looks different before and
        // after: white, then black.
        view->setBackgroundColor(platform::ui::Color::black());
        F2ViewTransition::setTransition(type);
        F2ViewTransition::commitWithDuration(duration);
        // The layer is fetched while the transition is still current. The returned pointer keeps
        // it alive, so a test can still ask for its superlayer once the transition is gone.
        auto layer = F2ViewTransition::currentTransition()->transitionLayer();
        harness.advance(duration - 0.001);
        return layer;
    }
    // std::get throws when the value holds another type, so a key path that gives no number fails
    // the test.
    static double number(const platform::ui::AnimationValue& v) { return std::get<double>(v); }

    ScreenHarness harness;
    std::shared_ptr<platform::ui::View> view;
};

TEST_F(ViewTransitionTest, CubeTurnsEndWithTheNewFaceInFront) {
    // The quarter turn is half pi rounded to seven places, so the angle is compared within 1e-6
    // while the shifts must match exactly.
    const double w = view->bounds().width(), h = view->bounds().height(), quarter = 1.5707964;
    // Turns about y move by half the width and turns about x by half the height: in this 200 by
    // 100 view type 1 shifts by 100 with depth -100, and type 3 by 50 with depth -50. Types 0 and
    // 9 expect the same numbers as type 1.
    struct Case {
        int type;
        const char *rotation, *translation;
        double angle, shift, depth;
    } cases[] = {
        {1, "sublayerTransform.rotation.y", "sublayerTransform.translation.x", quarter, w / 2, -w / 2},
        {2, "sublayerTransform.rotation.y", "sublayerTransform.translation.x", -quarter, -w / 2, -w / 2},
        {3, "sublayerTransform.rotation.x", "sublayerTransform.translation.y", -quarter, h / 2, -h / 2},
        {4, "sublayerTransform.rotation.x", "sublayerTransform.translation.y", quarter, -h / 2, -h / 2},
        {0, "sublayerTransform.rotation.y", "sublayerTransform.translation.x", quarter, w / 2, -w / 2},
        {9, "sublayerTransform.rotation.y", "sublayerTransform.translation.x", quarter, w / 2, -w / 2},
    };
    for (const auto& c : cases) {
        auto layer = play(c.type, 0.5);
        ASSERT_TRUE(layer->superlayer()) << "over the view while it plays";
        EXPECT_NEAR(number(layer->presentationValue(c.rotation)), c.angle, 1e-6) << c.type;
        EXPECT_DOUBLE_EQ(number(layer->presentationValue(c.translation)), c.shift);
        EXPECT_DOUBLE_EQ(number(layer->presentationValue("sublayerTransform.translation.z")), c.depth);
        EXPECT_DOUBLE_EQ(layer->sublayerTransform().m[2][3], -0.001) << "perspective";
        ASSERT_EQ(layer->sublayers().size(), 2u);
        // The old face is sublayer 0 and the new one sublayer 1; each carries its shade as its own
        // first sublayer. The shades must already be at exactly 0 and 1 a millisecond before the
        // end.
        const auto& newFace = layer->sublayers()[1];
        EXPECT_DOUBLE_EQ(newFace->sublayers()[0]->presentationOpacity(), 0) << "the new face lightens";
        EXPECT_DOUBLE_EQ(layer->sublayers()[0]->sublayers()[0]->presentationOpacity(), 1) << "the old darkens";
        harness.advance(0.01);
        EXPECT_FALSE(layer->superlayer()) << "removed at the end";
        EXPECT_FALSE(F2ViewTransition::currentTransition());
    }
}

TEST_F(ViewTransitionTest, ZoomScalesTheMovingPictureAndMovesItOnlyWithBothPoints) {
    for (int type : {5, 6}) {
        for (bool points : {false, true}) {
            F2ViewTransition::beginWithView(view);
            F2ViewTransition::setTransition(type);
            // The points go in between begin and commit, each as an array of x and y. Without them
            // the picture is only scaled.
            if (points) {
                F2ViewTransition::setTransitionProperties(platform::Value(platform::Value::Dictionary{
                    {"fromPoint", platform::Value(platform::Value::Array{platform::Value(10.0), platform::Value(20.0)})},
                    {"toPoint", platform::Value(platform::Value::Array{platform::Value(100.0), platform::Value(50.0)})}}));
            }
            F2ViewTransition::commitWithDuration(0.3);
            auto layer = F2ViewTransition::currentTransition()->transitionLayer();
            ASSERT_EQ(layer->sublayers().size(), 2u);
            const auto& moving = layer->sublayers()[1];  // the new picture zooming in, the old zooming out
            auto group = std::dynamic_pointer_cast<platform::ui::AnimationGroup>(moving->animationForKey("F2ViewTransition"));
            ASSERT_TRUE(group);
            // One animation scales the picture; the second, present only with both points, moves
            // it from (10, 20) to (100, 50).
            EXPECT_EQ(group->animations().size(), points ? 2u : 1u);
            harness.advance(0.299);
            // Zooming in ends at the identity, the picture's full size; zooming out ends at a
            // twentieth of the width and height.
            const Transform3D end = type == 5 ? Transform3D{} : Transform3D::scale(0.05, 0.05, 1);
            EXPECT_EQ(moving->presentationTransform(), end) << type;
            const auto position = moving->presentationValue("position");
            if (points) {
                EXPECT_EQ(std::get<platform::ui::Point>(position), (platform::ui::Point{100, 50}));
            }
            harness.advance(0.01);
            EXPECT_FALSE(layer->superlayer());
        }
    }
}

TEST_F(ViewTransitionTest, SwapRunsLongerAndLeavesTheNewCardAtRest) {
    for (int type : {7, 8}) {
        auto layer = play(type, 0.3);
        ASSERT_EQ(layer->sublayers().size(), 2u);
        // The order is the reverse of the cube's: here the new card comes first.
        const auto& newCard = layer->sublayers()[0];
        const auto& oldCard = layer->sublayers()[1];
        const auto group = newCard->animationForKey("transform");
        ASSERT_TRUE(group);
        EXPECT_DOUBLE_EQ(group->duration(), 0.5) << "0.3 s asked, 0.2 s more";
        // play() stopped at 0.299 s, so this reaches 0.499 s, a millisecond before the longer run
        // ends. A run of only 0.3 s would have lost its layer by now.
        harness.advance(0.2);  // past 0.3 s: still running
        ASSERT_TRUE(layer->superlayer());
        const auto rest = newCard->presentationTransform();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_NEAR(rest.m[i][j], Transform3D{}.m[i][j], 1e-9);
        EXPECT_FALSE(oldCard->presentationTransform().isIdentity()) << "the old card swung away";
        harness.advance(0.05);
        EXPECT_FALSE(layer->superlayer());
    }
}

TEST_F(ViewTransitionTest, ATransitionCommittedAgainWhilePlayingEndsWithItsLatestRun) {
    F2ViewTransition::beginWithView(view);
    F2ViewTransition::commitWithDuration(0.3);
    const auto first = F2ViewTransition::currentTransition()->transitionLayer();
    harness.advance(0.1);
    F2ViewTransition::beginWithView(view);
    F2ViewTransition::setTransition(6);
    F2ViewTransition::commitWithDuration(0.5);
    const auto second = F2ViewTransition::currentTransition()->transitionLayer();
    EXPECT_FALSE(first->superlayer()) << "no black layer left over the view";
    // The second run began at 0.1 s and lasts until 0.6 s. The clock now stands at 0.4 s, past the
    // first run's end at 0.3 s, which must not take down the second layer or clear the current
    // transition.
    harness.advance(0.3);  // the first run's end
    EXPECT_TRUE(second->superlayer());
    EXPECT_TRUE(F2ViewTransition::currentTransition());
    harness.advance(0.3);
    EXPECT_FALSE(second->superlayer());
    EXPECT_FALSE(F2ViewTransition::currentTransition());
}

TEST_F(ViewTransitionTest, WithoutAPictureOrABeginningNothingIsLeftBehind) {
    EXPECT_FALSE(F2ViewTransition::layerWithImage(nullptr));
    // A picture with one side of zero counts as no picture, just like null.
    EXPECT_FALSE(F2ViewTransition::layerWithImage(platform::ui::Image::create(0, 10)));
    auto picture = F2ViewTransition::layerWithImage(platform::ui::Image::create(20, 10, 2));
    ASSERT_TRUE(picture);
    // The 20 by 10 pixels at scale 2 make 10 by 5 points.
    EXPECT_EQ(picture->frame(), (platform::ui::Rect{0, 0, 10, 5}));
    EXPECT_EQ(picture->anchorPoint(), (platform::ui::Point{1, 1}));

    // No transition begun (or none for want of a view): nothing happens.
    F2ViewTransition::beginWithView(nullptr);
    // With nothing begun, setting a kind and committing must both be harmless.
    F2ViewTransition::setTransition(5);
    F2ViewTransition::commitWithDuration(0.3);
    EXPECT_FALSE(F2ViewTransition::currentTransition());

    // A view of no size has no pictures; every kind still ends and removes its layer.
    auto empty = platform::ui::View::create({0, 0, 0, 0});
    view->addSubview(empty);
    for (int type : {1, 5, 6, 7}) {
        F2ViewTransition::beginWithView(empty);
        F2ViewTransition::setTransition(type);
        F2ViewTransition::commitWithDuration(0.1);
        auto layer = F2ViewTransition::currentTransition()->transitionLayer();
        EXPECT_TRUE(layer->sublayers().empty()) << type;
        // Half a second also covers the swap, which runs for 0.1 s plus its extra 0.2 s.
        harness.advance(0.5);
        EXPECT_FALSE(layer->superlayer()) << type;
        EXPECT_FALSE(F2ViewTransition::currentTransition()) << type;
    }
}

}  // namespace
