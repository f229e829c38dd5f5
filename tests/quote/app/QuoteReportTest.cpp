// The security report from the quote screen: the toolbar item of an equity, the report screen the
// report segue opens on either device, only the newest request's failure shown (titled by its
// code), tokens watched, and the report mail's alerts, "Report Ready" only with an attachment while
// the quote is on screen. The report service and the message store stand in here;
// tests/startup/QuoteReportMailTest.cpp runs it all against the gateway, "View Now" included.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/NavigationItem.h"
#include "src/foundation/Utility/Security.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/PIB/F2PIBMessageSource.h"
#include "src/quote/PIB/F2PIBReportContent.h"
#include "src/quote/app/F2QuoteContainerPhone.h"
#include "src/quote/app/F2QuoteReportFlow.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/app/F2QuoteViewControllerPhone.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/quote/ui/PIB/F2PIBViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::input::ViewQuery;
using Options = testing_support::ScreenHarness::Options;

// The user's message store as the mail watch sees it: a mail arrives as its header, then, when the
// watch asks for it, as its content.
struct ScriptedSource : F2PIBMessageSource {
    using UpdateObserver = std::function<void(const Update&)>;
    using ContentObserver = std::function<void(const Content&)>;
    Token addMessageUpdateObserver(UpdateObserver observer) override {
        ++registrations;
        auto token = std::make_shared<UpdateObserver>(std::move(observer));
        update = token;
        return token;
    }
    Token addMessageContentObserver(ContentObserver observer) override {
        auto token = std::make_shared<ContentObserver>(std::move(observer));
        content = token;
        return token;
    }
    void requestMessageContent(const std::string& messageId) override { asked.push_back(messageId); }

    void deliver(const std::string& messageId, const std::string& subject, const std::shared_ptr<platform::Object>& body) {
        if (auto observer = update.lock()) (*observer)({messageId, "INBOX", false, subject});
        if (std::find(asked.begin(), asked.end(), messageId) == asked.end()) return;
        if (auto observer = content.lock()) (*observer)({messageId, body, std::nullopt});
    }

    std::weak_ptr<UpdateObserver> update;
    std::weak_ptr<ContentObserver> content;
    std::vector<std::string> asked;
    int registrations = 0;
};

class QuoteReportTest : public ::testing::Test {
protected:
    explicit QuoteReportTest(Options options = Options::phone()) : harness_(std::move(options)) {}

    void SetUp() override {
        app_->setup();
        stack_ = app_->appStack();
        F2QuoteReportFlow::setMessageSourceMaker([this](const std::shared_ptr<F2UserContext>&) { return source_; });
    }
    void TearDown() override { F2QuoteReportFlow::setMessageSourceMaker({}); }

    // The quote of the ticker, opened by the segue and shown (the phone's container gives its form).
    std::shared_ptr<F2QuoteViewController> open(const std::shared_ptr<F2Segue>& segue) {
        segue->setAppStack(stack_);
        segue->setUserContext(context_);
        segue->setAnimated(false);
        segue->perform()(*segue);
        harness_.show(stack_);
        harness_.pump();
        auto top = stack_->topViewControllerForContext(1);
        if (auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(top)) return container->quoteViewController();
        return std::dynamic_pointer_cast<F2QuoteViewController>(top);
    }
    // The report screen whose view a person sees (over the phone's stack, in the pad's modal
    // container), if any.
    std::shared_ptr<F2PIBViewController> presentedReport() const {
        const auto views = harness_.findAll(ViewQuery::where(
            [](const platform::ui::View& view) { return std::dynamic_pointer_cast<F2PIBViewController>(view.viewDelegate()) != nullptr; },
            "a report screen's view"));
        return views.empty() ? nullptr : std::dynamic_pointer_cast<F2PIBViewController>(views.front()->viewDelegate());
    }
    std::size_t shown(const std::string& text) { return harness_.findAll(ViewQuery::text(text)).size(); }

    testing_support::ScreenHarness harness_;
    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
    std::shared_ptr<F2SecurityApp> app_ = std::make_shared<F2SecurityApp>(context_);
    std::shared_ptr<F2AppStackController> stack_;
    std::shared_ptr<ScriptedSource> source_ = std::make_shared<ScriptedSource>();
};

class QuoteReportSegueTest : public QuoteReportTest, public ::testing::WithParamInterface<platform::Device::Idiom> {
protected:
    QuoteReportSegueTest() : QuoteReportTest(GetParam() == platform::Device::Idiom::Pad ? Options::pad() : Options::phone()) {}
};

TEST_P(QuoteReportSegueTest, TheReportSegueOpensTheReportScreenOverAnEquityOnly) {
    const std::string device = GetParam() == platform::Device::Idiom::Pad ? "pad" : "phone";
    auto index = open(F2QuoteViewController::PIBSegueWithTicker("ABC Index"));
    ASSERT_TRUE(index && index->reportFlow());
    EXPECT_FALSE(index->reportFlow()->pibItem());
    EXPECT_TRUE(index->stackItem()->toolbarItems().empty());
    EXPECT_FALSE(presentedReport());

    auto equity = open(F2QuoteViewController::PIBSegueWithTicker("ABC US Equity"));
    ASSERT_TRUE(equity && equity->reportFlow());
    ASSERT_EQ(equity->model()->security()->type(), Security::EquityType);
    ASSERT_TRUE(equity->reportFlow()->pibItem());
    EXPECT_EQ(equity->stackItem()->toolbarItems().size(), 1u);
    // The segue's request opened the report screen as the quote appeared.
    auto report = presentedReport();
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->view()->window());
    EXPECT_EQ(report->navigationItem()->title(), "Security Report");
    harness_.savePng("quote-report-screen-" + device);
    // Without a service the topics fail: said in an alert whose button closes the report screen.
    harness_.tap("Ok");
    harness_.pump();
    EXPECT_FALSE(presentedReport());
    EXPECT_FALSE(report->view()->window());
}

INSTANTIATE_TEST_SUITE_P(Devices, QuoteReportSegueTest,
                         ::testing::Values(platform::Device::Idiom::Phone, platform::Device::Idiom::Pad),
                         [](const auto& info) { return info.param == platform::Device::Idiom::Pad ? "Pad" : "Phone"; });

TEST_F(QuoteReportTest, OnlyTheNewestRequestsFailureShowsTitledByItsCode) {
    auto quote = open(F2QuoteViewController::segueWithTicker("ABC US Equity"));
    ASSERT_TRUE(quote);
    auto flow = quote->reportFlow();
    flow->onPibGenerateReport();
    harness_.pump();
    auto first = flow->reportTracker();
    ASSERT_TRUE(first);
    EXPECT_EQ(shown("Generating Report"), 1u);
    harness_.tap("Ok");
    EXPECT_EQ(shown("Generating Report"), 0u);
    flow->onPibGenerateReport();
    harness_.tap("Ok");
    auto second = flow->reportTracker();
    ASSERT_NE(second, first);

    // The service tells each request's tracker.
    first->pibServiceDidFinishWithError(nullptr, platform::Error("kF2PIBCoreErrorDomain", 7), nullptr);
    harness_.pump();
    EXPECT_EQ(shown("Security Report"), 0u) << "an older request's failure";
    const std::pair<std::int64_t, const char*> cases[] = {
        {1, "Report Too Large"}, {-2, "Network Failure"}, {-1, "Security Report"}, {7, "Security Report"}};
    for (const auto& [code, title] : cases) {
        SCOPED_TRACE(code);
        second->pibServiceDidFinishWithError(nullptr, platform::Error("kF2PIBCoreErrorDomain", code), nullptr);
        harness_.pump();
        EXPECT_EQ(shown(title), 1u);
        harness_.tap("Ok");
        EXPECT_EQ(shown(title), 0u);
    }
}

TEST_F(QuoteReportTest, TheReportMailIsAnnouncedOnlyWithAnAttachmentWhileTheQuoteShows) {
    auto quote = open(F2QuoteViewController::segueWithTicker("ABC US Equity"));
    ASSERT_TRUE(quote);
    auto flow = quote->reportFlow();
    flow->onPibGenerateReport();
    harness_.tap("Ok");
    auto first = flow->reportTracker();
    flow->onPibGenerateReport();
    harness_.tap("Ok");
    auto second = flow->reportTracker();
    // Tokens of any request are watched by the one watcher, registered with the message store each time.
    second->pibServiceDidGenerateReportForSecurity(nullptr, nullptr, "");
    EXPECT_FALSE(flow->messageObserver());
    first->pibServiceDidGenerateReportForSecurity(nullptr, nullptr, "T1");
    second->pibServiceDidGenerateReportForSecurity(nullptr, nullptr, "T2");
    second->pibServiceDidGenerateReportForSecurity(nullptr, nullptr, "T3");
    second->pibServiceDidGenerateReportForSecurity(nullptr, nullptr, "T4");
    EXPECT_EQ(source_->registrations, 4);

    source_->deliver("M1", "Security report T1:0", F2PIBReportContent::create({}));
    harness_.pump();
    EXPECT_EQ(shown("Report Ready"), 0u) << "a report mail without attachments";
    source_->deliver("M2", "Security report T2:0", F2PIBReportContent::create({{"DOC1", "descriptor-1", "ABC report.pdf"}}));
    harness_.pump();
    EXPECT_EQ(shown("Report Ready"), 1u);
    EXPECT_EQ(shown("ABC report.pdf has arrived in your inbox."), 1u);
    harness_.tap("View Later");
    EXPECT_EQ(shown("Report Ready"), 0u);
    EXPECT_FALSE(std::dynamic_pointer_cast<F2DocumentViewController>(stack_->topViewControllerForContext(1)));
    source_->deliver("M3", "Security report T3:1", nullptr);
    harness_.pump();
    EXPECT_EQ(shown("Report Failed"), 1u);
    harness_.tap("OK");

    // Off screen: no alert.
    stack_->setViewControllers({}, 1, false);
    harness_.pump();
    source_->deliver("M4", "Security report T4:0", F2PIBReportContent::create({{"DOC4", "descriptor-4", "ABC report.pdf"}}));
    harness_.pump();
    EXPECT_EQ(source_->asked, (std::vector<std::string>{"M1", "M2", "M4"}));
    EXPECT_EQ(shown("Report Ready"), 0u);
}

}  // namespace
