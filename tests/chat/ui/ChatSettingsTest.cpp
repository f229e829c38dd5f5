// The chat settings screen: the two list orders as choices, the notification rows of its delegate.

#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/chat/ui/F2ZQApp.h"
#include "src/chat/ui/F2ZQChatListWidget.h"
#include "src/chat/ui/F2ZQSettingsDelegate.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace chat_test {
namespace {

// Checks the chat app's settings and widget offer without a window or a sign-in: each test builds
// what it needs from an empty user context or calls a static function. The first test gives the
// settings screen the app's delegate, builds it from the bundled layout, loads its view and then
// reads sections and cells straight from the screen's table methods. The second follows the widget
// picker's path, from the app's widget sets to a prototype and from the prototype's data back to a
// widget controller. The third covers the badge row's height on its own.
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
    // A section's place in this list is the section number used below: 4 and 5 are the two orders,
    // 6 the notifications. A missing title becomes an empty string, so it fails the comparison
    // without shifting the others.
    for (std::size_t s = 0; s < screen->numberOfSections(*table); ++s) headers.push_back(screen->titleForHeader(*table, s).value_or(""));
    EXPECT_EQ(headers, (std::vector<std::string>{"OPEN CHATS", "PERSISTENT CHATS", "NEW CHATS", "MESSAGES", "OPEN CHATS ORDER",
                                                 "PERSISTENT CHATS ORDER", "NOTIFICATIONS"}));
    EXPECT_EQ(screen->numberOfRows(*table, 4), 6u);
    // The row comes first and the section second: this is row 0 of section 6.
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
    // Row 0 is ticked in section 5 but not here, so the two orders have different defaults and a
    // tick set by row number alone would fail.
    EXPECT_EQ(screen->cellForRow(*table, platform::ui::IndexPath::forRow(0, 4))->accessoryType(),
              platform::ui::TableViewCellAccessoryType::None);
}

// The app as the shell and the widget picker see it.
TEST(ChatSettingsTest, TheAppOffersOneOpenChatsWidgetAndMakesOnlyThatOne) {
    auto context = F2UserContext::create({});
    auto app = F2ZQApp::initWithUserContext(context);
    EXPECT_EQ(app->name(), "ZQ");
    EXPECT_EQ(app->userDescription(), "ZQ");
    EXPECT_EQ(app->menuIconName(), "zq");
    EXPECT_EQ(app->settingsInvokersPListFileName(), "F2ZQSettingsInvokers");
    EXPECT_EQ(app->settingsDescriptionPListFileName(), "F2ZQSettingsDescription");
    const auto sets = app->appWidgets();
    // Fatal on purpose, since the lines below index the first set.
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0]->widgetCountForSection(0), 1u);
    const auto prototype = sets[0]->widgetForSection(0, 0);
    EXPECT_EQ(prototype->title().value_or("(none)"), "Open Chats");
    EXPECT_FALSE(prototype->subtitle().has_value());
    EXPECT_EQ(prototype->data()->key().value_or(""), "ZQChatListWidget");
    // The picker's own data makes the open-chats widget; any other key makes nothing.
    EXPECT_TRUE(std::dynamic_pointer_cast<F2ZQChatListWidget>(app->createWidgetController(prototype->data(), context)));
    // The app name is still "ZQ", which leaves the key as what must be refused.
    const auto other = F2WidgetData::dataWithApp(std::string("ZQ"), std::string("Other"), 1);
    EXPECT_EQ(app->createWidgetController(other, context), nullptr);
}

TEST(ChatSettingsTest, TheBadgeRowIsAsHighAsItsRowSays) {
    // Without a "RowHeight" entry the height falls back to 130.
    EXPECT_EQ(F2ZQSettingsDelegate::badgeRowHeight(platform::Value::dictionary({})), 130);
    EXPECT_EQ(F2ZQSettingsDelegate::badgeRowHeight(platform::Value::dictionary({{"RowHeight", 80}})), 80);
}

}  // namespace
}  // namespace chat_test
