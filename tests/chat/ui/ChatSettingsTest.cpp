// The chat settings screen: the two list orders as choices, the notification rows of its delegate.

#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "src/chat/ui/F2ZQApp.h"
#include "src/chat/ui/F2ZQSettingsDelegate.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace chat_test {
namespace {

TEST(ChatSettingsTest, TheScreenOffersBothOrdersAndTheNotificationRows) {
    auto context = F2UserContext::create({});
    auto app = F2ZQApp::initWithUserContext(context);
    auto screen = std::make_shared<F2SettingsViewController>(context);
    screen->setDelegate(app->settingsDelegate());
    screen->build("F2ZQSettingsLayout", platform::Bundle::main());
    screen->loadViewIfNeeded();
    ASSERT_TRUE(screen->tableView());
    auto table = screen->tableView();
    std::vector<std::string> headers;
    for (std::size_t s = 0; s < screen->numberOfSections(*table); ++s) headers.push_back(screen->titleForHeader(*table, s).value_or(""));
    EXPECT_EQ(headers, (std::vector<std::string>{"OPEN CHATS", "PERSISTENT CHATS", "NEW CHATS", "MESSAGES", "OPEN CHATS ORDER",
                                                 "PERSISTENT CHATS ORDER", "NOTIFICATIONS"}));
    EXPECT_EQ(screen->numberOfRows(*table, 4), 6u);
    const auto badges = screen->cellForRow(*table, platform::ui::IndexPath::forRow(0, 6));
    EXPECT_EQ(badges->textLabel()->text(), "In-App Badges");
    EXPECT_EQ(badges->detailTextLabel()->text(), F2ZQSettingsDelegate::kNotAvailable);
    EXPECT_EQ(screen->numberOfRows(*table, 6), 2u);

    // The orders are offered as their six choices, the defaults ticked.
    const auto newest = screen->cellForRow(*table, platform::ui::IndexPath::forRow(2, 4));
    EXPECT_EQ(newest->textLabel()->text(), "Newest Activity First");
    EXPECT_EQ(newest->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(screen->cellForRow(*table, platform::ui::IndexPath::forRow(0, 5))->accessoryType(),
              platform::ui::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(screen->cellForRow(*table, platform::ui::IndexPath::forRow(0, 4))->accessoryType(),
              platform::ui::TableViewCellAccessoryType::None);
}

// Filled by the notification settings, the rows open their tables on the settings screen's stack.
TEST(ChatSettingsTest, FilledTablesOpenFromTheirRows) {
    auto& tables = F2ZQSettingsDelegate::tables();
    struct Reset {
        ~Reset() { F2ZQSettingsDelegate::tables() = {}; }
    } reset;
    std::string pushTitle;
    tables.inAppBadges = [](const std::shared_ptr<F2UserContext>& c) { return std::make_shared<F2ViewController>(c); };
    tables.push = [&](const std::shared_ptr<F2UserContext>& c, const std::string& title) {
        pushTitle = title;
        return std::make_shared<F2ViewController>(c);
    };
    tables.pushAvailable = [](const std::shared_ptr<F2UserContext>&) { return true; };
    auto context = F2UserContext::create({});
    auto app = F2ZQApp::initWithUserContext(context);
    auto screen = std::make_shared<F2SettingsViewController>(context);
    screen->setDelegate(app->settingsDelegate());
    screen->build("F2ZQSettingsLayout", platform::Bundle::main());
    auto navigation = platform::ui::NavigationController::create(screen);
    screen->loadViewIfNeeded();
    auto table = screen->tableView();
    EXPECT_EQ(screen->cellForRow(*table, platform::ui::IndexPath::forRow(0, 6))->detailTextLabel()->text(), "");
    screen->didSelect(*table, platform::ui::IndexPath::forRow(0, 6));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    screen->didSelect(*table, platform::ui::IndexPath::forRow(1, 6));
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(pushTitle, "Push Notifications");
}

TEST(ChatSettingsTest, TheBadgeRowIsAsHighAsItsRowSays) {
    EXPECT_EQ(F2ZQSettingsDelegate::badgeRowHeight(platform::Value::dictionary({})), 130);
    EXPECT_EQ(F2ZQSettingsDelegate::badgeRowHeight(platform::Value::dictionary({{"RowHeight", 80}})), 80);
}

}  // namespace
}  // namespace chat_test
