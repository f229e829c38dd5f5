/*
 * Checks the base screen and the base table screen inside a simulated phone or pad. On a phone a
 * screen gets a title button sized from its label and stays in portrait, while on a pad it has no
 * button and may turn. Default screens are followed as a chain and pushed onto the navigation
 * stack by a single call. The table test covers the dark look and the clearing of the selection
 * when the screen comes back. In these tests the harness is built before the screen, because the
 * kind of device affects what creation produces.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "src/uihelpers/kxuilib/KXUITableViewController.h"
#include "src/uihelpers/kxuilib/KXUIViewController.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"
#include "testing/harness/ScreenHarness.h"

using namespace platform::ui;
using testing_support::ScreenHarness;

namespace {

// Supplies a fixed title, a fixed tab image and a settable next screen, which are the hooks the
// base class reads.
class Titled : public KXUIViewController {
public:
    std::optional<std::string> classTitle() const override { return "Markets"; }
    std::shared_ptr<Image> tabBarImage() const override { return tabImage(); }
    // The static local makes one image for the whole run, so the test can compare what the screen
    // returns with this same object.
    static const std::shared_ptr<Image>& tabImage() {
        static const auto image = Image::create(30, 30);
        return image;
    }
    // Null until a test sets it; a null value ends the chain of default screens.
    std::shared_ptr<ViewController> next;
    std::shared_ptr<ViewController> defaultViewController() override { return next; }
};

// Overrides the row count and nothing else, so the cell and the look checked below come from the
// base class.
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
    // Outside a navigation bar the label is measured against an empty size. The button adds 50 to
    // the width and 6 to the height: a label of 60 by 20 would give a button of 110 by 26.
    const Size fit = screen->titleButton()->titleLabel()->sizeThatFits(Size{});
    EXPECT_EQ(screen->titleButton()->frame().size, (Size{fit.width + 50, fit.height + 6}));
    EXPECT_EQ(screen->tabBarItemImage(), Titled::tabImage());
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));

    // In a navigation bar the title is measured against the bar; the button keeps its place.
    auto navigation = NavigationController::create(screen);
    harness.show(navigation);
    // Read after the screen is shown in the bar, because the new title may change the size of the
    // button but not this position.
    const Point origin = screen->titleButton()->frame().origin;
    screen->setTitle("Equity Markets");
    EXPECT_EQ(screen->titleButton()->titleLabel()->text(), "Equity Markets");
    const Size inBar = screen->titleButton()->titleLabel()->sizeThatFits(navigation->navigationBar()->frame().size);
    EXPECT_EQ(screen->titleButton()->frame(), Rect(origin, Size{inBar.width + 50, inBar.height + 6}));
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
    // Links a to b and b to c. The next screen of c stays null, which is where pushing stops.
    a->next = b;
    b->next = c;
    auto navigation = NavigationController::create(a);
    harness.show(navigation);
    a->pushDefaultViewController();
    harness.pump();
    // The root a plus the pushed b and c make three. The assertion also guards the access to index
    // 2 below.
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(navigation->viewControllers()[2], c);
}

TEST(KXUITableViewController, DarkTableDeselectsOnAppear) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto screen = KXUIViewController::create<ControllerRows>();
    auto navigation = NavigationController::create(screen);
    harness.show(navigation);
    const auto& table = screen->tableView();
    ASSERT_TRUE(table);
    EXPECT_DOUBLE_EQ(table->rowHeight(), 48);
    EXPECT_EQ(table->backgroundColor(), Color::black());
    EXPECT_EQ(table->indicatorStyle(), ScrollViewIndicatorStyle::White);
    EXPECT_EQ(table->separatorColor(), UIColorKestrolan::kxDarkGrayColor());
    EXPECT_EQ(table->numberOfRows(0), 3u);
    EXPECT_EQ(table->cellForRow(IndexPath::forRow(0, 0))->reuseIdentifier(), "KXTableViewCell");

    // A row chosen, a screen shown over this one and closed again: the row is no longer selected.
    harness.tap(table->cellForRow(IndexPath::forRow(1, 0)));
    // Proves that the tap selected the row; without this the final check would also pass if
    // nothing had ever been selected.
    ASSERT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(1, 0));
    // Covering the screen and uncovering it again makes it appear a second time, which is when the
    // selection has to be gone.
    navigation->pushViewController(ViewController::create(), false);
    harness.pump();
    navigation->popViewController(false);
    harness.pump();
    EXPECT_FALSE(table->indexPathForSelectedRow());
}
