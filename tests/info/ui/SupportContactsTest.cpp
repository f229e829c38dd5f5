#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/info/ui/F2CustomerSupportGridCell.h"
#include "src/info/ui/F2CustomerSupportView.h"
#include "src/info/ui/F2InfoCustSupportViewController.h"
#include "src/info/ui/F2LoginCustSupportViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

using platform::ui::IndexPath;
using platform::ui::input::ViewQuery;
using testing_support::ScreenHarness;

namespace {

std::map<std::string, std::string> contacts(std::size_t count) {
    std::map<std::string, std::string> out;
    for (std::size_t i = 0; i < count; ++i) out["Region " + std::string(1, static_cast<char>('A' + i))] = "+1 555 010 01" + std::to_string(10 + i);
    return out;
}

// The grid as a person reads it: for each row, the names of its cells from left to right
// ("-" for an empty cell).
std::vector<std::string> readGrid(F2CustomerSupportView& view) {
    auto& grid = *view.gridView();
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < view.rowCount(); ++r) {
        std::string line;
        for (std::size_t c = 0; c < view.columnCount(); ++c) {
            auto cell = std::dynamic_pointer_cast<F2CustomerSupportGridCell>(view.cellForRow(grid, r, c, 0));
            const std::string name = cell && cell->text() && !cell->text()->empty() ? cell->text()->substr(7) : "-";
            line += (c ? " " : "") + name;
        }
        rows.push_back(line);
    }
    return rows;
}

class LoginDelegate : public F2LoginCustSupportViewControllerDelegate {
public:
    void customerSupportControllerDidDismiss(F2LoginCustSupportViewController&) override { ++dismissals; }
    int dismissals = 0;
};

}  // namespace

// Contacts fill the grid column by column; cells past the end are empty.
TEST(SupportContactsTest, ContactsFillColumnByColumn) {
    ScreenHarness harness;
    struct Case {
        std::size_t contacts, columns;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {8, 3, {"A D G", "B E H", "C F -"}},
        {7, 2, {"A E", "B F", "C G", "D -"}},
        {3, 1, {"A", "B", "C"}},
        {0, 2, {}},
    };
    for (const Case& c : cases) {
        auto view = F2CustomerSupportView::create({0, 0, 320, 480});
        view->setColumns(c.columns);
        view->setSupportNumbers(contacts(c.contacts));
        EXPECT_EQ(readGrid(*view), c.rows) << c.contacts << " in " << c.columns;
    }
}

// Automatic columns: one on the phone, two or three on the pad by orientation; the width is the
// cell width, 320 by default (a negative width counts as none).
TEST(SupportContactsTest, ColumnsByDeviceAndOrientation) {
    {
        ScreenHarness phone;
        auto view = F2CustomerSupportView::create({0, 0, 320, 480});
        EXPECT_EQ(view->columnCount(), 1u);
        view->setCellWidth(-5);
        EXPECT_EQ(view->cellWidth(), 0);
        EXPECT_EQ(view->columnWidth(), 320);
    }
    ScreenHarness pad(ScreenHarness::Options::pad());
    auto view = F2CustomerSupportView::create({0, 0, 768, 1024});
    EXPECT_EQ(view->columnCount(), 2u);
    pad.rotate(platform::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(view->columnCount(), 3u);
    view->setColumns(1);
    view->setCellWidth(540);
    EXPECT_EQ(view->columnCount(), 1u);
    EXPECT_EQ(view->columnWidth(), 540);
}

// Numbers are blue and tappable on the phone, where a tap offers the call; amber and inert on
// the pad, where the grid refuses selection.
TEST(SupportContactsTest, NumbersAndTapsByDevice) {
    {
        ScreenHarness phone;
        auto screen = F2LoginCustSupportViewController::init();
        auto navigation = platform::ui::NavigationController::create(screen);
        phone.show(navigation);
        ASSERT_TRUE(screen->supportView());
        auto supportCell =
            std::dynamic_pointer_cast<F2CustomerSupportGridCell>(screen->supportView()->gridView()->visibleCellAtIndexPath(IndexPath{0, 0, 0}));
        ASSERT_TRUE(supportCell);
        EXPECT_TRUE(supportCell->isUserInteractionEnabled());
        EXPECT_EQ(supportCell->accessibilityIdentifier(), "Contact");
        EXPECT_EQ(supportCell->numberLabel()->textColor(), UIColorF2Theme::F2blue());
        EXPECT_EQ(supportCell->accessibilityLabel(), "Americas phone number");
        EXPECT_EQ(supportCell->accessibilityValue(), "+1 555 010 0100");
        phone.tap(std::static_pointer_cast<platform::ui::View>(supportCell));
        EXPECT_TRUE(phone.find(ViewQuery::text("Call")));
        EXPECT_FALSE(phone.find(ViewQuery::text("Via Kestrolan")));  // no user: a plain call
        phone.tapAlertButton("Cancel");
        phone.savePng("support-grid-phone");
    }
    ScreenHarness pad(ScreenHarness::Options::pad());
    auto screen = F2LoginCustSupportViewController::init();
    auto navigation = platform::ui::NavigationController::create(screen);
    pad.show(navigation);
    auto view = screen->supportView();
    ASSERT_TRUE(view);
    auto cell = std::dynamic_pointer_cast<F2CustomerSupportGridCell>(view->cellForRow(*view->gridView(), 0, 0, 0));
    EXPECT_EQ(cell->numberLabel()->textColor(), UIColorF2Theme::F2amber());
    EXPECT_FALSE(cell->isUserInteractionEnabled());
    EXPECT_FALSE(view->willSelectCellAtIndexPath(*view->gridView(), IndexPath{0, 0, 0}));
}

// On the pad in landscape the login grid has three 320-point columns, centred; the Info grid
// has one column 540 points wide.
TEST(SupportContactsTest, PadGridsAreCentred) {
    ScreenHarness pad(ScreenHarness::Options::pad());
    pad.rotate(platform::DeviceOrientation::LandscapeLeft);
    auto login = F2LoginCustSupportViewController::init();
    pad.show(platform::ui::NavigationController::create(login));
    auto view = login->supportView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->columnCount(), 3u);
    const auto grid = view->gridView()->frame();
    EXPECT_EQ(grid.width(), 960);
    EXPECT_EQ(grid.origin.x, (view->bounds().width() - 960) / 2);
    EXPECT_EQ(grid.height(), view->rowCount() * 55.0);
    pad.savePng("support-grid-pad-landscape");

    auto context = F2UserContext::create({});
    auto info = F2InfoCustSupportViewController::initWithUserContext(context);
    pad.show(platform::ui::NavigationController::create(info));
    ASSERT_TRUE(info->supportView());
    EXPECT_EQ(info->title(), "Assistance");
    EXPECT_EQ(info->supportView()->columnCount(), 1u);
    EXPECT_EQ(info->supportView()->gridView()->frame().width(), 540);
}

// The login screen: "Close" only when asked, which dismisses it; the delegate hears of every
// departure; the phone keeps it in portrait.
TEST(SupportContactsTest, LoginScreenCloseAndDelegate) {
    ScreenHarness phone;
    auto host = platform::ui::ViewController::create();
    phone.show(host);
    auto screen = F2LoginCustSupportViewController::initWithSetColumns(1);
    EXPECT_EQ(screen->columns(), 1u);
    EXPECT_EQ(screen->title(), "Assistance");
    EXPECT_FALSE(screen->navigationItem()->leftBarButtonItem());
    screen->setShowDismissButton(true);
    ASSERT_EQ(screen->navigationItem()->leftBarButtonItem(), screen->dismissButton());
    EXPECT_EQ(screen->dismissButton()->title(), "Close");
    auto delegate = std::make_shared<LoginDelegate>();
    screen->setDelegate(delegate);
    EXPECT_EQ(screen->supportedInterfaceOrientations(), platform::InterfaceOrientationMask::Portrait);
    host->presentViewController(platform::ui::NavigationController::create(screen), false);
    phone.pump();
    EXPECT_EQ(delegate->dismissals, 0);
    // Covered by another screen it has left the display too: the delegate hears it.
    const auto navigation = screen->navigationController();
    ASSERT_TRUE(navigation);
    navigation->pushViewController(platform::ui::ViewController::create(), false);
    phone.pump();
    EXPECT_EQ(delegate->dismissals, 1);
    navigation->popViewController(false);
    phone.pump();
    phone.tap("Close");
    phone.pump();
    EXPECT_FALSE(host->presentedViewController());
    EXPECT_EQ(delegate->dismissals, 2);
    // Asked not to show it, the screen has no "Close" (the back item, none here).
    screen->setShowDismissButton(false);
    EXPECT_NE(screen->navigationItem()->leftBarButtonItem(), screen->dismissButton());
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), screen->navigationItem()->backBarButtonItem());
}

// Presented over the application (the V-Fob check's "Customer Support"): "Close" dismisses it and
// the presenter hears of it once.
TEST(SupportContactsTest, PresentedOverTheApplicationReportsItsDismissalOnce) {
    ScreenHarness phone;
    EXPECT_FALSE(F2LoginCustSupportViewController::presentOverApplication([] {}));
    auto root = platform::ui::ViewController::create();
    phone.show(root);
    int dismissed = 0;
    ASSERT_TRUE(F2LoginCustSupportViewController::presentOverApplication([&dismissed] { ++dismissed; }));
    phone.advance(1);
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(root->presentedViewController());
    ASSERT_TRUE(navigation);
    auto screen = std::dynamic_pointer_cast<F2LoginCustSupportViewController>(navigation->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->showDismissButton());
    phone.tap("Close");
    phone.advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(dismissed, 1);
}
