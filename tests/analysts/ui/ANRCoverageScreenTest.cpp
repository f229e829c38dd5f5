// An analyst's coverage with its head (bio card, summary, the phone's period row), the bio card's
// actions over the record's fields, and the rating history with its panel of four values.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <mutex>

#include "platform/foundation/Value.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBar.h"
#include "src/analysts/ui/Coverage/F2ANRAnalystBioViewController.h"
#include "src/analysts/ui/Coverage/F2ANRAnalystDetailViewController.h"
#include "src/analysts/ui/Coverage/F2ANRCoverageMarketViewData.h"
#include "src/analysts/ui/Coverage/F2AnrCoverageViewController.h"
#include "src/analysts/ui/F2AnalystCoverageSummaryViewController.h"
#include "src/analysts/ui/History/CollectionViewElement.h"
#include "src/analysts/ui/Landing/F2ANRLandingViewController.h"
#include "src/analysts/ui/History/F2ANRAnalystHistoryViewController.h"
#include "src/analysts/ui/History/F2ANRHistoryMarketViewData.h"
#include "src/analysts/ui/History/F2ANRSimpleSeparatedFlowLayout.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "testing/gateway/quote/QuoteServices.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/markets/MonSv/F2MonSvOptionValue.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "tests/analysts/ui/AnalystsScreenSupport.h"

namespace {

using namespace analysts_ui_test;
using platform::ui::Rect;
using testing_support::ViewQuery;

// Fixture for the phone's coverage tests. The navigation stack is kept as a member because the
// tests compare its top controller after a tap.
class ANRCoverageScreenTest : public AnalystsScreenScenario {
protected:
    void TearDown() override {
        // The fixture's hold on the stack goes first. Left to the destructor, it would outlast
        // whatever the base takes down, since members are destroyed after TearDown has run.
        navigation_.reset();
        AnalystsScreenScenario::TearDown();
    }
    // Builds the coverage, shows it in a navigation stack and returns once its grid has loaded.
    // The default grid id carries analyst 1101 in its second field.
    std::shared_ptr<F2AnrCoverageViewController> openCoverage(const std::string& gridId = "COVERAGE|1101") {
        auto coverage = F2AnrCoverageViewController::initWithUserContext(context_, "ANALYST_COVERAGE", gridId, "Mara Ostrovsky",
                                                                         "Harbor Lane Securities", "ABC US Equity");
        navigation_ = platform::ui::NavigationController::create(coverage);
        harness_->show(navigation_);
        // The data and the grid view arrive on their own time, so both are waited for. This is an
        // EXPECT because ASSERT cannot be used in a function that returns a value: after a timeout
        // the test goes on with a controller whose sortedData() may be null.
        EXPECT_TRUE(waitUntil([&] { return coverage->sortedData() && coverage->dataGrid()->gridView(); }));
        harness_->pump();
        return coverage;
    }
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

TEST_F(ANRCoverageScreenTest, TheAnalystIdIsTheSecondFieldOfTheGridId) {
    // The number is read up to the first character that cannot belong to it, so "77abc" gives 77
    // and "abc" gives 0. A missing or empty field gives 0 too. Values outside 32 bits stop at the
    // nearest limit: 99999999999 becomes 2147483647. The lowest limit is written as a subtraction
    // because 2147483648 does not fit an int literal.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"COVERAGE|1101", 1101}, {"COVERAGE", 0}, {"COVERAGE|-42", -42}, {"COVERAGE|77abc|x", 77},
        {"COVERAGE|abc", 0},     {"COVERAGE|", 0}, {"COVERAGE|99999999999", 2147483647}, {"COVERAGE|-99999999999", -2147483647 - 1},
    };
    for (const auto& [grid, id] : cases) EXPECT_EQ(F2AnrCoverageViewController::analystIdFromGridId(grid), id) << grid;
    // The other direction: the summary's grid id is built from the analyst id, with zero and
    // negative ids written as they are.
    EXPECT_EQ(F2ANRAnalystDetailViewController::summaryGridId(0), "COVERAGE_SUMMARY|0");
    EXPECT_EQ(F2ANRAnalystDetailViewController::summaryGridId(-7), "COVERAGE_SUMMARY|-7");
}

// Walks one coverage screen from its first load through two option changes to a rotation. The
// steps build on each other: the period starts at 12 months and is 24 after the second reload, so
// their order matters.
TEST_F(ANRCoverageScreenTest, TheHeadTheGroupsAndThePeriod) {
    auto coverage = openCoverage();
    // Titled by the analyst, also once the layout (with a name of its own) and its grid are in.
    EXPECT_EQ(coverage->title(), "Mara Ostrovsky");
    const auto& head = coverage->analystViewController();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->parentViewController(), coverage);
    // A null delegate or one of another type casts to null and so fails the comparison.
    EXPECT_EQ(std::dynamic_pointer_cast<F2AnrCoverageViewController>(head->delegate()), coverage);
    // This is 100 more than the 82 the pad test expects, where the head has no period row.
    EXPECT_DOUBLE_EQ(coverage->accessoryViewHeight(), 182);
    EXPECT_EQ(head->analystCard()->name()->text(), "Mara Ostrovsky");
    EXPECT_EQ(head->analystCard()->company()->text(), "Harbor Lane Securities");
    // An assertion, because the label is dereferenced on the next line and a head may be built
    // without its period row.
    ASSERT_TRUE(head->coverageLabel());
    EXPECT_EQ(head->coverageLabel()->text(), "Coverage");
    // The period's title comes from the loaded grid's "num_months".
    ASSERT_TRUE(waitUntil([&] { return head->coverageButton()->title(platform::ui::ControlState::Normal) == "12 Months"; }));
    // The phone's width of 320 less the margin of 10.
    EXPECT_DOUBLE_EQ(head->coverageButton()->frame().maxX(), 310);
    // The wait for the first summary value keeps the screenshot below from being taken with an
    // empty summary.
    ASSERT_TRUE(waitUntil([&] { return !head->coverageSummary()->valueLabel(0)->text().empty(); }));
    harness_->pump();
    // Checked a second time because both loads are now in, and either could have replaced the
    // title set at the start.
    EXPECT_EQ(coverage->title(), "Mara Ostrovsky");
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-coverage-phone.png");

    // Every column the grid has is filled (no placeholder cell).
    for (int row = 0; row < coverage->sortedData()->dataRows(); ++row)
        for (int column = 0; column < coverage->sortedData()->dataColumns(); ++column)
            EXPECT_NE(coverage->sortedData()->dataForDataCellAtRow(row, column)->stringValue, std::optional<std::string>("ERROR!"))
                << row << "," << column;
    // Group rows run over the next cells without widening their column.
    bool sawGroup = false;
    for (int row = 0; row < coverage->sortedData()->dataRows(); ++row) {
        auto cell = coverage->sortedData()->dataForDataCellAtRow(row, 0);
        // Column 0 carries the group's text and the flag. Plain rows are left out, as the two
        // expectations below hold for groups.
        if (!cell || !cell->isInTopGroup) continue;
        sawGroup = true;
        // The text may spill over the neighbouring cells, and a raw width of 0 keeps it out of the
        // column's measured width.
        EXPECT_TRUE(cell->contentShouldSpill);
        EXPECT_DOUBLE_EQ(cell->rawSize.width, 0);
    }
    // Without this the loop would pass unnoticed on data that has no group at all.
    EXPECT_TRUE(sawGroup);

    // Titles: the matching item's name, else "Analysis Period".
    auto months = [](int n) { return F2MonSvOption("num_months", F2MonSvOptionValueTypeInt, {platform::Value(n)}); };
    EXPECT_EQ(coverage->periodTitleForOptions({months(3)}), "3 Months");
    // When the same option is given twice the later one decides: 3 and then 24 gives "24 Months".
    EXPECT_EQ(coverage->periodTitleForOptions({months(3), months(24)}), "24 Months");
    // 5 matches none of the offered periods, so the general title is used, as it is for no options
    // at all.
    EXPECT_EQ(coverage->periodTitleForOptions({months(5)}), "Analysis Period");
    EXPECT_EQ(coverage->periodTitleForOptions({}), "Analysis Period");

    // Only a change of period counts; every change asks again. Here only "show_inactive" changes.
    const F2MonSvOption inactive("show_inactive", F2MonSvOptionValueTypeBool, {platform::Value(true)});
    // A copy of the options in force, so the period keeps its value and the reload below differs
    // in one option alone.
    auto withInactive = coverage->gridOptions();
    const auto current = std::find_if(withInactive.begin(), withInactive.end(),
                                      [](const F2MonSvOption& o) { return o.optionID == "show_inactive"; });
    // The iterator is written through next, which must not happen at the end of the list.
    ASSERT_NE(current, withInactive.end());
    *current = inactive;
    // The count is taken before the reload, so the wait ends on a new request and not on one from
    // the first load.
    std::size_t asked = monitor_->requestsOfKind("gridDetails").size();
    coverage->reloadWithOptions(withInactive);
    ASSERT_TRUE(waitUntil([&] { return monitor_->requestsOfKind("gridDetails").size() > asked; }));
    // The period is still 12 months, so the reload has asked for the grid but counted nothing.
    EXPECT_EQ(events(F2AnrCoverageViewController::kPeriodMetric), 0u);
    // The new value must also be kept among the user's options, not just sent once.
    const auto& asking = coverage->userOptions();
    EXPECT_TRUE(std::any_of(asking.begin(), asking.end(), [](const F2MonSvOption& o) {
        return o.optionID == "show_inactive" && !o.values.empty() && o.values.front().boolValue();
    }));
    // Read afresh, since the first reload has raised the count and the old number would end the
    // next wait at once.
    asked = monitor_->requestsOfKind("gridDetails").size();
    // Now the period goes from 12 to 24 while "show_inactive" stays true, which makes this one
    // counted change.
    coverage->reloadWithOptions({months(24), inactive});
    ASSERT_TRUE(waitUntil([&] { return monitor_->requestsOfKind("gridDetails").size() > asked; }));
    EXPECT_EQ(events(F2AnrCoverageViewController::kPeriodMetric), 1u);
    ASSERT_TRUE(waitUntil([&] { return head->coverageButton()->title(platform::ui::ControlState::Normal) == "24 Months"; }));
    // "24 Months" may measure differently from "12 Months", but the right edge has to stay where
    // it was.
    EXPECT_DOUBLE_EQ(head->coverageButton()->frame().maxX(), 310);

    // The period row opens the settings with the period and "Show Inactive".
    harness_->tap(head->coverageButton());
    harness_->pump();
    // The popover must be up here, or its absence after the rotation below would prove nothing.
    ASSERT_TRUE(coverage->periodPopover());
    EXPECT_TRUE(harness_->find(ViewQuery::text("Show Inactive")));
    EXPECT_FALSE(harness_->find(ViewQuery::text("Inactive coverage")));  // the service's words are replaced
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-coverage-phone-period.png");
    // Turning the device puts the popover away without an answer from the user.
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->pump();
    EXPECT_FALSE(coverage->periodPopover());
    // In landscape the head goes and the grid fills the screen.
    EXPECT_TRUE(coverage->accessoryContainer()->isHidden());
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-coverage-phone-landscape.png");
    // Turning back has to bring the head in again, so the hiding is tied to the orientation and is
    // not final.
    harness_->rotate(platform::DeviceOrientation::Portrait);
    harness_->pump();
    EXPECT_FALSE(coverage->accessoryContainer()->isHidden());
}

// Follows one tap from the coverage's grid to the history, and checks that the analyst, the firm,
// the company and the security all come along.
TEST_F(ANRCoverageScreenTest, ARowOpensTheHistoryOfThatSecurity) {
    auto coverage = openCoverage();
    // A starting count, so the expectation below measures this one tap.
    const std::size_t counted = events(F2AnrCoverageViewController::kHistoryMetric);
    // The first company of the first sector, as a finger taps its name.
    auto& data = *coverage->sortedData();
    // The grid counts rows within a section, while the data is read by its own row number, so the
    // position is translated first. Column 1 holds the company's name as text and its security as
    // parse key.
    const auto company = data.dataForDataCellAtRow(data.originalRowNumberForRow(0, 0), 1);
    ASSERT_TRUE(company && company->parseKey);
    // This must name the same cell as the data lookup above, or the history would be compared with
    // another row's company.
    auto cell = coverage->dataGrid()->gridView()->visibleCellAtIndexPath(IndexPathF2GridView::indexPathWithGridSection(0, 0, 1));
    ASSERT_TRUE(cell);
    harness_->tap(cell);
    // The push follows the tap with a delay, so the test waits for the top controller to change
    // before it casts it.
    ASSERT_TRUE(waitUntil([&] { return navigation_->topViewController() != coverage; }));
    auto history = std::dynamic_pointer_cast<F2ANRAnalystHistoryViewController>(navigation_->topViewController());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->analystData().analyst, "Mara Ostrovsky");
    EXPECT_EQ(history->analystData().firm, "Harbor Lane Securities");
    EXPECT_EQ(history->analystData().company, *company->stringValue);
    // The history's quote line is built from the row's parse key, not from the name shown in the
    // cell.
    EXPECT_EQ(history->quoteLineCore()->tickerString(), *company->parseKey);
    EXPECT_EQ(events(F2AnrCoverageViewController::kHistoryMetric), counted + 1);
    // The history loads data of its own. An EXPECT is enough, since nothing after it reads that
    // data.
    EXPECT_TRUE(waitUntil([&] { return static_cast<bool>(history->sortedData()); }));
}

// --- The bio card -----------------------------------------------------------------------------

class ANRBioCardTest : public AnalystsScreenScenario {
protected:
    // Replaces two of the shared hooks with ones that write down the request and return an empty
    // segue, so a test can read from asked_ what the card wanted to open.
    void SetUp() override {
        AnalystsScreenScenario::SetUp();
        // Copied by value before anything is changed. The hooks are shared beyond this fixture, so
        // TearDown needs the earlier ones to put back.
        saved_ = F2ContactsHooks::shared();
        auto& hooks = F2ContactsHooks::shared();
        // The hook captures this fixture and must not stay installed after it. The entry shows the
        // user id and, in brackets, the second argument as passed.
        hooks.segueForNewChatRoom = [this](MSG::UUID uuid, const std::string& spdl) {
            asked_.push_back("chat " + std::to_string(uuid) + " [" + spdl + "]");
            return std::shared_ptr<F2Segue>();
        };
        // Records just whether a recipient was given; the remaining arguments are ignored.
        hooks.composeWithRecipient = [this](const std::shared_ptr<KXAMessagePerson>& to, const std::string&, const std::string&,
                                            const std::shared_ptr<KXAMessageManager>&) {
            asked_.push_back(std::string("mail ") + (to ? "to someone" : "to nobody"));
            return std::shared_ptr<F2Segue>();
        };
    }
    void TearDown() override {
        // Put back before the fixture goes, as the replaced hooks point into it.
        F2ContactsHooks::shared() = saved_;
        AnalystsScreenScenario::TearDown();
    }
    // Makes a card with a given record and no waiting: the record is handed to the same callback
    // the core would use. The frame comes first because the layout depends on it, and the layout
    // is run by hand since the card is on no screen yet. The analyst id 1101 is the same for every
    // card, so differences between cases come from the record.
    std::shared_ptr<F2ANRAnalystBioViewController> card(const F2Person& person) {
        auto c = F2ANRAnalystBioViewController::initWithUserContext(context_, "Mara Ostrovsky", "Harbor Lane Securities", 1101);
        c->view()->setFrame({0, 0, 320, 80});
        c->anrCoreDidGetPersonData(*c->core(), person);
        c->view()->layoutIfNeeded();
        c->viewWillLayoutSubviews();
        return c;
    }
    F2ContactsHooks saved_;
    std::vector<std::string> asked_;
};

// A record with a fixed name and phone; the three arguments are the fields the cases vary. As the
// phone is always set, the call item is expected in every case.
F2Person person(std::uint32_t uuid, std::uint64_t profileId, std::string email) {
    F2Person p;
    p.uuid = uuid;
    p.profileId = profileId;
    p.email = std::move(email);
    p.name = "Mara Ostrovsky";
    p.phone = "+1 212 555 0101";
    return p;
}

TEST_F(ANRBioCardTest, TheRecordDecidesTheActionsShownAndWhereTheySit) {
    struct Case {
        const char* name;
        F2Person record;
        bool zq, msg, bio;
    };
    // A user id brings all the actions, even without an e-mail. Any non-empty e-mail brings the
    // message and the bio, whether or not it is a valid address. A people id alone brings just the
    // bio.
    const std::vector<Case> cases = {
        {"nothing", person(0, 0, ""), false, false, false},
        {"an e-mail only", person(0, 0, "mara@harbor.example"), false, true, true},
        {"an invalid e-mail", person(0, 0, "not an address"), false, true, true},
        {"a people id only", person(0, 1101, ""), false, false, true},
        {"a user id", person(55, 0, ""), true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bio = card(c.record);
        EXPECT_FALSE(bio->callItem()->isHidden());
        // The flags in the table say "shown" while the items say "hidden", hence the negation.
        EXPECT_EQ(!bio->zqItem()->isHidden(), c.zq);
        EXPECT_EQ(!bio->msgItem()->isHidden(), c.msg);
        EXPECT_EQ(!bio->bioItem()->isHidden(), c.bio);
        EXPECT_EQ(bio->phone()->text(), "+1 212 555 0101");
        // In an 80-point card the photo is centred at 5, the labels follow its top.
        EXPECT_DOUBLE_EQ(bio->imageView()->frame().minY(), 5);
        EXPECT_DOUBLE_EQ(bio->name()->frame().minY(), 5);
        EXPECT_DOUBLE_EQ(bio->name()->frame().minX(), 90);
        EXPECT_DOUBLE_EQ(bio->callItem()->frame().minX(), 85);
        EXPECT_DOUBLE_EQ(bio->callItem()->frame().minY(), bio->phone()->frame().maxY() + 2.5);
        // Hidden items take no room: each shown one follows the one before it.
        double x = bio->callItem()->frame().maxX() + 2;
        // x is where the next shown item must start. A hidden item leaves it alone: with just a
        // people id both are skipped, and the bio item must start 2 points after the call item.
        for (const auto& item : {bio->zqItem(), bio->msgItem()}) {
            if (item->isHidden()) continue;
            EXPECT_DOUBLE_EQ(item->frame().minX(), x);
            EXPECT_DOUBLE_EQ(item->frame().minY(), bio->callItem()->frame().minY() + 5);
            x = item->frame().maxX() + 2;
        }
        // This runs in the "nothing" case too, so the bio item is given its place even while it is
        // hidden.
        EXPECT_DOUBLE_EQ(bio->bioItem()->frame().minX(), x);
        // The row ends inside the phone's 320-point card, each item keeping its icon and title.
        for (const auto& item : {bio->callItem(), bio->zqItem(), bio->msgItem(), bio->bioItem()}) {
            if (item->isHidden()) continue;
            EXPECT_LE(item->frame().maxX(), 315);
            // A practically unlimited size yields the item's natural width. A narrower frame would
            // cut the title.
            EXPECT_GE(item->frame().width(), item->sizeThatFits({1e6, 1e6}).width);
        }
        // The fullest and the emptiest row are kept as pictures. The card is shown after the frame
        // checks, because those rely on the 320 by 80 frame set in card().
        if (std::string(c.name) == "a user id") {
            harness_->show(bio);
            harness_->pump();
            harness_->screenshot(*bio->view())->writePng(testing_support::testOutputFolder() / "analysts-bio-card-all.png");
        }
        if (std::string(c.name) == "nothing") {
            harness_->show(bio);
            harness_->pump();
            harness_->screenshot(*bio->view())->writePng(testing_support::testOutputFolder() / "analysts-bio-card-call.png");
        }
    }
}

// Each action is counted and asks its hook for the segue; the hooks here give none, so nothing is
// performed (the card is on no stack).
TEST_F(ANRBioCardTest, EachActionAsksItsHookAndCounts) {
    // All three fields are filled, so no action fails for want of data.
    auto bio = card(person(55, 1101, "mara@harbor.example"));
    bio->zqButtonPressed();
    bio->msgButtonPressed();
    bio->bioButtonPressed();
    // Pressed last, because it puts up an alert that has to be dismissed before the test ends.
    bio->callButtonPressed();
    harness_->pump();
    // The call offers its choices (or says the device cannot call); put them away.
    harness_->tapAlertButton(harness_->find(ViewQuery::text("Cancel")) ? "Cancel" : "OK");
    EXPECT_EQ(events("ANR_ZQ_Analyst"), 1u);
    EXPECT_EQ(events("ANR_MSG_Analyst"), 1u);
    EXPECT_EQ(events("ANR_BIO_Analyst"), 1u);
    EXPECT_EQ(events("ANR_Call_Analyst"), 1u);
    // The chat gets the user id and never an address-book entry.
    EXPECT_EQ(asked_, (std::vector<std::string>{"chat 55 []", "mail to someone"}));
}

// The bio item is shown for an invalid e-mail, yet no mail person can be made from such a record.
// Pressing it must then count nothing and log a line that holds the ids but no personal data.
TEST_F(ANRBioCardTest, ABioWithoutAMailPersonLogsTheIdsOnly) {
    // Collects the log lines. The mutex is there because lines may be written from other threads
    // than the test's.
    struct Lines {
        std::mutex mutex;
        std::vector<std::string> all;
    };
    auto lines = std::make_shared<Lines>();
    // Starts from a known console state, so that earlier settings do not decide which lines reach
    // the tap.
    kxConsole_resetForTesting();
    platform::Value level = platform::Value::dictionary();
    level["stdoutLevel"] = "INFO";
    level["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(platform::Value::dictionary({{"ANR", level}}));
    // The tap holds its own share of the lines, so they stay alive for a call that comes late.
    kxConsole_installTap([lines](LogLevelType, const std::string& text) {
        std::lock_guard guard(lines->mutex);
        lines->all.push_back(text);
    });
    auto bio = card(person(0, 0, "not an address"));
    bio->bioButtonPressed();
    // An empty tap ends the collecting, and the reset drops the level set above so that it does
    // not reach later tests.
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    EXPECT_EQ(events("ANR_BIO_Analyst"), 0u);
    std::lock_guard guard(lines->mutex);
    bool found = false;
    for (const auto& line : lines->all) {
        // Both ids are 0 in the record, so exactly these numbers are looked for. Other lines are
        // passed over.
        if (line.find("Analyst BIO: Message Person for profile with UUID 0, Profile ID 0") == std::string::npos) continue;
        found = true;
        EXPECT_EQ(line.find("not an address"), std::string::npos) << line;
        EXPECT_EQ(line.find("Mara"), std::string::npos) << line;
    }
    // Guards against a pass without the line: the checks in the loop run just for lines that
    // match.
    EXPECT_TRUE(found);
}

// The button grows to the left as its title gets longer. Its right edge stays 10 points inside the
// head: 310 at a width of 320, 470 at 480.
TEST_F(ANRBioCardTest, ThePeriodButtonStaysRightAlignedAtEveryWidth) {
    for (const double width : {320.0, 480.0}) {
        SCOPED_TRACE(width);
        auto head = F2ANRAnalystDetailViewController::initWithAnalystId(1101, "Mara Ostrovsky", "Harbor Lane Securities", context_,
                                                                        "ABC US Equity");
        head->view()->setFrame({0, 0, width, 180});
        head->view();
        for (const char* title : {"3 Months", "A much longer analysis period"}) {
            head->setPeriodButtonTitle(title);
            // Called by hand after each title, so the frames read below belong to that title.
            head->setupUILayout();
            const auto button = head->coverageButton();
            EXPECT_DOUBLE_EQ(button->frame().maxX(), width - 10) << title;
            EXPECT_DOUBLE_EQ(button->frame().height(), 42);
            // The mark to the right of the title.
            EXPECT_GT(button->imageEdgeInsets().left, 0);
            EXPECT_LT(button->titleEdgeInsets().left, 0);
        }
        // Checked after the long title, which must not have moved the label from its margin.
        EXPECT_DOUBLE_EQ(head->coverageLabel()->frame().minX(), 10);
    }
}

// --- The history ------------------------------------------------------------------------------

TEST(ANRHistoryPanelTest, CellsAreAQuarterHalfOrWholeOfTheWidth) {
    struct Case {
        double biggest;
        double width;
    };
    const double A = 400;
    // With 400 available the steps are 100, 200 and 400. The text has to be narrower than the
    // cell: 99.99 still takes 100, but exactly 100 goes on to 200, and exactly 200 to 400.
    const std::vector<Case> cases = {{10, 100}, {99.99, 100}, {100, 200}, {199, 200}, {200, 400}, {390, 400}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(F2ANRAnalystHistoryViewController::itemSize(A, {c.biggest, 17}).width, c.width) << c.biggest;
    // The height is not stepped; it is taken over from the biggest cell.
    EXPECT_DOUBLE_EQ(F2ANRAnalystHistoryViewController::itemSize(A, {10, 17}).height, 17);
}

// Adds nothing to the base, but gives the history's tests a suite name of their own.
class ANRHistoryScreenTest : public AnalystsScreenScenario {};

// The price's own text and cell are checked by the test of the price below.
TEST_F(ANRHistoryScreenTest, ThePanelAndItsDividers) {
    // One set of panel values, the name of its picture and the number of cells expected on the
    // first line.
    struct Case {
        const char* name;
        const char* file;
        F2ANRAnalystHistoryData data;
        std::size_t perLine;
    };
    // The three values are the analyst, the firm and the company. The widest text decides for all
    // the cells, so one long company name is enough to put each cell on a line of its own.
    const std::vector<Case> cases = {
        {"short values: the row names still take a half", "short", {"Al", "Bo", "Cy"}, 2},
        {"two", "two", {"Mara Ostrovsky", "Harbor Lane", "Acme Corp"}, 2},
        {"one", "one", {"Mara Ostrovsky", "Harbor Lane Securities International", "Acme Broadcasting Corporation Holdings"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto history = F2ANRAnalystHistoryViewController::initWithUserContext(context_, "ANALYST_RECOMMENDATIONS",
                                                                             "HISTORY|1101|ABC US Equity", "ABC US Equity", c.data);
        auto navigation = platform::ui::NavigationController::create(history);
        harness_->show(navigation);
        ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(history->sortedData()); }));
        // The price is removed so that its text cannot set the width. Then the order matters: the
        // biggest cell is measured again, the cells are reloaded with that size, and the layout
        // follows.
        history->setLastPriceText(std::nullopt);
        history->findBiggestCell();
        history->collectionView()->reloadData();
        history->collectionView()->layoutIfNeeded();
        EXPECT_EQ(history->title(), "Recommendation History");
        // The rows carry their security, but a tap opens no quote of it.
        auto& data = *history->sortedData();
        bool keyed = false;
        for (int row = 0; row < data.dataRows(); ++row) {
            for (int column = 0; column < data.dataColumns(); ++column) {
                // The inner data still has the security's key, while the data the screen shows
                // must not. Finding at least one key inside proves that there was something to
                // withhold.
                auto inner = data.internal()->dataForDataCellAtRow(row, column);
                keyed = keyed || (inner && inner->parseKey);
                EXPECT_FALSE(history->sortedData()->dataForDataCellAtRow(row, column)->parseKey);
            }
        }
        EXPECT_TRUE(keyed);
        // The panel has rows 0 to 3, so 4 is the first one past the end and gives no value.
        EXPECT_FALSE(history->valueForRow(4));
        auto layout = std::dynamic_pointer_cast<F2ANRSimpleSeparatedFlowLayout>(history->collectionView()->collectionViewLayout());
        ASSERT_TRUE(layout);
        // Run by hand so the dividers belong to the sizes just set.
        layout->prepareLayout();
        std::size_t dividers = 0, cells = 0;
        // The rectangle is larger than the phone's panel, so nothing is left out of the count.
        for (const auto& a : layout->layoutAttributesForElementsInRect({0, 0, 1000, 1000})) {
            if (a->representedElementCategory() == platform::ui::CollectionElementCategory::DecorationView) ++dividers;
            else ++cells;
        }
        EXPECT_EQ(cells, 4u);
        // A quarter, a half or the whole of the width less the insets: that many on the first line
        // as placed, a divider between neighbours.
        const double firstTop = layout->layoutAttributesForItem(platform::ui::IndexPath::forItem(0, 0))->frame().minY();
        std::size_t perLine = 0;
        // Cells on the first line share the top of cell 0, so comparing tops counts them without
        // assuming a width.
        for (std::size_t i = 0; i < 4; ++i)
            if (layout->layoutAttributesForItem(platform::ui::IndexPath::forItem(i, 0))->frame().minY() == firstTop) ++perLine;
        EXPECT_EQ(perLine, c.perLine);
        // There are 4 / perLine lines, each with one divider fewer than it has cells. Two per line
        // give 4 - 2 = 2 dividers, one per line gives 4 - 4 = 0.
        EXPECT_EQ(dividers, 4 - 4 / c.perLine);
        // Every cell has the one size.
        const auto first = layout->layoutAttributesForItem(platform::ui::IndexPath::forItem(0, 0))->frame().size;
        for (std::size_t i = 1; i < 4; ++i)
            EXPECT_EQ(layout->layoutAttributesForItem(platform::ui::IndexPath::forItem(i, 0))->frame().size, first);
        harness_->pump();
        harness_->screenshot()->writePng(testing_support::testOutputFolder() /
                                         (std::string("analysts-history-phone-") + c.file + ".png"));
    }
}

}  // namespace

namespace {

using namespace analysts_ui_test;

// The pad's forms: the list's "Change Range" picker, the coverage's "Analysis Period" and its head
// without the period row, the history's panel of one line.
class ANRPadScreensTest : public AnalystsScreenScenario {
protected:
    // Puts the tests of this fixture on a pad in place of the base's device.
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

// Goes through the three screens on one navigation stack, so each part relies on the state the one
// before it left.
TEST_F(ANRPadScreensTest, TheListCoverageAndHistoryOnThePad) {
    auto landing = F2ANRLandingViewController::initWithUserContext(context_, "ABC US Equity");
    auto navigation = platform::ui::NavigationController::create(landing);
    harness_->show(navigation);
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(landing->sortedData()); }));
    EXPECT_DOUBLE_EQ(landing->summaryBar()->frame().height(), 44);
    // The calendar button is passed along as the view the picker belongs to.
    landing->showDatePicker(landing->summaryBar()->calendarButton());
    harness_->pump();
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Change Range")));
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-landing-picker-pad.png");
    // Answers the picker without a date, so the tap below meets the list and not an open picker.
    landing->onDateChanged(std::nullopt);
    harness_->pump();
    // The first analyst's row, as a finger taps its name, opens that analyst's coverage.
    auto firstAnalyst = landing->dataGrid()->gridView()->visibleCellAtIndexPath(IndexPathF2GridView::indexPathWithGridSection(0, 0, 1));
    ASSERT_TRUE(firstAnalyst);
    harness_->tap(firstAnalyst);
    // The tap's push is waited for, as on the phone. The analyst's name below must then come from
    // the tapped row.
    ASSERT_TRUE(waitUntil([&] { return navigation->topViewController() != landing; }));
    auto opened = std::dynamic_pointer_cast<F2AnrCoverageViewController>(navigation->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->analystName(), "Mara Ostrovsky");
    // Popped without animation, so the landing is on top again before the next screen is pushed.
    navigation->popViewController(false);
    harness_->pump();

    auto coverage = F2AnrCoverageViewController::initWithUserContext(context_, "ANALYST_COVERAGE", "COVERAGE|1101", "Mara Ostrovsky",
                                                                     "Harbor Lane Securities", "ABC US Equity");
    navigation->pushViewController(coverage, false);
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(coverage->sortedData()); }));
    // On the pad the period is chosen from a bar button, so the head has no button of its own and
    // is 100 points lower than the phone's 182.
    ASSERT_TRUE(coverage->selectPeriodBarButton());
    EXPECT_FALSE(coverage->analystViewController()->coverageButton());
    EXPECT_DOUBLE_EQ(coverage->accessoryViewHeight(), 82);
    // The bar button gets its title from the loaded grid, just as the phone's period row does.
    ASSERT_TRUE(waitUntil([&] { return coverage->selectPeriodBarButton()->title() == "12 Months"; }));
    harness_->pump();
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-coverage-pad.png");

    auto history = F2ANRAnalystHistoryViewController::initWithUserContext(
        context_, "ANALYST_RECOMMENDATIONS", "HISTORY|1101|ABC US Equity", "ABC US Equity", {"M Ost", "HLS", "ABC"});
    navigation->pushViewController(history, false);
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(history->sortedData()); }));
    history->collectionView()->layoutIfNeeded();
    // Short values: the pad's width takes the four in one line, a divider between neighbours.
    auto layout = std::dynamic_pointer_cast<F2ANRSimpleSeparatedFlowLayout>(history->collectionView()->collectionViewLayout());
    ASSERT_TRUE(layout);
    layout->prepareLayout();
    const double firstTop = layout->layoutAttributesForItem(platform::ui::IndexPath::forItem(0, 0))->frame().minY();
    // Starts at 1, as cell 0 supplies the top the others are compared with.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_DOUBLE_EQ(layout->layoutAttributesForItem(platform::ui::IndexPath::forItem(i, 0))->frame().minY(), firstTop) << i;
    std::size_t dividers = 0;
    for (const auto& a : layout->layoutAttributesForElementsInRect({0, 0, 2000, 2000}))
        if (a->representedElementCategory() == platform::ui::CollectionElementCategory::DecorationView) ++dividers;
    // Four cells on one line have three gaps between them.
    EXPECT_EQ(dividers, 3u);
    harness_->pump();
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-history-pad.png");
}

// The last price is the quote line's price and currency, filled in when the line arrives.
TEST_F(ANRHistoryScreenTest, TheLastPriceComesFromTheQuoteLine) {
    // Installed before the history is made, so that the services are there when it asks for its
    // quote line.
    const auto quotes = testgateway::QuoteServices::install(*gateway_);
    auto history = F2ANRAnalystHistoryViewController::initWithUserContext(context_, "ANALYST_RECOMMENDATIONS", "HISTORY|1101|ABC US Equity",
                                                                         "ABC US Equity", {"Mara Ostrovsky", "Harbor Lane", "Acme Corp"});
    harness_->show(platform::ui::NavigationController::create(history));
    // The price and the grid are separate loads and may arrive in either order, so both are waited
    // for.
    ASSERT_TRUE(waitUntil([&] { return history->lastPriceText().has_value() && history->sortedData(); }));
    // "<price> USD": the line's price, then its first meta value, the currency.
    const std::string& text = *history->lastPriceText();
    // More than the four characters of " USD", so the substr below starts inside the text and
    // something is left in front of it for the price.
    ASSERT_GT(text.size(), 4u);
    EXPECT_EQ(text.substr(text.size() - 4), " USD") << text;
    EXPECT_NE(text.find_first_of("0123456789"), std::string::npos) << text;
    // The first character that is not part of a number must be the space before the currency. In
    // "12.50 USD" that is position 5, which is the length 9 less 4.
    EXPECT_EQ(text.find_first_not_of("0123456789.,"), text.size() - 4) << text;
    // Filling the price in must not ask for the line again.
    EXPECT_EQ(quotes->quoteLineRequests().size(), 1u);
    // Lays the cells out first, so that the one fetched below exists and shows the price that has
    // arrived.
    history->collectionView()->layoutIfNeeded();
    // Item 3 is the last of the panel's four, after the analyst, the firm and the company.
    auto cell = std::dynamic_pointer_cast<CollectionViewElement>(history->collectionView()->cellForItem(platform::ui::IndexPath::forItem(3, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->descriptionText(), "Last Price");
    EXPECT_EQ(cell->valueText(), *history->lastPriceText());
    harness_->pump();
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-history-phone-last-price.png");
}

}  // namespace
