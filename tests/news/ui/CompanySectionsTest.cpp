/*
 * Checks headline lists grouped by company: the header bar with its prices, the model that
 * supplies the sections, the factories that build headers and loading rows, and the composer that
 * puts a table controller together for phone or pad. Data goes from company objects through the
 * model into sections, and the factories turn those into views; a tap on a header goes back out
 * through a segue performer, which here mostly just records it. The harness sets device and screen
 * scale, so it is created before the views that depend on them. The segue and password screen
 * makers are process-wide and are cleared by the tests that set them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Label.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataHeadlineListCellFactory.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataHeadlineListSectionFactory.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataModel.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListModel.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListCellFactoryPad.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListSectionFactory.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsSeeMoreHeadlineListSectionFactory.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"
#include "src/news/ui/HeadlineList/Views/F2NewsCompanyDataHeader.h"
#include "src/news/ui/KXANewsModule.h"
#include "src/news/ui/Slots/F2NewsQuoteSegues.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteContainerPhone.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/Authentication/F2PasswordEntryScreen.h"
#include "src/settings/Authentication/F2PasswordEntryScreenFactory.h"
#include "src/settings/Authentication/F2ReclaimMarketDataPresenter.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/news/ui/NewsUITestSupport.h"

using namespace news_ui_test;

namespace {

// A company without a parsekey, for tests that look at layout or text and follow no tap. The
// percentage is half the change, so -1.5 goes with -0.75; a missing price leaves both of them set.
std::shared_ptr<F2NewsCompanyData> companySample(std::optional<double> price, double change) {
    return std::make_shared<F2NewsCompanyData>(nullptr, "Demo Machines Corp", "IBM", price, change, change / 2);
}

// The right edge in the coordinates of the header. The columns are aligned on the right, so this
// is the edge to compare.
double companyRight(const platform::ui::Label& label) { return label.frame().origin.x + label.frame().size.width; }

// A headline table of the controller, shown and laid out as a screen shows it.
std::shared_ptr<F2TableView> showTable(testing_support::ScreenHarness& harness,
                                       const std::shared_ptr<F2NewsHeadlineListTableController>& controller, double width, double height) {
    auto table = F2TableView::create({0, 0, width, height});
    // Data source, delegate and the controller's own link to the table are in place before the
    // reload, since the reload goes through the controller and has the table ask it for sections
    // and rows.
    table->setDataSource(controller);
    table->setDelegate(controller);
    controller->setTableView(table);
    harness.show(table);
    controller->reloadData();
    // Creates the visible cells and headers now; callers search for their texts or tap them right
    // after this returns.
    table->layoutIfNeeded();
    harness.pump();
    return table;
}

// Does nothing when used. It gives the password screen factory an object to return, so that the
// reclaim request can reach the presenter.
class CompanyPasswordScreen : public F2PasswordEntryScreen {
public:
    void setDelegate(const std::weak_ptr<F2PasswordEntryDelegate>&) override {}
    void dismiss(bool) override {}
};

// Counts the requests instead of presenting anything, which lets the test tell one request from
// two.
class CompanyReclaimPresenter : public F2ReclaimMarketDataPresenter {
public:
    void showReclaimMarketDataViewController(const std::shared_ptr<F2PasswordEntryScreen>&) override { ++shown; }
    int shown = 0;
};

}  // namespace

// The header acts on the lock status it was made with: one made while locked asks to reclaim
// market data even after the lock is gone; one made afterwards opens the company's quote.
TEST(CompanySections, HeaderTapOpensTheQuoteOrAsksToReclaimByTheStatusWhenMade) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    std::vector<std::pair<std::string, bool>> quotes;
    // Notes which security was asked for and whether the quote is to replace the stack, then
    // returns a segue so that the performer has something to record.
    F2NewsQuoteSegues::setMaker([&quotes](const std::string& parsekey, bool hardLanding) {
        quotes.emplace_back(parsekey, hardLanding);
        return F2Segue::segueWithApp("Quote");
    });
    F2PasswordEntryScreenFactory::install(
        [](const auto&, const auto&) { return std::make_shared<CompanyPasswordScreen>(); });
    // Declared after the list of quotes that the maker captures by reference, so it is destroyed
    // first and the maker is gone before the list is. It also runs when an assertion ends the test
    // early.
    struct Reset {
        ~Reset() {
            F2NewsQuoteSegues::setMaker({});
            F2PasswordEntryScreenFactory::install({});
        }
    } reset;
    auto presenter = std::make_shared<CompanyReclaimPresenter>();
    auto manager = F2MarketDataLockManager::create(nullptr);
    manager->setReclaimPresenter(presenter);
    // Status 1 is the locked state, the same value that makes a header show "Market Data Locked".
    // It is set before the first header is made.
    manager->setStatus(1);
    auto performer = std::make_shared<RecordingPerformer>();
    auto factory = std::make_shared<F2NewsCompanyDataHeadlineListSectionFactory>(performer, manager);
    auto company = std::make_shared<F2NewsCompanyData>(F2Parsekey::create("IBM US Equity"), "Demo Machines Corp", "IBM",
                                                       151.25, 1.5, 1.0);
    auto section = F2NewsCompanyDataModel::create({company})->newsSectionForSection(0);
    auto table = F2TableView::create({0, 0, 768, 400});
    auto lockedHeader = factory->viewForSection(section, 0, *table);
    // The status changes between two headers made from one section by one factory, so the moment
    // of creation is the only difference between them.
    manager->setLockStatusToAcquired();
    auto openHeader = factory->viewForSection(section, 0, *table);
    ASSERT_TRUE(lockedHeader && openHeader);

    auto holder = platform::ui::View::create({0, 0, 768, 100});
    // Moves the second header to y 50, clear of the first, which is 39 points high. If they
    // overlapped, a tap meant for one could land on the other.
    openHeader->setFrame({0, 50, 768, 39});
    holder->addSubview(lockedHeader);
    holder->addSubview(openHeader);
    harness.show(holder);
    harness.tap(lockedHeader);
    EXPECT_EQ(presenter->shown, 1);
    // The locked header must not open a quote as well: no segue was performed and none was even
    // made.
    EXPECT_TRUE(performer->performed.empty());
    EXPECT_TRUE(quotes.empty());

    harness.tap(openHeader);
    // The count stays at 1 from the first tap, so the second header did not ask to reclaim
    // anything.
    EXPECT_EQ(presenter->shown, 1);
    ASSERT_EQ(quotes.size(), 1u);
    EXPECT_EQ(quotes.front().first, F2Parsekey::create("IBM US Equity")->asString());
    EXPECT_TRUE(quotes.front().second) << "the tablet's quote replaces the stack";
    EXPECT_EQ(performer->performed.size(), 1u);
}

// Once the news module is registered, a tap on a company header of a headline list opens the
// company's quote in the security app: pushed on the phone, the stack's only screen on the pad.
TEST(CompanySections, AHeaderTapInAHeadlineListOpensTheCompanysQuoteInTheSecurityApp) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        testing_support::ScreenHarness harness(pad ? testing_support::ScreenHarness::Options::pad()
                                                   : testing_support::ScreenHarness::Options::phone());
        KXAModuleRegistry modules;
        // Puts the real segue maker in place, in contrast to the recording one of the test before.
        // The reset below takes it out again at the end of each round of the loop.
        registerNewsModule(modules);
        struct Reset {
            ~Reset() { F2NewsQuoteSegues::setMaker({}); }
        } reset;
        auto performer = std::make_shared<RecordingPerformer>();
        auto controller = F2NewsTableControllerComposer::prambleTableControllerWithSeguePerformer(performer, 3, nullptr);
        auto company = std::make_shared<F2NewsCompanyData>(F2Parsekey::create("IBM US Equity"), "Demo Machines Corp", "IBM",
                                                           151.25, 1.5, 1.0);
        company->headlines = F2NewsArrayHeadlineList::create(articles("ibm", 2));
        // Set before there is a table; the rows appear when showTable reloads the controller.
        controller->setModel(F2NewsCompanyDataModel::create({company}));
        auto table = showTable(harness, controller, pad ? 768.0 : 320.0, 480);
        harness.savePng(pad ? "news-company-header-list-pad" : "news-company-header-list-phone");
        harness.tap("Demo Machines Corp");
        // The recorder has only stored the segue. Nothing is on a stack yet, so the test performs
        // it by hand in the steps that follow.
        ASSERT_EQ(performer->performed.size(), 1u);

        // Performed as the shell performs it, in the security app's stack.
        auto context = F2UserContext::create({});
        auto app = std::make_shared<F2SecurityApp>(context);
        app->setup();
        auto stack = app->appStack();
        ASSERT_TRUE(stack);
        const auto segue = performer->performed.front();
        EXPECT_EQ(segue->defaultApp(), "Security");
        // Stack and user context are handed over before the segue is performed, as it needs the
        // first to put the screen on and the second to build it.
        segue->setAppStack(stack);
        segue->setUserContext(context);
        // Without animation the stack is in its final state as soon as the call returns, and can
        // be read on the next line.
        segue->setAnimated(false);
        // perform() returns a function, which is then called with the segue itself.
        segue->perform()(*segue);
        const auto screens = stack->viewControllersForContext(F2AppStackContextDetail);
        ASSERT_FALSE(screens.empty());
        const auto ticker = company->parsekey->asString();
        // The two devices use different screen classes. The pad screen is checked through its
        // model, and the stack must hold nothing else; on the phone the last screen is the one
        // just pushed, and its title carries the ticker.
        if (pad) {
            EXPECT_EQ(screens.size(), 1u) << "the quote replaces the stack";
            auto quote = std::dynamic_pointer_cast<F2QuoteViewControllerPad>(screens.back());
            ASSERT_TRUE(quote);
            EXPECT_EQ(quote->model()->securityTickerString(), ticker);
        } else {
            auto quote = std::dynamic_pointer_cast<F2QuoteContainerPhone>(screens.back());
            ASSERT_TRUE(quote);
            EXPECT_EQ(quote->title(), ticker);
        }
    }
}

TEST(CompanySections, HeaderColumnsAt768And320) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    // The columns are laid out from the right, 10 points from the edge with 3 points between them.
    // At 768 the percentage ends at 758, the change at 758 - 80 - 3 = 675 and the price at 592.
    // The title starts at 10 and ends 3 points before the price column, at 592 - 80 - 3 = 509,
    // which makes it 499 wide. At 320 the same sums with columns of 50 give 310, 257, 204 and 141.
    struct Case {
        double width, column, title;
        double rights[3];  // percent, change, last price
    } cases[] = {{768, 80, 499, {758, 675, 592}}, {320, 50, 141, {310, 257, 204}}};
    for (const auto& c : cases) {
        auto header = F2NewsCompanyDataHeader::create(companySample(151.25, -1.5), 2);
        EXPECT_EQ(header->frame().size.height, 39);
        header->setFrame({0, 0, c.width, 39});
        // The frames are worked out during layout, so they have to be read after this and not
        // straight after the new width is set.
        header->layoutIfNeeded();
        EXPECT_EQ(header->percentChangeLabel()->frame().size.width, c.column) << c.width;
        EXPECT_EQ(companyRight(*header->percentChangeLabel()), c.rights[0]) << c.width;
        EXPECT_EQ(companyRight(*header->changeLabel()), c.rights[1]) << c.width;
        EXPECT_EQ(companyRight(*header->lastPriceLabel()), c.rights[2]) << c.width;
        EXPECT_EQ(header->titleLabel()->frame().size.width, c.title) << c.width;
        EXPECT_EQ(header->lastPriceLabel()->textColor(), UIColorF2Theme::F2red()) << "a fall is red";
    }
}

// The fitted labels take the height their text needs rounded up to whole pixels of the screen
// they are on, whatever its scale: a label between pixels draws blurred and sits off centre.
TEST(CompanySections, HeaderLabelsAreWholePixelsHighAtEveryScale) {
    // The scales round differently. At scale 3 a text that needs 14.4 points takes 43.2 pixels, so
    // its label gets 44 pixels, or about 14.67 points; at scale 1 the same text gets 15 points.
    for (double scale : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        auto options = testing_support::ScreenHarness::Options::pad();
        options.scale = scale;
        testing_support::ScreenHarness harness(options);
        auto header = F2NewsCompanyDataHeader::create(companySample(151.25, -1.5), 2);
        header->layoutIfNeeded();
        for (const auto& label : {header->lastPriceLabel(), header->changeLabel(), header->percentChangeLabel()}) {
            const double height = label->frame().size.height;
            const double needed = label->sizeThatFits({label->frame().size.width, 39}).height;
            // Multiplied by the scale, the height is in pixels and must be a whole number.
            EXPECT_DOUBLE_EQ(height * scale, std::round(height * scale)) << label->text();
            // The next two checks fix the direction and the size of the rounding: never below the
            // need, which would clip the text, and less than one pixel above it, so a height that
            // fits already is not raised by another pixel.
            EXPECT_GE(height, needed) << label->text();
            EXPECT_LT(height - needed, 1 / scale) << label->text();
        }
    }
}

// A header without prices to show drops the fixed columns. One message takes the place of the
// percentage, fitted to its text, and the title gets the rest of the bar.
TEST(CompanySections, LockedAndUnpricedHeaders) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto locked = F2NewsCompanyDataHeader::create(companySample(151.25, 1.5), 1);
    locked->layoutIfNeeded();
    EXPECT_EQ(locked->percentChangeLabel()->text(), "Market Data Locked");
    EXPECT_TRUE(locked->lastPriceLabel()->text().empty());
    EXPECT_EQ(companyRight(*locked->percentChangeLabel()), 758);
    // The 20 is the margin of 10 on either side. The title begins at 10 and runs right up to the
    // message, with no gap of 3 points as between the price columns.
    EXPECT_EQ(locked->titleLabel()->frame().size.width, 768 - 20 - locked->percentChangeLabel()->frame().size.width);
    // Changes the status on a header that already exists. The text must stay, so a change of lock
    // status reaches the screen through newly made headers.
    locked->setMarketDataLockStatus(2);
    EXPECT_EQ(locked->percentChangeLabel()->text(), "Market Data Locked") << "read once, when made";

    // Only the price is missing; the change is 0 and not absent. The missing price alone is enough
    // for "N.A.", and the change label is left empty instead of showing a zero.
    auto unpriced = F2NewsCompanyDataHeader::create(companySample(std::nullopt, 0), 2);
    EXPECT_EQ(unpriced->percentChangeLabel()->text(), "N.A.");
    EXPECT_TRUE(unpriced->changeLabel()->text().empty());
    unpriced->layoutIfNeeded();
    EXPECT_EQ(companyRight(*unpriced->percentChangeLabel()), 758) << "N.A. keeps its fitted width, 10 from the edge";
    EXPECT_EQ(unpriced->titleLabel()->frame().origin.x, 10);
    EXPECT_EQ(unpriced->titleLabel()->frame().size.width, 768 - 20 - unpriced->percentChangeLabel()->frame().size.width);
    // Every shown label sits in the middle of the 39-point bar, its top on a whole point.
    for (const auto& header : {locked, unpriced}) {
        for (const auto& label : {header->titleLabel(), header->percentChangeLabel()}) {
            const auto& f = label->frame();
            EXPECT_EQ(f.origin.y, std::round(f.origin.y)) << label->text();
            // Half a point is allowed because the top is on a whole point. In the 39-point bar a
            // label 17 high sits exactly centred at 11, while one 18 high would need 10.5 and ends
            // up half a point off.
            EXPECT_NEAR(f.origin.y + f.size.height / 2, 39.0 / 2, 0.5) << label->text();
        }
    }
}

TEST(CompanySections, ModelsAndLoadingRows) {
    testing_support::ScreenHarness harness;
    // Neither headlines nor the empty mark is set, which is how a company looks while its
    // headlines are still being fetched. The next two cover the other states: known to have none,
    // and filled.
    auto waiting = companySample(1, 0);
    auto empty = companySample(1, 0);
    empty->emptySection = true;
    auto filled = companySample(1, 0);
    filled->headlines = F2NewsArrayHeadlineList::create(articles("f", 2));
    auto model = F2NewsCompanyDataModel::create({waiting, empty, filled});
    ASSERT_EQ(model->numberOfSections(), 3u);
    EXPECT_TRUE(model->newsSectionForSection(0)->hasMore()) << "waiting for its headlines";
    EXPECT_FALSE(model->newsSectionForSection(1)->hasMore()) << "marked empty";
    EXPECT_EQ(model->numberOfRowsInSection(1), 0u);
    EXPECT_FALSE(model->newsSectionForSection(2)->hasMore());
    EXPECT_EQ(model->numberOfRowsInSection(2), 2u);
    // Row 2 is one past the end of a section with two rows, and section 5 is past the three
    // sections. Both give no article instead of failing.
    EXPECT_FALSE(model->articleInfoAtIndexPath(2, 2));
    EXPECT_FALSE(model->articleInfoAtIndexPath(5, 0));
    EXPECT_EQ(model->newsSectionForSection(0)->title(), "Demo Machines Corp");
    EXPECT_EQ(F2NewsCompanyDataModel::create({})->numberOfSections(), 0u);

    auto list = F2NewsArrayHeadlineList::create({});
    // No rows yet but more to come. The section has to report both, or the table would have no
    // reason to show a loading row.
    list->setMoreAvailable(true);
    auto plain = F2NewsHeadlineListModel::create(list);
    EXPECT_EQ(plain->numberOfSections(), 1u);
    EXPECT_EQ(plain->numberOfRowsInSection(0), 0u);
    EXPECT_TRUE(plain->newsSectionForSection(7)->hasMore()) << "one section, whatever the index";

    auto table = F2TableView::create({0, 0, 320, 480});
    // The load-more row of a company section grows with the number passed here. Going from 3 to 4
    // doubles it, from 77 to 154 on the phone and from 58 to 116 on the pad.
    F2NewsCompanyDataHeadlineListCellFactoryPhone three({}, 3), four({}, 4);
    EXPECT_EQ(three.heightForLoadMoreAtIndexPath({0, 0}, nullptr, *table), 77);
    EXPECT_EQ(four.heightForLoadMoreAtIndexPath({0, 0}, nullptr, *table), 154);
    // Asked with the same 320-point table as the phone factories, so the other heights come from
    // the factory and not from the width of the table.
    F2NewsCompanyDataHeadlineListCellFactoryPad threeOnPad({}, 3), fourOnPad({}, 4);
    EXPECT_EQ(threeOnPad.heightForLoadMoreAtIndexPath({0, 0}, nullptr, *table), 58) << "the half rounded towards zero";
    EXPECT_EQ(fourOnPad.heightForLoadMoreAtIndexPath({0, 0}, nullptr, *table), 116);
    auto section = model->newsSectionForSection(0);
    auto spinner = std::dynamic_pointer_cast<F2NewsLoadMoreCell>(three.loadingCellForRowAtIndexPath({0, 0}, section, *table));
    EXPECT_EQ(spinner->mode(), F2LoadingCell::kModeLoading);
    // The error is set on the section, and the next cell made for it picks it up. The first cell
    // was checked before this, while the section was still just waiting.
    section->setError(platform::Error("Failed to request headlines", 1));
    auto failed = std::dynamic_pointer_cast<F2NewsLoadMoreCell>(three.loadingCellForRowAtIndexPath({0, 0}, section, *table));
    EXPECT_EQ(failed->mode(), F2LoadingCell::kModeError);
    // The reader gets a fixed sentence about the network, not the message the error carries.
    EXPECT_EQ(failed->errorText(), "The headlines could not be downloaded due to network connectivity problems");

    // Made without a performer or a lock manager. Headers must still come out, as their views and
    // heights do not depend on either.
    auto headers = std::make_shared<F2NewsCompanyDataHeadlineListSectionFactory>(std::weak_ptr<F2NewsActionItemSeguePerformer>{},
                                                                                std::weak_ptr<F2MarketDataLockManager>{});
    EXPECT_EQ(headers->heightOfViewForSection(model->newsSectionForSection(0), 0, *table), 39);
    // A section marked empty gets no height and no view. The two go together: a height without a
    // view would leave a blank bar, and a view without a height would have no room.
    EXPECT_EQ(headers->heightOfViewForSection(model->newsSectionForSection(1), 1, *table), 0);
    EXPECT_FALSE(headers->viewForSection(model->newsSectionForSection(1), 1, *table));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NewsCompanyDataHeader>(headers->viewForSection(model->newsSectionForSection(0), 0, *table)));
}

TEST(CompanySections, ComposerPicksTheFactoriesOfTheDevice) {
    for (bool pad : {false, true}) {
        // Created before the composer is called, since the composer chooses its factories by the
        // device the harness sets up.
        testing_support::ScreenHarness harness(pad ? testing_support::ScreenHarness::Options::pad()
                                                   : testing_support::ScreenHarness::Options::phone());
        auto performer = std::make_shared<RecordingPerformer>();
        auto plain = F2NewsTableControllerComposer::tableControllerWithSeguePerformer(performer);
        // Comparing the result of the cast with pad checks both directions in one line: the pad
        // factory has to be there on the pad and must not be there on the phone.
        EXPECT_EQ(dynamic_cast<F2NewsHeadlineListCellFactoryPad*>(plain->cellFactory().get()) != nullptr, pad);
        EXPECT_FALSE(plain->displaySectionHeaders());
        auto companies = F2NewsTableControllerComposer::prambleTableControllerWithSeguePerformer(performer, 3, nullptr);
        EXPECT_TRUE(companies->displaySectionHeaders());
        EXPECT_EQ(dynamic_cast<F2NewsCompanyDataHeadlineListCellFactoryPad*>(companies->cellFactory().get()) != nullptr, pad);
        auto large = F2NewsTableControllerComposer::largeCellTableControllerWithSeguePerformer(performer, nullptr);
        // The large cells use the pad's factory on the phone as well, so this expectation does not
        // compare with pad.
        EXPECT_TRUE(dynamic_cast<F2NewsLargeCellHeadlineListCellFactoryPad*>(large->cellFactory().get())) << "on any device";
        EXPECT_TRUE(dynamic_cast<F2NewsLargeCellHeadlineListSectionFactory*>(large->sectionFactory().get()));
        EXPECT_TRUE(dynamic_cast<F2NewsSeeMoreHeadlineListSectionFactory*>(plain->sectionFactory().get())) << "on both";
    }
}

TEST(CompanySections, PictureOfCompanySectionsWithPricesAndLocked) {
    testing_support::ScreenHarness harness;
    auto priced = std::make_shared<F2NewsCompanyData>(nullptr, "Demo Machines Corp", "IBM", 151.25, 1.5, 1.0);
    priced->headlines = F2NewsArrayHeadlineList::create(articles("ibm", 2));
    auto falling = std::make_shared<F2NewsCompanyData>(nullptr, "Demo Devices Inc", "AAPL", 190.0, -3.8, -1.96);
    falling->headlines = F2NewsArrayHeadlineList::create(articles("aapl", 2));
    // No price, change or percentage, and no headlines either, so below its "N.A." header this
    // company shows a section that is still waiting.
    auto unpriced = std::make_shared<F2NewsCompanyData>(nullptr, "Demo Software", "MSFT", std::nullopt, std::nullopt, std::nullopt);
    auto performer = std::make_shared<RecordingPerformer>();
    auto controller = F2NewsTableControllerComposer::prambleTableControllerWithSeguePerformer(performer, 3, nullptr);
    controller->setModel(F2NewsCompanyDataModel::create({priced, falling, unpriced}));
    auto table = showTable(harness, controller, 320, 568);
    // Finding the second and third companies' texts shows that the picture covers more than the
    // first section.
    EXPECT_TRUE(harness.find(testing_support::ViewQuery::text("Demo Devices Inc")));
    EXPECT_TRUE(harness.find(testing_support::ViewQuery::text("N.A.")));
    harness.savePng("news-company-sections-phone");

    // The same company that is drawn with prices above, now with the locked status, so the two
    // pictures differ by the lock and not by the data.
    auto locked = F2NewsCompanyDataHeader::create(priced, 1);
    locked->setFrame({0, 0, 320, 39});
    // This header is in no table and no window, so nothing lays it out before the picture unless
    // the test does.
    locked->layoutIfNeeded();
    harness.savePng("news-company-header-locked", *locked);
}
