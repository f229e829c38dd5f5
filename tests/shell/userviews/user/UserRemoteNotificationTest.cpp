// The command a tapped push notification launched the application with runs once the user view is
// up: the menu goes, modal screens close and the command's screen opens in the app shown.

#include <gtest/gtest.h>

#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/transport/TarvoNotify/TarvoNotify.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

using platform::Device;
using user_view_test::UserViewFixture;

// "TOP" opens a screen titled "Top Stories" in the news app.
class TopParser : public F2CommandParser {
public:
    TopParser(UserViewFixture& fixture) : F2CommandParser(fixture.context, {"TOP"}), fixture_(fixture) {}
    bool canParseCommand(const F2Command& command) override { return command.hasMnemonic("TOP"); }
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override {
        return command && command->hasMnemonic("TOP") ? fixture_.screenSegue("News", "Top Stories", false) : nullptr;
    }

private:
    UserViewFixture& fixture_;
};

TEST(UserRemoteNotificationTest, LaunchCommandRunsInTheAppShownWhenTheApplicationBecomesActive) {
    UserViewFixture fixture(Device::Idiom::Phone, true);
    fixture.registerApps({"News"});
    fixture.setLastRunApp("News");
    fixture.context->commandSystem()->registerParser(std::make_shared<TopParser>(fixture));
    const auto controller = fixture.show();
    controller->showMenuAnimated(false);
    ASSERT_TRUE(controller->showingMenu());
    ASSERT_TRUE(fixture.context->tarvoNotify());

    fixture.context->tarvoNotify()->notificationDidReceiveNotification(
        platform::Value::dictionary({{"isLaunchNotification", platform::Value(true)}, {"command", platform::Value("TOP")}}));
    fixture.harness.becomeActive();
    fixture.harness.advance(1);
    EXPECT_FALSE(controller->showingMenu());
    EXPECT_EQ(fixture.topTitle("News"), "Top Stories");
    EXPECT_FALSE(fixture.context->tarvoNotify()->popLaunchCommand()) << "taken once";
}

}  // namespace
