// The security report screen over the report flow's model and a scripted service: the button and
// spinner follow the model, a tap toggles a topic and the header counts, errors and the button go
// to the framing screen.

#include <gtest/gtest.h>

#include <set>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/foundation/Utility/Security.h"
#include "src/quote/PIB/F2PIBService.h"
#include "src/quote/PIB/F2PIBTopic.h"
#include "src/quote/ui/PIB/F2PIBController.h"
#include "src/quote/ui/PIB/F2PIBSectionHeaderView.h"
#include "src/quote/ui/PIB/F2PIBSettings.h"
#include "src/quote/ui/PIB/F2PIBTableViewViewFactory.h"
#include "src/quote/ui/PIB/F2PIBViewController.h"
#include "src/quote/ui/PIB/F2PibViewControllerDelegate.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"

namespace {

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

class NoSavedChoice : public F2PIBSettings {
public:
    std::set<std::string> selectedTopicIDs() const override { return {}; }
    void setSelectedTopicIDs(const std::set<std::string>&) override {}
};

class Framing : public F2PibViewControllerDelegate {
public:
    void onPibGenerateReport() override { heard.push_back("generate"); }
    void onPibGetTopicsError(const platform::Error& error) override { heard.push_back("error " + std::to_string(error.code)); }
    std::vector<std::string> heard;
};

TEST(ReportScreenTest, TheScreenFollowsTheModelAndPassesTapsOn) {
    testing_support::ScreenHarness harness;
    auto security = Security::create("ABC US Equity");
    security->setName(std::string("Example Corp"));
    auto service = std::make_shared<AnsweringService>();
    auto model = F2PIBController::initWithSecurity(security, service, std::make_shared<NoSavedChoice>());
    auto framing = std::make_shared<Framing>();
    auto screen = F2PIBViewController::create(F2UserContext::create({}));
    auto button = platform::ui::BarButtonItem::create("Generate");
    screen->setViewModel(model);
    screen->setGenerateReportButtonItem(button);
    screen->setDelegate(framing);
    screen->navigationItem()->setRightBarButtonItem(button);
    model->start();
    harness.show(platform::ui::NavigationController::create(screen));

    EXPECT_EQ(screen->securityNameLabel()->text(), "Example Corp");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(screen->spinner()->isAnimating());

    service->delegate->pibServiceDidGetTopics(service,
                                              {F2PIBTopic::initWithTopicID("A", "Company Overview", "Overview", "Key facts", true, false),
                                               F2PIBTopic::initWithTopicID("B", "Financials", "Statements", "Income, balance", false, false),
                                               F2PIBTopic::initWithTopicID("C", "Ownership", "Holders", "Largest holders", false, false)},
                                              security);
    harness.pump();
    EXPECT_FALSE(screen->spinner()->isAnimating());
    EXPECT_TRUE(button->isEnabled());
    const auto& header = screen->tableViewViewFactory()->sectionHeaderView();
    EXPECT_EQ(header->textLabel()->text(), "TOPICS");
    EXPECT_EQ(header->detailTextLabel()->text(), "1 of 3 selected");

    harness.tap("Financials");
    EXPECT_EQ(header->detailTextLabel()->text(), "2 of 3 selected");
    harness.savePng("report-topics");
    harness.tap("Company Overview");
    harness.tap("Financials");
    EXPECT_EQ(header->detailTextLabel()->text(), "0 of 3 selected");
    EXPECT_FALSE(button->isEnabled());
    harness.tap("Ownership");
    EXPECT_TRUE(button->isEnabled());

    screen->generateReportButtonItemPressed();
    service->delegate->pibServiceDidFinishWithError(service, platform::Error("kF2PIBCoreErrorDomain", -1), security);
    EXPECT_EQ(framing->heard, (std::vector<std::string>{"generate", "error -1"}));
    service->delegate.reset();
}

}  // namespace
