// The People widget: its identity and the old speed-dial summary it replaces, the address-book rows
// (235 points, in their widget form) rebuilt on every address-book change, and the contact card it
// opens with "Done" on each of its screens, which closes it and deselects the row.
#include <gtest/gtest.h>

#include "platform/dispatch/PoolActivity.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2SearchableSPDLSelector.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/people/ui/App/F2PeopleWidgetMigrationCommandParser.h"
#include "src/people/ui/Widgets/F2PeopleWidget.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using testing_support::ScreenHarness;

// Until no address-book search is on the worker and its answer has reached the main thread.
void settle(ScreenHarness& harness) {
    EXPECT_TRUE(platform::RunLoop::main().runUntil([] {
        const auto pool = platform::dispatch::poolActivity();
        return pool.running == 0 && pool.waiting == 0;
    }, 10));
    for (int i = 0; i < 3; ++i) harness.pump();
}

TEST(PeopleWidgetTest, IdentityAndTheOldSpeedDialSummary) {
    const auto data = F2PeopleWidget::peopleWidgetData();
    EXPECT_EQ(data->app(), "People");
    EXPECT_EQ(data->key(), "People Widget");
    EXPECT_EQ(data->version(), 1);
    ASSERT_TRUE(data->properties());
    EXPECT_EQ(data->properties()->size(), 0u);
    EXPECT_TRUE(F2PeopleWidget::isEqualToPeopleWidgetData(data));
    EXPECT_FALSE(F2PeopleWidget::isEqualToPeopleWidgetData(F2WidgetData::dataWithApp(std::string("People"), std::string("People Widget"), 2)));
    EXPECT_FALSE(F2PeopleWidget::isEqualToPeopleWidgetData(nullptr));
    EXPECT_EQ(F2PeopleWidget::widgetPrototypeFromData(data)->title(), "People");

    F2PeopleWidgetMigrationCommandParser parser(nullptr);
    const struct {
        const char* mnemonic;
        bool migrates;
    } commands[] = {{"SPDL", true}, {"spdl", true}, {"FON", false}, {"TOP", false}};
    for (const auto& c : commands) {
        const auto migrated = parser.widgetDataForCommand(F2Command::createWithMnemonic(c.mnemonic), nullptr);
        EXPECT_EQ(migrated != nullptr, c.migrates) << c.mnemonic;
        if (migrated) {
            EXPECT_TRUE(migrated->isEqual(data));
        }
    }

    // Without a message manager the widget still builds, over no address book.
    auto widget = F2PeopleWidget::initWithData(data, F2UserContext::create({}));
    EXPECT_EQ(widget->contactHandler(), nullptr);
    EXPECT_EQ(widget->title(), "People");
    EXPECT_EQ(widget->subtitle(), "Contacts");
    EXPECT_EQ(widget->preferredHeight(), 60);
}

struct PeopleWidgetScreen : testing::Test {
    void SetUp() override {
        handler->AddOrUpdateContact("C1", R"({"alias":"brown","firstName":"Tom","lastName":"Brown","email":"tb@x.test","uuid":1011})");
        handler->AddOrUpdateContact("C2", R"({"alias":"adams","firstName":"Bea","lastName":"Adams","email":"bea@x.test","uuid":1012})");
        widget = F2PeopleWidget::initWithData(F2PeopleWidget::peopleWidgetData(), context, handler);
        // A column of the home screen.
        panel = platform::ui::View::create({0, 0, 768, 1024});
        host();
        widget->view()->setFrame({0, 0, kColumnWidth, kColumnHeight + F2WidgetController::kHeaderHeight});
        panel->addSubview(widget->view());
        widget->setWidgetView(widget->createWidgetView());
        widget->setWidgetLayout(0, {kColumnWidth, kColumnHeight});
        widget->widgetDidAppear();
        settle(harness);
    }
    virtual void host() { harness.show(panel); }
    ScreenHarness harness{ScreenHarness::Options::pad()};
    std::shared_ptr<F2UserContext> context = F2UserContext::create({});
    std::shared_ptr<MSG::cContactHandler> handler = std::make_shared<MSG::cContactHandler>(nullptr, MSG::UUID(1), nullptr, nullptr, nullptr);
    static constexpr double kColumnWidth = 320;
    static constexpr double kColumnHeight = 500;
    std::shared_ptr<platform::ui::View> panel;
    std::shared_ptr<F2PeopleWidget> widget;
};

TEST_F(PeopleWidgetScreen, RowsFollowTheAddressBook) {
    const auto table = widget->tableView();
    ASSERT_TRUE(table);
    ASSERT_EQ(widget->numberOfRows(*table, 0), 2u);
    EXPECT_EQ(widget->heightForRow(*table, platform::ui::IndexPath::forRow(0, 0)), 235);
    const auto cell = std::dynamic_pointer_cast<F2ContactCellView>(widget->cellForRow(*table, platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->clipsToBounds());
    harness.savePng("people-widget-pad", *widget->view());

    // An address-book change rebuilds the selector and lists every contact again.
    const auto before = widget->dataProvider();
    handler->AddOrUpdateContact("C3", R"({"alias":"cpark","firstName":"Cleo","lastName":"Park","email":"cp@x.test","uuid":1015})");
    handler->NotifyContactsChangedSubscribers();
    settle(harness);
    EXPECT_NE(widget->dataProvider(), before);
    EXPECT_EQ(widget->numberOfRows(*table, 0), 3u);
}

// The widget on the pad's home screen: a column of a screen in the detail place of the split app
// stack, which is where the widget finds the stack it presents the card through.
struct PeopleWidgetOnHome : PeopleWidgetScreen {
    void host() override {
        split = F2AppStackControllerSplit::create(nullptr, context);
        home = std::make_shared<F2ViewController>(context);
        split->setViewController(home, F2AppStackContextDetail, false);
        harness.show(split);
        harness.pump();
        home->addChildViewController(widget);
        home->view()->addSubview(panel);
    }
    // Whether the view is in the window and no ancestor hides it.
    static bool onScreen(const std::shared_ptr<platform::ui::View>& view) {
        if (!view || !view->window()) return false;
        for (auto v = view; v; v = v->superview()) {
            if (v->isHidden() || v->alpha() <= 0) return false;
        }
        return true;
    }
    std::shared_ptr<F2AppStackControllerSplit> split;
    std::shared_ptr<F2ViewController> home;
};

TEST_F(PeopleWidgetOnHome, TheCardHasDoneOnEachScreenAndDoneClosesIt) {
    const auto table = widget->tableView();
    ASSERT_TRUE(table);
    ASSERT_EQ(widget->numberOfRows(*table, 0), 2u);
    const auto row = table->cellForRow(platform::ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(row);
    harness.tap(row);
    harness.pump();
    const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(widget->presentedContactInfo());
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->modalPresentationStyle(), platform::ui::ModalPresentationStyle::PageSheet);
    const auto card = std::dynamic_pointer_cast<F2ContactInfoViewController>(navigation->topViewController());
    ASSERT_TRUE(card);
    // Presented through the stack: the card is on screen over home.
    EXPECT_TRUE(onScreen(card->view()));
    const auto done = card->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title(), "Done");

    // A screen pushed inside the card keeps its back button and has "Done" on the right.
    auto deeper = std::make_shared<F2ViewController>(context);
    navigation->pushViewController(deeper, false);
    harness.pump();
    EXPECT_TRUE(onScreen(deeper->view()));
    EXPECT_FALSE(deeper->navigationItem()->leftBarButtonItem());
    ASSERT_TRUE(deeper->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(deeper->navigationItem()->rightBarButtonItem()->title(), "Done");

    harness.tap("Done");
    harness.advance(1);
    harness.pump();
    EXPECT_FALSE(widget->presentedContactInfo());
    EXPECT_FALSE(onScreen(deeper->view()));
    EXPECT_FALSE(onScreen(card->view()));
    EXPECT_TRUE(onScreen(widget->view()));
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

}  // namespace
