// The management screens over a scripted core: rows, photos and taps through the table
// controller (also at the quote's section 3), the screens on both idioms, the people-id command,
// the segues and the last viewed company.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/company/Management/F2LastViewedCompany.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/company/Management/F2MGMTController.h"
#include "src/company/ui/MGMT/F2MGMTApp.h"
#include "src/company/ui/MGMT/F2MGMTTableViewCell.h"
#include "src/company/ui/MGMT/F2MGMTTableViewController.h"
#include "src/company/ui/MGMT/F2MGMTViewController.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using testing_support::ScreenHarness;

// Answers every fetch at once with the executives it holds.
struct ScriptedCore : F2MGMTCore {
    // The request is noted before the delegate is looked at, so a fetch without a delegate still
    // counts in `asked`. The answer is given inside the call: once `controller->refresh(...)`
    // returns, the list is already there, and tests that build cells directly after it rely on
    // that. An empty `executives` is still answered as a success, which is how the tests get the
    // "no management information" state.
    void fetchExecutives(const std::string& kxid, const std::shared_ptr<F2MGMTCoreDelegate>& delegate) override {
        asked.push_back(kxid);
        if (delegate) delegate->mgmtCoreDidGetExecutives(*this, executives);
    }
    std::vector<std::string> asked;
    std::vector<F2MGMTExecutive> executives;
};

// Notes each photo request and answers none: nothing is cached and the delegate is dropped. Rows
// therefore keep their placeholder for as long as a test likes, and a test that wants a photo to
// arrive calls `photoServiceDidGetPhoto` on the controller itself, with this object as the sender.
struct CountingPhotos : F2MGMTPhotoService {
    void requestPhotoWithPersonID(std::uint32_t id) override { asked.push_back(id); }
    std::shared_ptr<platform::ui::Image> cachedPhotoWithPersonID(std::uint32_t) const override { return nullptr; }
    void setDelegate(std::weak_ptr<F2MGMTPhotoServiceDelegate>) override {}
    std::vector<std::uint32_t> asked;
};

// The order is part of the contract, since tests address people by row: row 1 is Marcus Ellery and
// row 3 is Jonas Whitfield. The dates cover three shapes, month with year, year alone and empty,
// and the empty one belongs to the last row.
std::vector<F2MGMTExecutive> demoExecutives() {
    const char* names[] = {"Ada Brightwater", "Marcus Ellery", "Priya Nandakumar", "Jonas Whitfield"};
    const char* titles[] = {"Chief Executive Officer", "Chief Financial Officer", "Chief Operating Officer", "General Counsel"};
    const char* dates[] = {"08/2011", "05/2014", "2015", ""};
    std::vector<F2MGMTExecutive> list;
    for (int i = 0; i < 4; ++i) {
        F2MGMTExecutive e;
        // Rows 0 to 2 get consecutive ids, so i = 1 gives 14000002. Row 3 gets 3000000001, which
        // is above 2147483647, the largest signed 32-bit value; code that passed the id through a
        // signed int would show it as negative.
        e.mangementRecord.personRecord = {names[i], i == 3 ? 3000000001u : 14000001u + static_cast<std::uint32_t>(i)};
        e.mangementRecord.currentPosition = {titles[i], dates[i]};
        list.push_back(e);
    }
    return list;
}

// The parameter is the idiom: true runs a test on the pad, false on the phone. The core, the photo
// service and the user context come from member initialisers, so they exist before `SetUp` builds
// the harness and the controller.
class ManagementScreenTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        harness_ = std::make_unique<ScreenHarness>(GetParam() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        // The core is filled before anything can fetch, because it answers with whatever it holds
        // at that moment. Executives set after a fetch reach a controller only through another
        // refresh.
        core_->executives = demoExecutives();
        controller_ = F2MGMTController::create("101695", "ABC US Equity", core_, photos_);
    }
    // The harness is reset here and not left to the destructor. As the first member declared it
    // would be destroyed last, after the context, core and photo service; this way it goes while
    // those three still exist, and after the fixture's own hold on the controller is gone.
    void TearDown() override {
        controller_.reset();
        harness_.reset();
    }
    std::string idiom() const { return GetParam() ? "pad" : "phone"; }

    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
    std::shared_ptr<ScriptedCore> core_ = std::make_shared<ScriptedCore>();
    std::shared_ptr<CountingPhotos> photos_ = std::make_shared<CountingPhotos>();
    std::shared_ptr<F2MGMTController> controller_;
};

TEST_P(ManagementScreenTest, TheScreenShowsTheExecutivesAndAsksEachPhotoOnce) {
    auto app = std::make_shared<F2MGMTApp>(context_);
    auto stack = app->appStack();
    harness_->show(stack);
    auto screen = F2MGMTApp::viewControllerWithController(controller_, context_);
    // Making the screen also makes it the controller's delegate. A controller has one delegate at
    // a time, so a second screen or widget over the same controller takes the place of the first;
    // SeeMoreAndBackThenATapShowsTheCard depends on this.
    EXPECT_EQ(controller_->delegate(), std::static_pointer_cast<F2MGMTControllerDelegate>(screen));
    EXPECT_EQ(GetParam(), std::dynamic_pointer_cast<F2MGMTViewControllerPad>(screen) != nullptr);
    screen->setBackButtonTitle("ABC US Equity");
    screen->setBackButtonSegue(F2Segue::segueWithApp(kF2AppNameSecurity));
    // The pad's list is the master column's, as its segues put it (the first executive's card
    // then comes beside it).
    if (GetParam()) stack->pushViewController(screen, F2AppStackContextMaster, false);
    else stack->setOrPushDetailViewController(screen, false);
    harness_->pump();
    // Comparing the whole vector checks two things at once: the company asked for, and that
    // showing the screen led to exactly one fetch. A second fetch would make it {"101695",
    // "101695"}.
    ASSERT_EQ(core_->asked, (std::vector<std::string>{"101695"}));
    // The condition is constantly false, so this is no wait for an event: it keeps the main run
    // loop turning for the full 0.05 and lets work queued there run. The pump after it then brings
    // the screen up to date before rows are counted. The same pair of steps recurs in the tests
    // below.
    platform::RunLoop::main().runUntil([] { return false; }, 0.05);
    harness_->pump();
    auto table = screen->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->numberOfRows(0), 4u);
    EXPECT_EQ(table->rowHeight(), GetParam() ? 80 : 60);
    EXPECT_TRUE(screen->navigationItem()->leftBarButtonItem());
    EXPECT_TRUE(harness_->find(platform::ui::input::ViewQuery::text("Chief Financial Officer")));
    if (GetParam()) {
        EXPECT_TRUE(harness_->find(platform::ui::input::ViewQuery::text("Start Date: 05/2014")));
    }
    harness_->savePng("company_management_" + idiom());
    // Redrawing the rows asks no photo twice.
    table->reloadData();
    harness_->pump();
    // Sorted as a copy, so that equal ids become neighbours and `adjacent_find` can spot a repeat;
    // the order in which rows asked does not matter. No repeat together with a size of 4 means one
    // request for each of the four people, even after the reload above.
    auto asked = photos_->asked;
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(std::adjacent_find(asked.begin(), asked.end()), asked.end());
    EXPECT_EQ(asked.size(), 4u);
}

// The pad's list in the master column: the first executive's card comes beside it, a tap on
// another row puts that one's card there, and the list stays to be gone back to.
TEST_P(ManagementScreenTest, ThePadsListShowsTheChosenCardBesideIt) {
    // The fixture runs each of its tests for both idioms, so the pad-only case has to leave early
    // on the phone. A skip is reported as such and does not count as a pass.
    if (!GetParam()) GTEST_SKIP() << "the phone opens the card through the people command";
    auto app = std::make_shared<F2MGMTApp>(context_);
    auto stack = app->appStack();
    harness_->show(stack);
    auto segue = F2MGMTSegue::segueMasterViewForController(controller_, "ABC US Equity", nullptr);
    segue->setUserContext(context_);
    segue->setAppStack(stack);
    segue->setAnimated(false);
    // `perform()` returns a callable, which is then run with the segue itself as its argument. The
    // user context, the stack and the animation flag are therefore set on the segue beforehand.
    segue->perform()(*segue);
    harness_->pump();
    const auto list = std::dynamic_pointer_cast<F2MGMTViewControllerPad>(stack->topViewControllerForContext(F2AppStackContextMaster));
    ASSERT_TRUE(list);
    // Polls until the detail column's top screen has the wanted title, and yields false if that
    // does not come about, so the caller can assert on it. The null check covers a detail column
    // that is still empty, and `top != list` keeps the list itself from being taken for a card.
    const auto detailTitled = [&](const std::string& title) {
        return harness_->runUntil([&] {
            const auto top = stack->topViewControllerForContext(F2AppStackContextDetail);
            return top && top != list && top->title() == title;
        });
    };
    ASSERT_TRUE(detailTitled("Ada Brightwater"));
    harness_->tap("Marcus Ellery");
    ASSERT_TRUE(detailTitled("Marcus Ellery"));
    // Compares the object, not just its type: a tap that rebuilt the list in the master column
    // would leave a list on screen but fail here.
    EXPECT_EQ(stack->topViewControllerForContext(F2AppStackContextMaster), list);
    EXPECT_TRUE(harness_->find(platform::ui::input::ViewQuery::text("Priya Nandakumar")));
    harness_->savePng("company_management_card_pad");
}

// The generator turns the parameter into the last part of the test's name, so the runs end in
// /Phone (false) and /Pad (true). GoogleTest needs these names to be unique and to consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Idioms, ManagementScreenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pad" : "Phone"; });

// The third argument of `F2MGMTTableViewController::create` is the section of the host table that
// holds the executives. With 3, index path (row 1, section 3) stands for the model's second
// executive, Marcus Ellery. Other sections belong to the host, and a selection there must not
// reach the controller.
TEST(ManagementTableTest, RowsOfASectionAtAnOffset) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto core = std::make_shared<ScriptedCore>();
    core->executives = demoExecutives();
    auto controller = F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>());
    // The refresh comes before the picker becomes the delegate. The core answers at once, so the
    // list is complete here and the picker hears nothing of the loading.
    controller->refresh(false);
    struct Picker : F2MGMTControllerDelegate {
        void onExecutiveSelected(const std::shared_ptr<F2MGMTExecutiveWithPhoto>& e) override { picked.push_back(e->executive().personId()); }
        std::vector<std::uint32_t> picked;
    };
    auto picker = std::make_shared<Picker>();
    controller->setDelegate(picker);
    auto table = F2TableView::create({0, 0, 320, 480}, platform::ui::TableViewStyle::Plain);
    auto rows = F2MGMTTableViewController::create(controller, table, 3);
    auto cell = rows->cellForRow(*table, platform::ui::IndexPath::forRow(1, 3));
    EXPECT_EQ(cell->textLabel()->text(), "Marcus Ellery");
    EXPECT_EQ(cell->detailTextLabel()->text(), "Chief Financial Officer");
    rows->didSelectRow(platform::ui::IndexPath::forRow(3, 3));
    rows->didSelectRow(platform::ui::IndexPath::forRow(0, 2));  // another section of the host table
    // One entry for two calls: row 3 of section 3 is Jonas Whitfield with id 3000000001, while the
    // call for section 2 is dropped. Had the section been ignored, 14000001 would follow as a
    // second entry.
    EXPECT_EQ(picker->picked, (std::vector<std::uint32_t>{3000000001u}));
    // People ids above 2^31 stay positive in the card's command.
    EXPECT_EQ(F2MGMTViewController::commandTextForPeopleId(3000000001u), "KXDP 3000000001");
}

// The segues over a user with a key-value store: a company segue remembers its company (not one
// without a parse key), and the launch segue opens the one remembered, else the default.
TEST(ManagementAppTest, SeguesAndTheLastViewedCompany) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    constexpr std::int64_t kOwner = 4812;
    auto keys = Tarvo::Key::Store::create(kOwner);
    // The key store is unlocked before the key-value store is built on it, and the assertion stops
    // the test here if that fails, as everything below reads or writes through that store.
    ASSERT_TRUE(keys->unlock());
    auto store = F2KeyValueStore::create(keys);
    auto services = std::make_shared<KXAUserServiceRegistry>();
    services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", store, {}));
    auto context = F2UserContext::create({.userServices = services});
    // The context is given only the registry; that it returns this very store shows that it finds
    // it through the registered service. The app and its segues get the store by the same route,
    // so the later checks on the remembered company look at the same data.
    ASSERT_EQ(context->keyValueStore(), store);
    // Type 1 is the one accepted here; 0 and 2 are its neighbours and rule out a test such as "at
    // least 1" or "not zero".
    EXPECT_TRUE(F2MGMTApp::isSecurityTypeSupported(1));
    EXPECT_FALSE(F2MGMTApp::isSecurityTypeSupported(0));
    EXPECT_FALSE(F2MGMTApp::isSecurityTypeSupported(2));

    auto app = std::make_shared<F2MGMTApp>(context);
    auto stack = app->appStack();
    harness.show(stack);
    // Runs a segue on the one stack and returns the management screen it left on top. The master
    // context is asked first, and the stack's plain top is the fallback when that has none. Any
    // other kind of screen turns into null in the cast, which the callers' assertions catch. Its
    // local `top` ends with the call, so the returned pointer is the only reference a caller is
    // left with; the use counts checked below depend on that.
    auto run = [&](const std::shared_ptr<F2Segue>& segue) {
        segue->setUserContext(context);
        segue->setAppStack(stack);
        segue->perform()(*segue);
        harness.pump();
        // Spelled out: g++ 12 releases a class-type operand of `a ?: b` twice.
        auto top = stack->topViewControllerForContext(F2AppStackContextMaster);
        if (!top) top = stack->topViewController();
        return std::dynamic_pointer_cast<F2MGMTViewController>(top);
    };
    // Nothing stored: the default company, its parse key on the back button.
    auto first = run(F2MGMTSegue::launchSegue());
    ASSERT_TRUE(first && first->viewModel());
    EXPECT_EQ(first->viewModel()->kxid(), "101695");
    EXPECT_EQ(first->backButtonTitle(), "AAPL US Equity");
    // The check goes to the store and not to the screen: showing the default company must not turn
    // it into a remembered one, or a launch could no longer tell "nothing viewed yet" from a real
    // choice.
    EXPECT_TRUE(F2LastViewedCompany::create(store)->kxid().empty()) << "the launch segue remembers nothing";

    // A company segue shows that company on the stack it runs on.
    auto shown = run(F2MGMTSegue::segueForCompany("555", "ABC US Equity"));
    ASSERT_TRUE(shown && shown->viewModel());
    EXPECT_EQ(shown->viewModel()->kxid(), "555");
    EXPECT_TRUE(shown->backButtonTitle().empty());

    // Another company, then the launch segue again: that company, and the screens the stack lets
    // go of are released once, whoever else still holds them.
    auto second = run(F2MGMTSegue::segueForCompany("556", "XYZ US Equity"));
    ASSERT_TRUE(second && second->viewModel());
    EXPECT_EQ(second->viewModel()->kxid(), "556");
    // The result is dropped on purpose of the sequence: 557 is the latest company shown, yet the
    // launch segue after it must open 556, the latest one that had a parse key.
    run(F2MGMTSegue::segueForCompany("557", ""));  // no parse key: not remembered
    auto again = run(F2MGMTSegue::launchSegue());
    ASSERT_TRUE(again && again->viewModel());
    // The launch segue builds a new screen for the remembered company and does not bring the
    // earlier one back, even though both show 556.
    EXPECT_NE(again, second);
    EXPECT_EQ(again->viewModel()->kxid(), "556");
    EXPECT_EQ(again->backButtonTitle(), "XYZ US Equity");
    // A count of 1 means that the local variable is the sole owner left, so the stack has let go
    // of the screen. A count of 2 or more would mean that something still holds a replaced screen.
    EXPECT_EQ(second.use_count(), 1);
    EXPECT_EQ(shown.use_count(), 1);

    // An executive's biography: the people app's card segue, shown over what the stack holds.
    const auto bio = F2MGMTBIOSegue::bioSegueWithPeopleId(14000002u, "Marcus Ellery");
    ASSERT_TRUE(bio);
    EXPECT_EQ(bio->defaultApp(), kF2AppNamePeople);
    bio->setUserContext(context);
    bio->setAppStack(stack);
    // Without animation the card is in place after a single pump, so the stack's top can be read
    // straight away.
    bio->setAnimated(false);
    bio->perform()(*bio);
    harness.pump();
    const auto card = std::dynamic_pointer_cast<F2ContactInfoViewController>(stack->topViewController());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title(), "Marcus Ellery");
    // The card is the top screen, so the management screen has to be looked for further down the
    // detail context. A segue that first popped to the root would have removed it from this list.
    const auto under = stack->viewControllersForContext(F2AppStackContextDetail);
    EXPECT_NE(std::find(under.begin(), under.end(), std::static_pointer_cast<platform::ui::ViewController>(again)), under.end())
        << "no pop to the root";

    // The test's own references to everything that uses the store are dropped before the stored
    // data is wiped. `kOwner` is the owner the key store was made for, so the databases removed
    // are this test's own and no remembered company is left for a later test to find.
    stack.reset();
    app.reset();
    context.reset();
    services.reset();
    store.reset();
    F2KeyValueStore::wipeData();
    F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
}

}  // namespace

#include "platform/ui/View.h"
#include "src/company/ui/MGMT/F2MGMTListWidget.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Widgets/F2ModalTextTableWidgetView.h"
#include "src/home/ui/Widgets/F2WidgetModalTextView.h"
#include "src/home/ui/Widgets/F2RotatingWidgetContainer.h"

namespace {

// Follows a widget from its stored data to its rows: which data it accepts, what it does without a
// company, how it looks with an empty answer, and how it looks with four executives.
TEST(ManagementWidgetTest, DataPanelAndLoadingOnce) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    harness.checkLabelLayout();
    auto context = F2UserContext::create({});
    auto data = F2MGMTListWidget::widgetDataWithCompany("101695", "ABC US Equity");
    EXPECT_TRUE(F2MGMTListWidget::isMyWidgetData(data));
    // Each of these two differs from accepted data in one respect: the first in its number (2 and
    // not 1), the second in its app. The name alone is thus not enough for a match.
    EXPECT_FALSE(F2MGMTListWidget::isMyWidgetData(F2WidgetData::dataWithApp(std::string("MGMT"), std::string("MGMT List Widget"), 2)));
    EXPECT_FALSE(F2MGMTListWidget::isMyWidgetData(F2WidgetData::dataWithApp(std::string("Quote"), std::string("MGMT List Widget"), 1)));
    // An empty parse key leaves the company out altogether: the properties exist but hold nothing,
    // not even the kxid that was passed in.
    auto bare = F2MGMTListWidget::widgetDataWithCompany("101695", "");
    ASSERT_TRUE(bare->properties());
    EXPECT_EQ(bare->properties()->size(), 0u);
    // A widget made from such data has no company and never loads.
    auto nobody = F2MGMTListWidget::create(bare, context);
    EXPECT_TRUE(nobody->controller()->kxid().empty());
    // Even a forced refresh must stop before the fetch when there is no company. The four checks
    // around it tell this state apart from a load under way, a finished load and a failed one.
    nobody->refreshWidget(true);
    EXPECT_FALSE(nobody->controller()->isLoading());
    EXPECT_FALSE(nobody->controller()->executivesListModel());
    EXPECT_FALSE(nobody->controller()->error()) << "nothing was asked, so nothing failed";

    auto core = std::make_shared<ScriptedCore>();
    auto controller = F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>());
    auto widget = F2MGMTListWidget::create(data, context, controller);
    auto panel = platform::ui::View::create({0, 0, 768, 1024});
    harness.show(panel);
    // The frame is the header's height plus 147 points, so the content under the header gets 147
    // points, the height the pad quote's strip also uses.
    widget->view()->setFrame({0, 0, 768, 147 + F2WidgetController::kHeaderHeight});
    panel->addSubview(widget->view());
    widget->setWidgetView(widget->createWidgetView());
    widget->widgetDidAppear();
    widget->widgetDidAppear();
    // Two appearances but one fetch, although the answer was empty. An empty list counts as
    // loaded; otherwise a company without executives would be asked for again each time its panel
    // came on screen.
    EXPECT_EQ(core->asked.size(), 1u);
    // No executives: the panel says so (and "GO" opens nothing: SeeMoreAndBackThenATapShowsTheCard).
    EXPECT_TRUE(harness.find(platform::ui::input::ViewQuery::text("No management information found")));
    harness.savePng("company_management_widget_error_pad", *widget->view());

    core->executives = demoExecutives();
    // A second controller over the same core, because the first one already has its empty answer.
    // As this one has loaded nothing yet, the unforced refresh below is enough to make it fetch.
    auto full = F2MGMTListWidget::create(data, context, F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>()));
    full->view()->setFrame({0, 0, 768, 147 + F2WidgetController::kHeaderHeight});
    panel->addSubview(full->view());
    full->setWidgetView(full->createWidgetView());
    full->refreshWidget(false);
    platform::RunLoop::main().runUntil([] { return false; }, 0.05);
    harness.pump();
    EXPECT_EQ(full->tableView()->numberOfRows(0), 4u);
    harness.savePng("company_management_widget_pad", *full->view());
}

// On the pad quote the panel runs as a strip of columns, 147 points high: each executive's name,
// title and start date have room to be read beside the photo, wrapped rather than cut.
TEST(ManagementWidgetTest, TheQuoteStripShowsNamesTitlesAndDatesWhole) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    harness.checkLabelLayout();
    auto context = F2UserContext::create({});
    auto core = std::make_shared<ScriptedCore>();
    core->executives = demoExecutives();
    // Row 1 gets a title more than twice as long as its usual "Chief Financial Officer", so that
    // the strip is laid out, and its picture saved, with one title that needs several lines next
    // to short ones.
    core->executives[1].mangementRecord.currentPosition.title = "Executive Vice President and Chief Financial Officer";
    auto widget = F2MGMTListWidget::create(F2MGMTListWidget::widgetDataWithCompany("101695", "ABC US Equity"), context,
                                           F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>()));
    auto container = F2RotatingWidgetContainer::create(context);
    container->setWidget(widget);
    auto panel = platform::ui::View::create({0, 0, 768, 1024});
    panel->setBackgroundColor(platform::ui::Color::black());
    harness.show(panel);
    panel->addSubview(container->view());
    container->setWidgetLayout(1, {0, 200, 768, 147});
    widget->widgetDidAppear();
    harness.pump();
    ASSERT_EQ(widget->tableView()->numberOfRows(0), 4u);
    for (const char* text : {"Ada Brightwater", "Chief Executive Officer", "Start Date: 08/2011", "Priya Nandakumar"}) {
        const auto label = harness.require<platform::ui::Label>(platform::ui::input::ViewQuery::text(text));
        // Finding the text says only that a label carries it; a label squeezed to a sliver by the
        // photo would be found too. The width of at least 100 points is what shows that there is
        // room to read it.
        EXPECT_GE(label->bounds().width(), 100) << text;
    }
    harness.savePng("company_management_strip_pad");
}

}  // namespace

#include "src/company/Management/F2MGMTViewModel.h"
#include "src/company/ui/MGMT/F2MGMTTableViewControllerWidget.h"
#include "src/company/ui/MGMT/F2MGMTWidgetView.h"

namespace {

// A view model that is not the management controller: the table needs only what the view model
// offers, and its requests reach whichever view model it was given.
class RecordingViewModel : public platform::Object, public F2MGMTViewModel {
public:
    void didSelectExecutiveAtPosition(F2ListPosition position) override { selected.push_back(position); }
    void requestPhotoForExecutive(std::uint32_t personId) override { photosAsked.push_back(personId); }
    void refresh(bool force) override { refreshed.push_back(force); }
    // Returns a reference to the public member, which is null until the test assigns a list. The
    // getters here hand out members and not temporaries, as the interface returns references that
    // have to outlive the call.
    const std::shared_ptr<F2MGMTListModel>& executivesListModel() const override { return list; }
    const std::optional<platform::Error>& error() const override { return error_; }
    const std::string& kxid() const override { return kxid_; }
    const std::string& parseKey() const override { return parseKey_; }
    bool isLoading() const override { return false; }
    platform::KeyValueObservable& keyValueObservable() override { return observable_; }

    std::shared_ptr<F2MGMTListModel> list;
    std::vector<F2ListPosition> selected;
    std::vector<std::uint32_t> photosAsked;
    std::vector<bool> refreshed;

private:
    std::optional<platform::Error> error_;
    std::string kxid_ = "101695", parseKey_ = "ABC US Equity";
    platform::KeyValueObservable observable_;
};

TEST(ManagementTableTest, AnyViewModelFeedsTheRowsAndHearsTheirRequests) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto viewModel = std::make_shared<RecordingViewModel>();
    std::vector<std::shared_ptr<F2MGMTExecutiveWithPhoto>> rows;
    for (const auto& executive : demoExecutives()) rows.push_back(std::make_shared<F2MGMTExecutiveWithPhoto>(executive, nullptr));
    // Any image that is not null counts as a photo, so the placeholder picture itself serves. Row
    // 2 now has one before its cell is built, and its id, 14000003, must be missing from the
    // requests.
    rows[2]->setPhoto(platform::ui::Image::named(F2MGMTTableViewController::kPlaceholder));
    viewModel->list = std::make_shared<F2MGMTListModel>(rows);
    auto table = F2TableView::create({0, 0, 320, 480}, platform::ui::TableViewStyle::Plain);
    auto controller = F2MGMTTableViewController::create(viewModel, table, 1);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto cell = controller->cellForRow(*table, platform::ui::IndexPath::forRow(row, 1));
        EXPECT_EQ(cell->textLabel()->text(), rows[row]->executive().mangementRecord.personRecord.name);
    }
    // The rows are built in order, so the ids appear in row order: 14000001, 14000002, then
    // 3000000001 for row 3. The request is made while a cell is being built, which is why building
    // the cells by hand is enough to trigger it.
    EXPECT_EQ(viewModel->photosAsked, (std::vector<std::uint32_t>{14000001u, 14000002u, 3000000001u})) << "only rows without a photo";
    controller->didSelectRow(platform::ui::IndexPath::forRow(2, 1));
    controller->didSelectRow(platform::ui::IndexPath::forRow(0, 0));  // a section above the offset
    ASSERT_EQ(viewModel->selected.size(), 1u);
    // With the offset 1, index path (row 2, section 1) becomes list position section 1 - 1 = 0,
    // row 2. Section 0 lies before the offset, where the same subtraction would go below zero, so
    // that selection has to be dropped before it is converted.
    EXPECT_EQ(viewModel->selected[0], F2ListPositionMake(0, 2));
}

// Both controllers share one model and one table, so any difference between their cells comes from
// the controller's kind. On the pad the two use different cell classes; on the phone both use the
// plain cell and differ in the reuse identifier alone.
TEST(ManagementTableTest, TheWidgetKindDiffersOnlyInItsCells) {
    for (const bool pad : {false, true}) {
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        auto core = std::make_shared<ScriptedCore>();
        core->executives = demoExecutives();
        auto controller = F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>());
        controller->refresh(false);
        auto table = F2TableView::create({0, 0, 320, 480}, platform::ui::TableViewStyle::Plain);
        auto screens = F2MGMTTableViewController::create(controller, table, 0);
        auto widget = F2MGMTTableViewControllerWidget::create(controller, table, 0);
        const auto index = platform::ui::IndexPath::forRow(1, 0);
        const auto screenCell = screens->cellForRow(*table, index);
        const auto widgetCell = widget->cellForRow(*table, index);
        const std::string idiom = pad ? "pad" : "phone";
        EXPECT_EQ(screenCell->reuseIdentifier(), "F2MGMTViewControllerCell") << idiom;
        // The identifiers differ on the phone too. Cells are reused by identifier, so a shared one
        // would let a table hand a cell set up for the screen to the widget, or the reverse.
        EXPECT_EQ(widgetCell->reuseIdentifier(), "F2MGMTWidgetCell") << idiom;
        EXPECT_EQ(widgetCell->textLabel()->text(), screenCell->textLabel()->text()) << idiom;
        // Compared with `pad` in place of a plain true, so the one line demands the widget cell on
        // the pad and rules it out on the phone.
        EXPECT_EQ(std::dynamic_pointer_cast<F2MGMTTableViewCellWidget>(widgetCell) != nullptr, pad) << idiom;
        EXPECT_EQ(std::dynamic_pointer_cast<F2MGMTTableViewCellWidget>(screenCell), nullptr) << idiom;
        EXPECT_EQ(std::dynamic_pointer_cast<F2MGMTTableViewCellPad>(screenCell) != nullptr, pad) << idiom;
        if (!pad) {
            EXPECT_TRUE(std::dynamic_pointer_cast<F2MGMTTableViewCell>(widgetCell)) << "the phone's one cell";
        }
    }
}

TEST(ManagementWidgetTest, TheWidgetsViewCoversItsTableWithTheErrorOnly) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto context = F2UserContext::create({});
    auto core = std::make_shared<ScriptedCore>();
    auto widget = F2MGMTListWidget::create(F2MGMTListWidget::widgetDataWithCompany("101695", "ABC US Equity"), context,
                                           F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2MGMTTableViewControllerWidget>(widget->tableViewController()));
    // The view is made by hand and kept, so its state can be read before it is installed. The same
    // object goes to `setWidgetView` below, and the later checks therefore look at the view that
    // is on screen.
    auto view = std::dynamic_pointer_cast<F2MGMTWidgetView>(widget->createWidgetView());
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->modalView());
    EXPECT_TRUE(view->modalView()->isHidden()) << "hidden until an error";
    EXPECT_EQ(view->modalView()->superview(), view);
    EXPECT_EQ(view->modalView()->frame(), view->bounds());
    EXPECT_EQ(view->tableView()->separatorStyle(), platform::ui::TableViewCellSeparatorStyle::SingleLineEtched);

    auto panel = platform::ui::View::create({0, 0, 768, 1024});
    harness.show(panel);
    widget->view()->setFrame({0, 0, 768, 147 + F2WidgetController::kHeaderHeight});
    panel->addSubview(widget->view());
    widget->setWidgetView(view);
    widget->widgetDidAppear();  // no executives: the error over the table
    harness.pump();
    EXPECT_FALSE(view->modalView()->isHidden());
    // The view has been given its real size since the first comparison. Equal again means that the
    // error view follows its parent and does not keep the size it was created with, which would
    // leave part of the table showing.
    EXPECT_EQ(view->modalView()->frame(), view->bounds()) << "as large as the view it covers";
}

}  // namespace

#include "src/company/ui/KXACompanyModule.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/core/KXAModuleRegistry.h"

namespace {

// The pad's management panel is for the quote line's company and for the quote's ticker as its
// screen shows it, not for another parse key the quote line names.
TEST(ManagementWidgetTest, ThePadsPanelIsForTheQuotesTicker) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto context = F2UserContext::create({});
    KXAModuleRegistry modules;
    // Registering the company module is what fills the quote's panel slot; the slot is then called
    // as the quote would call it, with the context and the model. The slots are static, so they
    // outlive `modules` and have to be emptied at the end of the test.
    registerCompanyModule(modules);
    const auto& management = F2QuoteViewControllerPad::panelSlots().management;
    ASSERT_TRUE(management);
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    // The quote was opened as "ABC US Equity", but the answer names "ABC UN Equity" for the same
    // company. The two keys differ deliberately: the panel must take the kxid 555 from the answer
    // and the parse key from the ticker. With equal keys a mix-up would go unseen.
    const auto identity =
        platform::Value::dictionary({{"kxidCompany", platform::Value("555")}, {"parseKey", platform::Value("ABC UN Equity")}});
    const auto body = platform::Value::dictionary({{"rcode", platform::Value(0)}, {"securityIdentity", identity}});
    auto core = F2QuoteLineCore::create(nullptr, model->securityTickerString());
    model->quoteLineCoreDidGetDataModel(*core, F2QuoteLineDataModel::create(&body), std::nullopt);
    // A precondition, not the result under test: it proves that the model has taken in the answer
    // and that the other parse key really was there to be picked wrongly.
    ASSERT_EQ(model->normalisedTicker(), "ABC UN Equity");
    auto widget = std::dynamic_pointer_cast<F2MGMTListWidget>(management(context, *model));
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->controller()->kxid(), "555");
    EXPECT_EQ(widget->controller()->parseKey(), "ABC US Equity");
    // Empties both sets of static slots, so that tests run later in the same process do not find
    // the company module's entries in them.
    F2QuoteNewsSectionController::setSlots({});
    F2QuoteViewControllerPad::setPanelSlots({});
}

}  // namespace

namespace {

// The rows as laid out on each idiom: name and title (and on the pad the start date) centred as
// one block beside a photo as tall as the block; the pad's list carries the management widget's
// data for its company, never offers the add-widget button and highlights rows on its own.
TEST(ManagementCellsTest, RowsAreCentredBesideAPhotoAsTallAsTheirTexts) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        auto context = F2UserContext::create({});
        auto core = std::make_shared<ScriptedCore>();
        core->executives = demoExecutives();
        auto controller = F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>());
        auto app = std::make_shared<F2MGMTApp>(context);
        auto stack = app->appStack();
        harness.show(stack);
        auto screen = F2MGMTApp::viewControllerWithController(controller, context);
        if (pad) stack->pushViewController(screen, F2AppStackContextMaster, false);
        else stack->setOrPushDetailViewController(screen, false);
        harness.pump();
        platform::RunLoop::main().runUntil([] { return false; }, 0.05);
        harness.pump();
        const auto table = screen->tableView();
        ASSERT_TRUE(table && table->numberOfRows(0) == 4u);
        const auto cell = table->cellForRow(platform::ui::IndexPath::forRow(1, 0));
        ASSERT_TRUE(cell);
        // Frames are set during layout, so any pending layout is carried out before they are read.
        cell->layoutIfNeeded();
        const auto image = cell->imageView()->frame();
        const auto text = cell->textLabel()->frame();
        const auto detail = cell->detailTextLabel()->frame();
        std::vector<platform::ui::Rect> texts{text, detail};
        // The spaces between the texts from top to bottom: 8 between name and title, and on the
        // pad another 6 between title and start date. There is one gap fewer than there are texts,
        // which the loop below relies on when it reads `gaps[i - 1]`.
        std::vector<double> gaps{8};
        if (pad) {
            const auto padCell = std::dynamic_pointer_cast<F2MGMTTableViewCellPad>(cell);
            ASSERT_TRUE(padCell);
            texts.push_back(padCell->dateLabel()->frame());
            gaps.push_back(6);
        }
        // The block is the sum of the text heights and the gaps. For instance, a phone row with
        // texts 18 and 14 high has a block of 18 + 14 + 8 = 40: the name starts at (60 - 40) / 2 =
        // 10, the title at 10 + 18 + 8 = 36, the photo is {15, 10, 40, 40}, and both texts begin
        // at x = 15 + 40 + 10 = 65.
        double block = 0;
        for (const auto& r : texts) block += r.height();
        for (const double g : gaps) block += g;
        const double rowHeight = pad ? 80 : 60;
        // Measured from the cell's real text heights, so the check holds for whatever font is in
        // use. The small tolerance is for rounding in the sums.
        EXPECT_NEAR(text.y(), (rowHeight - block) / 2, 0.01);
        for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_NEAR(texts[i].y(), texts[i - 1].maxY() + gaps[i - 1], 0.01) << i;
        EXPECT_EQ(image, (platform::ui::Rect{15, text.y(), block, block}));
        for (const auto& r : texts) EXPECT_EQ(r.x(), image.maxX() + 10);
        harness.savePng(std::string("company_management_rows_") + (pad ? "pad" : "phone"));

        const auto item = screen->stackItem();
        // On the phone the expected value is false, so these two lines also check that the pad's
        // settings do not leak into the phone's list.
        EXPECT_EQ(item->alwaysHidesAddWidgetButton(), pad);
        EXPECT_EQ(table->independantHighlightColorEnabled(), pad);
        if (pad) {
            ASSERT_TRUE(item->widgetData() && item->widgetData()->properties());
            const auto& properties = *item->widgetData()->properties();
            EXPECT_EQ(properties[F2MGMTListWidget::kKxidProperty].stringValue(), "101695");
            EXPECT_EQ(properties[F2MGMTListWidget::kParseKeyProperty].stringValue(), "ABC US Equity");
        }
    }
}

}  // namespace

namespace {

// A host table with the management rows in its section 3, as the security quote shows them.
struct HostRows : platform::ui::TableViewDataSource {
    std::size_t numberOfSections(platform::ui::TableView&) override { return 4; }
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t section) override { return section == 3 ? 4 : 1; }
    // Passes the index path on unchanged: `rows` was created with the offset 3 and does the
    // conversion to list positions itself. Subtracting the section here as well would shift it
    // twice.
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, const platform::ui::IndexPath& at) override {
        if (at.section() == 3) return rows->cellForRow(table, at);
        return platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, "host");
    }
    // Has to be set before the table gets this object as its data source, since section 3
    // dereferences it without a check.
    std::shared_ptr<F2MGMTTableViewController> rows;
};

// A photo that arrives for list position (0, 2) redraws row 2 of the host's section 3, and no
// other row; a row without a photo keeps the placeholder.
TEST(ManagementTableTest, APhotoRedrawsItsRowAtTheOffset) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto core = std::make_shared<ScriptedCore>();
    core->executives = demoExecutives();
    auto photos = std::make_shared<CountingPhotos>();
    auto controller = F2MGMTController::create("101695", "ABC US Equity", core, photos);
    controller->refresh(false);
    auto table = F2TableView::create({0, 0, 320, 480}, platform::ui::TableViewStyle::Plain);
    // Fixes the geometry so that the rows asked for below are visible: with no headers, sections 0
    // to 2 take 3 x 60 = 180 points, so row 2 of section 3 spans 300 to 360 of the table's 480.
    table->setRowHeight(60);
    auto host = std::make_shared<HostRows>();
    host->rows = F2MGMTTableViewController::create(controller, table, 3);
    table->setDataSource(host);
    harness.show(std::static_pointer_cast<platform::ui::View>(table));
    platform::RunLoop::main().runUntil([] { return false; }, 0.05);
    harness.pump();
    // Asks the table for the cell afresh each time. A redraw may put another cell in the row, so
    // one kept from before the photo could show an outdated picture.
    const auto shown = [&](std::size_t row) { return table->cellForRow(platform::ui::IndexPath::forRow(row, 3)); };
    ASSERT_TRUE(shown(2) && shown(1));
    EXPECT_EQ(shown(2)->textLabel()->text(), "Priya Nandakumar");
    const auto placeholder = shown(2)->imageView()->image();
    ASSERT_TRUE(placeholder);

    const auto photo = platform::ui::Image::create(8, 8);
    // Delivered by hand, as the counting service sends nothing. 14000003 is the third executive,
    // list position (0, 2), and the offset 3 makes that row 2 of section 3. The checks follow
    // without a pump, so the redraw has to happen within this call.
    controller->photoServiceDidGetPhoto(*photos, photo, 14000003u);
    EXPECT_EQ(shown(2)->imageView()->image(), photo);
    EXPECT_EQ(shown(1)->imageView()->image(), placeholder);
}

// The back button needs both its title and its segue; the pad's last row reads "Start Date: "
// for an empty date; a phone row whose command has no segue opens nothing and only clears the
// title until the screen appears again.
TEST(ManagementScreenEdgesTest, BackButtonEmptyDateAndACommandWithoutSegue) {
    struct Case {
        const char* title;
        bool segue;
        bool button;
    };
    // The first case has both halves of the back button and is the one expected to show it; the
    // other two each lack one half. The tap further down is tried in the first case alone, as it
    // has nothing to do with the button.
    for (const Case& c : {Case{"ABC US Equity", true, true}, Case{"", true, false}, Case{"ABC US Equity", false, false}}) {
        ScreenHarness harness(ScreenHarness::Options::phone());
        auto context = F2UserContext::create({});
        auto core = std::make_shared<ScriptedCore>();
        core->executives = demoExecutives();
        auto controller = F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>());
        auto app = std::make_shared<F2MGMTApp>(context);
        auto stack = app->appStack();
        harness.show(stack);
        auto screen = F2MGMTApp::viewControllerWithController(controller, context);
        screen->setBackButtonTitle(c.title);
        if (c.segue) screen->setBackButtonSegue(F2Segue::segueWithApp(kF2AppNameSecurity));
        stack->setOrPushDetailViewController(screen, false);
        harness.pump();
        platform::RunLoop::main().runUntil([] { return false; }, 0.05);
        harness.pump();
        EXPECT_EQ(static_cast<bool>(screen->navigationItem()->leftBarButtonItem()), c.button) << c.title << c.segue;
        if (!c.button) continue;
        // No people function in this user's commands: "KXDP <id>" has no segue.
        harness.tap("Marcus Ellery");
        harness.pump();
        EXPECT_EQ(screen->title(), "");
        EXPECT_EQ(stack->topViewController(), std::static_pointer_cast<platform::ui::ViewController>(screen));
        // Called directly to stand for the screen coming back, for example after a card above it
        // is closed. The title is restored at this point and not as soon as the command turns out
        // to lead nowhere.
        screen->viewWillAppear(false);
        EXPECT_EQ(screen->title(), "Management");
    }

    ScreenHarness harness(ScreenHarness::Options::pad());
    auto table = F2TableView::create({0, 0, 320, 480}, platform::ui::TableViewStyle::Plain);
    auto core = std::make_shared<ScriptedCore>();
    core->executives = demoExecutives();
    auto controller = F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>());
    controller->refresh(false);
    auto rows = F2MGMTTableViewController::create(controller, table, 0);
    // Row 3 is the executive with the empty date. The prefix is expected even so, with its
    // trailing space and nothing after it.
    const auto last = std::dynamic_pointer_cast<F2MGMTTableViewCellPad>(rows->cellForRow(*table, platform::ui::IndexPath::forRow(3, 0)));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->dateLabel()->text(), "Start Date: ");
}

// A pad list still empty when it comes on screen says so in the log and opens no card; the list
// that comes later selects nothing by itself.
TEST(ManagementScreenEdgesTest, AnEmptyPadListOpensNoCard) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    kxConsole_resetForTesting();
    platform::Value level = platform::Value::dictionary();
    // The console level is set to let warnings through, and file logging is turned off, so the
    // test reads the message from the tap and writes no log file.
    level["stdoutLevel"] = "WARN";
    level["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(platform::Value::dictionary({{"FRAMEWORK", level}}));
    std::vector<std::string> lines;
    kxConsole_installTap([&lines](LogLevelType, const std::string& text) { lines.push_back(text); });
    // The tap holds a reference to `lines`, so it must be gone before `lines` is. Locals are
    // destroyed in reverse order and `untap` is declared after `lines`, hence its destructor runs
    // first, whichever way the test is left. It also undoes the level override for the tests that
    // follow.
    struct Untap {
        ~Untap() {
            kxConsole_installTap(KXConsoleTap());
            kxConsole_resetForTesting();
        }
    } untap;

    auto context = F2UserContext::create({});
    auto core = std::make_shared<ScriptedCore>();  // answers with no executives
    auto controller = F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>());
    auto app = std::make_shared<F2MGMTApp>(context);
    auto stack = app->appStack();
    harness.show(stack);
    auto screen = F2MGMTApp::viewControllerWithController(controller, context);
    stack->pushViewController(screen, F2AppStackContextMaster, false);
    harness.pump();
    platform::RunLoop::main().runUntil([] { return false; }, 0.05);
    harness.pump();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("onExecutiveSelected called with nil") != std::string::npos;
    }));
    EXPECT_EQ(stack->topViewControllerForContext(F2AppStackContextDetail), nullptr);

    core->executives = demoExecutives();
    // Forced, because the controller has already had an answer, if an empty one. The four rows
    // arrive while the list is on screen, and the detail column must stay empty: opening the first
    // card belongs to the list's appearance and not to each load.
    controller->refresh(true);
    platform::RunLoop::main().runUntil([] { return false; }, 0.05);
    harness.pump();
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 4u);
    EXPECT_EQ(stack->topViewControllerForContext(F2AppStackContextDetail), nullptr);
}

}  // namespace

namespace {

// A core whose next answer is a failure when told so.
struct FailingOnceCore : ScriptedCore {
    void fetchExecutives(const std::string& kxid, const std::shared_ptr<F2MGMTCoreDelegate>& delegate) override {
        asked.push_back(kxid);
        if (!delegate) return;
        if (fail) delegate->mgmtCoreDidGetErrorResponse(*this, platform::Error("TestDomain", 2));
        else delegate->mgmtCoreDidGetExecutives(*this, executives);
        // Cleared after the answer, so one `fail = true` covers one fetch and the next succeeds
        // without the test touching it. A fetch without a delegate returns earlier and leaves the
        // flag set.
        fail = false;
    }
    bool fail = false;
};

// Two rows of one person: the photo goes to the first only. A failure after a load keeps its rows;
// a later load keeps the error. A photo for a person no longer listed is dropped, and one for the
// replaced list's rows does not reach the new list's rows of other people.
TEST(ManagementControllerEdgesTest, DuplicatesErrorsAndPhotosAfterAReplacedList) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto core = std::make_shared<FailingOnceCore>();
    core->executives = demoExecutives();
    // Row 2 takes over row 0's id, so the list has four rows but three different people. A photo
    // is matched by person id, and this makes two rows match.
    core->executives[2].mangementRecord.personRecord.personId = core->executives[0].personId();
    auto photos = std::make_shared<CountingPhotos>();
    auto controller = F2MGMTController::create("101695", "ABC US Equity", core, photos);
    controller->refresh(false);
    platform::RunLoop::main().runUntil([] { return false; }, 0.05);
    // Kept as a shared pointer for the whole test: it is compared by identity with what the
    // controller holds later, and its rows are looked at again after the controller has replaced
    // it.
    const auto list = controller->executivesListModel();
    ASSERT_TRUE(list);
    const auto photo = platform::ui::Image::create(4, 4);
    controller->photoServiceDidGetPhoto(*photos, photo, core->executives[0].personId());
    EXPECT_EQ(list->executiveAt(0)->photo(), photo);
    EXPECT_FALSE(list->executiveAt(2)->photo()) << "the second row of the same person";

    core->fail = true;
    controller->refresh(true);
    platform::RunLoop::main().runUntil([] { return false; }, 0.05);
    EXPECT_EQ(controller->executivesListModel(), list) << "the old rows stay";
    ASSERT_TRUE(controller->error());
    EXPECT_EQ(controller->error()->code, 2);

    // The next load has other people: their list replaces the old one and keeps the error.
    core->executives = {demoExecutives()[3]};
    controller->refresh(true);
    platform::RunLoop::main().runUntil([] { return false; }, 0.05);
    const auto replaced = controller->executivesListModel();
    ASSERT_TRUE(replaced && replaced != list);
    ASSERT_TRUE(controller->error());
    EXPECT_EQ(controller->error()->code, 2);
    const auto late = platform::ui::Image::create(4, 4);
    // Marcus Ellery is in the old list at row 1 and not in the new one, whose single row is person
    // 3000000001. Filling by remembered position or into whatever row is there would give one of
    // the two lists a wrong photo, so both are checked.
    controller->photoServiceDidGetPhoto(*photos, late, demoExecutives()[1].personId());
    EXPECT_FALSE(replaced->executiveAt(0)->photo());
    EXPECT_FALSE(list->executiveAt(1)->photo()) << "the replaced list is no longer filled";
}

}  // namespace

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"

namespace {

// The quote's app: its stack records the segues it leaves to the shell (another app's).
struct QuoteLikeApp : F2App {
    using F2App::F2App;
    std::string name() const override { return "Quote-like"; }
};
// Cuts the stack off at its two ways out: segues and modal screens are noted and not carried out.
// The test can then inspect them and play the shell's part itself. Being shared pointers, the
// entries also keep a card alive that is never put on screen.
class RecordingStack : public F2AppStackControllerPhone {
public:
    using F2AppStackControllerPhone::F2AppStackControllerPhone;
    // Made as `F2AppStackControllerPhone::create` makes its own.
    static std::shared_ptr<RecordingStack> create(const std::shared_ptr<F2App>& app, const std::shared_ptr<F2UserContext>& context) {
        // Wiring the navigation controller takes a shared pointer to the stack, which does not
        // exist yet while the constructor runs, so it is done here afterwards. A stack made with
        // `make_shared` alone would lack its delegate and its child controller.
        auto stack = std::make_shared<RecordingStack>(app, context);
        stack->navigationController()->setDelegate(std::static_pointer_cast<platform::ui::NavigationControllerDelegate>(stack));
        stack->addChildViewController(stack->navigationController());
        stack->navigationController()->didMoveToParentViewController(stack);
        return stack;
    }
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool) override { performed.push_back(segue); }
    using F2AppStackControllerPhone::presentModalViewController;
    // An override hides the base's other overloads of the same name; the using declaration above
    // keeps them callable. Only the controller and the style are kept, as the test looks at
    // nothing else.
    void presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int style, bool, int,
                                    platform::ui::Size) override {
        presented.emplace_back(controller, style);
    }
    std::vector<std::shared_ptr<F2Segue>> performed;
    std::vector<std::pair<std::shared_ptr<platform::ui::ViewController>, int>> presented;
};
// A screen with the management panel in a widget container, as the pad quote holds it.
class PanelScreen : public F2ViewController {
public:
    PanelScreen(const std::shared_ptr<F2UserContext>& context, std::shared_ptr<F2MGMTListWidget> widget)
        : F2ViewController(context), widget_(std::move(widget)) {}
    // The order follows view controller containment: the container is added as a child, then its
    // view goes into the hierarchy, and last it is told that the move is complete. The widget is
    // set before the layout, so the layout already has content to apply to.
    void viewDidLoad() override {
        F2ViewController::viewDidLoad();
        container_ = F2RotatingWidgetContainer::create(userContext());
        addChildViewController(container_);
        container_->setWidget(widget_);
        view()->addSubview(container_->view());
        container_->setWidgetLayout(1, {0, 100, 768, 147 + F2WidgetController::kHeaderHeight});
        container_->didMoveToParentViewController(sharedAs<platform::ui::ViewController>());
    }

private:
    std::shared_ptr<F2MGMTListWidget> widget_;
    std::shared_ptr<F2RotatingWidgetContainer> container_;
};

// "GO" on the panel: with no executives nothing opens; with them the management list opens over
// the panel's own controller, and back on the quote a tapped executive's card comes up there,
// with "Done" to close it.
TEST(ManagementWidgetTest, SeeMoreAndBackThenATapShowsTheCard) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto context = F2UserContext::create({});
    // Builds a complete quote with its own core, controller, widget, stack and window, so the
    // empty and the filled case share nothing but the user context. The core is a local, so from
    // here on it lives only as long as the controller that uses it.
    const auto quoteWith = [&](std::vector<F2MGMTExecutive> executives) {
        auto core = std::make_shared<ScriptedCore>();
        core->executives = std::move(executives);
        auto controller = F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>());
        auto widget = F2MGMTListWidget::create(F2MGMTListWidget::widgetDataWithCompany("101695", "ABC US Equity"), context, controller);
        auto stack = RecordingStack::create(std::make_shared<QuoteLikeApp>(context), context);
        auto window = harness.show(stack);
        stack->setOrPushDetailViewController(std::make_shared<PanelScreen>(context, widget), false);
        harness.pump();
        return std::make_tuple(widget, stack, window);
    };

    const auto [empty, emptyStack, emptyWindow] = quoteWith({});
    ASSERT_TRUE(harness.find(platform::ui::input::ViewQuery::text("No management information found")));
    harness.tap(std::static_pointer_cast<platform::ui::View>(empty->header()->seeMoreButton()));
    harness.pump();
    EXPECT_TRUE(emptyStack->performed.empty()) << "nothing to see more of";

    // The first quote's window is put away before the second is shown, so that finds and taps
    // meant for the second do not compete with the first one's panel.
    emptyWindow->setHidden(true);
    const auto [widget, stack, window] = quoteWith(demoExecutives());
    ASSERT_TRUE(harness.runUntil([&] { return widget->tableView() && widget->tableView()->numberOfRows(0) == 4; }));
    harness.tap(std::static_pointer_cast<platform::ui::View>(widget->header()->seeMoreButton()));
    harness.pump();
    ASSERT_EQ(stack->performed.size(), 1u);
    // The shell's part: the management app's stack takes the quote's place and performs it.
    const auto segue = stack->performed[0];
    EXPECT_EQ(segue->defaultApp(), kF2AppNameMGMT);
    auto managementStack = std::make_shared<F2MGMTApp>(context)->appStack();
    window->setRootViewController(managementStack);
    harness.pump();
    segue->setUserContext(context);
    segue->setAppStack(managementStack);
    segue->setAnimated(false);
    segue->perform()(*segue);
    harness.pump();
    const auto list = std::dynamic_pointer_cast<F2MGMTViewController>(managementStack->topViewControllerForContext(F2AppStackContextMaster));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->viewModel(), widget->controller()) << "the panel's own controller";

    // Back on the quote.
    window->setRootViewController(stack);
    harness.pump();
    harness.tap("Marcus Ellery");
    ASSERT_TRUE(harness.runUntil([&] { return !stack->presented.empty(); })) << "the card on the quote's stack";
    const auto& [card, style] = stack->presented[0];
    ASSERT_TRUE(std::dynamic_pointer_cast<F2ContactInfoViewController>(card));
    // The stack only noted the card, so nothing has loaded its view yet. Asking for the view does
    // that before the title and the bar button are read.
    card->view();
    EXPECT_EQ(card->title(), "Marcus Ellery");
    EXPECT_EQ(style, 1);
    ASSERT_TRUE(card->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(card->navigationItem()->leftBarButtonItem()->title(), "Done");
    // The list screen shared the panel's controller and may have become its delegate. The tap on
    // the quote must be answered by the panel again; a card presented on the management stack
    // would be on a stack that is no longer on screen.
    EXPECT_FALSE(managementStack->presentedViewController());
    harness.savePng("company_management_widget_after_list_pad");
}

}  // namespace

namespace {

// While the list loads the panel's header shows its progress indicator; it goes with the first
// outcome, a failure as much as a success.
TEST(ManagementWidgetTest, TheHeaderShowsLoadingUntilTheFirstOutcome) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto context = F2UserContext::create({});
    // Holds each fetch until the test answers it.
    struct HeldCore : F2MGMTCore {
        void fetchExecutives(const std::string&, const std::shared_ptr<F2MGMTCoreDelegate>& delegate) override { waiting = delegate; }
        // Weak, so the core does not keep the controller alive. The widget does that for the
        // length of the test, which is why an empty `lock()` before the widget appears means that
        // nothing has been asked.
        std::weak_ptr<F2MGMTCoreDelegate> waiting;
    };
    for (const bool fails : {false, true}) {
        auto core = std::make_shared<HeldCore>();
        auto widget = F2MGMTListWidget::create(F2MGMTListWidget::widgetDataWithCompany("101695", "ABC US Equity"), context,
                                               F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>()));
        // Loading counts as shown only if the indicator is unhidden, not fully transparent, and
        // its label is visible as well. A header that hid just one of them would already read as
        // not loading.
        const auto spinning = [&] {
            const auto& header = *widget->header();
            return !header.activityIndicator()->isHidden() && header.activityIndicator()->alpha() > 0 && !header.activityLabel()->isHidden();
        };
        widget->view()->setFrame({0, 0, 768, 147 + F2WidgetController::kHeaderHeight});
        widget->setWidgetView(widget->createWidgetView());
        EXPECT_FALSE(spinning()) << fails;
        EXPECT_FALSE(core->waiting.lock()) << "nothing asked before it shows";
        // On screen: the widget's appearance asks for the list.
        auto panel = platform::ui::View::create({0, 0, 768, 1024});
        harness.show(panel);
        // The panel is on screen already, so adding the widget's view is what makes it appear and
        // fetch. Up to this line the view existed but had asked for nothing, as the two checks
        // above confirm.
        panel->addSubview(widget->view());
        harness.pump();
        EXPECT_TRUE(spinning()) << fails;
        auto delegate = core->waiting.lock();
        ASSERT_TRUE(delegate) << fails;
        if (fails) delegate->mgmtCoreDidGetErrorResponse(*core, platform::Error("F2MGMT", 1));
        else delegate->mgmtCoreDidGetExecutives(*core, demoExecutives());
        // Time is moved on before the check, because the header's state includes an alpha value;
        // what matters is how it looks once it has settled.
        harness.advance(1);
        EXPECT_FALSE(spinning()) << fails;
    }
}

}  // namespace

#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"

namespace {

// The pad's app stack: a split of fixed layouts with a 320-point master. The master segues set
// the list as the master with the given back segue and the parse key as its title; the company
// segue sets or pushes it as the detail, with no back button.
TEST(ManagementAppTest, ThePadsStackAndWhereEachSegueShows) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto context = F2UserContext::create({});
    auto app = std::make_shared<F2MGMTApp>(context);
    auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(app->appStack());
    ASSERT_TRUE(split);
    const auto& view = split->stackSplitViewController();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->userAdjustsPortraitLayout());
    EXPECT_FALSE(view->userAdjustsLandscapeLayout());
    EXPECT_EQ(view->portraitLayout(), 1);
    EXPECT_EQ(view->landscapeLayout(), 1);
    EXPECT_EQ(view->masterWidth(), 320);
    harness.show(split);
    // Carries out a segue on the one split, unanimated, so that both columns can be read right
    // after the pump. Using the same split for both segues is what lets the last check compare the
    // master before and after.
    const auto run = [&](const std::shared_ptr<F2Segue>& segue) {
        segue->setUserContext(context);
        segue->setAppStack(split);
        segue->setAnimated(false);
        segue->perform()(*segue);
        harness.pump();
    };
    auto core = std::make_shared<ScriptedCore>();
    core->executives = demoExecutives();
    auto controller = F2MGMTController::create("101695", "ABC US Equity", core, std::make_shared<CountingPhotos>());
    const auto back = F2Segue::segueWithApp(kF2AppNameSecurity);
    run(F2MGMTSegue::segueMasterViewForController(controller, "ABC US Equity", back));
    const auto master = std::dynamic_pointer_cast<F2MGMTViewController>(split->topViewControllerForContext(F2AppStackContextMaster));
    ASSERT_TRUE(master);
    EXPECT_EQ(master->viewModel(), controller);
    // The very segue passed in has to come back out, so this compares objects; another segue to
    // the same app would fail.
    EXPECT_EQ(master->backButtonSegue(), back);
    EXPECT_EQ(master->backButtonTitle(), "ABC US Equity");

    run(F2MGMTSegue::segueForCompany("555", "XYZ US Equity"));
    const auto detail = std::dynamic_pointer_cast<F2MGMTViewController>(split->topViewControllerForContext(F2AppStackContextDetail));
    ASSERT_TRUE(detail);
    // The company segue is handed a kxid and no controller, so the detail screen is recognised by
    // its model's company and not, like the master, by the controller's identity.
    EXPECT_EQ(detail->viewModel()->kxid(), "555");
    EXPECT_FALSE(detail->backButtonSegue());
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextMaster), master) << "the master stays";
}

}  // namespace
