// The economic alert's detail through the economic app's own provider: the release screen
// embedded in the alerts app, without its calendar button (the alert container has its own).

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "src/alerts/ui/ViewControllers/F2AlertDetailContainer.h"
#include "src/alerts/ui/ViewControllers/F2AlertListViewController.h"
#include "src/alerts/ui/ViewControllers/F2ECODetailViewController.h"
#include "src/economic/ui/App/F2ECOApp.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewController.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailViewController.h"
#include "src/economic/ui/ViewControllers/Views/F2ECODetailView.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "tests/alerts/ui/AlertScreensSupport.h"

namespace {

using platform::ui::IndexPath;

// Runs once per idiom with a fresh fixture. The economic app is registered and set up before the
// alerts screen opens, so that its provider is already in place when the alert's detail is built.
TEST(AlertReleaseDetailTest, EconomicAlertShowsTheReleaseScreen) {
    for (const auto idiom : {platform::Device::Idiom::Phone, platform::Device::Idiom::Pad}) {
        alert_screens_test::AlertScreensFixture f(idiom);
        auto eco = std::make_shared<F2ECOApp>(f.context);
        f.context->appRegistry()->registerApp(eco);
        eco->setup();
        f.open();
        f.put(2, "E1", alert_screens_test::ecoEntry(17, f.now() - 60, "US Nonfarm Payrolls 210K vs 185K expected", true));
        f.flush();
        f.harness.tap("Economic");
        f.harness.pump();
        auto list = f.root->currentlySelectedListViewController();
        // The entry reaches the list asynchronously. The wait is fatal on failure because the tap
        // below needs a cell in row 0.
        ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView()->numberOfRows(0) == 1; }));
        f.harness.pump();
        // The pad opens the first alert's detail by itself; the phone on a tap.
        if (!std::dynamic_pointer_cast<F2ECODetailViewController>(list->detailViewController())) {
            f.harness.tap(list->tableView()->cellForRow(IndexPath::forRow(0, 0)));
            f.harness.pump();
        }
        // Read again after the possible tap, since on the phone the detail exists only from then
        // on.
        auto detail = std::dynamic_pointer_cast<F2ECODetailViewController>(list->detailViewController());
        ASSERT_TRUE(detail);
        auto release = std::dynamic_pointer_cast<F2ECOEventDetailContainerViewController>(detail->releaseViewController());
        ASSERT_TRUE(release);
        EXPECT_FALSE(release->calendarItem());
        // The placeholder text would mean that no provider had supplied a release screen.
        EXPECT_FALSE(f.harness.find(testing_support::ViewQuery::text("Not available in this build")));
        auto view = release->ecoDetailViewController()->ecoDetailView();
        ASSERT_TRUE(view);
        // The surprise shows only for subscription type 4, so this text also proves that the type
        // and the statistics came through with the alert, which the command form does not carry.
        EXPECT_EQ(view->surpriseValueLabel->text(), "2.1 Std Devs");
        EXPECT_FALSE(view->surpriseLabel->isHidden());
        f.harness.advance(1);
        f.harness.savePng(idiom == platform::Device::Idiom::Pad ? "eco_alert_release_pad" : "eco_alert_release_phone");
    }
}

}  // namespace
