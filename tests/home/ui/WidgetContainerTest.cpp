// The rotating container and the banner container: the layout passed on, setting widgets, and the
// banner's visibility and refresh.
#include <gtest/gtest.h>

#include "platform/ui/ViewController.h"

#include "src/home/ui/Widgets/F2BannerViewController.h"
#include "tests/home/ui/WidgetRig.h"

namespace widgets_test {
namespace {

// The container places its own view at the given frame and hands the widget only a layout and a
// size. The origin 10, 20 therefore shows up in the container's frame but not in the widget's
// call.
TEST(WidgetContainerTest, TheContainerPassesStripOrColumnLayout) {
    struct Case {
        std::int32_t layout;
        const char* passed;
    };
    // Only 1 is passed on as 1. Every other value tried here becomes 0, so 2 arrives as "layout:0"
    // and the widget's own layout reads 0 too.
    const Case cases[] = {{0, "layout:0 400x300"}, {1, "layout:1 400x300"}, {2, "layout:0 400x300"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        WidgetRig rig;
        auto container = F2RotatingWidgetContainer::create(rig.context);
        auto widget = rig.recording();
        // The widget is set before the container has loaded its view, so loading has to bring the
        // widget's view into the content view afterwards.
        container->setWidget(widget);
        container->loadViewIfNeeded();
        ASSERT_NE(widget->widgetView(), nullptr);
        EXPECT_EQ(widget->view()->superview(), container->contentView());
        widget->calls.clear();
        container->setWidgetLayout(c.layout, {10, 20, 400, 300});
        EXPECT_EQ(container->view()->frame(), platform::ui::Rect(10, 20, 400, 300));
        ASSERT_FALSE(widget->calls.empty());
        EXPECT_EQ(widget->calls.back(), c.passed);
        EXPECT_EQ(widget->widgetLayout(), c.layout == 1 ? 1 : 0);
    }
}

TEST(WidgetContainerTest, SettingTheSameWidgetChangesNothingAndAnotherReplacesIt) {
    WidgetRig rig;
    auto container = F2RotatingWidgetContainer::create(rig.context);
    container->loadViewIfNeeded();
    auto first = rig.recording();
    container->setWidget(first);
    const auto view = first->widgetView();
    // A copy, so that any hook run by the second setWidget shows up as a difference.
    const auto calls = first->calls;
    container->setWidget(first);
    EXPECT_EQ(first->calls, calls);
    EXPECT_EQ(first->widgetView(), view);
    EXPECT_EQ(container->childViewControllers().size(), 1u);

    auto second = rig.recording();
    // The old widget must lose both its parent controller and its superview, otherwise the
    // container would end up with two children.
    container->setWidget(second);
    EXPECT_EQ(first->parentViewController(), nullptr);
    EXPECT_EQ(first->view()->superview(), nullptr);
    EXPECT_EQ(second->parentViewController(), container);
    EXPECT_EQ(container->childViewControllers().size(), 1u);
    EXPECT_NE(container->image(), nullptr);
}

TEST(WidgetContainerTest, TheBannerDrivesVisibilityAndRefreshesAtOnce) {
    WidgetRig rig;
    auto banner = F2BannerViewController::create(rig.context);
    auto widget = rig.recording();
    banner->setWidget(widget);
    EXPECT_TRUE(widget->isInBanner());
    EXPECT_FALSE(rig.recording()->isInBanner());

    // A refresh asked of the banner reaches the widget even while it is marked hidden, and leaves
    // nothing pending. The widget's own refresh would be held back in this state.
    widget->setIsWidgetVisible(false);
    banner->refresh(true);
    EXPECT_EQ(widget->calls.back(), "refresh:YES");
    EXPECT_FALSE(widget->hasPendingRefresh());

    widget->refresh(false);  // held back while hidden, run when the banner appears
    rig.harness.show(banner);
    rig.harness.pump();
    EXPECT_TRUE(widget->isWidgetVisible());
    EXPECT_FALSE(widget->hasPendingRefresh());
    // Searched for rather than taken as the last call, because appearing may write other hooks
    // around it.
    EXPECT_NE(std::find(widget->calls.begin(), widget->calls.end(), "refresh:NO"), widget->calls.end());

    // Emptied so that the didDisappear found below can only come from the screen presented next.
    widget->calls.clear();
    // A screen shown over the banner hides it.
    banner->presentViewController(platform::ui::ViewController::create(), false);
    rig.harness.pump();
    EXPECT_FALSE(widget->isWidgetVisible());
    EXPECT_NE(std::find(widget->calls.begin(), widget->calls.end(), "didDisappear"), widget->calls.end());
}

}  // namespace
}  // namespace widgets_test
