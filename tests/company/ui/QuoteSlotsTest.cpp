// The company module fills the quote's filings entries and leaves every other feature's alone.

#include <gtest/gtest.h>

#include "src/company/ui/CF/F2CFApp.h"
#include "src/company/ui/CF/F2CFDocumentListWidgetController.h"
#include "src/company/ui/KXACompanyModule.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "testing/harness/ScreenHarness.h"

namespace {

// Each slot table is first given one entry of its own, then the company module registers, and the
// test checks that the filings entries were added next to those already there.
TEST(CompanyQuoteSlotsTest, FillsFilingsAndKeepsOtherEntries) {
    F2QuoteSectionSlots sections;
    // Counting calls proves that the news slot still holds this very function after registration,
    // not just some non-empty one.
    int newsMade = 0;
    sections.news = [&newsMade](const std::shared_ptr<F2ViewController>&) -> std::shared_ptr<F2QuoteSectionPreview> {
        ++newsMade;
        return nullptr;
    };
    F2QuoteNewsSectionController::setSlots(sections);
    F2QuotePadPanelSlots panels;
    // Never called in this test: only the presence of the events entry is checked afterwards.
    panels.events = [](const std::shared_ptr<F2UserContext>&, const QuoteSecurityModel&) -> std::shared_ptr<F2WidgetController> {
        return nullptr;
    };
    F2QuoteViewControllerPad::setPanelSlots(panels);

    KXAModuleRegistry modules;
    // Registration has to come after both tables are filled, or the test could not tell adding an
    // entry from replacing the whole table.
    registerCompanyModule(modules);

    const auto& filled = F2QuoteNewsSectionController::slots();
    ASSERT_TRUE(filled.news);
    filled.news(nullptr);
    EXPECT_EQ(newsMade, 1);
    ASSERT_TRUE(filled.filings);
    // Without a signed-in user there is no filings provider, so no preview.
    EXPECT_FALSE(filled.filings(nullptr));
    EXPECT_TRUE(F2QuoteViewControllerPad::panelSlots().events);
    EXPECT_TRUE(F2QuoteViewControllerPad::panelSlots().filings);

    // The tables are static and outlive the test, while the news function refers to the local
    // newsMade, so both are emptied before it goes out of scope.
    F2QuoteNewsSectionController::setSlots({});
    F2QuoteViewControllerPad::setPanelSlots({});
}

// The pad's filings panel is for the quote's ticker as its screen shows it, not for another
// parse key its quote line names.
TEST(CompanyQuoteSlotsTest, ThePadsFilingsAreForTheQuotesTicker) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto context = F2UserContext::create({});
    auto filingsApp = std::make_shared<F2CFApp>(context);
    context->appRegistry()->registerApp(filingsApp);
    filingsApp->setup();
    KXAModuleRegistry modules;
    registerCompanyModule(modules);
    const auto& filings = F2QuoteViewControllerPad::panelSlots().filings;
    ASSERT_TRUE(filings);

    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    // The line data names a different parse key, UN instead of US, from the ticker the model was
    // created with.
    const auto body = platform::Value::dictionary(
        {{"rcode", platform::Value(0)}, {"securityIdentity", platform::Value::dictionary({{"parseKey", platform::Value("ABC UN Equity")}})}});
    auto core = F2QuoteLineCore::create(nullptr, model->securityTickerString());
    model->quoteLineCoreDidGetDataModel(*core, F2QuoteLineDataModel::create(&body), std::nullopt);
    // Shows that the line's key really reached the model. If both names were still equal, the
    // check on the widget's parse keys could not tell which one was used.
    ASSERT_EQ(model->normalisedTicker(), "ABC UN Equity");
    // The slot returns a base widget pointer, so the cast gives null for a missing widget and for
    // one of another type alike.
    auto widget = std::dynamic_pointer_cast<F2CFDocumentListWidgetController>(filings(context, *model));
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->parameters().parseKeys, std::vector<std::string>{"ABC US Equity"});
    F2QuoteNewsSectionController::setSlots({});
    F2QuoteViewControllerPad::setPanelSlots({});
}

}  // namespace
