// Pictures of the user views for a person to look at: an app's screen above the phone's status
// strip and toolbar, and the pad's launcher over its app.

#include <gtest/gtest.h>

#include <filesystem>

#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

using platform::Device;
using user_view_test::UserViewFixture;

TEST(UserPictureTest, PhoneAppAndPadMenu) {
    for (const auto idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        const bool pad = idiom == Device::Idiom::Pad;
        UserViewFixture fixture(idiom);
        fixture.registerApps({"Home", "News"});
        fixture.setLastRunApp("News");
        const auto controller = fixture.show();
        controller->currentAppStack()->performSegue(fixture.screenSegue("News", "Top Stories"), false);
        if (pad) controller->showMenuAnimated(false);
        fixture.harness.advance(1);
        ASSERT_EQ(controller->showingMenu(), pad);
        const auto path = fixture.harness.savePng(pad ? "user_view_pad_menu" : "user_view_phone_app");
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    }
}

}  // namespace
