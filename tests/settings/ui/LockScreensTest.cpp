// The lock manager with the real password screen and overlay, wired as the shell's screen base
// and user view will wire them: the overlay follows the status notification, a tap on it asks
// the manager for the reclaim screen, and the user view presents what the factory made.

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/Authentication/F2PasswordEntryScreenFactory.h"
#include "src/settings/Authentication/F2ReclaimMarketDataPresenter.h"
#include "src/settings/ui/Authentication/UI/F2PasswordEntryViewController.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/settings/ui/KXDeniedView/KXDeniedViewDelegate.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;
using testing_support::ViewQuery;
namespace ui = platform::ui;

namespace {

class MarketDataScreen : public ui::ViewController, public KXDeniedViewDelegate, public F2ReclaimMarketDataPresenter {
public:
    void viewDidLoad() override {
        auto label = ui::Label::create(ui::Rect{20, 100, 280, 40});
        label->setText("Last 101.25");
        view()->addSubview(label);
        deniedView = KXDeniedView::create(std::string("Market Data Locked"), view());
        deniedView->setDelegate(std::static_pointer_cast<KXDeniedViewDelegate>(sharedAs<MarketDataScreen>()));
    }
    void follow(const std::shared_ptr<F2MarketDataLockManager>& lockManager) {
        manager = lockManager;
        std::weak_ptr<MarketDataScreen> weakSelf = sharedAs<MarketDataScreen>();
        statusToken = platform::NotificationCenter::defaultCenter().addObserver(
            F2MarketDataLockStatusChangedNotification, [weakSelf](const platform::Notification&) {
                auto self = weakSelf.lock();
                if (self) self->deniedView->updateWithStatus(self->manager->status(), true, true);
            });
    }
    void userIsInteractingWithDeniedView(KXDeniedView&) override { manager->showMarketDataReclaim(); }
    void showReclaimMarketDataViewController(const std::shared_ptr<F2PasswordEntryScreen>& screen) override {
        presentViewController(std::dynamic_pointer_cast<F2PasswordEntryViewController>(screen), true);
    }

    std::shared_ptr<KXDeniedView> deniedView;
    std::shared_ptr<F2MarketDataLockManager> manager;
    platform::ObserverToken statusToken;
};

}  // namespace

TEST(LockScreensTest, ReclaimThroughTheOverlayAndThePasswordScreen) {
    ScreenHarness harness;
    F2PasswordEntryViewController::installScreenMaker();
    auto screen = std::make_shared<MarketDataScreen>();
    harness.show(screen);
    auto manager = F2MarketDataLockManager::create(nullptr);  // no gateway: every reclaim fails to connect
    manager->setReclaimPresenter(screen);
    screen->follow(manager);

    manager->marketDataLockRequired(std::string("Your market data is in use at your desktop terminal."));
    harness.pump();
    harness.require(ViewQuery::text("MARKET DATA LOCKED"));

    harness.tap(screen->deniedView);
    auto passwordScreen = std::dynamic_pointer_cast<F2PasswordEntryViewController>(screen->presentedViewController());
    ASSERT_TRUE(passwordScreen);
    harness.require(ViewQuery::text("Your market data is in use at your desktop terminal."));

    harness.type("demo\n");
    harness.require(ViewQuery::text("Validation Error"));
    harness.require(ViewQuery::text("Problem connecting to Kestrolan"));
    EXPECT_EQ(manager->status(), F2MarketDataLockStatusLocked);
    harness.tapAlertButton("OK");
    EXPECT_EQ(passwordScreen->passwordField->text(), "");

    harness.tap("Cancel");
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_TRUE(screen->deniedView->superview());

    manager->setLockStatusToAcquired();
    harness.pump();
    EXPECT_FALSE(screen->deniedView->superview());
    F2PasswordEntryScreenFactory::install({});
}
