// The security report from the quote screen: the toolbar item of an equity, the report screen the
// report segue opens, the confirmation before the request, only the newest request's failure
// shown, tokens watched, and the report mail's alert only while the quote is on screen.

#include <gtest/gtest.h>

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
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::input::ViewQuery;

struct CountingSource : F2PIBMessageSource {
    Token addMessageUpdateObserver(std::function<void(const Update&)> observer) override {
        ++registrations;
        return std::make_shared<std::function<void(const Update&)>>(std::move(observer));
    }
    Token addMessageContentObserver(std::function<void(const Content&)> observer) override {
        return std::make_shared<std::function<void(const Content&)>>(std::move(observer));
    }
    void requestMessageContent(const std::string&) override {}
    int registrations = 0;
};

class QuoteReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_->setup();
        stack_ = app_->appStack();
        F2QuoteReportFlow::setMessageSourceMaker([this](const std::shared_ptr<F2UserContext>&) { return source_; });
    }
    void TearDown() override { F2QuoteReportFlow::setMessageSourceMaker({}); }

    // The phone quote of the ticker, opened by the segue and shown.
    std::shared_ptr<F2QuoteViewControllerPhone> open(const std::shared_ptr<F2Segue>& segue) {
        segue->setAppStack(stack_);
        segue->setUserContext(context_);
        segue->setAnimated(false);
        segue->perform()(*segue);
        auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(stack_->topViewControllerForContext(1));
        EXPECT_TRUE(container);
        if (!container) return nullptr;
        harness_.show(stack_);
        harness_.pump();
        return container->quoteViewController();
    }
    std::size_t shown(const std::string& text) { return harness_.findAll(ViewQuery::text(text)).size(); }

    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::phone()};
    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
    std::shared_ptr<F2SecurityApp> app_ = std::make_shared<F2SecurityApp>(context_);
    std::shared_ptr<F2AppStackController> stack_;
    std::shared_ptr<CountingSource> source_ = std::make_shared<CountingSource>();
};

TEST_F(QuoteReportTest, AnEquityGetsTheReportItemAndTheReportSegueOpensTheReport) {
    auto index = open(F2QuoteViewController::PIBSegueWithTicker("ABC Index"));
    ASSERT_TRUE(index && index->reportFlow());
    EXPECT_FALSE(index->reportFlow()->isPIBEnabled());
    EXPECT_FALSE(index->reportFlow()->pibItem());
    EXPECT_FALSE(index->reportFlow()->pibController());

    auto equity = open(F2QuoteViewController::PIBSegueWithTicker("ABC US Equity"));
    ASSERT_TRUE(equity && equity->reportFlow());
    ASSERT_EQ(equity->model()->security()->type(), Security::EquityType);
    EXPECT_TRUE(equity->reportFlow()->isPIBEnabled());
    ASSERT_TRUE(equity->reportFlow()->pibItem());
    EXPECT_EQ(equity->stackItem()->toolbarItems().size(), 1u);
    // The segue's flag opened the report screen as the quote appeared.
    EXPECT_TRUE(equity->reportFlow()->pibController());
    EXPECT_GE(shown("Security Report"), 1u);
    // Without a gateway the topics fail: said in an alert whose button closes the report.
    harness_.tap("Ok");
    harness_.pump();
}

TEST_F(QuoteReportTest, AReportIsAskedForOnlyAfterTheConfirmationAndOnlyTheNewestFailureShows) {
    auto quote = open(F2QuoteViewController::segueWithTicker("ABC US Equity"));
    ASSERT_TRUE(quote);
    auto flow = quote->reportFlow();
    flow->onPibGenerateReport();
    harness_.pump();
    auto first = flow->reportTracker();
    ASSERT_TRUE(first);
    EXPECT_EQ(shown("Generating Report"), 1u);
    harness_.tap("Ok");
    harness_.pump();
    EXPECT_EQ(shown("Generating Report"), 0u);

    flow->onPibGenerateReport();
    harness_.pump();
    harness_.tap("Ok");
    harness_.pump();
    auto second = flow->reportTracker();
    ASSERT_NE(second, first);
    flow->onPibGenerateReportError(platform::Error("PIB", 7), *first);
    harness_.pump();
    EXPECT_EQ(shown("Security Report"), 0u);
    flow->onPibGenerateReportError(platform::Error("PIB", 1), *second);
    harness_.pump();
    EXPECT_EQ(shown("Report Too Large"), 1u);
    harness_.tap("Ok");
    harness_.pump();

    // Tokens of any tracker are watched by one observer, registered with the message store.
    flow->onPibRequestTokenReceived("", *first);
    EXPECT_FALSE(flow->messageObserver());
    flow->onPibRequestTokenReceived("T1", *first);
    auto observer = flow->messageObserver();
    ASSERT_TRUE(observer);
    flow->onPibRequestTokenReceived("T2", *second);
    EXPECT_EQ(flow->messageObserver(), observer);
    EXPECT_EQ(source_->registrations, 2);
}

TEST_F(QuoteReportTest, TheReportMailIsAnnouncedOnlyWithAnAttachmentWhileTheQuoteShows) {
    auto quote = open(F2QuoteViewController::segueWithTicker("ABC US Equity"));
    ASSERT_TRUE(quote);
    auto flow = quote->reportFlow();
    flow->onPIBMessageContent(F2PIBReportContent::create({}));
    harness_.pump();
    EXPECT_EQ(shown("Report Ready"), 0u);
    auto report = F2PIBReportContent::create({{"DOC1", "descriptor-1", "ABC report.pdf"}});
    flow->onPIBMessageContent(report);
    harness_.pump();
    EXPECT_EQ(shown("Report Ready"), 1u);
    EXPECT_EQ(shown("ABC report.pdf has arrived in your inbox."), 1u);
    harness_.tap("View Later");
    harness_.pump();

    // Off screen: no alert.
    stack_->setViewControllers({}, 1, false);
    harness_.pump();
    flow->onPIBMessageContent(report);
    harness_.pump();
    EXPECT_EQ(shown("Report Ready"), 0u);
    flow->onPIBErrorMessage();
    harness_.pump();
    EXPECT_EQ(shown("Report Failed"), 1u);
    harness_.tap("OK");
}

}  // namespace
