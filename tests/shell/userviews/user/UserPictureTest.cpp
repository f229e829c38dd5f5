// Pictures of the user views for a person to look at: an app's screen above the phone's status
// strip and toolbar, and the pad's launcher over its app.

#include <gtest/gtest.h>

#include "platform/ui/Window.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/userviews/statusbar/F2StatusBar.h"
#include "src/shell/userviews/toolbars/F2Toolbar.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

using platform::Device;
using user_view_test::UserViewFixture;

// Whether the whole of `view` lies inside its window's bounds and is shown there.
bool whollyOnScreen(const std::shared_ptr<platform::ui::View>& view) {
    if (!view || !view->window() || !testing_support::ViewQuery::isShown(*view)) return false;
    const auto inWindow = view->convertRect(view->bounds(), nullptr);
    const auto bounds = view->window()->bounds();
    return inWindow.minX() >= bounds.minX() && inWindow.minY() >= bounds.minY() && inWindow.maxX() <= bounds.maxX() &&
           inWindow.maxY() <= bounds.maxY();
}

// The pictures are for a person to look at; what they must show is checked as well: on the phone
// the app's screen between the top and the status strip over the toolbar, on the pad the menu's
// icons over the app.
TEST(UserPictureTest, PhoneAppAndPadMenu) {
    for (const auto idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        const bool pad = idiom == Device::Idiom::Pad;
        SCOPED_TRACE(pad ? "pad" : "phone");
        UserViewFixture fixture(idiom);
        fixture.registerApps({"Home", "News"});
        fixture.setLastRunApp("News");
        const auto controller = fixture.show();
        controller->currentAppStack()->performSegue(fixture.screenSegue("News", "Top Stories"), false);
        if (pad) controller->showMenuAnimated(false);
        fixture.harness.advance(1);
        ASSERT_EQ(controller->showingMenu(), pad);
        fixture.harness.savePng(pad ? "user_view_pad_menu" : "user_view_phone_app");

        EXPECT_TRUE(whollyOnScreen(controller->toolbar()));
        EXPECT_TRUE(whollyOnScreen(controller->statusBar()));
        const auto screen = controller->currentAppStack()->topViewController();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->title(), "Top Stories");
        if (pad) {
            for (const char* icon : {"Home app", "News app"}) {
                EXPECT_TRUE(whollyOnScreen(fixture.harness.find(testing_support::ViewQuery::label(icon)))) << icon;
            }
        } else {
            EXPECT_TRUE(whollyOnScreen(screen->view()));
            const auto inWindow = [](const std::shared_ptr<platform::ui::View>& view) {
                return view->convertRect(view->bounds(), nullptr);
            };
            EXPECT_LE(inWindow(screen->view()).maxY(), inWindow(controller->statusBar()).minY())
                << "the screen ends where the status strip begins";
            EXPECT_EQ(inWindow(controller->statusBar()).maxY(), inWindow(controller->toolbar()).minY());
        }
    }
}

}  // namespace
