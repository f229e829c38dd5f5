#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "src/settings/screens/App/F2SettingsAppViewController.h"
#include "src/settings/screens/App/F2SettingsServiceItem.h"
#include "src/settings/screens/Commands/F2SettingsCommandParser.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "tests/settings/screens/SettingsAppSupport.h"

using settings_app_test::AppFixture;
using Names = std::vector<std::string>;

namespace {

class NamedItem : public F2SettingsServiceItem {
public:
    NamedItem(const std::shared_ptr<F2UserContext>& context, std::string name) : F2SettingsServiceItem(context) { setName(std::move(name)); }
};

// An entry that answers to the class name of one of the services the list puts right after the
// fixed apps.
class ServiceItem : public NamedItem {
public:
    ServiceItem(const std::shared_ptr<F2UserContext>& context, std::string name, std::string className)
        : NamedItem(context, std::move(name)), className_(std::move(className)) {}
    std::string className() const override { return className_; }

private:
    std::string className_;
};

Names listed(F2SettingsAppViewController& list) {
    Names names;
    for (const auto& item : list.visibleSettingsItems()) names.push_back(item->name());
    return names;
}

// The list after it was shown, in a navigation controller of the harness.
std::shared_ptr<F2SettingsAppViewController> showList(AppFixture& f) {
    auto list = F2SettingsAppViewController::initWithUserContext(f.context);
    f.harness.show(platform::ui::NavigationController::create(list));
    return list;
}

}  // namespace

TEST(SettingsAppTest, ListsFixedAppsFirstThenServicesThenTheRestAndNeverADisabledEntry) {
    AppFixture f;
    f.addApp("Zebra", "Zebra Tool");
    f.addApp(kF2AppNamePeople, "People");
    f.addApp(kF2AppNameZQ, "Chat", false);
    f.addApp(kF2AppNameNews, "News");
    f.addApp(kF2AppNameAC, "Alerts");
    f.settingsApp->registerSettingsItem(std::make_shared<NamedItem>(f.context, "Extra"));
    // Named so that the registry's own order would put them elsewhere.
    f.settingsApp->registerSettingsItem(std::make_shared<ServiceItem>(f.context, "Mail service", "F2MessageServiceSettingsItem"));
    f.settingsApp->registerSettingsItem(std::make_shared<ServiceItem>(f.context, "Notifications", "F2SettingsServiceNotificationsItem"));
    auto list = showList(f);
    EXPECT_EQ(listed(*list), (Names{"Alerts", "News", "People", "Notifications", "Mail service", "Extra", "Zebra Tool"}));
    f.harness.savePng("settings-app-list");

    // A second entry under a name replaces the first; disabling an entry removes its row at once.
    auto replacement = std::make_shared<NamedItem>(f.context, "Extra");
    f.settingsApp->registerSettingsItem(replacement);
    list->reloadSettingsItems();
    EXPECT_EQ(list->visibleSettingsItems()[5], replacement);
    replacement->setEnabled(false);
    EXPECT_EQ(listed(*list), (Names{"Alerts", "News", "People", "Notifications", "Mail service", "Zebra Tool"}));
    EXPECT_EQ(list->tableView()->numberOfRows(0), 6u);
}

// On a phone the chosen entry's screen is pushed over the list; back at the list, no row is
// selected and the entry is forgotten.
TEST(SettingsAppTest, OnAPhoneAChosenEntryIsPushedAndForgottenOnReturn) {
    AppFixture f;
    f.addApp(kF2AppNameNews, "News");
    f.addApp(kF2AppNamePeople, "People");
    auto stack = f.settingsApp->appStack();
    f.harness.show(stack);
    auto list = std::dynamic_pointer_cast<F2SettingsAppViewController>(stack->rootViewControllerForContext(0));
    ASSERT_TRUE(list);
    EXPECT_EQ(stack->topViewController(), list) << "a phone opens at the list";
    f.harness.tap("People");
    f.harness.pump();
    ASSERT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_EQ(stack->topViewController()->title(), "People settings");
    f.harness.savePng("settings-app-entry-phone");
    f.harness.tap("Settings");  // the back button
    f.harness.pump();
    EXPECT_EQ(stack->topViewController(), list);
    EXPECT_FALSE(list->tableView()->indexPathForSelectedRow());
    EXPECT_FALSE(list->selectedItem());
}

TEST(SettingsAppTest, SettingsInterfaceIsOfferedAndFindsOnlyRegisteredEntries) {
    AppFixture f;
    auto provider = f.context->interfaceManager()->providerForInterface<F2SettingsAppInterface>();
    EXPECT_EQ(provider, f.settingsApp);
    auto news = f.addApp(kF2AppNameNews, "News");
    EXPECT_TRUE(provider->segueWithSettingsItem(news->settingsItem()));
    EXPECT_FALSE(provider->segueWithSettingsItem(std::make_shared<NamedItem>(f.context, "Unknown")));
}

// Commands in any case; the app form matches app names (not titles) and only app entries, and a
// well-formed app command that matches nothing is not tried as a service.
TEST(SettingsAppTest, CommandsOpenEntriesByAppOrServiceName) {
    AppFixture f;
    f.addApp(kF2AppNameMessage, "Mail");
    f.settingsApp->registerSettingsItem(std::make_shared<NamedItem>(f.context, "Notifications"));
    struct Case {
        const char* command;
        const char* opens;  // the entry shown; null: no segue
    };
    const Case cases[] = {
        {"/settings app msg", "Mail"},
        {"/SETTINGS APP MSG", "Mail"},
        {"/SETTINGS APP Mail", nullptr},
        {"/SETTINGS APP", nullptr},
        {"/SETTINGS SERVICE Notifications", "Notifications"},
        {"/settings service mail", "Mail"},
        {"/SETTINGS APP Notifications", nullptr},
        {"/SETTINGS OTHER MSG", nullptr},
    };
    auto manager = f.context->commandSystem();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        auto command = F2Command::commandWithString(c.command);
        ASSERT_TRUE(command);
        auto segue = f.settingsApp->settingsCommandParser()->segueForCommand(command);
        ASSERT_EQ(segue != nullptr, c.opens != nullptr);
        EXPECT_EQ(f.settingsApp->settingsCommandParser()->canParseCommand(*command), c.opens != nullptr);
        if (!segue) continue;
        EXPECT_TRUE(manager->segueForCommand(command)) << "the parser is registered with the command manager";
        auto stack = f.settingsApp->appStack();
        segue->setAppStack(stack);
        segue->doPerform();
        f.harness.pump();
        auto list = std::dynamic_pointer_cast<F2SettingsAppViewController>(stack->rootViewControllerForContext(0));
        ASSERT_TRUE(list);
        ASSERT_TRUE(list->selectedItem());
        EXPECT_EQ(list->selectedItem()->name(), c.opens);
    }
}
