/*
 * Exercises a view's geometry, coordinate conversion, hit testing, autoresizing, layout passes,
 * subview order, tint and text descriptions. Geometry cases compare rectangles with values worked
 * out by hand. The layout, move and tint cases use a probe view that appends each callback to a
 * vector owned by the test, so the order of calls can be compared as a list. Those tests clear the
 * vector after setup, so that just the step under examination is recorded.
 */
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <utility>

#include <cmath>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

namespace {

using platform::ui::AffineTransform;
using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Layer;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;
using platform::ui::Window;

// A tolerance is needed because rotations are inexact: the cosine of a floating-point π/2 is
// around 6e-17, not zero. The label tells which case failed when this is called from a loop.
void expectRectNear(const Rect& actual, const Rect& expected, const char* what = "") {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << what;
}

class ViewTest : public screen_test::ScreenTest {};

TEST_F(ViewTest, FrameIsDerivedFromCenterBoundsAndTransform) {
    auto view = View::create({10, 20, 100, 50});
    EXPECT_EQ(view->center(), (Point{60, 45}));
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 100, 50}));

    // A transform turns the frame about the center and leaves bounds and center alone.
    view->setTransform(AffineTransform::scale(2, 2));
    // Doubling 100×50 about the center (60, 45) gives 200×100, so the origin is (60 - 100, 45 -
    // 50).
    expectRectNear(view->frame(), {-40, -5, 200, 100});
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 100, 50}));
    view->setTransform(AffineTransform::rotation(M_PI / 2));
    // The turned box is 50×100 about the same center (60, 45), hence the origin (60 - 25, 45 -
    // 50).
    expectRectNear(view->frame(), {35, -5, 50, 100});

    // Setting the frame under a scale undoes the scale for the bounds.
    view->setTransform(AffineTransform::scale(2, 2));
    view->setFrame({0, 0, 40, 40});
    // A frame of 40×40 under a scale of 2 needs bounds of 20×20; the center moves to the middle of
    // the new frame.
    expectRectNear(view->bounds(), {0, 0, 20, 20});
    EXPECT_EQ(view->center(), (Point{20, 20}));

    // Under a quarter turn (a table turned to scroll sideways) the frame's sides are the bounds'
    // swapped, whichever way it turns.
    for (const double turn : {-M_PI / 2, M_PI / 2}) {
        view->setTransform(AffineTransform::rotation(turn));
        view->setFrame({0, 0, 300, 80});
        expectRectNear(view->bounds(), {0, 0, 80, 300}, "bounds");
        expectRectNear(view->frame(), {0, 0, 300, 80}, "frame");
    }
    // The loop left the center at (150, 40), the middle of its last frame, so it is put back
    // before the next cases.
    view->setCenter({20, 20});

    // Back to identity: the frame is the bounds' size around the center.
    view->setTransform(AffineTransform::identity());
    // The bounds origin (5, 5) moves the content, not the view: the frame's x of 5 comes from 20 -
    // 30 / 2 and its y of 15 from 20 - 10 / 2.
    view->setBounds({5, 5, 30, 10});
    expectRectNear(view->frame(), {5, 15, 30, 10});
    view->setCenter({100, 100});
    expectRectNear(view->frame(), {85, 95, 30, 10});

    // The anchor point places the layer's position.
    view->layer()->setAnchorPoint({0, 0});
    expectRectNear(view->frame(), {100, 100, 30, 10});
}

TEST_F(ViewTest, BoundsOriginShiftsSubviewsAndConversionsFollowTransforms) {
    auto window = makeWindow();
    auto outer = View::create({50, 50, 200, 200});
    auto inner = View::create({10, 20, 40, 40});
    window->addSubview(outer);
    outer->addSubview(inner);

    // A null target means window coordinates: the two origins add up to (50 + 10, 50 + 20).
    EXPECT_EQ(inner->convertPoint({0, 0}, nullptr), (Point{60, 70}));
    outer->setBounds({0, 30, 200, 200});  // scrolled down by 30
    EXPECT_EQ(inner->convertPoint({0, 0}, nullptr), (Point{60, 40}));
    EXPECT_EQ(window->convertPoint({60, 40}, inner.get()), (Point{0, 0}));

    outer->setBounds({0, 0, 200, 200});
    outer->setTransform(AffineTransform::scale(2, 2));  // about outer's center (150, 150)
    Point p = inner->convertPoint({0, 0}, nullptr);
    // The inner origin (10, 20) is measured from the middle of outer's bounds, (100, 100),
    // doubled, and added to outer's center (150, 150). That gives (-30, -10).
    EXPECT_NEAR(p.x, 150 + 2 * (10 - 100), 1e-9);
    EXPECT_NEAR(p.y, 150 + 2 * (20 - 100), 1e-9);
    Point back = inner->convertPointFrom(p, nullptr);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // Converting to the direct superview leaves out the superview's own transform, so the result
    // is simply the inner frame. Going on to the window applies the scale, and 40 becomes 80.
    expectRectNear(inner->convertRect(inner->bounds(), outer.get()), {10, 20, 40, 40});
    expectRectNear(inner->convertRect(inner->bounds(), window.get()), {-30, -10, 80, 80});
}

// A view that names itself in hit tests and logs its layout and moves.
class ProbeView : public View {
public:
    // The log is borrowed, not owned: the vector must outlive the view, so tests declare it first.
    // Null turns logging off.
    ProbeView(std::string name, Rect frame, std::vector<std::string>* log = nullptr)
        : View(frame), name_(std::move(name)), log_(log) {}
    void layoutSubviews() override {
        // Records the layout before running the hook, so anything the hook sets off is logged
        // after this view's own entry.
        if (log_) log_->push_back("layout " + name_);
        if (onLayout) onLayout();
    }
    void willMoveToSuperview(View* s) override {
        // A null superview means the view is being removed, which the log marks with a trailing
        // nil.
        if (log_) log_->push_back(std::string("willMoveToSuperview ") + name_ + (s ? "" : " nil"));
    }
    void didMoveToSuperview() override {
        if (log_) log_->push_back("didMoveToSuperview " + name_);
    }
    void willMoveToWindow(Window* w) override {
        if (log_) log_->push_back(std::string("willMoveToWindow ") + name_ + (w ? "" : " nil"));
    }
    void didMoveToWindow() override {
        if (log_) log_->push_back("didMoveToWindow " + name_);
    }
    void tintColorDidChange() override {
        if (log_) log_->push_back("tint " + name_);
    }
    // Gives hit tests and subview lists a short name to compare, and also appears as the text in a
    // description.
    std::string debugText() const override { return name_; }

    // Lets a test act in the middle of a layout pass. The tests capture views by reference; a
    // shared pointer copied into the view's own hook would make the view keep itself alive.
    std::function<void()> onLayout;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

TEST_F(ViewTest, HitTestingSkipsHiddenTransparentAndInertViews) {
    auto window = makeWindow();
    auto container = std::make_shared<ProbeView>("container", Rect{0, 0, 200, 200});
    auto plain = std::make_shared<ProbeView>("plain", Rect{10, 10, 50, 50});
    auto hidden = std::make_shared<ProbeView>("hidden", Rect{70, 10, 50, 50});
    auto transparent = std::make_shared<ProbeView>("transparent", Rect{130, 10, 50, 50});
    auto inert = std::make_shared<ProbeView>("inert", Rect{10, 70, 50, 50});
    auto inertChild = std::make_shared<ProbeView>("inertChild", Rect{0, 0, 20, 20});
    auto moved = std::make_shared<ProbeView>("moved", Rect{0, 130, 50, 50});
    // Spans 180 to 240 while the container ends at 200, so one part can be reached through the
    // container and the other cannot.
    auto overhang = std::make_shared<ProbeView>("overhang", Rect{180, 180, 60, 60});
    auto below = std::make_shared<ProbeView>("below", Rect{10, 10, 20, 20});
    hidden->setHidden(true);
    transparent->setAlpha(0.005);
    inert->setUserInteractionEnabled(false);
    // The frame moves from x 0 to 50 over to x 100 to 150, and touches must follow it.
    moved->setTransform(AffineTransform::translation(100, 0));
    window->addSubview(container);
    container->addSubview(below);
    container->addSubview(plain);  // added later: on top of `below`
    for (const auto& v : {hidden, transparent, inert, moved, overhang}) container->addSubview(v);
    // The child itself accepts touches; it is out of reach because its superview refuses them.
    inert->addSubview(inertChild);

    struct HitCase {
        Point at;
        const char* expected;  // null: nothing
    };
    const HitCase cases[] = {
        {{15, 15}, "plain"},         // the later sibling wins
        {{80, 20}, "container"},     // hidden: the container takes it
        {{140, 20}, "container"},    // alpha below 0.01
        {{15, 75}, "container"},     // inert, and its subview too
        {{110, 140}, "moved"},       // where the transform put it
        {{10, 140}, "container"},    // where it was before the transform
        {{190, 190}, "overhang"},    // inside both
        {{230, 230}, "window"},      // outside the container: its subview is not reached
        {{400, 400}, nullptr},       // outside the window
    };
    for (const auto& c : cases) {
        auto hit = window->hitTest(c.at, nullptr);
        // The window is compared by identity first because it is not a ProbeView and its debugText
        // is not the name wanted here.
        std::string name = !hit ? "(none)" : hit == window ? "window" : hit->debugText();
        EXPECT_EQ(name, c.expected ? c.expected : "(none)") << "at " << c.at.x << "," << c.at.y;
    }

    // Clipping does not change hit testing: points outside a view never reach its subviews.
    container->setClipsToBounds(true);
    EXPECT_EQ(window->hitTest({190, 190}, nullptr), overhang);
    // A hidden window is not hit.
    window->setHidden(true);
    EXPECT_EQ(window->hitTest({15, 15}, nullptr), nullptr);
}

TEST_F(ViewTest, AutoresizingFollowsTheMaskWhenTheSuperviewResizes) {
    using M = AutoresizingMask;
    // Extra size goes to the flexible parts in proportion to their old sizes. Width grows by 100:
    // with both margins flexible, left 10 and right 60 share it 10 to 60, so x becomes 10 + 100 ×
    // 10 / 70, about 24.3. With all three flexible, the parts 10, 30 and 60 simply double. A lone
    // flexible part takes everything, so a flexible right margin leaves the frame as it was.
    struct ResizeCase {
        const char* name;
        AutoresizingMask mask;
        Rect expected;
    };
    // Superview 100×100 → 200×150; subview at (10, 10, 30, 20): margins right 60, bottom 70.
    const ResizeCase cases[] = {
        {"none", M::None, {10, 10, 30, 20}},
        {"width", M::FlexibleWidth, {10, 10, 130, 20}},
        {"left", M::FlexibleLeftMargin, {110, 10, 30, 20}},
        {"right", M::FlexibleRightMargin, {10, 10, 30, 20}},
        {"left+right", M::FlexibleLeftMargin | M::FlexibleRightMargin, {10 + 100.0 * 10 / 70, 10, 30, 20}},
        {"all horizontal", M::FlexibleLeftMargin | M::FlexibleWidth | M::FlexibleRightMargin, {20, 10, 60, 20}},
        {"height", M::FlexibleHeight, {10, 10, 30, 70}},
        {"top", M::FlexibleTopMargin, {10, 60, 30, 20}},
        {"height+bottom", M::FlexibleHeight | M::FlexibleBottomMargin, {10, 10, 30, 20 + 50.0 * 20 / 90}},
        {"width+height", M::FlexibleWidth | M::FlexibleHeight, {10, 10, 130, 70}},
    };
    for (const auto& c : cases) {
        // Each case starts from a new pair, since a resized subview would otherwise be the
        // starting point for the next mask.
        auto super = View::create({0, 0, 100, 100});
        auto sub = View::create({10, 10, 30, 20});
        sub->setAutoresizingMask(c.mask);
        super->addSubview(sub);
        super->setFrame({0, 0, 200, 150});
        expectRectNear(sub->frame(), c.expected, c.name);
    }

    auto super = View::create({0, 0, 100, 100});
    auto sub = View::create({10, 10, 30, 20});
    sub->setAutoresizingMask(M::FlexibleWidth);
    super->addSubview(sub);
    // With autoresizing on, the flexible width would take the extra 200 and become 230. Turning it
    // off on the superview overrides the subview's mask.
    super->setAutoresizesSubviews(false);
    super->setBounds({0, 0, 300, 300});
    EXPECT_EQ(sub->frame(), (Rect{10, 10, 30, 20}));
}

TEST_F(ViewTest, LayoutPassRunsParentsFirstAndOnlyWhereNeeded) {
    std::vector<std::string> log;
    auto window = makeWindow();
    auto parent = std::make_shared<ProbeView>("parent", Rect{0, 0, 100, 100}, &log);
    auto child = std::make_shared<ProbeView>("child", Rect{0, 0, 50, 50}, &log);
    auto grandchild = std::make_shared<ProbeView>("grandchild", Rect{0, 0, 10, 10}, &log);
    parent->addSubview(child);
    child->addSubview(grandchild);
    // The parent's layout resizes the child, which therefore lays out in the same pass.
    parent->onLayout = [&] { child->setFrame({0, 0, parent->bounds().width() / 2, 50}); };
    window->addSubview(parent);
    // Joining the window logged moves as well; they are dropped so that just the layout entries
    // are compared.
    log.clear();
    loop().pump();  // the layout pass runs at the next turn of the main run loop
    EXPECT_EQ(log, (std::vector<std::string>{"layout parent", "layout child", "layout grandchild"}));

    log.clear();
    // A finished pass clears the marks, so another turn of the loop with no new request lays out
    // nothing.
    loop().pump();
    EXPECT_TRUE(log.empty());

    // Marking the deepest view does not lay out its ancestors; the pass merely goes through them
    // to reach it.
    grandchild->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"layout grandchild"}));

    // Moving without resizing lays out nothing; resizing lays out the view and its superview.
    log.clear();
    child->setCenter({40, 40});
    window->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
    // The parent's hook sets the child's width to 120 / 2 = 60, up from 50, which marks the child
    // during the pass. The grandchild keeps its size and stays out of the log. The window is not a
    // ProbeView, so it would leave no entry.
    parent->setFrame({0, 0, 120, 100});
    child->layoutIfNeeded();  // starts from the highest ancestor that needs layout
    EXPECT_EQ(log, (std::vector<std::string>{"layout parent", "layout child"}));
}

// The pass walks only where layout was asked for; what is asked for during a pass, or in a tree
// laid out apart from the window before it joins, is still laid out.
TEST_F(ViewTest, LayoutReachesViewsMarkedDuringThePassOrOutsideTheWindow) {
    std::vector<std::string> log;
    auto window = makeWindow();
    auto left = std::make_shared<ProbeView>("left", Rect{0, 0, 50, 50}, &log);
    auto right = std::make_shared<ProbeView>("right", Rect{50, 0, 50, 50}, &log);
    auto leaf = std::make_shared<ProbeView>("leaf", Rect{0, 0, 10, 10}, &log);
    window->addSubview(left);
    window->addSubview(right);
    left->addSubview(leaf);
    window->layoutIfNeeded();
    log.clear();

    // Laid out after its sibling in the same pass, the right view asks for the left one again.
    bool asked = false;
    right->onLayout = [&] {
        // The exchange lets the request happen once; otherwise each layout of the right view would
        // mark the leaf again.
        if (!std::exchange(asked, true)) leaf->setNeedsLayout();
    };
    right->setNeedsLayout();
    window->layoutIfNeeded();
    // The leaf sits under the left view, which the pass has already gone by, so its request waits.
    // It must stay marked so that the next pass finds it without laying out anything else.
    EXPECT_EQ(log, (std::vector<std::string>{"layout right"}));
    window->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"layout right", "layout leaf"}));

    // A tree laid out on its own, one of its views then asking again, joins the window.
    auto outer = std::make_shared<ProbeView>("outer", Rect{0, 0, 40, 40}, &log);
    auto inner = std::make_shared<ProbeView>("inner", Rect{0, 0, 20, 20}, &log);
    outer->addSubview(inner);
    outer->layoutIfNeeded();
    // Marks the inner view while its tree has no window. The mark must survive joining the window,
    // or the later pass would never go down to it.
    inner->setNeedsLayout();
    leaf->addSubview(outer);
    log.clear();
    window->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"layout leaf", "layout outer", "layout inner"}));
    log.clear();
    window->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
}

TEST_F(ViewTest, SubviewOrderKeepsLayersInStepAndAnnouncesMoves) {
    std::vector<std::string> log;
    auto window = makeWindow();
    auto root = View::create({0, 0, 100, 100});
    window->addSubview(root);
    // Only this view is given the log, so the moves of the others do not mix with its entries.
    auto a = std::make_shared<ProbeView>("a", Rect{}, &log);
    auto b = std::make_shared<ProbeView>("b", Rect{});
    auto c = std::make_shared<ProbeView>("c", Rect{});
    auto d = std::make_shared<ProbeView>("d", Rect{});
    auto gradient = Layer::create();

    root->addSubview(a);
    // The window callbacks are nested inside the superview callbacks: both will and did for the
    // window come between the superview's will and did.
    EXPECT_EQ(log, (std::vector<std::string>{"willMoveToSuperview a", "willMoveToWindow a", "didMoveToWindow a",
                                             "didMoveToSuperview a"}));
    root->layer()->addSublayer(gradient);
    root->addSubview(c);
    // Index 1 counts subviews, not layers. The layers are a, the gradient, c at this point, and b
    // has to land right before c instead of before the gradient.
    root->insertSubview(b, 1);
    root->insertSubviewBelow(d, a.get());
    auto names = [&] {
        std::string out;
        for (const auto& v : root->subviews()) out += v->debugText();
        return out;
    };
    auto layerOrder = [&] {
        std::string out;
        for (const auto& l : root->layer()->sublayers()) out += l->view() ? l->view()->debugText() : "*";
        return out;
    };
    EXPECT_EQ(names(), "dabc");
    EXPECT_EQ(layerOrder(), "da*bc");  // the standalone layer stays where it was added
    // Moving d to the front gives abcd, and moving c to the back gives cabd. The exchange then
    // swaps the two ends.
    root->bringSubviewToFront(d.get());
    root->sendSubviewToBack(c.get());
    EXPECT_EQ(names(), "cabd");
    root->exchangeSubviews(0, 3);
    EXPECT_EQ(names(), "dabc");
    // The view is already a subview, so inserting it again moves it instead of adding a second
    // entry; the count stays at four.
    root->insertSubviewAbove(d, b.get());
    EXPECT_EQ(names(), "abdc");
    EXPECT_EQ(root->subviews().size(), 4u);

    log.clear();
    a->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"willMoveToSuperview a nil", "willMoveToWindow a nil",
                                             "didMoveToWindow a", "didMoveToSuperview a"}));
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(a->window(), nullptr);
    // Removal must take the layer out too, or it would still be drawn in the old parent.
    EXPECT_EQ(a->layer()->superlayer(), nullptr);
    EXPECT_EQ(b->window(), window);

    // A view cannot become a subview of its own descendant.
    b->addSubview(c);
    // The request has to be refused, since accepting it would make the two views each other's
    // ancestors. The view stays under root.
    c->addSubview(b);
    EXPECT_EQ(b->superview(), root);
}

TEST_F(ViewTest, TintIsInheritedAndChangesAreAnnounced) {
    std::vector<std::string> log;
    auto parent = std::make_shared<ProbeView>("parent", Rect{}, &log);
    auto child = std::make_shared<ProbeView>("child", Rect{}, &log);
    auto own = std::make_shared<ProbeView>("own", Rect{}, &log);
    own->setTintColor(Color::hex(0x00FF00));
    parent->addSubview(child);
    parent->addSubview(own);
    // With no tint set on the view or above it, the default applies.
    EXPECT_EQ(child->tintColor(), Color::hex(0x007AFF));
    log.clear();
    parent->setTintColor(Color::hex(0xFF0000));
    EXPECT_EQ(child->tintColor(), Color::hex(0xFF0000));
    EXPECT_EQ(own->tintColor(), Color::hex(0x00FF00));
    // The view with its own tint is not told, because the colour it shows did not change.
    EXPECT_EQ(log, (std::vector<std::string>{"tint parent", "tint child"}));
    log.clear();
    child->removeFromSuperview();
    EXPECT_EQ(child->tintColor(), Color::hex(0x007AFF));
    // Leaving the red parent brings back the default, so the child hears of a tint change after
    // the move is complete. No window is involved, hence no window entries.
    EXPECT_EQ(log, (std::vector<std::string>{"willMoveToSuperview child nil", "didMoveToSuperview child", "tint child"}));
}

TEST_F(ViewTest, DescriptionsNameClassFrameAndShownText) {
    auto root = View::create({0, 0, 320, 480});
    auto label = std::make_shared<ProbeView>("Hello \"you\"", Rect{20, 30, 100, 21.5});
    label->setTag(3);
    label->setAccessibilityIdentifier("greeting");
    auto hidden = View::create({0, 0, 10, 10});
    hidden->setHidden(true);
    hidden->setAlpha(0.5);
    root->addSubview(label);
    label->addSubview(hidden);
    // Each level adds one bar of indentation. Tag, identifier, hidden and alpha are printed where
    // a test set them and left out elsewhere. Whole numbers have no decimals, 21.5 keeps its
    // fraction, and quotes within the text are escaped.
    EXPECT_EQ(root->recursiveDescription(),
              "<View: frame = (0 0; 320 480)>\n"
              "   | <ProbeView: frame = (20 30; 100 21.5); tag = 3; id = \"greeting\"; text = \"Hello \\\"you\\\"\">\n"
              "   |    | <View: frame = (0 0; 10 10); hidden = YES; alpha = 0.5>\n");
    EXPECT_TRUE(label->isKindOf("View"));
    EXPECT_TRUE(label->isKindOf("Responder"));
    // The check runs from a class up to its bases, not down: a plain View is not a ProbeView.
    EXPECT_FALSE(root->isKindOf("ProbeView"));
    EXPECT_EQ(root->viewWithTag(3), label);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST_F(ViewTest, SizeToFitUsesSizeThatFitsAndKeepsTheOrigin) {
    class Fixed : public View {
    public:
        using View::View;
        // Ignores the proposed size, so the result cannot come from the view's old 100×100.
        Size sizeThatFits(Size) const override { return {42, 17}; }
    };
    auto view = std::make_shared<Fixed>(Rect{5, 6, 100, 100});
    view->sizeToFit();
    // Keeping the origin means the center has to move, from (55, 56) to (26, 14.5).
    EXPECT_EQ(view->frame(), (Rect{5, 6, 42, 17}));
    // A plain view answers with its current size, whatever size is offered.
    EXPECT_EQ(View::create({0, 0, 8, 9})->sizeThatFits({100, 100}), (Size{8, 9}));
}

}  // namespace
