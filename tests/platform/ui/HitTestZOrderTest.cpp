#include <gtest/gtest.h>

#include <string>

#include "ScreenTestSupport.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace {

using platform::ui::Rect;
using platform::ui::View;

class HitTestZOrderTest : public screen_test::ScreenTest {};

// Three overlapping siblings, added a, b, c; the one drawn on top is the one hit.
TEST_F(HitTestZOrderTest, TheViewDrawnOnTopIsHit) {
    struct Case {
        const char* name;
        double za, zb, zc;
        const char* expected;
    };
    const Case cases[] = {
        {"all at 0: the last added", 0, 0, 0, "c"},
        {"first raised above the rest", 10, 0, 0, "a"},
        {"two raised alike: the later of them", 20, 20, 0, "b"},
        {"negative z sinks below", 0, 0, -1, "b"},
        {"pinned column over scrolled cells, header above both", 10, 20, 0, "b"},
    };
    for (const auto& c : cases) {
        auto root = View::create({0, 0, 100, 100});
        auto a = View::create({0, 0, 50, 50});
        auto b = View::create({10, 10, 50, 50});
        auto cView = View::create({20, 20, 50, 50});
        a->setAccessibilityIdentifier("a");
        b->setAccessibilityIdentifier("b");
        cView->setAccessibilityIdentifier("c");
        root->addSubview(a);
        root->addSubview(b);
        root->addSubview(cView);
        a->layer()->setZPosition(c.za);
        b->layer()->setZPosition(c.zb);
        cView->layer()->setZPosition(c.zc);
        auto hit = root->hitTest({30, 30}, nullptr);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->accessibilityIdentifier(), c.expected) << c.name;
        // Where only one view lies, z does not matter.
        EXPECT_EQ(root->hitTest({5, 5}, nullptr), a) << c.name;
    }
}

// A raised view that does not take touches lets the one below it be hit.
TEST_F(HitTestZOrderTest, ARaisedViewThatIgnoresTouchesPassesThem) {
    auto root = View::create({0, 0, 100, 100});
    auto below = View::create({0, 0, 100, 100});
    auto raised = View::create({0, 0, 100, 100});
    root->addSubview(raised);
    root->addSubview(below);
    raised->layer()->setZPosition(30);
    EXPECT_EQ(root->hitTest({50, 50}, nullptr), raised);
    raised->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({50, 50}, nullptr), below);
}

}  // namespace
