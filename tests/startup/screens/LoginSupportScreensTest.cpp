/*
 * Follows two routes from the login to the same support view controller, which differ in the
 * column count it is given. Each half puts its own navigation stack on the one harness, taps a
 * control as a user would, advances the clock so that the push can finish, and then looks at the
 * top controller. The dynamic cast gives null when another screen is on top, so the ASSERT after
 * it ends the test before the pointer is used.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "src/info/ui/F2LoginCustSupportViewController.h"
#include "src/startup/F2StartupComposition.h"
#include "src/startup/screens/F2LoginVFobHelpViewController.h"
#include "src/startup/screens/F2LoginViewController.h"
#include "src/tables/F2TableView/F2TableViewGrouped.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;

// The login's "Assistance" pushes the support grid with automatic columns; the V-Fob help's
// "I don't have my V-Fob" pushes it with one column.
TEST(LoginSupportScreensTest, AssistanceAndVFobHelpPushTheSupportGrid) {
    F2StartupComposition::installProcessWide();
    ScreenHarness harness;
    auto login = F2LoginViewController::create();
    auto navigation = platform::ui::NavigationController::create(login);
    harness.show(navigation);
    harness.tap(std::static_pointer_cast<platform::ui::View>(login->assistanceButton));
    harness.advance(1);
    auto support = std::dynamic_pointer_cast<F2LoginCustSupportViewController>(navigation->topViewController());
    ASSERT_TRUE(support);
    // Zero is the value for automatic columns, not an empty grid.
    EXPECT_EQ(support->columns(), 0u);
    EXPECT_FALSE(support->showDismissButton());
    harness.savePng("login-assistance-phone");

    auto help = F2LoginVFobHelpViewController::create();
    auto helpNavigation = platform::ui::NavigationController::create(help);
    harness.show(helpNavigation);
    harness.pump();
    // The table is shown and pumped before it is asked for a cell. The path is section 1, row 1:
    // the second row of the second section.
    auto overrideRow = help->tableView->cellForRow(platform::ui::IndexPath{1, 1});
    ASSERT_TRUE(overrideRow);
    harness.tap(overrideRow);
    harness.advance(1);
    auto oneColumn = std::dynamic_pointer_cast<F2LoginCustSupportViewController>(helpNavigation->topViewController());
    ASSERT_TRUE(oneColumn);
    EXPECT_EQ(oneColumn->columns(), 1u);
}
