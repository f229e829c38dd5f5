#include "src/company/ui/MGMT/F2MGMTQuoteSlots.h"

#include "src/company/ui/MGMT/F2MGMTListWidget.h"
#include "src/company/ui/MGMT/F2MGMTQuoteSectionPreview.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/F2ViewController/F2ViewController.h"

void fillManagementQuoteSlots(F2QuoteSectionSlots& sections, F2QuotePadPanelSlots& panels) {
    // The company comes from the quote line's identity; the pad asks again when it changes.
    panels.management = [](const std::shared_ptr<F2UserContext>& context, const QuoteSecurityModel& model) -> std::shared_ptr<F2WidgetController> {
        const auto& line = model.quoteLineDataModel();
        std::string kxid;
        if (line && line->securityIdentity() && line->securityIdentity()->isDictionary()) {
            const auto* id = line->securityIdentity()->find("kxidCompany");
            if (id && !id->isNull()) kxid = id->isString() ? id->stringValue() : id->description();
        }
        // Without a company yet the widget stays empty; the pad makes a new one once the id comes.
        if (!context) return nullptr;
        const std::string& ticker = model.securityTickerString();
        auto widget = F2MGMTListWidget::create(F2MGMTListWidget::widgetDataWithCompany(kxid, ticker), context);
        // The management screen it opens leads back to the quote (the quote screen's title is
        // its ticker).
        widget->setBackButtonTitle(ticker);
        widget->setBackButtonSegue(F2QuoteViewController::launchSegue());
        return widget;
    };
    sections.management = [](const std::shared_ptr<F2ViewController>& owner) -> std::shared_ptr<F2QuoteSectionPreview> {
        const auto context = owner ? owner->userContext() : nullptr;
        if (!context) return nullptr;
        return std::make_shared<F2MGMTQuoteSectionPreview>(context);
    };
}
