// "Add New": the widget sources of the apps the user has, "Previous Widgets" and the app picker
// adding and removing widgets of the column.
#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "src/home/ui/App/F2HomeApp.h"
#include "src/home/ui/Customize/F2HomeAppWidgetsViewController.h"
#include "src/home/ui/Customize/F2HomeCustomizeViewController.h"
#include "src/home/ui/Customize/F2HomeCustomizeViewControllerBase.h"
#include "src/home/ui/Customize/F2HomeManageWidgetsViewController.h"
#include "src/home/ui/Customize/F2HomePreviousWidgetsViewController.h"
#include "src/home/ui/Customize/F2HomeSelectBannerViewController.h"
#include "src/home/ui/Widgets/F2RotatingWidget.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Customize/F2HomeWidgetsGroup.h"
#include "src/home/ui/Customize/F2HomeWithBannerCell.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/home/ui/HomeStoreFixture.h"

namespace {

using home_test::keys;
using platform::ui::IndexPath;
using Strings = std::vector<std::string>;

// Each test starts with the manage screen as the root of a shown navigation controller, on top of
// a home app whose column holds the single widget A. Tests read the column through the app's
// configuration and drive the screens by tapping; pumping lets pending interface work finish
// before the next check.
struct HomeCustomizeTest : ::testing::Test, home_test::HomeStoreFixture {
    void SetUp() override {
        // The stored column has to be written before the app is set up, because that is where the
        // starting widget A comes from.
        kvs->setObject(platform::Value(text({"A"})), kF2KeyValueStoreHomeWidgetConfigurationKey,
                       kF2KeyValueStoreAppHomeContext);
        app = F2HomeApp::initWithUserContext(context);
        context->appRegistry()->registerApp(app);
        app->setup();
        // The screen gets the app's own configuration object, not a separate one, so a change made
        // by a test directly on the configuration also reaches the open screen.
        manage = F2HomeManageWidgetsViewController::initWithUserContext(context, app->widgetConfiguration());
        navigation = platform::ui::NavigationController::create(manage);
        harness.show(navigation);
    }
    void TearDown() override { app->tearDown(); }

    std::shared_ptr<F2HomeApp> app;
    std::shared_ptr<F2HomeManageWidgetsViewController> manage;
    std::shared_ptr<platform::ui::NavigationController> navigation;
};

// What every customisation screen shares: the grouped table on the dark background under an
// optional title view, and a picker's requests forwarded to the screen that opened it.
struct RecordingParent : F2HomeCustomizeProtocol {
    // All three requests return this one value, so flipping it shows whether a picker passes on
    // its parent's answer or makes up its own.
    bool answer = true;
    Strings calls;
    // The comma operator records the call first and then returns the answer. The widget itself is
    // never looked at, which is why the test can pass null.
    bool isWidgetOnScreen(const std::shared_ptr<F2WidgetData>&) override { return calls.push_back("on screen"), answer; }
    bool addWidget(const std::shared_ptr<F2WidgetController>&) override { return calls.push_back("add"), answer; }
    bool removeWidget(const std::shared_ptr<F2WidgetController>&) override { return calls.push_back("remove"), answer; }
};

TEST_F(HomeCustomizeTest, CustomizeScreensShareTheirTableAndForwardPickerRequests) {
    const auto table = manage->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->style(), platform::ui::TableViewStyle::Grouped);
    EXPECT_EQ(table->frame(), manage->view()->bounds());
    EXPECT_EQ(table->contentInset().top, F2HomeCustomizeViewControllerBase::kTableTopInset);
    EXPECT_EQ(manage->view()->backgroundColor(), UIColorF2Theme::F2gray1());
    EXPECT_FALSE(manage->stackItem()->hidesMasterViewWhenNotRoot());
    EXPECT_EQ(manage->preferredContentSize(), (platform::ui::Size{380, 550}));

    // A title view heads the table, which starts below it.
    auto titled = F2HomeManageWidgetsViewController::initWithUserContext(context, app->widgetConfiguration());
    titled->setTitleView(platform::ui::View::create(platform::ui::Rect(0, 0, 320, 40)));
    navigation->pushViewController(titled, false);
    harness.pump();
    EXPECT_EQ(titled->titleView()->superview(), titled->view());
    EXPECT_EQ(titled->tableView()->frame().y(), 40);
    // The bottom edge stays where it was: the 40 points of the title are taken off the table's
    // height, and the table is not pushed out of the view.
    EXPECT_EQ(titled->tableView()->frame().maxY(), titled->view()->bounds().maxY());

    // A picker shows a plain table in place of the shared one, and asks its parent.
    auto picker = F2HomeAppWidgetsViewController::initWithUserContext(context, app->widgetConfiguration());
    auto parent = std::make_shared<RecordingParent>();
    EXPECT_FALSE(picker->addWidget(nullptr)) << "no parent: nothing is taken";
    picker->setDelegate(parent);
    // Pushing null has to be harmless, here even before the picker belongs to a navigation
    // controller.
    picker->customPushViewController(nullptr, true);
    navigation->pushViewController(picker, false);
    harness.pump();
    EXPECT_EQ(picker->tableView()->style(), platform::ui::TableViewStyle::Plain);
    std::size_t tables = 0;
    // Counts the table views among the direct subviews, since checking the style of the current
    // table alone would not reveal an old one left underneath.
    for (const auto& view : picker->view()->subviews()) tables += std::dynamic_pointer_cast<F2TableView>(view) ? 1 : 0;
    EXPECT_EQ(tables, 1u) << "the grouped table it replaced is gone";
    EXPECT_TRUE(picker->isWidgetOnScreen(nullptr));
    EXPECT_TRUE(picker->addWidget(nullptr));
    // With the parent now refusing, the removal must report false as well, although it is still
    // forwarded and recorded.
    parent->answer = false;
    EXPECT_FALSE(picker->removeWidget(nullptr));
    EXPECT_EQ(parent->calls, (Strings{"on screen", "add", "remove"}));

    // Screens push on their navigation controller, animated.
    auto next = F2HomePreviousWidgetsViewController::initWithUserContext(context, app->widgetConfiguration());
    picker->customPushViewController(next, false);
    harness.pump();
    EXPECT_EQ(navigation->topViewController(), next);
}

TEST_F(HomeCustomizeTest, ListsTheSourcesOfRegisteredAppsOnlyInTheirOrder) {
    // ZQ, Monitors, "eco" and Research are not registered for this user: no group, no empty row.
    Strings names;
    for (const auto& group : manage->widgetGroups()) {
        names.push_back(group->name);
        // The group refers to its app weakly, so this checks that the app is still alive behind
        // the listed row.
        EXPECT_TRUE(group->app.lock());
        EXPECT_TRUE(group->appWidgets);
    }
    EXPECT_EQ(names, (Strings{"News", "Markets", "MSG", "Securities/Charts"}));
    // Section 0 has exactly one row for each of the four groups above.
    EXPECT_EQ(manage->numberOfRows(*manage->tableView(), 0), 4u);
}

TEST_F(HomeCustomizeTest, SearchingAppsOpenTheirSearchPickers) {
    const struct {
        const char* group;
        const char* placeholder;  // empty: a plain picker without a search bar
    } cases[] = {{"News", "Search News"}, {"Securities/Charts", "Search Securities"}, {"Markets", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        // The previous round leaves its picker on top; going back to the root makes the next
        // group's row available to tap again.
        navigation->popToRootViewController(false);
        harness.pump();
        harness.tap(c.group);
        harness.pump();
        const auto picker = std::dynamic_pointer_cast<F2HomeAppWidgetsViewController>(navigation->topViewController());
        ASSERT_TRUE(picker);
        // An empty placeholder starts with the terminating zero, so the Markets row expects no
        // search, and the bar is only read when there is one.
        EXPECT_EQ(picker->showSearch(), *c.placeholder != '\0');
        if (*c.placeholder) {
            EXPECT_EQ(picker->searchBar()->placeholderText(), c.placeholder);
        }
    }
}

TEST_F(HomeCustomizeTest, PreviousWidgetsIsUnusableWhileTheHistoryIsEmpty) {
    // The cell is looked up again on every call, because the table may show another cell for the
    // row once the history changes.
    const auto previousRow = [&] { return manage->tableView()->cellForRow(IndexPath::forRow(0, 1)); };
    ASSERT_TRUE(previousRow());
    EXPECT_EQ(previousRow()->textLabel()->alpha(), 0.5);
    EXPECT_FALSE(previousRow()->isUserInteractionEnabled());
    harness.tap("Previous Widgets");
    EXPECT_EQ(navigation->topViewController(), manage) << "a tap on the greyed row opens nothing";

    // Taking A, the only widget, out of the column puts it into the history, which is what makes
    // the row usable.
    app->widgetConfiguration()->removeHomeWidget(app->widgetConfiguration()->widgetAtIndex(0));
    harness.pump();
    EXPECT_EQ(previousRow()->textLabel()->alpha(), 1.0);
    harness.tap("Previous Widgets");
    EXPECT_TRUE(std::dynamic_pointer_cast<F2HomePreviousWidgetsViewController>(navigation->topViewController()));
}

TEST_F(HomeCustomizeTest, ThePickerTicksAddsAndRemovesWidgetsOfTheColumn) {
    harness.tap("Markets");
    harness.pump();
    const auto picker = std::dynamic_pointer_cast<F2HomeAppWidgetsViewController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "Markets Widgets");
    // Rows count from zero, so this is the row titled "Markets 2".
    const auto second = IndexPath::forRow(1, 0);
    EXPECT_FALSE(picker->isWidgetOnScreenAtIndexPath(second));
    // The column's widgets are switched on and off by a checkbox, not ticked with a checkmark.
    const auto switchedOn = [&] {
        harness.pump();
        const auto cell = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(picker->tableView()->cellForRow(second));
        EXPECT_TRUE(cell);
        if (!cell) return false;
        EXPECT_EQ(cell->accessoryType(), platform::ui::TableViewCellAccessoryType::None);
        return cell->on();
    };
    EXPECT_FALSE(switchedOn());

    harness.tap("Markets 2");
    // The added widget goes to the end of the column, behind A.
    EXPECT_EQ(keys(*app->widgetConfiguration()), (Strings{"A", "Markets 2"}));
    EXPECT_TRUE(picker->isWidgetOnScreenAtIndexPath(second));
    EXPECT_TRUE(switchedOn());

    // The same row works as a toggle: a second tap takes the widget out again and the column is
    // back to A alone.
    harness.tap("Markets 2");
    EXPECT_EQ(keys(*app->widgetConfiguration()), (Strings{"A"}));
    EXPECT_FALSE(picker->isWidgetOnScreenAtIndexPath(second));
    EXPECT_FALSE(switchedOn());
}

TEST_F(HomeCustomizeTest, PreviousWidgetsPutsRemovedWidgetsBackAndKeepsItsList) {
    const auto configuration = app->widgetConfiguration();
    // The column becomes A, B, C. Removing index 2 before index 1 keeps the positions simple,
    // since taking out C does not shift B.
    for (const char* key : {"B", "C"}) configuration->appendHomeWidget(home_test::WidgetWorld::widgetIn(context, key));
    configuration->removeHomeWidget(configuration->widgetAtIndex(2));  // C
    configuration->removeHomeWidget(configuration->widgetAtIndex(1));  // B, now newest
    harness.pump();
    harness.tap("Previous Widgets");
    harness.pump();
    const auto previous = std::dynamic_pointer_cast<F2HomePreviousWidgetsViewController>(navigation->topViewController());
    ASSERT_TRUE(previous);
    // Asks the screen for its prototypes at each call, so the same helper shows the list before
    // and after the column changes.
    const auto listed = [&] {
        Strings titles;
        for (const auto& prototype : previous->widgetPrototypes()) titles.push_back(prototype->title().value_or(""));
        return titles;
    };
    // At opening the list runs from the newest removal to the oldest: B was removed last and
    // stands first.
    EXPECT_EQ(listed(), (Strings{"B", "C"}));
    // Row 1 is C in the order B, C. It keeps that row for the whole test because later entries are
    // added behind it.
    const auto cOn = [&] {
        const auto cell = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(previous->tableView()->cellForRow(IndexPath::forRow(1, 0)));
        EXPECT_TRUE(cell);
        return cell && cell->on();
    };
    EXPECT_FALSE(cOn());

    harness.tap("C");
    // C returns at the end of the column and not at its former index 2, which no longer exists in
    // a column holding only A.
    EXPECT_EQ(keys(*configuration), (Strings{"A", "C"}));
    harness.pump();
    EXPECT_TRUE(cOn());
    // Removed from the column elsewhere, A joins the end; C, back in the column, stays listed.
    configuration->removeHomeWidget(configuration->widgetAtIndex(0));
    EXPECT_EQ(listed(), (Strings{"B", "C", "A"}));
    harness.pump();
    // C still has its row, so tapping it switches the widget off again. A was removed just before,
    // which leaves the column empty.
    harness.tap("C");
    EXPECT_EQ(keys(*configuration), Strings{});
}

// The message app offers two banner lists; only a rotating widget becomes the banner.
TEST_F(HomeCustomizeTest, SelectContentOffersTheMessageSourcesAndTakesOnlyRotatingWidgets) {
    // Being a banner depends on the type: this widget also derives from the rotating interface,
    // while the plain one below does not. The layout callback needs a body only so that the type
    // can be instantiated.
    struct Rotating : home_test::CountingWidget, F2RotatingWidget {
        using CountingWidget::CountingWidget;
        void widgetLayoutDidChange(platform::ui::Size) override {}
    };
    struct TwoListMessages : home_test::WidgetApp {
        using WidgetApp::WidgetApp;
        // Returns two named lists from one app, so the screen has to show one group per list
        // instead of one per app.
        std::vector<std::shared_ptr<F2AppWidgets>> bannerWidgets() const override {
            auto inbox = F2AppWidgets::create();
            inbox->setName("Inbox");
            auto alerts = F2AppWidgets::create();
            alerts->setName("Alerts");
            return {inbox, alerts};
        }
    };
    // A separate user context with only the message app registered keeps the fixture's other apps
    // out of the groups, and the separate configuration starts without a banner.
    auto userContext = F2UserContext::create({});
    userContext->appRegistry()->registerApp(std::make_shared<TwoListMessages>(userContext, "MSG"));
    auto configuration = F2WidgetConfiguration::create();
    auto select = F2HomeSelectBannerViewController::initWithUserContext(userContext, configuration);
    // The screen is never pushed or shown in this test, so its view has to be loaded explicitly
    // before its groups are read.
    select->loadViewIfNeeded();
    Strings names;
    for (const auto& group : select->widgetGroups()) names.push_back(group->name);
    // Each group name is the source's label, a colon and the name of the list, which keeps two
    // lists of the same app apart.
    EXPECT_EQ(names, (Strings{"Message: Inbox", "Message: Alerts"}));

    EXPECT_FALSE(select->addWidget(home_test::WidgetWorld::widgetIn(userContext, "Plain")));
    EXPECT_FALSE(configuration->bannerWidget());
    auto rotating = std::make_shared<Rotating>(home_test::data("Ticker", "MSG"), userContext);
    EXPECT_TRUE(select->addWidget(rotating));
    EXPECT_EQ(configuration->bannerWidget(), rotating);
    // Removal is refused here even for the current banner: this screen can set a banner but does
    // not clear one.
    EXPECT_FALSE(select->removeWidget(rotating));
    EXPECT_EQ(configuration->bannerWidget(), rotating);
}

// Banner content is picked under the two banner illustrations; a source tapped and left again is
// no longer highlighted, and a widget that cannot rotate is not taken as the banner.
TEST_F(HomeCustomizeTest, SelectContentShowsTheBannerPicturesAndLetsGoOfTheSourceTapped) {
    const auto configuration = app->widgetConfiguration();
    // Remembers the banner from before any tap, so the later comparison holds whether or not the
    // configuration started with one.
    const auto banner = configuration->bannerWidget();
    auto select = F2HomeSelectBannerViewController::initWithUserContext(context, configuration);
    navigation->pushViewController(select, false);
    harness.pump();
    const auto title = select->titleView();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->superview(), select->view());
    // The order of the subviews matters: the portrait picture is read from index 0 and the
    // landscape one from index 1.
    ASSERT_EQ(title->subviews().size(), 2u);
    // The 90 × 120 and 120 × 90 pictures, each inset by 10, side by side on one bottom edge.
    const auto portrait = std::dynamic_pointer_cast<platform::ui::ImageView>(title->subviews()[0]);
    const auto landscape = std::dynamic_pointer_cast<platform::ui::ImageView>(title->subviews()[1]);
    ASSERT_TRUE(portrait && landscape && portrait->image() && landscape->image());
    EXPECT_EQ(portrait->frame(), platform::ui::Rect(10, 10, 70, 100));
    // The portrait ends at 10 + 70 = 80, and a gap of 10 puts the landscape at x = 90. Both
    // bottoms lie at 110: 10 + 100 for the portrait and 40 + 70 for the landscape.
    EXPECT_EQ(landscape->frame(), platform::ui::Rect(90, 40, 100, 70));
    // The width is 90 + 100 plus a right margin of 10, and the height is 110 plus a bottom margin
    // of 10.
    EXPECT_EQ(title->frame().size, (platform::ui::Size{200, 120}));
    EXPECT_EQ(title->frame().midX(), select->view()->bounds().midX());
    EXPECT_EQ(title->backgroundColor(), UIColorF2Theme::F2gray1());
    EXPECT_EQ(select->tableView()->frame().y(), title->frame().maxY());

    // The first tap opens the picker for the source; the tap on "MSG 1" further down then tries to
    // choose a widget in it.
    harness.tap("MSG");
    const auto picker = std::dynamic_pointer_cast<F2HomeAppWidgetsViewController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isBanner());
    harness.tap("MSG 1");
    EXPECT_EQ(configuration->bannerWidget(), banner) << "a widget that does not rotate is no banner";
    harness.pump();
    // A refused widget must not look chosen either, so its row stays without a checkmark.
    EXPECT_EQ(picker->tableView()->cellForRow(IndexPath::forRow(0, 0))->accessoryType(),
              platform::ui::TableViewCellAccessoryType::None);

    navigation->popViewController(true);
    harness.pump();
    ASSERT_EQ(navigation->topViewController(), select);
    // Both the table's selection and the cell's own state are checked, because a cell could stay
    // highlighted after the table has dropped its selection.
    EXPECT_FALSE(select->tableView()->indexPathForSelectedRow());
    const auto source = select->tableView()->cellForRow(IndexPath::forRow(0, 0));
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->isSelected());
}

}  // namespace

TEST_F(HomeCustomizeTest, BannerOptionCellsFollowTheChoiceAndTheContentRowOpensSelectContent) {
    auto customize = F2HomeCustomizeViewController::initWithUserContext(context, app->widgetConfiguration());
    std::vector<bool> blockCalls;
    // The block stores into a local vector by reference, so the vector is declared outside and
    // outlives every tap in this test.
    customize->setBannerEnabledBlock([&](bool enabled) { blockCalls.push_back(enabled); });
    navigation->pushViewController(customize, false);
    customize->loadViewIfNeeded();
    auto& table = *customize->tableView();
    ASSERT_FALSE(customize->bannerEnabled());
    const auto anchor = customize->reorderTooltipView();
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->frame().size.width, 22);
    // The anchor's position depends on the height of the first option: with the banner off it is
    // 190 + 340 = 530, and with it on it would be 266 + 340 = 606.
    EXPECT_EQ(anchor->frame().origin.y, (customize->bannerEnabled() ? 266.0 : 190.0) + 340.0);
    EXPECT_EQ(anchor->alpha(), 0);
    table.reloadData();
    table.layoutIfNeeded();
    // The screen remembers the option cells weakly; the table (or here the test) keeps them.
    const auto first = customize->cellForRow(table, IndexPath::forRow(0, 0));
    const auto second = customize->cellForRow(table, IndexPath::forRow(1, 0));
    auto with = customize->homeWithBannerCell();
    auto without = customize->homeWithoutBannerCell();
    ASSERT_TRUE(with && without);
    harness.pump();
    // The banner option, then the no-banner one twice: the block hears each change once.
    for (const bool banner : {true, false, false}) {
        // The option is found by position, row 0 for the banner and row 1 for none, and the cell
        // is fetched anew for each tap.
        harness.tap(table.cellForRow(IndexPath::forRow(banner ? 0 : 1, 0)));
        EXPECT_EQ(customize->bannerEnabled(), banner);
        // The table reloads: check the option cells it shows now.
        with = customize->homeWithBannerCell();
        without = customize->homeWithoutBannerCell();
        ASSERT_TRUE(with && without);
        // The two checkmarks are always opposite, so exactly one option is marked after every tap,
        // including the repeated one.
        EXPECT_EQ(with->checked(), banner);
        EXPECT_EQ(without->checked(), !banner);
        // The banner's content row shows only in the tall option; the short one hides it, not its picture.
        table.layoutIfNeeded();
        const auto shownCell = std::dynamic_pointer_cast<F2HomeWithBannerCell>(table.cellForRow(IndexPath::forRow(0, 0)));
        ASSERT_TRUE(shownCell);
        // The cell is 266 high when the banner is chosen and 190 otherwise. The content row keeps
        // to the tall height and starts at or below 190 in the short cell, so clipping is what
        // hides it there.
        EXPECT_EQ(shownCell->bounds().height(), banner ? 266 : 190);
        EXPECT_TRUE(shownCell->clipsToBounds());
        const auto content = shownCell->tableView()->frame();
        if (banner) {
            EXPECT_LE(content.maxY(), shownCell->bounds().height());
        } else {
            EXPECT_GE(content.y(), shownCell->bounds().height());
        }
    }
    // Widget rows carry the handle the footer tells the user to drag by; the other rows none.
    const auto hasHandle = [&](const IndexPath& path) {
        const auto cell = table.cellForRow(path);
        if (!cell) return false;
        for (const auto& view : cell->subviews()) {
            if (view->accessibilityIdentifier() == "TableViewCellReorderControl") return true;
        }
        return false;
    };
    // Section 2 holds the widget rows, here the starting widget A, while section 1 stands for the
    // rows that cannot be dragged.
    EXPECT_TRUE(hasHandle(IndexPath::forRow(0, 2)));
    EXPECT_FALSE(hasHandle(IndexPath::forRow(0, 1)));
    // The banner started off, so three taps give two calls: on, then off. The last tap chooses
    // what is already chosen and reports nothing.
    EXPECT_EQ(blockCalls, (std::vector<bool>{true, false}));

    // The variable was refreshed in the last round, so this is the cell now in use. The row is
    // tapped through its nested table because the short option, chosen last, clips it from view.
    with->tableView()->tapRow(IndexPath::forRow(0, 0));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2HomeSelectBannerViewController>(navigation->topViewController()));
}

TEST_F(HomeCustomizeTest, TheBannerOptionShowsTheBannersTitleAsItChanges) {
    auto customize = F2HomeCustomizeViewController::initWithUserContext(context, app->widgetConfiguration());
    navigation->pushViewController(customize, false);
    customize->loadViewIfNeeded();
    auto& table = *customize->tableView();
    // Lays the table out before reading, so that a reload caused by a title change has taken
    // effect. A missing cell gives a text that no expectation matches.
    const auto bannerText = [&] {
        table.layoutIfNeeded();
        const auto cell = std::dynamic_pointer_cast<F2HomeWithBannerCell>(table.cellForRow(IndexPath::forRow(0, 0)));
        return cell ? cell->text() : std::string("no cell");
    };
    const auto banner = home_test::WidgetWorld::widgetIn(context, "Banner");
    banner->setTitle("first banner");
    app->widgetConfiguration()->setBannerWidget(banner);
    // The option shows the title with each word capitalised, while the widget itself was given it
    // in lower case.
    EXPECT_EQ(bannerText(), "First Banner");
    // A banner names its content once that has loaded: the open screen follows.
    banner->setTitle("inbox of jane");
    // Only the widget's title changed and the configuration was not touched, so the screen has to
    // follow the banner widget as well as the configuration.
    EXPECT_EQ(bannerText(), "Inbox Of Jane");
    const auto next = home_test::WidgetWorld::widgetIn(context, "Next");
    next->setTitle("next one");
    app->widgetConfiguration()->setBannerWidget(next);
    // The replaced banner is still alive and changes its title, but this must not overwrite the
    // text of its successor.
    banner->setTitle("gone");
    EXPECT_EQ(bannerText(), "Next One");
    // After the replacement the screen has to be following the new banner too, not merely have
    // read its title once.
    next->setTitle("renamed");
    EXPECT_EQ(bannerText(), "Renamed");
}
