#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "src/uihelpers/kxuilib/KXUITableViewController.h"
#include "src/uihelpers/kxuilib/KXUIViewController.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"
#include "testing/harness/ScreenHarness.h"

using namespace platform::ui;
using testing_support::ScreenHarness;

namespace {

class Titled : public KXUIViewController {
public:
    std::optional<std::string> classTitle() const override { return "Markets"; }
    std::shared_ptr<ViewController> next;
    std::shared_ptr<ViewController> defaultViewController() override { return next; }
};

class ControllerRows : public KXUITableViewController {
public:
    std::size_t numberOfRows(TableView&, std::size_t) override { return 3; }
};

}  // namespace

TEST(KXUIViewController, PhoneTitleButtonCarriesTheClassTitleAndFitsIt) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto screen = KXUIViewController::create<Titled>();
    ASSERT_TRUE(screen->titleButton());
    EXPECT_EQ(screen->navigationItem()->titleView(), screen->titleButton());
    EXPECT_EQ(screen->title(), "Markets");
    EXPECT_EQ(screen->titleButton()->titleLabel()->text(), "Markets");
    const Size fit = screen->titleButton()->titleLabel()->sizeThatFits(Size{});
    EXPECT_DOUBLE_EQ(screen->titleButton()->frame().size.width, fit.width + 50);
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
}

TEST(KXUIViewController, TabletHasNoTitleButtonAndTurnsAnyWay) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto screen = KXUIViewController::create<Titled>();
    EXPECT_FALSE(screen->titleButton());
    EXPECT_EQ(screen->title(), "Markets");
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
}

TEST(KXUIViewController, DefaultScreenChainIsPushedInOneCall) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto a = KXUIViewController::create<Titled>();
    auto b = KXUIViewController::create<Titled>();
    auto c = KXUIViewController::create<Titled>();
    a->next = b;
    b->next = c;
    auto navigation = NavigationController::create(a);
    harness.show(navigation);
    a->pushDefaultViewController();
    harness.pump();
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(navigation->viewControllers()[2], c);
}

TEST(KXUITableViewController, DarkTableDeselectsOnAppear) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto screen = KXUIViewController::create<ControllerRows>();
    harness.show(screen);
    const auto& table = screen->tableView();
    ASSERT_TRUE(table);
    EXPECT_DOUBLE_EQ(table->rowHeight(), 48);
    EXPECT_EQ(table->separatorColor(), UIColorKestrolan::kxDarkGrayColor());
    EXPECT_EQ(table->numberOfRows(0), 3u);
    EXPECT_EQ(table->cellForRow(IndexPath::forRow(0, 0))->reuseIdentifier(), "KXTableViewCell");
    table->selectRow(IndexPath::forRow(1, 0), false, TableViewScrollPosition::None);
    screen->viewWillAppear(false);
    EXPECT_FALSE(table->indexPathForSelectedRow());
}
