// The monitor-service grid screen against the demo monitor service: title, toggle, "Views" and
// settings once the layout arrives; one request per toggle change; the timed refresh; option
// merges; links; the error texts; and pictures of it on both idioms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/ui/MonSv/F2MonSvGridViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "testing/gateway/markets/MonitorServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/markets/MonSvScreenSupport.h"

namespace {

using markets_test::MonSvScreenScenario;
using markets_test::waitFor;
using Script = testgateway::MonitorServices::Script;

// The fixture is taken unchanged, so pad() stays false and each of these tests runs with the phone
// options and saves its pictures with the "-phone" suffix.
class MonSvGridScreenTest : public MonSvScreenScenario {};

TEST_F(MonSvGridScreenTest, TheLayoutBringsTitleToggleViewsAndSettings) {
    auto screen = openScreen<F2MonSvGridViewController>("World CDS", "WCDS");
    // Rows on the grid mean the layouts reply has been worked in. The title needs that too: the
    // screen is opened as "World CDS" and takes "Americas" from the layout.
    ASSERT_TRUE(waitFor([&] { return screen->dataGrid()->hasDataRows(); }));
    EXPECT_EQ(screen->title(), "Americas");
    ASSERT_TRUE(screen->toggleGridControl());
    EXPECT_FALSE(screen->toggleGridControl()->isHidden());
    EXPECT_EQ(screen->toggleGridControl()->items().size(), 3u);
    ASSERT_TRUE(screen->viewsButton());
    EXPECT_TRUE(screen->viewsButton()->isEnabled());
    EXPECT_TRUE(screen->settingsDialogAdded());
    // The loading view can outlast the arrival of the rows, so the picture waits until it is no
    // longer active.
    EXPECT_TRUE(waitFor([&] { return !screen->modalLoadingView()->active(); }));
    savePng("monsv-wcds-base");

    // Locked market data hides the toggle; acquired shows it again.
    screen->marketDataLockStatusWasChanged(1);
    EXPECT_TRUE(screen->toggleGridControl()->isHidden());
    screen->marketDataLockStatusWasChanged(2);
    EXPECT_FALSE(screen->toggleGridControl()->isHidden());

    // The toggle: one forced request per change, none for the segment already selected.
    const std::size_t before = services_->requestsOfKind("gridDetails").size();
    // Segment 0 is the one already selected, so this call adds nothing and the next one accounts
    // for the whole step from before to before + 1.
    screen->toggleGrid(0);
    screen->toggleGrid(2);
    ASSERT_TRUE(waitFor([&] { return services_->requestsOfKind("gridDetails").size() == before + 1; }));
    // The closing bracket is part of the searched text, so the request must name this one grid and
    // no second one.
    EXPECT_NE(services_->requestsOfKind("gridDetails").back().find(R"("gridInfo":[{"gridId":"WCDS_AMER_IDX"}])"), std::string::npos);
    EXPECT_NE(services_->requestsOfKind("gridDetails").back().find(R"("fromAutoRefresh":false)"), std::string::npos);
    // Rows alone would not prove the change, since the earlier grid had rows as well; the grid id
    // shows that the answer for the new segment has been taken over.
    ASSERT_TRUE(waitFor([&] { return screen->refreshGridID() == "WCDS_AMER_IDX" && screen->dataGrid()->hasDataRows(); }));

    // The timed refresh, 30 s later, is marked as one.
    harness_->advance(31);
    ASSERT_TRUE(waitFor([&] { return services_->requestsOfKind("gridDetails").size() == before + 2; }));
    EXPECT_NE(services_->requestsOfKind("gridDetails").back().find(R"("fromAutoRefresh":true)"), std::string::npos);
}

// The user's options are held apart from the layout's and merged on demand. The layout has
// movers_mode=0 and period=1D; choosing movers_mode=1 keeps that one option, and the merged list
// is the untouched period=1D followed by movers_mode=1.
TEST_F(MonSvGridScreenTest, UserOptionsKeepOnlyWhatDiffersAndMergeIntoTheLayoutsOrder) {
    auto screen = openScreen<F2MonSvGridViewController>("World CDS", "WCDS");
    // Choices are compared with the layout's own options, so the layouts must be there before the
    // first update.
    ASSERT_TRUE(waitFor([&] { return screen->core()->hasLayouts(); }));
    auto option = [](const std::string& id, platform::Value value, F2MonSvOptionValueType type) {
        return F2MonSvOption(id, type, {std::move(value)});
    };
    struct Case {
        const char* name;
        std::vector<F2MonSvOption> chosen;
        // The number of chosen options that userOptions() still holds after the update.
        std::size_t kept;
        std::string merged;  // the ids and first values in request order
    };
    const Case cases[] = {
        {"equal to the layout's own: dropped", {option("period", "1D", F2MonSvOptionValueTypeString)}, 0, "movers_mode=0 period=1D"},
        {"a different period moves to the end", {option("period", "1W", F2MonSvOptionValueTypeString)}, 1, "movers_mode=0 period=1W"},
        {"a changed option moves to the end", {option("movers_mode", true, F2MonSvOptionValueTypeBool)}, 1, "period=1D movers_mode=1"},
        {"an id the layout lacks is not kept", {option("other", "x", F2MonSvOptionValueTypeString)}, 0, "movers_mode=0 period=1D"},
        {"both", {option("movers_mode", true, F2MonSvOptionValueTypeBool), option("period", "1M", F2MonSvOptionValueTypeString)}, 2,
         "movers_mode=1 period=1M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An update replaces the earlier choice instead of adding to it. One screen can therefore
        // serve all cases: the fourth expects period=1D and movers_mode=0 again although the cases
        // before it changed both.
        screen->updateUserOptions(c.chosen);
        EXPECT_EQ(screen->userOptions().size(), c.kept);
        std::string merged;
        // Reading values[0] relies on each merged option having a value. A false boolean is
        // written as "0", hence movers_mode=0 in the expected texts.
        for (const auto& o : screen->gridOptions()) merged += (merged.empty() ? "" : " ") + o.optionID + "=" + o.values[0].stringValue();
        EXPECT_EQ(merged, c.merged);
    }
    // A grid answer for options no longer asked for changes nothing.
    screen->updateUserOptions({});
    auto shown = screen->refreshGridID();
    // The answer is handed straight to the screen's callback, with no grid data and a foreign grid
    // id, so an unchanged id afterwards shows that it was ignored.
    screen->didGetGridData(nullptr, "OTHER", std::nullopt, {option("period", "1M", F2MonSvOptionValueTypeString)}, platform::Date{});
    EXPECT_EQ(screen->refreshGridID(), shown);
}

TEST_F(MonSvGridScreenTest, FailuresShowTheirTexts) {
    struct Case { const char* kind; const char* text; };
    const Case cases[] = {{"layouts", F2MonSvGridViewController::kLayoutsErrorText},
                          {"gridDetails", F2MonSvGridViewController::kGridErrorText}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The script must be in place before the screen opens, because opening it already asks for
        // the layouts.
        services_->setScript(c.kind, Script::Error);
        auto screen = openScreen<F2MonSvGridViewController>("World CDS", "WCDS");
        // Opening the screen does not request grid details, since the first grid comes with the
        // layouts reply. A grid failure therefore needs loaded layouts and then a move to another
        // segment.
        if (std::string(c.kind) == "gridDetails") {
            ASSERT_TRUE(waitFor([&] { return screen->core()->hasLayouts(); }));
            screen->toggleGrid(1);
        }
        ASSERT_TRUE(waitFor([&] { return harness_->find(testing_support::ViewQuery::text(c.text)) != nullptr; }));
        // Back to normal before the next case, whose screen needs its layouts to arrive.
        services_->setScript(c.kind, Script::Normal);
    }
    // Details of a layout are asked for when the layout is changed, so this failure stands outside
    // the table: the layouts load normally first and the change to another one fails.
    services_->setScript("layoutDetails", Script::Error);
    auto screen = openScreen<F2MonSvGridViewController>("World CDS", "WCDS");
    ASSERT_TRUE(waitFor([&] { return screen->core()->hasLayouts(); }));
    screen->changeLayout(std::string("WCDS_EMEA"));
    ASSERT_TRUE(waitFor([&] { return harness_->find(testing_support::ViewQuery::text(F2MonSvGridViewController::kLayoutDetailsErrorText)) != nullptr; }));
}

TEST_F(MonSvGridScreenTest, AFailedGridShowsItsTextOverTheEmptiedGrid) {
    auto screen = openScreen<F2MonSvGridViewController>("World CDS", "WCDS");
    ASSERT_TRUE(waitFor([&] { return screen->dataGrid()->hasDataRows(); }));
    services_->setScript("gridDetails", Script::Error);
    auto toggle = screen->toggleGridControl();
    // The middle of a control with three segments lies in the second one, while the first is
    // selected, so the tap is a real change and sends a request.
    harness_->tapAt(toggle, platform::ui::Point{toggle->bounds().width() / 2, toggle->bounds().height() / 2});
    ASSERT_TRUE(waitFor([&] { return harness_->find(testing_support::ViewQuery::text(F2MonSvGridViewController::kGridErrorText)) != nullptr; }));
    // The tap's request is the single one of this kind; the rows seen before came with the layouts
    // reply.
    EXPECT_EQ(services_->requestsOfKind("gridDetails").size(), 1u);
    EXPECT_FALSE(screen->dataGrid()->hasDataRows()) << "the failed grid's text stands over an emptied grid";
    savePng("monsv-error-loading-data");
}

TEST_F(MonSvGridScreenTest, LinksOpenTheirGridAndStayWithoutViewsInTheirComponent) {
    auto screen = openScreen<F2MonSvGridViewController>("Credit Curves", "CDX");
    ASSERT_TRUE(waitFor([&] { return screen->dataGrid()->hasDataRows(); }));
    EXPECT_TRUE(screen->viewsButton()) << "the component has two views";
    auto navigation = screen->navigationController();
    ASSERT_TRUE(navigation);
    screen->performControllerCommandArgs({"CDX", "CDX_MAIN"});  // two arguments: nothing
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // With four arguments the link is followed: the third becomes the new screen's grid id, and
    // the fourth is the title it carries until its layout arrives.
    screen->performControllerCommandArgs({"CDX", "CDX_MAIN", "CDX_HY", "CDX HY CURVE"});
    harness_->pump();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    // The cast also proves that the pushed controller is another grid screen and not some other
    // kind.
    auto linked = std::dynamic_pointer_cast<F2MonSvGridViewController>(navigation->viewControllers().back());
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->gridID(), "CDX_HY");
    ASSERT_TRUE(waitFor([&] { return linked->dataGrid()->hasDataRows(); }));
    EXPECT_FALSE(linked->viewsButton());  // its own component: no "Views"
    EXPECT_EQ(linked->title(), "Credit Curves");  // the layout's name replaces the link's
}

TEST_F(MonSvGridScreenTest, PhoneSettingsJoinTheCompositeToolbarAndTheLoadingFadeResumes) {
    auto screen = openScreen<F2MonSvGridViewController>("World CDS", "WCDS");
    ASSERT_TRUE(waitFor([&] { return screen->settingsDialogAdded(); }));
    ASSERT_TRUE(screen->settingsItem());
    EXPECT_TRUE(screen->settingsItem()->itemAppearsInCompositeToolbar());
    // Compared as plain bits, because the options combine single flags with a curve field that is
    // wider than one bit.
    const auto options = static_cast<unsigned>(screen->modalLoadingView()->animationOptions());
    EXPECT_NE(options & static_cast<unsigned>(platform::ui::ViewAnimationOptions::BeginFromCurrentState), 0u);
    // The curve fills bits 16 and 17 as a two-bit value. A test for a nonzero result would accept
    // other curves too, so the masked field is compared as a whole.
    EXPECT_EQ(options & (3u << 16), static_cast<unsigned>(platform::ui::ViewAnimationOptions::CurveLinear));
}

TEST_F(MonSvGridScreenTest, OptionsPassedInThatTheLayoutLacksAreKeptButNotSent) {
    // Only the options are set here; openScreen writes title and component into the same struct.
    F2MonSvGridViewController::Init init;
    init.gridOptions = std::vector<F2MonSvOption>{F2MonSvOption("other", F2MonSvOptionValueTypeString, {platform::Value("x")}),
                                                  F2MonSvOption("period", F2MonSvOptionValueTypeString, {platform::Value("1W")})};
    auto screen = openScreen<F2MonSvGridViewController>("World CDS", "WCDS", init);
    ASSERT_TRUE(waitFor([&] { return screen->dataGrid()->hasDataRows(); }));
    screen->toggleGrid(2);  // a grid the layouts reply did not bring: asked with the options
    ASSERT_TRUE(waitFor([&] { return !services_->requestsOfKind("gridDetails").empty(); }));
    // Options given at creation are both kept, unlike those passed to updateUserOptions, which
    // drops an id the layout lacks. The merged list below still leaves "other" out.
    EXPECT_EQ(screen->userOptions().size(), 2u);
    std::string merged;
    for (const auto& o : screen->gridOptions()) merged += (merged.empty() ? "" : " ") + o.optionID + "=" + o.values[0].stringValue();
    EXPECT_EQ(merged, "movers_mode=0 period=1W");
    const std::string sent = services_->requestsOfKind("gridDetails").back();
    // The quotes are searched along with the word, so a match would have to be the whole JSON
    // string "other".
    EXPECT_EQ(sent.find("\"other\""), std::string::npos);
    EXPECT_NE(sent.find(R"("stringValue":["1W"])"), std::string::npos);
}

}  // namespace
