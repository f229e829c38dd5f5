// The user view's hints context: on the manager's stack while the view is on screen.
#include <gtest/gtest.h>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverContextStack.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

TEST(UserHintsTest, TheUserViewIsTheBottomContextWhileOnScreen) {
    for (const auto idiom : {platform::Device::Idiom::Phone, platform::Device::Idiom::Pad}) {
        user_view_test::UserViewFixture fixture(idiom);
        fixture.registerApps({"News"});
        const auto view = fixture.show();
        const auto& stack = fixture.hints->contextStack();
        ASSERT_FALSE(stack.empty());
        EXPECT_EQ(stack.front()->contextId(), "UserView");
        EXPECT_EQ(stack.front()->contextOwner(), view);
        const auto onScreen = contextStackPath(stack);

        // Start-up takes the user view off the screen by giving the window another root.
        const auto window = fixture.harness.keyWindow();
        window->setRootViewController(platform::ui::ViewController::create());
        fixture.harness.pump();
        EXPECT_EQ(contextStackPath(fixture.hints->contextStack()).find("UserView"), std::string::npos);

        window->setRootViewController(view);
        fixture.harness.pump();
        EXPECT_EQ(contextStackPath(fixture.hints->contextStack()), onScreen) << "back on screen: the context again, once";
    }
}

}  // namespace
