// The security report screen over the report flow's model and a scripted service, on either
// device: the button and spinner follow the model, a tap toggles a topic and the header counts,
// the rows' hairlines take the dark list's colour, errors and the button go to the framing screen.

#include <gtest/gtest.h>

#include <set>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/foundation/Utility/Security.h"
#include "src/quote/PIB/F2PIBService.h"
#include "src/quote/PIB/F2PIBTopic.h"
#include "src/quote/PIB/F2PIBTopicDetails.h"
#include "src/quote/ui/PIB/F2PIBController.h"
#include "src/quote/ui/PIB/F2PIBSectionHeaderView.h"
#include "src/quote/ui/PIB/F2PIBSettings.h"
#include "src/quote/ui/PIB/F2PIBTableViewViewFactory.h"
#include "src/quote/ui/PIB/F2PIBViewController.h"
#include "src/quote/ui/PIB/F2PibViewControllerDelegate.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/MVVM/F2NewTableView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

// Keeps the latest delegate and ignores the rest of the call, so the test decides when, and with
// what, the service answers.
class AnsweringService : public F2PIBService {
public:
    void fetchTopicsForSecurity(const std::shared_ptr<Security>&, bool, std::shared_ptr<F2PIBServiceDelegate> d) override { delegate = d; }
    void fetchTopicsDetailsForSecurity(const std::shared_ptr<Security>&, const std::optional<std::string>&,
                                       const std::optional<std::string>&, const std::vector<std::string>&,
                                       std::shared_ptr<F2PIBServiceDelegate> d) override {
        delegate = d;
    }
    void generateReportForSecurity(const std::shared_ptr<Security>&, const std::vector<std::shared_ptr<F2PIBTopicDetails>>&,
                                   std::shared_ptr<F2PIBServiceDelegate> d) override {
        delegate = d;
    }
    std::shared_ptr<F2PIBServiceDelegate> delegate;
};

// Reads as an empty choice, so the first ticks come from the service's defaults; what is saved is
// dropped, so the two device runs cannot affect each other.
class NoSavedChoice : public F2PIBSettings {
public:
    std::set<std::string> selectedTopicIDs() const override { return {}; }
    void setSelectedTopicIDs(const std::set<std::string>&) override {}
};

// Stands for the screen around this one and keeps what it is told in order, which shows that the
// button's tap comes before the error.
class Framing : public F2PibViewControllerDelegate {
public:
    void onPibGenerateReport() override { heard.push_back("generate"); }
    void onPibGetTopicsError(const platform::Error& error) override { heard.push_back("error " + std::to_string(error.code)); }
    std::vector<std::string> heard;
};

using Options = testing_support::ScreenHarness::Options;

// The parameter is the device idiom, so the same steps run once as a phone and once as a pad.
class ReportScreenTest : public ::testing::TestWithParam<platform::Device::Idiom> {};

TEST_P(ReportScreenTest, TheScreenFollowsTheModelAndPassesTapsOn) {
    const bool pad = GetParam() == platform::Device::Idiom::Pad;
    testing_support::ScreenHarness harness(pad ? Options::pad() : Options::phone());
    auto security = Security::create("ABC US Equity");
    security->setName(std::string("Example Corp"));
    auto service = std::make_shared<AnsweringService>();
    auto model = F2PIBController::initWithSecurity(security, service, std::make_shared<NoSavedChoice>());
    auto framing = std::make_shared<Framing>();
    auto screen = F2PIBViewController::create(F2UserContext::create({}));
    auto button = platform::ui::BarButtonItem::create("Generate");
    // Model, button and delegate are joined to the screen before it is shown, and the button is
    // created by the test, since it belongs to the framing screen's bar and not to the report
    // screen.
    screen->setViewModel(model);
    screen->setGenerateReportButtonItem(button);
    screen->setDelegate(framing);
    // The button has to be in the navigation bar for the later tap on "Generate" to find it.
    screen->navigationItem()->setRightBarButtonItem(button);
    // Makes the first fetch, which gives the service the delegate used for the replies below.
    model->start();
    harness.show(platform::ui::NavigationController::create(screen));

    EXPECT_EQ(screen->securityNameLabel()->text(), "Example Corp");
    // No topics have arrived yet, so the button is off and the spinner runs.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(screen->spinner()->isAnimating());

    // A is a default without details, B has details but is no default, and C is neither. So one
    // row starts ticked, and B alone keeps the loading state going.
    service->delegate->pibServiceDidGetTopics(service,
                                              {F2PIBTopic::initWithTopicID("A", "Company Overview", "Overview", "Key facts", true, false),
                                               F2PIBTopic::initWithTopicID("B", "Financials", "Statements", "Income, balance", false, true),
                                               F2PIBTopic::initWithTopicID("C", "Ownership", "Holders", "Largest holders", false, false)},
                                              security);
    // The harness is pumped after a reply and before the views are checked, so that the screen has
    // had its chance to follow the model.
    harness.pump();
    // A topic's details are still due: no report can be asked for yet.
    EXPECT_TRUE(screen->spinner()->isAnimating());
    EXPECT_FALSE(button->isEnabled());
    // B's details are the ones still due, so this single entry ends the loading and, with A
    // already chosen, turns the button on.
    service->delegate->pibServiceDidUpdateTopicDetails(
        service, {F2PIBTopicDetails::initWithTopicID("B", std::nullopt, "Statements", "Income, balance", platform::Value())}, security);
    harness.pump();
    EXPECT_FALSE(screen->spinner()->isAnimating());
    EXPECT_TRUE(button->isEnabled());
    const auto& header = screen->tableViewViewFactory()->sectionHeaderView();
    EXPECT_EQ(header->textLabel()->text(), "TOPICS");
    // A is the one default among the three topics.
    EXPECT_EQ(header->detailTextLabel()->text(), "1 of 3 selected");

    // No separators: each row's etched hairline is the line between rows.
    for (const auto& cell : screen->tableView()->visibleCells()) {
        auto row = std::dynamic_pointer_cast<F2TableViewCell>(cell);
        // The cast gives null for a cell of another type, and the assertion stops the test before
        // the next line would use it.
        ASSERT_TRUE(row && row->etchedView());
        EXPECT_EQ(row->etchedView()->backgroundColor(), UIColorF2Theme::F2tableViewDarkCellSeparatorColor());
    }
    // Also makes sure that the loop above had rows to look at; with no visible cells it would have
    // passed without checking anything.
    EXPECT_EQ(screen->tableView()->visibleCells().size(), 3u);

    // Whether the row titled `name` shows the filled check box.
    const auto checked = [&](const std::string& name) {
        // Finds the row by its title and compares its image with the filled box.
        for (const auto& cell : screen->tableView()->visibleCells())
            if (cell->textLabel()->text() == name)
                return cell->imageView()->image() == platform::ui::Image::named("global_checkbox_filled.png");
        // A missing row is recorded as a failure, because the plain `false` would otherwise
        // satisfy an EXPECT_FALSE.
        ADD_FAILURE() << "no row " << name;
        return false;
    };
    EXPECT_TRUE(checked("Company Overview"));
    EXPECT_FALSE(checked("Financials"));
    // A tap adds to the choice and does not replace it: A stays ticked, so the header goes from 1
    // to 2.
    harness.tap("Financials");
    EXPECT_EQ(header->detailTextLabel()->text(), "2 of 3 selected");
    EXPECT_TRUE(checked("Financials"));
    harness.savePng(std::string("report-topics-") + (pad ? "pad" : "phone"));
    // Tapping the two ticked rows again takes them out one by one, from 2 down to 0, and the
    // default A can be removed like any other.
    harness.tap("Company Overview");
    harness.tap("Financials");
    EXPECT_EQ(header->detailTextLabel()->text(), "0 of 3 selected");
    EXPECT_FALSE(checked("Company Overview"));
    EXPECT_FALSE(checked("Financials"));
    // Loading is long over, so it is the empty choice alone that turns the button off.
    EXPECT_FALSE(button->isEnabled());
    // One topic is enough to turn it on again, even one that is no default and has no details.
    harness.tap("Ownership");
    EXPECT_TRUE(button->isEnabled());

    harness.tap("Generate");
    // The failure is answered to the model's side, and the screen hands it on to its delegate with
    // the code intact.
    service->delegate->pibServiceDidFinishWithError(service, platform::Error("kF2PIBCoreErrorDomain", -1), security);
    EXPECT_EQ(framing->heard, (std::vector<std::string>{"generate", "error -1"}));
    // The service would otherwise keep the last delegate; if that leads back to the model, which
    // was given the service, the two would hold each other.
    service->delegate.reset();
}

// The generator gives readable suffixes in place of indexes. GoogleTest needs them to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Devices, ReportScreenTest, ::testing::Values(platform::Device::Idiom::Phone, platform::Device::Idiom::Pad),
                         [](const auto& info) { return info.param == platform::Device::Idiom::Pad ? "Pad" : "Phone"; });

}  // namespace
