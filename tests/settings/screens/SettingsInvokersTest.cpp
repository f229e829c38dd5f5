#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "src/settings/screens/App/F2SettingsApp.h"
#include "src/settings/screens/Commands/F2SettingsCommandParser.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/settings/screens/F2SettingsViewControllerDelegate.h"
#include "src/settings/screens/Invokers/F2PlistSettingsViewControllerFactory.h"
#include "src/settings/screens/Invokers/F2SettingsClassRegistry.h"
#include "src/settings/screens/Invokers/F2SettingsCommandInvokerData.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "tests/settings/screens/SettingsAppSupport.h"

using settings_app_test::AppFixture;
using Lines = std::vector<std::string>;

namespace {

class LeafScreen : public F2SettingsViewController {
public:
    using F2SettingsViewController::F2SettingsViewController;
};

class EmptyDelegate : public F2SettingsViewControllerDelegate {
public:
    const Selectors& settingsSelectors() const override { return selectors; }
    Selectors selectors;
};

class InvokersTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = F2SettingsClassRegistry::shared();
        registry.addControllerClass("TestLeafScreen", [](const std::shared_ptr<F2UserContext>& context, const std::string& nib) {
            return std::make_shared<LeafScreen>(context, nib);
        });
        registry.addDelegateFactory("TestDelegates", "delegateWithUserContext:", [this](const std::shared_ptr<F2UserContext>&) {
            return delegate;
        });
    }
    void TearDown() override { F2SettingsClassRegistry::shared().removeAllForTesting(); }

    std::shared_ptr<EmptyDelegate> delegate = std::make_shared<EmptyDelegate>();
};

}  // namespace

// Depth first from the main invoker, each record holds the upper-cased path from "/SETTINGS"; a
// link back to an invoker on the path and a link to a missing invoker are skipped, so the walk ends.
TEST_F(InvokersTest, RegistrationRecordsCommandPathsAndSurvivesCyclesAndMissingLinks) {
    AppFixture f;
    auto root = F2PlistSettingsViewControllerFactory::settingsViewControllerFromInvokerPlist("TestInvokers", f.context);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->title(), "Root Page");
    EXPECT_EQ(root->delegate(), delegate);
    EXPECT_EQ(root->className(), F2SettingsViewController(f.context).className()) << "a missing class gives the plain screen";

    auto& parser = *f.settingsApp->settingsCommandParser();
    struct Case {
        const char* key;
        Lines stack;
    };
    const Case cases[] = {
        {"Root", {"/SETTINGS", "APP TEST"}},
        {"Middle", {"/SETTINGS", "APP TEST", "MIDDLE PAGE"}},
        {"Leaf", {"/SETTINGS", "APP TEST", "MIDDLE PAGE", "LEAF"}},
        {"Loop", {"/SETTINGS", "APP TEST", "LOOP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto data = parser.invokerDataForPListKey(c.key);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->commandStack, c.stack);
        EXPECT_EQ(data->commandLine, c.stack.back());
        EXPECT_EQ(parser.invokerDataForCommandLine(c.stack.back()), data) << "filed by its command line too";
    }
    EXPECT_FALSE(parser.invokerDataForCommandLine("middle page")) << "lines are filed upper-cased";
    EXPECT_FALSE(parser.invokerDataForPListKey("Missing"));
    EXPECT_FALSE(parser.viewControllerForPListKey("Missing"));
    EXPECT_FALSE(parser.segueForPListKey("Missing"));
    EXPECT_TRUE(std::dynamic_pointer_cast<LeafScreen>(parser.viewControllerForPListKey("Leaf")));
    auto middle = parser.viewControllerForPListKey("Middle");
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->delegate(), nullptr);
    EXPECT_EQ(middle->className(), root->className()) << "an empty class name gives the plain screen";
    EXPECT_FALSE(F2PlistSettingsViewControllerFactory::settingsViewControllerFromInvokerPlist("NoSuchInvokers", f.context));
}

// A disclosure row's invoker opens on the navigation stack of the screen that shows the row.
TEST_F(InvokersTest, DisclosureRowPushesTheLinkedPageOnItsNavigationController) {
    AppFixture f;
    auto root = F2PlistSettingsViewControllerFactory::settingsViewControllerFromInvokerPlist("TestInvokers", f.context);
    ASSERT_TRUE(root);
    auto navigation = platform::ui::NavigationController::create(root);
    f.harness.show(navigation);
    root->tableView()->tapRow(platform::ui::IndexPath{0, 0});
    f.harness.pump();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController()->title(), "Middle Page");
    f.harness.savePng("settings-invoked-page");
}
