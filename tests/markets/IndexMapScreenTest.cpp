/*
 * Runs the index map screens for phone and pad against a demo gateway, from the request sent to
 * the text in the grid cells. The fixture's SetUp builds the harness, transport, login and user
 * context in that order; open() then puts a screen on show, and a test waits with pumpUntil() or
 * shown() before it reads rows, taps or looks at the heat map. Refreshes and stale replies are
 * brought about by advancing the harness clock, and scripts set on the demo service decide how it
 * answers. Two plain tests, on module slots and value texts, need none of this set-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridColumn.h"
#include "src/datagrid/tablegrid/F2TableGridSection.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/markets/IMAP/IMAPResponse.h"
#include "src/markets/ui/IMAP/F2IMAP2ViewController.h"
#include "src/markets/ui/IMAP/F2IMAP2ViewControllerPad.h"
#include "src/markets/ui/IMAP/F2IMAP2ViewControllerPadSummary.h"
#include "src/markets/ui/IMAP/F2IMAP2ViewControllerPhone.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/markets/ui/IMAP/F2IMAPNode.h"
#include "src/markets/ui/IMAP/F2TableGridIMAPRow.h"
#include "src/markets/ui/KXAMarketsModule.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/uihelpers/OvenView/F2OvenPiePageHandler.h"
#include "src/uihelpers/OvenView/F2OvenPieView.h"
#include "testing/gateway/markets/IndexMapServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using testing_support::ScreenHarness;
using testgateway::IndexMapServices;

class IndexMapScreenScenario : public transport_test::GatewayScenario {
protected:
    // The login, its key-value databases and the wipe in TearDown share this owner, so what a test
    // stores is removed after it.
    static constexpr std::int64_t kOwner = 1531;
    // Read in SetUp and not in a constructor, where a call would still reach this base version and
    // give the pad tests a phone harness.
    virtual bool pad() const { return false; }

    void SetUp() override {
        // The harness comes first here and goes last in TearDown, so the screens and the transport
        // live inside its lifetime.
        harness_ = std::make_unique<ScreenHarness>(pad() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        GatewayScenario::SetUp();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        // Stored replies of an earlier test must not answer this one's first request.
        factory_->deleteAllCache();
        factory_->clearAllMemoryCache();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        services_ = IndexMapServices::install(*gateway_);
        manager_ = KXATarvoManager::create(kOwner, kUser, transport_);
        // A failed login ends SetUp here: the test body is skipped but TearDown still runs, with
        // context_ and the screen members null.
        ASSERT_TRUE(login());
        F2UserContextMembers members;
        members.transport = transport_;
        members.tarvoManager = manager_;
        context_ = F2UserContext::create(std::move(members));
    }
    void TearDown() override {
        // The order matters: window, navigation and screen are released while the context and the
        // transport they were built on still exist, and the transport is stopped before the
        // factory that was given it is dropped.
        window_.reset();
        navigation_.reset();
        screen_.reset();
        context_.reset();
        if (transport_) transport_->stop();
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        manager_.reset();
        GatewayScenario::TearDown();
        harness_.reset();
    }

    // May be called again within a test: the members then refer to the new screen, and the callers
    // hide the old window first. controllerWithSecurity picks the class for the device, so tests
    // may cast the result to the phone or pad kind.
    std::shared_ptr<F2IMAP2ViewController> open(const std::string& ticker) {
        auto model = QuoteSecurityModel::create(ticker, QuoteSecurityModel::servicesFor(transport_, manager_));
        screen_ = F2IMAP2ViewController::controllerWithSecurity(model, context_);
        navigation_ = platform::ui::NavigationController::create(screen_);
        window_ = harness_->show(navigation_);
        return screen_;
    }
    // Returns false once the limit of 10 runs out, so the tests assert on it.
    bool pumpUntil(const std::function<bool()>& pred) { return harness_->runUntil(pred, 10); }
    // Both halves are needed. A table alone may come from a stored reply while the live one is
    // still on its way, and a request that is over may have failed and left no table.
    bool shown() { return pumpUntil([&] { return screen_->table() && !screen_->requestInFlight(); }); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        // Waits may ask for the names before a reply has come, so no table means an empty list and
        // not a crash.
        if (!screen_->table()) return out;
        for (const auto& section : screen_->table()->visibleSections())
            for (const auto& row : section->visibleRows())
                out.push_back(screen_->titeForRow(static_cast<const F2TableGridIMAPRow&>(*row), 0));
        return out;
    }
    // A tap on the row's NAME cell, through the grid.
    void tapRow(std::size_t row) {
        // The grid has to be laid out before it can give the cell for a row, and the pump after
        // the tap lets the tap take effect.
        harness_->pump();
        auto cell = screen_->gridView()->visibleCellAtIndexPath(IndexPathF2GridView::indexPathWithGridSection(0, row, 0));
        ASSERT_TRUE(cell) << "row " << row << " is not on screen";
        harness_->tap(cell);
        harness_->pump();
    }
    bool backShown() const { return !screen_->navigationItem()->leftBarButtonItems().empty(); }
    void savePng(const std::string& name) {
        harness_->pump();
        harness_->savePng(name + (pad() ? "-pad" : "-phone"));
    }

    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    std::shared_ptr<IndexMapServices> services_;
    std::shared_ptr<KXATarvoManager> manager_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2IMAP2ViewController> screen_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<platform::ui::Window> window_;
};

// No sort chosen: by name.
const std::vector<std::string> kTopLevel = {"TOTALS", "ENERGY", "FINANCIALS", "HEALTH CARE", "INDUSTRIALS", "TECHNOLOGY", "UTILITIES"};

TEST_F(IndexMapScreenScenario, PhoneShowsTheSectorsAndDrillsWhereItStays) {
    open("ABC Index");
    ASSERT_TRUE(shown());
    EXPECT_EQ(services_->requests().front(), "SECURITY|ABC Index");
    EXPECT_EQ(names(), kTopLevel);
    EXPECT_TRUE(screen_->errorLabel()->isHidden());
    EXPECT_FALSE(backShown());
    // The columns fill the grid; a name wider than the cap gives the column exactly the cap.
    double total = 0;
    for (const auto& column : screen_->table()->columns()) total += column->width();
    EXPECT_NEAR(total, screen_->gridView()->bounds().size.width, 1);
    {
        // A table made by hand, with 60 wide letters for the name and 14-digit values, so both
        // limits are reached without depending on the demo data.
        auto table = F2TableGrid::create();
        for (const char* title : {"NAME", "LAST", "CHG(%)"}) table->appendColumn(F2TableGridColumn::columnWithTitle(title));
        table->appendSection(F2TableGridSection::create())
            ->appendRow(F2TableGridIMAPRow::rowWithNode(F2IMAPNode::nodeWithId("x", std::string(60, 'W'), 1e13, 1e13, 1e13)));
        screen_->setColumnWidths(*table);  // values this wide leave no room to pad
        // Guards the case itself: the two value columns must take more than the cap leaves of 320,
        // or spare width could go to the name and the next check would not hold.
        ASSERT_GT(table->columns()[1]->width() + table->columns()[2]->width(), 320 - F2IMAP2ViewController::kNameCapPhone);
        EXPECT_EQ(table->columns()[0]->width(), F2IMAP2ViewController::kNameCapPhone);
    }
    savePng("index-map-grid");

    tapRow(1);  // Energy
    EXPECT_EQ(names(), (std::vector<std::string>{"ENERGY", "OIL & GAS", "PIPELINES"}));
    EXPECT_TRUE(backShown());
    tapRow(0);  // the heading row drills out
    EXPECT_EQ(names(), kTopLevel);
    EXPECT_FALSE(backShown());
    // The root's TOTALS row takes no tap at all.
    EXPECT_FALSE(screen_->willSelectCellAtIndexPath(*screen_->gridView(), IndexPathF2GridView::indexPathWithGridSection(0, 0, 0)));
    tapRow(0);
    EXPECT_EQ(names(), kTopLevel);

    // A refresh keeps the level drilled into, found again by id in the new tree.
    tapRow(5);  // Technology
    // Row 0 is the TECHNOLOGY heading and row 1 is SEMICONDUCTORS.
    tapRow(2);  // its group "Services"
    ASSERT_EQ(names().front(), "SERVICES");
    const auto before = services_->requests().size();
    // Nothing calls refresh here: the screen asks again by itself within these 31 seconds.
    harness_->advance(31);
    // No request is in flight before the refresh begins either, so the wait also needs the count
    // to rise; on its own the second half could be true at once.
    ASSERT_TRUE(pumpUntil([&] { return services_->requests().size() > before && !screen_->requestInFlight(); }));
    EXPECT_EQ(names().front(), "SERVICES");
    // Another sector also has a group called Services, and the full id proves that the right one
    // was found again.
    EXPECT_EQ(screen_->currentNode()->nodeId(), "sector:Technology:group:Services");
    EXPECT_TRUE(backShown());
    savePng("index-map-drilled");
    static_cast<F2IMAP2ViewControllerPhone&>(*screen_).didTapBack();
    EXPECT_EQ(names().front(), "TECHNOLOGY");
    static_cast<F2IMAP2ViewControllerPhone&>(*screen_).didTapBack();
    EXPECT_EQ(names(), kTopLevel);
}

TEST_F(IndexMapScreenScenario, PhoneHeatMapDrillsAndTheGridFollows) {
    auto screen = std::static_pointer_cast<F2IMAP2ViewControllerPhone>(open("ABC Index"));
    ASSERT_TRUE(shown());
    screen->toggleContent();
    EXPECT_TRUE(screen->gridView()->isHidden());
    auto pie = screen->pieView();
    ASSERT_TRUE(pumpUntil([&] { return pie->state() == F2OvenView::Loaded && pie->currentNodeId(); }));
    auto page = std::dynamic_pointer_cast<F2OvenPiePageHandler>(pie->webView()->pageHandler());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->slices(pie->webView()->pageArea()).size(), 6u);
    savePng("index-map-heatmap");

    // A sector tapped on the page drills the map; the screen's level and back button follow.
    std::string energy;
    // The tap goes 4 points inside the element's corner to land within it. If no element is
    // labelled Energy nothing is tapped, and the wait below fails.
    for (const auto& element : pie->webView()->accessibilityElements())
        if (element.label == "Energy") harness_->tapAt({element.frame.origin.x + 4, element.frame.origin.y + 4});
    ASSERT_TRUE(pumpUntil([&] { return screen->currentNode()->nodeId() == "sector:Energy"; }));
    EXPECT_TRUE(backShown());
    screen->didTapBack();
    ASSERT_TRUE(pumpUntil([&] { return screen->currentNode() == screen->rootNode(); }));
    EXPECT_FALSE(backShown());

    screen->toggleContent();
    EXPECT_FALSE(screen->gridView()->isHidden());
    EXPECT_EQ(names(), kTopLevel);
}

TEST_F(IndexMapScreenScenario, ErrorsAndEmptyReplies) {
    // EMPTY gives a valid reply without members, which leaves the TOTALS row and no error. XYZ is
    // answered with status 1, whose text is added to the label; the locked answer, -5, shows the
    // general text alone. A ticker with '|' cannot be made into a request, so the error appears
    // with nothing sent.
    const struct {
        const char* ticker;
        IndexMapServices::Script script;
        const char* error;  // empty: no error label
        bool sent;
    } cases[] = {
        {"EMPTY Index", IndexMapServices::Script::None, "", true},
        {"XYZ Index", IndexMapServices::Script::None, "Error Loading Data: Unknown security", true},
        {"ABC Index", IndexMapServices::Script::Locked, "Error Loading Data", true},
        {"AB|C Index", IndexMapServices::Script::None, "Error Loading Data", false},
    };
    for (const auto& c : cases) {
        services_->script(c.script);
        const auto before = services_->requests().size();
        open(c.ticker);
        // Ends at the label or at the first row, whichever comes, since shown() waits for a table
        // that a failed request may not bring.
        ASSERT_TRUE(pumpUntil([&] { return !screen_->errorLabel()->isHidden() || !names().empty(); })) << c.ticker;
        harness_->pump();
        EXPECT_EQ(services_->requests().size() > before, c.sent) << c.ticker << " " << before << " " << services_->requests().size() << " " << ::testing::PrintToString(names());
        if (*c.error) {
            EXPECT_FALSE(screen_->errorLabel()->isHidden()) << c.ticker;
            EXPECT_EQ(screen_->errorLabel()->text(), c.error) << c.ticker;
        } else {
            EXPECT_TRUE(screen_->errorLabel()->isHidden()) << c.ticker;
            EXPECT_EQ(names(), std::vector<std::string>{"TOTALS"});
        }
        if (window_) window_->setHidden(true);
    }
}

TEST_F(IndexMapScreenScenario, AStoredReplyShowsFirstThenTheLiveOne) {
    open("ABC Index");
    ASSERT_TRUE(shown());
    // The last value of the TOTALS row serves as a fingerprint of the reply, because the demo
    // prices move at each request.
    const auto firstLast = screen_->titeForRow(static_cast<const F2TableGridIMAPRow&>(
                                                   *screen_->table()->visibleSections()[0]->visibleRows()[0]),
                                               F2IMAP2ViewController::kF2IMAPColIndexLast);
    if (window_) window_->setHidden(true);
    harness_->advance(6);  // the stored reply is now stale (5 s)

    // A new screen gets the stored reply at once, keeps its request in flight, then takes the
    // live reply (the walk moved: the totals differ).
    const auto before = services_->requests().size();
    // The live reply is held back until the stored one has been looked at.
    gateway_->setHoldReplies(true);
    open("ABC Index");
    // shown() cannot be used while the reply is held, since it also waits for the request to end.
    ASSERT_TRUE(pumpUntil([&] { return screen_->table() != nullptr; }));
    const auto totalsText = [&] {
        return screen_->titeForRow(static_cast<const F2TableGridIMAPRow&>(*screen_->table()->visibleSections()[0]->visibleRows()[0]),
                                   F2IMAP2ViewController::kF2IMAPColIndexLast);
    };
    EXPECT_EQ(totalsText(), firstLast) << "the stored reply first";
    EXPECT_TRUE(screen_->requestInFlight()) << "still waiting for the live one";
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(pumpUntil([&] { return !screen_->requestInFlight(); }));
    EXPECT_GT(services_->requests().size(), before);
    EXPECT_NE(totalsText(), firstLast);
}

TEST(IndexMapSlots, TheMarketsModuleFillsOnlyItsEntries) {
    // Another feature's entry set before stays.
    auto sections = F2QuoteNewsSectionController::slots();
    bool newsMade = false;
    // Captures a local by reference, which holds good because the slots are emptied before the
    // test ends.
    sections.news = [&](const std::shared_ptr<F2ViewController>&) -> std::shared_ptr<F2QuoteSectionPreview> {
        newsMade = true;
        return nullptr;
    };
    F2QuoteNewsSectionController::setSlots(sections);
    KXAModuleRegistry modules;
    registerMarketsModule(modules);
    const auto& filled = F2QuoteNewsSectionController::slots();
    EXPECT_TRUE(filled.marketMap);
    ASSERT_TRUE(filled.news);
    filled.news(nullptr);
    EXPECT_TRUE(newsMade);
    EXPECT_TRUE(F2QuoteViewControllerPad::panelSlots().marketMap);
    auto panel = F2QuoteViewControllerPad::panelSlots().marketMap(nullptr, QuoteSecurityModel::create("ABC Index", {}));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2IMAP2ViewControllerPadSummary>(panel));
    // The slots outlive the test; left filled, they would change later tests and keep a call into
    // a local that is gone.
    F2QuoteNewsSectionController::setSlots({});
    F2QuoteViewControllerPad::setPanelSlots({});
}

// The same set-up with a pad harness; pad() also picks the suffix of saved pictures.
class IndexMapPadScenario : public IndexMapScreenScenario {
protected:
    bool pad() const override { return true; }
};

TEST_F(IndexMapPadScenario, TreeExpandsAndKeepsItsRowsAcrossReplies) {
    auto screen = std::dynamic_pointer_cast<F2IMAP2ViewControllerPad>(open("ABC Index"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(shown());
    EXPECT_EQ(names(), kTopLevel);
    EXPECT_TRUE(screen->toggleControl()->isEnabled());
    auto& grid = *screen->gridView();
    const auto path = [](std::size_t row) { return IndexPathF2GridView::indexPathWithGridSection(0, row, 0); };
    EXPECT_FALSE(screen->willSelectCellAtIndexPath(grid, path(0)));  // TOTALS

    tapRow(5);  // Technology: its groups, one step in
    EXPECT_EQ(names(), (std::vector<std::string>{"TOTALS", "ENERGY", "FINANCIALS", "HEALTH CARE", "INDUSTRIALS", "TECHNOLOGY",
                                                 "SEMICONDUCTORS", "SERVICES", "SOFTWARE", "UTILITIES"}));
    // The open sector has moved the rows down: SEMICONDUCTORS is row 6 and SERVICES row 7.
    tapRow(7);  // Services: its members, two steps in
    const auto expanded = names();
    // Ten rows stood before this tap, so more than ten proves that members were added and the
    // comparisons below mean something.
    ASSERT_GT(expanded.size(), 10u);
    savePng("index-map-tree");

    // A reply keeps the expanded rows, by id.
    const auto before = services_->requests().size();
    harness_->advance(31);
    ASSERT_TRUE(pumpUntil([&] { return services_->requests().size() > before && !screen->requestInFlight(); }));
    // Compares names alone, since the demo values have moved with the new request.
    EXPECT_EQ(names(), expanded);

    // Collapsing the sector hides both levels; opening it again shows the group still open.
    tapRow(5);
    EXPECT_EQ(names(), kTopLevel);
    tapRow(5);
    EXPECT_EQ(names(), expanded);

    // "Heatmap" chosen twice flips once.
    screen->selectSegment(1);
    EXPECT_TRUE(screen->gridView()->isHidden());
    screen->selectSegment(1);
    EXPECT_TRUE(screen->gridView()->isHidden());
    EXPECT_FALSE(screen->pieView()->isHidden());
    ASSERT_TRUE(pumpUntil([&] { return screen->pieView()->state() == F2OvenView::Loaded && screen->pieView()->currentNodeId(); }));
    savePng("index-map-heatmap");
    screen->selectSegment(0);
    EXPECT_FALSE(screen->gridView()->isHidden());
}

// What the pad quote screen hears of the panel's height.
class HeightListener : public platform::ui::ViewController, public F2QuoteViewControllerDelegate {
public:
    void viewControllerDidChangeHeight(platform::ui::ViewController& panel) override { heights.push_back(panel.view()->frame().size.height); }
    std::vector<double> heights;
};

TEST_F(IndexMapPadScenario, SummaryPanelGrowsWithItsGridAndOpensTheMap) {
    // The panel is built by hand and not through open(), so screen_ stays null and shown(),
    // names() and tapRow() cannot be used in this test.
    auto model = QuoteSecurityModel::create("ABC Index", QuoteSecurityModel::servicesFor(transport_, manager_));
    auto panel = F2IMAP2ViewControllerPadSummary::controllerWithSecurity(model, context_);
    auto listener = std::make_shared<HeightListener>();
    panel->setDelegate(listener);
    panel->view()->setFrame({0, 0, 768, 100});
    navigation_ = platform::ui::NavigationController::create(listener);
    listener->addChildViewController(panel);
    listener->view()->addSubview(panel->view());
    window_ = harness_->show(navigation_);
    // The holder's 100 points stand until the grid's answer sets the panel's own height (whether
    // that answer has come by now depends on the machine, so nothing is checked before it).
    ASSERT_TRUE(pumpUntil([&] { return panel->table() && !panel->requestInFlight(); }));
    // Seven rows and the header fit in 400 points: the panel keeps its least height.
    EXPECT_EQ(panel->view()->frame().size.height, F2IMAP2ViewControllerPadSummary::kMinimumHeight);
    EXPECT_FALSE(panel->pieView()->isHidden());
    EXPECT_FALSE(panel->gridView()->isHidden());
    ASSERT_FALSE(listener->heights.empty());
    harness_->pump();
    harness_->savePng("index-map-summary-pad", *panel->view());

    // A long table (more rows than fit) grows the panel to the grid's top plus its content, and
    // the delegate hears of it.
    const auto toldBefore = listener->heights.size();
    std::vector<IMAPResponse::Entry> entries;
    // Twenty sectors of one member each, so the top level alone has more rows than the panel's
    // least height can hold.
    for (int i = 0; i < 20; ++i) entries.push_back({"M" + std::to_string(i), "Member", "Sector " + std::to_string(i), "Group", 10, 1});
    panel->reloadDataWithNode(F2IMAPNode::treeFromEntries("ABC Index", entries), false);
    // Taken from the layout itself, so the test does not depend on the height of a row.
    const double grown = panel->gridView()->frame().origin.y + panel->gridView()->contentSize().height;
    ASSERT_GT(grown, F2IMAP2ViewControllerPadSummary::kMinimumHeight + 100);
    EXPECT_EQ(panel->view()->frame().size.height, grown);
    ASSERT_GT(listener->heights.size(), toldBefore);
    EXPECT_EQ(listener->heights.back(), grown);
    // A height under the minimum is raised to it.
    panel->setHeight(120);
    EXPECT_EQ(panel->view()->frame().size.height, F2IMAP2ViewControllerPadSummary::kMinimumHeight);

    panel->didTap();
    harness_->pump();
    EXPECT_TRUE(std::dynamic_pointer_cast<F2IMAP2ViewControllerPad>(navigation_->topViewController()));
}

TEST(IndexMapTexts, ValueColumns) {
    // A zero before the point is dropped, so 0.5 is .50, while -1.254 keeps its leading digit and
    // shows two decimals. The change column puts a plus before zero and positive values. No
    // separator marks the thousands.
    const struct {
        double value;
        const char* last;
        const char* change;
    } cases[] = {
        {0, ".00", "+.00"}, {0.5, ".50", "+.50"}, {-1.254, "-1.25", "-1.25"}, {1234.5, "1234.50", "+1234.50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(F2IMAP2ViewController::lastText(c.value), c.last);
        EXPECT_EQ(F2IMAP2ViewController::changeText(c.value), c.change);
    }
    // A move of 0 over a close of 0 is not a number; such a value is written as a word and without
    // a sign.
    EXPECT_EQ(F2IMAP2ViewController::changeText(std::nan("")), "NaN");
}

// The transition the screen's view plays, "none" when there is none.
std::string transitionOf(F2IMAP2ViewController& screen) {
    auto transition = std::dynamic_pointer_cast<platform::ui::Transition>(screen.view()->layer()->animationForKey("transition"));
    if (!transition) return "none";
    const bool easeInOut = transition->timingFunction() == platform::ui::TimingFunction::easeInEaseOut();
    return transition->type() + " " + transition->subtype() + " " + std::to_string(transition->duration()).substr(0, 3) +
           (easeInOut ? "" : " (not ease-in-ease-out)");
}

TEST_F(IndexMapScreenScenario, NamesInCapitalsAndEveryChangeOfLevelOrContentPlaysItsTransition) {
    auto screen = std::static_pointer_cast<F2IMAP2ViewControllerPhone>(open("ABC Index"));
    ASSERT_TRUE(shown());
    // Names of any script are shown in capitals, not only their ASCII letters.
    for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>>{
             {"Nestlé", "NESTLÉ"}, {"Société Générale", "SOCIÉTÉ GÉNÉRALE"}, {"straße", "STRASSE"}, {"Ørsted", "ØRSTED"}}) {
        // The German ß becomes two letters, so the text may grow in length; mapping one byte to
        // another would not give these results.
        auto row = F2TableGridIMAPRow::rowWithNode(F2IMAPNode::nodeWithId("member:" + name, name));
        EXPECT_EQ(screen->titeForRow(*row, F2IMAP2ViewController::kF2IMAPColIndexName), shown);
    }

    harness_->pump();
    EXPECT_EQ(transitionOf(*screen), "none");
    // sector points into this list and is used again after drilling out, so the list must not be
    // replaced before then.
    const auto& energy = screen->rootNode()->childNodes();
    auto sector = std::find_if(energy.begin(), energy.end(), [](const auto& n) { return n->nodeId() == "sector:Energy"; });
    ASSERT_NE(sector, energy.end());
    // Going in pushes from the right and going out from the left; the pumps between let one
    // transition pass before the next is checked.
    screen->drillIn(*sector, true);
    EXPECT_EQ(transitionOf(*screen), "push fromRight 0.4");
    harness_->pump();
    screen->drillOutAnimated(true);
    EXPECT_EQ(transitionOf(*screen), "push fromLeft 0.4");
    EXPECT_EQ(names(), kTopLevel);
    harness_->pump();
    screen->drillIn(*sector, false);  // not animated: no transition
    EXPECT_EQ(transitionOf(*screen), "none");
    screen->drillOutAnimated(false);
    harness_->pump();

    screen->toggleContent();  // the heat map comes in from the right
    EXPECT_FALSE(screen->pieView()->isHidden());
    EXPECT_EQ(transitionOf(*screen), "flip fromRight 0.5");
    harness_->pump();
    screen->toggleContent();
    EXPECT_TRUE(screen->pieView()->isHidden());
    EXPECT_EQ(transitionOf(*screen), "flip fromLeft 0.5");
}

TEST_F(IndexMapPadScenario, TheColumnsFillTheGridWhenTheViewWidensAndNarrows) {
    auto screen = std::dynamic_pointer_cast<F2IMAP2ViewControllerPad>(open("ABC Index"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(shown());
    // The grid sits on the screen's own background.
    ASSERT_TRUE(screen->view()->backgroundColor());
    EXPECT_EQ(screen->gridView()->backgroundColor(), screen->view()->backgroundColor());
    // Adds up the current table's columns at each call, since turning the device may set new
    // widths.
    const auto total = [&] {
        double sum = 0;
        for (const auto& column : screen->table()->columns()) sum += column->width();
        return sum;
    };
    const double portrait = screen->gridView()->bounds().size.width;
    EXPECT_NEAR(total(), portrait, 1);
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->pump();
    const double landscape = screen->gridView()->bounds().size.width;
    // Without a clear gain in width the next check could pass with columns that never changed.
    ASSERT_GT(landscape, portrait + 100);
    EXPECT_NEAR(total(), landscape, 1);
    harness_->rotate(platform::DeviceOrientation::Portrait);
    harness_->pump();
    ASSERT_NEAR(screen->gridView()->bounds().size.width, portrait, 1);
    EXPECT_NEAR(total(), portrait, 1) << "a narrowed grid keeps no padding of the wider one";
    savePng("index-map-narrowed");
}

TEST_F(IndexMapScreenScenario, AFailureWhileDataIsShownKeepsTheDataWithoutTheErrorText) {
    open("ABC Index");
    ASSERT_TRUE(shown());
    // The first reply is already on screen, so this failure meets existing data. In
    // ErrorsAndEmptyReplies the same answer comes before any data and does show the label.
    services_->script(IndexMapServices::Script::Locked);
    const auto before = services_->requests().size();
    // Asks again at once; the wait needs the request to reach the service, even though the first
    // reply has only just come in.
    screen_->refresh(true);
    ASSERT_TRUE(pumpUntil([&] { return services_->requests().size() > before && !screen_->requestInFlight(); }));
    harness_->pump();
    EXPECT_EQ(names(), kTopLevel);
    EXPECT_TRUE(screen_->errorLabel()->isHidden());
    services_->script(IndexMapServices::Script::None);
}

}  // namespace
