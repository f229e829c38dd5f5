// The company module fills the quote's filings entries and leaves every other feature's alone.

#include <gtest/gtest.h>

#include "src/company/ui/KXACompanyModule.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/core/KXAModuleRegistry.h"

namespace {

TEST(CompanyQuoteSlotsTest, FillsFilingsAndKeepsOtherEntries) {
    F2QuoteSectionSlots sections;
    int newsMade = 0;
    sections.news = [&newsMade](const std::shared_ptr<F2ViewController>&) -> std::shared_ptr<F2QuoteSectionPreview> {
        ++newsMade;
        return nullptr;
    };
    F2QuoteNewsSectionController::setSlots(sections);
    F2QuotePadPanelSlots panels;
    panels.events = [](const std::shared_ptr<F2UserContext>&, const QuoteSecurityModel&) -> std::shared_ptr<F2WidgetController> {
        return nullptr;
    };
    F2QuoteViewControllerPad::setPanelSlots(panels);

    KXAModuleRegistry modules;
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

    F2QuoteNewsSectionController::setSlots({});
    F2QuoteViewControllerPad::setPanelSlots({});
}

}  // namespace
